#pragma once
#include <windows.h>

namespace kelo {

// Result of the launcher dialog when OK found the name or the file empty.
constexpr INT_PTR kLauncherDialogRefused = 10;

INT_PTR CALLBACK launcherDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kelo
