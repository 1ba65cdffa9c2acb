// Waits until a visible top-level window of a class shows, for shell scripts
// that start a Windows program and must know when it is up:
//
//   winwait.exe CLASS [TIMEOUT_MS]   exit code 0 when it shows, 1 on timeout
#include <windows.h>

#include <cstdlib>

namespace {

const char* g_className = nullptr;

BOOL CALLBACK findVisible(HWND hwnd, LPARAM found) {
    char name[256];
    if (IsWindowVisible(hwnd) && GetClassNameA(hwnd, name, sizeof name) &&
        lstrcmpA(name, g_className) == 0) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 2)
        return 2;
    g_className = __argv[1];
    DWORD timeout = __argc >= 3 ? static_cast<DWORD>(atoi(__argv[2])) : 30000;
    DWORD start = GetTickCount();
    for (;;) {
        bool found = false;
        EnumWindows(findVisible, reinterpret_cast<LPARAM>(&found));
        if (found)
            return 0;
        if (GetTickCount() - start >= timeout)
            return 1;
        Sleep(100);
    }
}
