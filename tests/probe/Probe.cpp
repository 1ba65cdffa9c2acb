// A small window program on which the driver's selftest proves the bench: a
// draggable window painted in known colours, a tray icon, a popup menu, a
// message box, a dialog whose button opens another one, and GDI objects and
// windows made and freed on command. It writes what it receives to probe.log
// in its current directory, one line per event, so the test can read what the program saw.
//
//   probe.exe                        runs until it is closed (exit code 3)
//   probe.exe --exit N               exits at once with code N
//   probe.exe --tray-icon-size N     hands the tray its N x N icon image
//   probe.exe --sleep N              sleeps N ms without a window, then exits with 0
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ProbeIds.h"

namespace {

const UINT kTrayMessage = WM_APP + 1;
int g_trayIconSize = 16;
bool g_dragging = false;
POINT g_dragStart{};
RECT g_windowAtStart{};

void logLine(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // Opened and closed per line, so a reader never sees half of one.
    HANDLE file = CreateFileA("probe.log", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(strlen(line)), &written, nullptr);
    WriteFile(file, "\n", 1, &written, nullptr);
    CloseHandle(file);
}

void addTrayIcon(HWND hwnd) {
    NOTIFYICONDATAA data{};
    data.cbSize = 88;  // the size every Windows version accepts
    data.hWnd = hwnd;
    data.uID = 1;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayMessage;
    data.hIcon =
        static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(probe::kIconId),
                                      IMAGE_ICON, g_trayIconSize, g_trayIconSize, 0));
    lstrcpynA(data.szTip, probe::kTrayTip, 64);
    logLine("tray-added %d", Shell_NotifyIconA(NIM_ADD, &data) ? 1 : 0);
}

void removeTrayIcon(HWND hwnd) {
    NOTIFYICONDATAA data{};
    data.cbSize = 88;
    data.hWnd = hwnd;
    data.uID = 1;
    Shell_NotifyIconA(NIM_DELETE, &data);
}

void showMenu(HWND hwnd) {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, probe::kCommandFirst, "First");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, probe::kCommandSecond, "Second");
    AppendMenuA(menu, MF_STRING, probe::kCommandAsk, "Ask");
    AppendMenuA(menu, MF_STRING, probe::kCommandDialog, "Dialog");
    POINT at;
    GetCursorPos(&at);
    // Without the foreground the menu would neither take keys nor close
    // when the user clicks elsewhere.
    SetForegroundWindow(hwnd);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr);
    PostMessageA(hwnd, WM_NULL, 0, 0);
    DestroyMenu(menu);
}

// A dialog whose only button opens a message box from its click handler, as
// a "Browse..." button opens its file dialog.
INT_PTR CALLBACK outerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == probe::kOpenInnerButton) {
                MessageBoxA(dialog, "Inside", probe::kInnerCaption, MB_OK);
                logLine("inner closed");
            } else if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            }
            return TRUE;
        default: return FALSE;
    }
}

// The template's strings are UTF-16; ours are ASCII.
void appendWide(std::vector<WORD>& out, const char* text) {
    for (; *text; ++text)
        out.push_back(static_cast<WORD>(static_cast<unsigned char>(*text)));
    out.push_back(0);
}

void showOuterDialog(HWND owner) {
    // An in-memory template: DLGTEMPLATE, no menu, the default class, the
    // caption, then one DWORD-aligned button item.
    std::vector<WORD> t;
    t.reserve(128);  // the pointers below stay valid while it grows
    t.resize(sizeof(DLGTEMPLATE) / sizeof(WORD));
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(t.data());
    dialog->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    dialog->cdit = 1;
    dialog->cx = 160;
    dialog->cy = 60;
    t.push_back(0);
    t.push_back(0);
    appendWide(t, probe::kDialogCaption);
    if (t.size() % 2)
        t.push_back(0);
    size_t item = t.size();
    t.resize(item + sizeof(DLGITEMTEMPLATE) / sizeof(WORD));
    auto* button = reinterpret_cast<DLGITEMTEMPLATE*>(t.data() + item);
    button->style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    button->x = 40;
    button->y = 20;
    button->cx = 80;
    button->cy = 14;
    button->id = static_cast<WORD>(probe::kOpenInnerButton);
    t.push_back(0xFFFF);
    t.push_back(0x0080);  // the predefined Button class
    appendWide(t, "Open");
    t.push_back(0);  // no creation data
    INT_PTR result =
        DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<DLGTEMPLATE*>(t.data()),
                                owner, outerDialogProc, 0);
    logLine("dialog %d", static_cast<int>(result));
}

// One of each kind in turn, so that a count that misses a kind is caught.
HGDIOBJ makeBrush() {
    return CreateSolidBrush(probe::kBodyColour);
}
HGDIOBJ makePen() {
    return CreatePen(PS_SOLID, 1, probe::kCornerColour);
}
HGDIOBJ makeBitmap() {
    return CreateBitmap(1, 1, 1, 32, nullptr);
}
HGDIOBJ makeRegion() {
    return CreateRectRgn(0, 0, 1, 1);
}
HGDIOBJ (*const kGdiMakers[])() = {makeBrush, makePen, makeBitmap, makeRegion};

std::vector<HGDIOBJ> g_madeObjects;
std::vector<HWND> g_madeWindows;

