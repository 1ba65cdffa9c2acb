#pragma once
// After a kill: the shell keeps the icon of a program that could not remove
// it, and a later test that looks for Kelo's icon would find that one first.
#include <windows.h>
#include <shellapi.h>

namespace kelo::test {

// Removes the tray icon that Kelo's owner window `owner` had added.
inline void removeIconOfKilledKelo(HWND owner) {
    NOTIFYICONDATAA icon = {};
    icon.cbSize = 88;
    icon.hWnd = owner;
    icon.uID = 1;
    Shell_NotifyIconA(NIM_DELETE, &icon);
}

}  // namespace kelo::test
