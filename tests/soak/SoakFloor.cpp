// The floor under the soak's launcher and group cycles: what the system
// itself keeps when a minimal program does the same with the same dialogs.
// Per cycle a round window with the launcher dialog (name and file filled in,
// OK), a round window with the group dialog (name filled in, OK), every tenth
// cycle one more window owned by the group, then the first window destroyed,
// the question of a group's deletion answered OK and the group's window
// destroyed. The dialog templates are Kelo's own, read from kelo.exe beside
// this program, and the program carries Kelo's manifest, so the dialogs'
// controls are the same as Kelo's.
//
//   kelo_soak_floor.exe WARM_UP CYCLES
//
// After the warm-up the window's title becomes "measure 1" and the program
// waits for WM_APP; after the cycles the title is "measure 2" and it waits
// for WM_CLOSE. Between the two the soak reads its private bytes.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kLauncherName = 1000, kLauncherPath = 1001;
constexpr int kGroupName = 1009, kGroupHue = 1010, kGroupHueScale = 1033;

HMODULE templates = nullptr;
HWND mainWindow = nullptr;
bool carryOn = false;

LRESULT CALLBACK floorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_APP: carryOn = true; return 0;
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_DESTROY:
            if (hwnd == mainWindow)
                PostQuitMessage(0);
            return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

INT_PTR CALLBACK launcherDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetDlgItemTextA(dialog, kLauncherName, "L");
            SetDlgItemTextA(dialog, kLauncherPath, "C:\\x\\L.exe");
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK)
                EndDialog(dialog, IDOK);
            return TRUE;
        default: return FALSE;
    }
}

INT_PTR CALLBACK groupDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetDlgItemTextA(dialog, kGroupName, "G");
            SendDlgItemMessageA(dialog, kGroupHue, TBM_SETRANGE, TRUE, MAKELPARAM(-180, 180));
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK)
                EndDialog(dialog, IDOK);
            return TRUE;
        case WM_DESTROY: {
            // As Kelo does: the picture the dialog loaded is taken back and
            // deleted.
            const LRESULT picture =
                SendDlgItemMessageA(dialog, kGroupHueScale, STM_SETIMAGE, IMAGE_BITMAP, 0);
            if (picture)
                DeleteObject(reinterpret_cast<HBITMAP>(picture));
            return FALSE;
        }
        default: return FALSE;
    }
}

// Answers the question of the group's deletion, as the soak answers Kelo's.
void CALLBACK answerQuestion(HWND, UINT, UINT_PTR timer, DWORD) {
    DWORD pid = 0;
    HWND box = FindWindowA("#32770", "worning");
    if (box)
        GetWindowThreadProcessId(box, &pid);
    if (box && pid == GetCurrentProcessId()) {
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        KillTimer(nullptr, timer);
    }
}

HWND roundWindow(int x, int y, int size, HWND owner) {
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "soakfloorwc", "Kelo", WS_POPUP,
                                x, y, size, size, owner, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
    if (!hwnd)
        return nullptr;
    SetWindowRgn(hwnd, CreateEllipticRgn(1, 1, size - 1, size - 1), TRUE);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    return hwnd;
}

bool dialog(const char* name, HWND owner, DLGPROC procedure) {
    HRSRC found = FindResourceA(templates, name, MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    const auto* layout =
        found ? static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(templates, found)))
              : nullptr;
    return layout && DialogBoxIndirectParamA(templates, layout, owner, procedure, 0) == IDOK;
}

void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

bool cycle(int index) {
    HWND launcher = roundWindow(300, 300, 68, mainWindow);
    if (!launcher || !dialog("IDD_ROPTION", launcher, launcherDialog))
        return false;
    HWND group = roundWindow(500, 400, 92, mainWindow);
    if (!group || !dialog("IDD_GOPTION", group, groupDialog))
        return false;
    if (index % 10 == 0)
        CreateWindowExA(WS_EX_TOOLWINDOW, "soakfloorwc", "Kelo", WS_POPUP, 0, 0, 68, 68, group,
                        nullptr, GetModuleHandleA(nullptr), nullptr);
    DestroyWindow(launcher);
    SetTimer(nullptr, 0, 10, answerQuestion);
    if (MessageBoxA(group, "Do you delete group G?", "worning", MB_OKCANCEL) != IDOK)
        return false;
    DestroyWindow(group);
    pump();
    return true;
}

bool waitFor(bool& flag) {
    MSG msg;
    while (!flag && GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return flag;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    char* rest = nullptr;
    const long warmUp = std::strtol(commandLine, &rest, 10);
    const long cycles = std::strtol(rest, nullptr, 10);
    if (warmUp < 0 || cycles <= 0)
        return 2;
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string kelo = exe;
    kelo = kelo.substr(0, kelo.find_last_of('\\') + 1) + "kelo.exe";
    templates = LoadLibraryExA(kelo.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    WNDCLASSA c{};
    c.style = CS_OWNDC;
    c.lpfnWndProc = floorProc;
    c.hInstance = instance;
    c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    c.lpszClassName = "soakfloorwc";
    if (!templates || !InitCommonControlsEx(&classes) || !RegisterClassA(&c))
        return 1;
    mainWindow = roundWindow(900, 100, 92, nullptr);
    if (!mainWindow)
        return 1;
    for (long i = 0; i < warmUp; ++i)
        if (!cycle(int(i)))
            return 1;
    SetWindowTextA(mainWindow, "measure 1");
    if (!waitFor(carryOn))
        return 1;
    for (long i = 0; i < cycles; ++i)
        if (!cycle(int(i)))
            return 1;
    SetWindowTextA(mainWindow, "measure 2");
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
