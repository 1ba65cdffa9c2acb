// Waits for windows, for shell scripts that start a Windows program and must
// know when it is up or gone:
//
//   winwait.exe CLASS [TIMEOUT_MS [CAPTION]]
//       until a visible top-level window of CLASS shows: exit code 0 when it
//       does, 1 on timeout. With CAPTION, every message box of that caption
//       that shows meanwhile is answered with OK, as a user would, and its
//       text is written to the standard output.
//   winwait.exe --close CLASS [TIMEOUT_MS]
//       sends the first top-level window of CLASS, shown or not, WM_CLOSE
//       and waits until it has gone: 0 when it has, 1 when there was none or
//       it stayed.
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

struct Search {
    const char* className;
    const char* caption;  // null: any
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK visit(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    char name[256], text[256];
    if (search->visibleOnly && !IsWindowVisible(hwnd))
        return TRUE;
    if (!GetClassNameA(hwnd, name, sizeof name) || lstrcmpA(name, search->className) != 0)
        return TRUE;
    if (search->caption &&
        (!GetWindowTextA(hwnd, text, sizeof text) || lstrcmpA(text, search->caption) != 0))
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

HWND find(const char* className, const char* caption, bool visibleOnly) {
    Search search{className, caption, visibleOnly, nullptr};
    EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void writeOut(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

// Presses OK on a message box: its text is the static control 0xFFFF.
void answer(HWND box) {
    char text[1024] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    writeOut(std::string(text) + "\n");
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    // Until it has gone, so that it is answered once.
    for (int i = 0; i < 50 && IsWindowVisible(box); ++i)
        Sleep(20);
}

int waitFor(const char* className, DWORD timeout, const char* caption) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (find(className, nullptr, true))
            return 0;
        if (caption)
            if (HWND box = find("#32770", caption, true))
                answer(box);
        if (GetTickCount() - start >= timeout)
            return 1;
        Sleep(100);
    }
}

int closeAndWait(const char* className, DWORD timeout) {
    HWND window = find(className, nullptr, false);
    if (!window)
        return 1;
    PostMessageA(window, WM_CLOSE, 0, 0);
    const DWORD start = GetTickCount();
    while (IsWindow(window)) {
        if (GetTickCount() - start >= timeout)
            return 1;
        Sleep(50);
    }
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc >= 3 && lstrcmpA(__argv[1], "--close") == 0)
        return closeAndWait(__argv[2],
                            __argc >= 4 ? static_cast<DWORD>(atoi(__argv[3])) : 10000);
    if (__argc < 2)
        return 2;
    return waitFor(__argv[1], __argc >= 3 ? static_cast<DWORD>(atoi(__argv[2])) : 30000,
                   __argc >= 4 ? __argv[3] : nullptr);
}