// Every way a window hides from a plain walk of the top-level list: the first
// is owned by the probe's window, the second message-only, and the rest a
// chain of children, each inside the one before, under the first.
HWND makeWindow(HWND probeWindow, size_t index) {
    HWND parent = index == 0   ? probeWindow
                  : index == 1 ? HWND_MESSAGE
                  : index == 2 ? g_madeWindows[0]
                               : g_madeWindows[index - 1];
    DWORD style = index == 0 ? WS_POPUP : index == 1 ? 0 : WS_CHILD | WS_VISIBLE;
    return CreateWindowExA(0, "Static", "", style, 0, 0, 10, 10, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

void onMakeObjects(HWND hwnd, int gdiObjects, int windows) {
    int made = 0;
    for (int i = 0; i < gdiObjects; ++i) {
        HGDIOBJ object = kGdiMakers[i % (sizeof kGdiMakers / sizeof kGdiMakers[0])]();
        if (object)
            g_madeObjects.push_back(object);
        made += object ? 1 : 0;
    }
    int opened = 0;
    for (int i = 0; i < windows; ++i) {
        HWND window = makeWindow(hwnd, g_madeWindows.size());
        if (window)
            g_madeWindows.push_back(window);
        opened += window ? 1 : 0;
    }
    logLine("made %d %d", made, opened);
}

void onFreeObjects() {
    for (HGDIOBJ object : g_madeObjects)
        DeleteObject(object);
    g_madeObjects.clear();
    // Innermost first: a parent takes its children with it.
    for (size_t i = g_madeWindows.size(); i-- > 0;)
        DestroyWindow(g_madeWindows[i]);
    g_madeWindows.clear();
    logLine("freed");
}

void onCommand(HWND hwnd, int id) {
    logLine("command %d", id);
    if (id == probe::kCommandAsk) {
        int answer = MessageBoxA(hwnd, "Shall we go on?", probe::kQuestionCaption,
                                 MB_YESNO | MB_ICONQUESTION);
        logLine("answer %d", answer);
    } else if (id == probe::kCommandDialog) {
        showOuterDialog(hwnd);
    }
}

void onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH body = CreateSolidBrush(probe::kBodyColour);
    FillRect(dc, &client, body);
    DeleteObject(body);
    RECT corner{0, 0, probe::kCornerSize, probe::kCornerSize};
    HBRUSH mark = CreateSolidBrush(probe::kCornerColour);
    FillRect(dc, &corner, mark);
    DeleteObject(mark);
    EndPaint(hwnd, &ps);
}

// Drags like a sphere: the window follows the cursor while the left button
// is held, by the cursor's offset in screen coordinates.
void onLeftDown(HWND hwnd, LPARAM lParam) {
    logLine("down %d %d", static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    SetCapture(hwnd);
    g_dragging = true;
    GetCursorPos(&g_dragStart);
    GetWindowRect(hwnd, &g_windowAtStart);
}

void onMouseMove(HWND hwnd) {
    if (!g_dragging)
        return;
    POINT now;
    GetCursorPos(&now);
    SetWindowPos(hwnd, nullptr, g_windowAtStart.left + now.x - g_dragStart.x,
                 g_windowAtStart.top + now.y - g_dragStart.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void onLeftUp(LPARAM lParam) {
    logLine("up %d %d", static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    g_dragging = false;
    ReleaseCapture();
}

LRESULT CALLBACK probeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: onPaint(hwnd); return 0;
        case WM_LBUTTONDOWN: onLeftDown(hwnd, lParam); return 0;
        case WM_MOUSEMOVE: onMouseMove(hwnd); return 0;
        case WM_LBUTTONUP: onLeftUp(lParam); return 0;
        case WM_RBUTTONUP: logLine("right-up"); return 0;
        case WM_COMMAND: onCommand(hwnd, LOWORD(wParam)); return 0;
        case probe::kMakeObjectsMessage:
            onMakeObjects(hwnd, static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case probe::kFreeObjectsMessage: onFreeObjects(); return 0;
        case kTrayMessage:
            // Every pass of the cursor over the icon reports a move: not worth a line.
            if (lParam != WM_MOUSEMOVE)
                logLine("tray %u", static_cast<unsigned>(lParam));
            if (lParam == WM_RBUTTONUP)
                showMenu(hwnd);
            return 0;
        case WM_DESTROY:
            removeTrayIcon(hwnd);
            logLine("destroyed");
            PostQuitMessage(probe::kClosedExitCode);
            return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc >= 3 && strcmp(__argv[1], "--exit") == 0)
        return atoi(__argv[2]);
    if (__argc >= 3 && strcmp(__argv[1], "--sleep") == 0) {
        Sleep(static_cast<DWORD>(atoi(__argv[2])));
        return 0;
    }
    if (__argc >= 3 && strcmp(__argv[1], "--tray-icon-size") == 0)
        g_trayIconSize = atoi(__argv[2]);

    WNDCLASSA wc{};
    wc.lpfnWndProc = probeProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    wc.lpszClassName = probe::kWindowClass;
    if (!RegisterClassA(&wc))
        return 1;
    HWND hwnd = CreateWindowExA(0, probe::kWindowClass, "Kelo probe", WS_POPUP | WS_VISIBLE,
                                probe::kLeft, probe::kTop, probe::kSize, probe::kSize, nullptr,
                                nullptr, instance, nullptr);
    if (!hwnd)
        return 1;
    addTrayIcon(hwnd);
    logLine("ready");

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
