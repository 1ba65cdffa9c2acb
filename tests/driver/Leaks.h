#pragma once
// What a program leaves behind: the GDI and USER objects another process
// holds, and the programs a test started that still have a window on the
// shared desktop.
#include <windows.h>

#include <string>
#include <vector>

#include "Driver.h"

namespace kelo::driver {

// The GDI objects the process holds, or -1 when they cannot be read.
int gdiObjectCount(DWORD pid);
// Its USER objects, which for a sphere program are its windows: top-level,
// owned, message-only and child windows at any depth. -1 when the process
// cannot be opened.
int userObjectCount(DWORD pid);

// The processes, other than this one, that have a top-level window now
// (hidden windows count).
std::vector<DWORD> windowOwners();
// A process that has a window and was not there before.
struct NewProcess {
    DWORD pid = 0;
    std::string exe;                  // "notepad.exe"
    std::vector<WindowInfo> windows;  // its top-level windows
    std::string description;          // the exe, pid and windows, for a message
};
// The processes with a top-level window that are neither in `known` nor this
// one. A process that closes its last window within `graceMs` is left out: a
// program told to quit a moment ago is no leak.
std::vector<NewProcess> newWindowProcesses(const std::vector<DWORD>& known, int graceMs = 0);
// The file name of a running process's exe ("notepad.exe"), or "".
std::string processName(DWORD pid);
// Ends the process and waits until it has gone; false when it cannot.
bool endProcess(DWORD pid);

}  // namespace kelo::driver
