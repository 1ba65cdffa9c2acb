#pragma once
// Opening a file and naming it as the shell does when a user double-clicks
// it: the program starts in the folder its file lies in, and a 32-bit Kelo
// on 64-bit Windows reaches the system folder's 64-bit programs.
#include <windows.h>

#include <string>

namespace kelo {

// Opens `file` with the shell's "open", handing it `parameters` (or none),
// with the folder the file lies in as the directory. A shortcut's own start
// folder, where it has one, still wins: the shell reads it from the link.
bool openLikeTheShell(const std::wstring& file, const wchar_t* parameters);

// The label the shell shows for `path` (shownLabel, with a drive's display
// name asked of the shell).
std::wstring shellLabel(const std::wstring& path);

// Whether this 32-bit process runs on 64-bit Windows, where the file system
// sends its System32 to the 32-bit copies.
bool runsUnderWow64();

}  // namespace kelo
