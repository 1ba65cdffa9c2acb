#pragma once
// The "Configuration" property sheet: its two pages' dialog procedures.
// Application::showConfiguration opens it.
#include <windows.h>

namespace kelo {

INT_PTR CALLBACK menuOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK keloOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kelo
