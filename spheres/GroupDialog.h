#pragma once
#include <windows.h>

namespace kelo {

// Result of the group dialog when OK found the name empty.
constexpr INT_PTR kGroupDialogNoName = 10;

INT_PTR CALLBACK groupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kelo
