// The floor under Kelo's idle figures: a minimal window program with the
// timers Kelo keeps while nobody uses it, and nothing else.
//
//   kelo_idle_floor.exe [--orbit] [--taskbar] [--picture]
//
// Always one round window of 92 pixels with a 500 ms timer, the blind's
// watch on the taskbar, that does nothing; with --taskbar it reads the
// taskbar's rectangle and the screen size as the blind must. With --orbit also a round window of
// 30 x 30 pixels moved one step along a circle every 50 ms and painted from
// a picture of its size, as the orbit sphere moves round the menu sphere.
#include <windows.h>

#include <cmath>
#include <cstring>

namespace {

// Both timers belong to the main window and arrive as WM_TIMER at the same procedure, so their ids
// must differ.
constexpr UINT_PTR kWatchTimer = 1, kOrbitTimer = 2;
// At one step per 50 ms tick a full round takes 40 * 50 = 2000 ms, 9 degrees a step.
constexpr int kSteps = 40;
// Screen coordinates of the centre that the main window and the circle share.
constexpr int kCentreX = 700, kCentreY = 300, kRadius = 60;

bool readTaskbar = false;
// Set by WinMain; floorProc tells the windows apart by these handles, and a null one matches no
// window.
HWND orbit = nullptr, background = nullptr;
HDC picture = nullptr, screenPicture = nullptr;
int step = 0;

LRESULT CALLBACK floorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kWatchTimer && readTaskbar) {
                // The rectangle and the two metrics are dropped: only the cost of asking for them
                // matters.
                RECT r;
                GetWindowRect(FindWindowA("Shell_TrayWnd", nullptr), &r);
                GetSystemMetrics(SM_CXSCREEN);
                GetSystemMetrics(SM_CYSCREEN);
            }
            if (wParam == kOrbitTimer && orbit) {
                // Step 10 gives a quarter turn: cosine 0 and sine 1 put the corner at 700 + 0 - 15
                // = 685 and 300 + 60 - 15 = 345, below the centre, since y grows downwards.
                step = (step + 1) % kSteps;
                const double angle = 2 * 3.14159265358979 * step / kSteps;
                MoveWindow(orbit, kCentreX + int(kRadius * std::cos(angle)) - 15,
                           kCentreY + int(kRadius * std::sin(angle)) - 15, 30, 30, TRUE);
            }
            return 0;
        case WM_PAINT:
            if (hwnd == orbit || hwnd == background) {
                PAINTSTRUCT ps;
                // BeginPaint also validates the update region; without it WM_PAINT would keep
                // coming.
                HDC dc = BeginPaint(hwnd, &ps);
                // The orbit window copies its whole picture, the background just the rectangle
                // that was uncovered, so its cost follows the size of the move.
                if (hwnd == orbit)
                    BitBlt(dc, 0, 0, 30, 30, picture, 0, 0, SRCCOPY);
                else
                    BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top,
                           ps.rcPaint.right - ps.rcPaint.left, ps.rcPaint.bottom - ps.rcPaint.top,
                           screenPicture, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
                EndPaint(hwnd, &ps);
                return 0;
            }
            return DefWindowProcA(hwnd, message, wParam, lParam);
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

HWND roundWindow(HINSTANCE instance, int x, int y, int size, HWND owner) {
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, "idlefloorwc", "Kelo floor", WS_POPUP, x, y,
                                size, size, owner, nullptr, instance, nullptr);
    if (!hwnd)
        return nullptr;
    // After a successful call the system owns the region, so it is not deleted here.
    SetWindowRgn(hwnd, CreateEllipticRgn(1, 1, size - 1, size - 1), TRUE);
    ShowWindow(hwnd, SW_SHOW);
    // Sends WM_PAINT straight to floorProc, before the message loop runs.
    UpdateWindow(hwnd);
    return hwnd;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    HBRUSH brush = CreateSolidBrush(RGB(90, 90, 200));
    WNDCLASSA c{};
    c.lpfnWndProc = floorProc;
    c.hInstance = instance;
    c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    c.hbrBackground = brush;
    c.lpszClassName = "idlefloorwc";
    if (!RegisterClassA(&c))
        return 1;
    HBITMAP screenBitmap = nullptr;
    if (std::strstr(commandLine, "--picture")) {
        RECT work;
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        HDC screen = GetDC(nullptr);
        screenPicture = CreateCompatibleDC(screen);
        // Made compatible with the screen's DC, not the new memory DC, whose initial one-pixel
        // monochrome bitmap would yield a monochrome one.
        screenBitmap = CreateCompatibleBitmap(screen, GetSystemMetrics(SM_CXSCREEN),
                                              GetSystemMetrics(SM_CYSCREEN));
        ReleaseDC(nullptr, screen);
        SelectObject(screenPicture, screenBitmap);
        PatBlt(screenPicture, 0, 0, work.right, work.bottom, WHITENESS);
        background = CreateWindowExA(WS_EX_TOOLWINDOW, "idlefloorwc", "Kelo floor", WS_POPUP,
                                     work.left, work.top, work.right - work.left,
                                     work.bottom - work.top, nullptr, nullptr, instance, nullptr);
        // The handle is already stored, so the first WM_PAINT finds the picture.
        ShowWindow(background, SW_SHOWNOACTIVATE);
        UpdateWindow(background);
    }
    HWND main = roundWindow(instance, kCentreX - 46, kCentreY - 46, 92, nullptr);
    if (!main)
        return 1;
    readTaskbar = std::strstr(commandLine, "--taskbar") != nullptr;
    SetTimer(main, kWatchTimer, 500, nullptr);
    HBITMAP bitmap = nullptr;
    if (std::strstr(commandLine, "--orbit")) {
        HDC screen = GetDC(nullptr);
        picture = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, 30, 30);
        ReleaseDC(nullptr, screen);
        SelectObject(picture, bitmap);
        // The colours stay within a byte: 8 * 29 = 232.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                SetPixel(picture, x, y, RGB(8 * x, 8 * y, 200));
        // Starts at step 0's place, 745 and 285, so the first tick moves it one ordinary step.
        // Being owned by the main window, it stays above it and is destroyed with it.
        orbit = roundWindow(instance, kCentreX + kRadius - 15, kCentreY - 15, 30, main);
        SetTimer(main, kOrbitTimer, 50, nullptr);
    }
    MSG msg;
    // Ends on WM_QUIT (0) and on an error (-1).
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    // Each DC goes before its bitmap, because a bitmap still selected into a DC cannot be deleted.
    if (screenPicture)
        DeleteDC(screenPicture);
    if (screenBitmap)
        DeleteObject(screenBitmap);
    if (picture)
        DeleteDC(picture);
    if (bitmap)
        DeleteObject(bitmap);
    DeleteObject(brush);
    return 0;
}
