#pragma once
// What a program leaves behind: the GDI and USER objects another process
// holds, and the programs a test started that still run on the shared
// desktop.
#include <windows.h>

#include <string>
#include <vector>

#include "Driver.h"

namespace kelo::driver {

// The GDI objects the process holds, or -1 when they cannot be read.
int gdiObjectCount(DWORD pid);
// The memory the process has committed for itself alone (what the system
// calls its private bytes), or -1 when it cannot be read.
long long privateBytes(DWORD pid);
// Its USER objects, which for a sphere program are its windows: top-level,
// owned, message-only and child windows at any depth. -1 when the process
// cannot be opened.
int userObjectCount(DWORD pid);

// A process as the system lists it.
struct ProcessEntry {
    DWORD pid = 0;
    DWORD parent = 0;
    std::string exe;  // "notepad.exe"
};
std::vector<ProcessEntry> runningProcesses();

// A program that a test left running, with its top-level windows.
struct LeftProcess {
    DWORD pid = 0;
    std::string exe;
    std::vector<WindowInfo> windows;
    std::string description;  // exe, pid and windows, for a message
};
// The processes that this one started after `before` was taken, directly or
// through the programs it started, and that still run: the programs a test
// left behind. Processes of the system's own services and other programs'
// children are not its business. A program may be on its way out, or on its
// way in without a window yet: those that end within `graceMs` are left out.
std::vector<LeftProcess> programsLeftRunning(const std::vector<ProcessEntry>& before,
                                             int graceMs = 0);
// Ends the process and waits until it has gone; false when it cannot.
bool endProcess(DWORD pid);

}  // namespace kelo::driver
