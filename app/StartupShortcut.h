#pragma once
// "Start with Windows": a shortcut named Kelo.lnk in the user's Startup
// folder that starts this kelo.exe in Kelo's start folder, so that the start
// at logon reads the same data file. The shortcut itself is the switch's
// state: nothing else records it, so the two never disagree. Called on the
// window thread, whose apartment WinMain opens for the whole run.
#include <string>

namespace kelo {

// Where the shortcut lives; false when the shell names no Startup folder.
bool startupShortcutPath(std::wstring& path);
// True when the shortcut exists and starts this very exe.
bool startsWithWindows();
// Writes the shortcut over any of the same name.
bool makeStartupShortcut(const wchar_t* startFolder);
// True when no shortcut is left, whether or not there was one.
bool removeStartupShortcut();

}  // namespace kelo
