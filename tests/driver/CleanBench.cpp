/*
 * Looks for leftovers on the desktop, undoes each and collects their names for one line on stdout.
 * Input comes first, then menus, then the screen and taskbar, then tooltips. The order matters: a
 * modifier still held would change what the Escape sent to a menu means, and the taskbar's place
 * is compared in the coordinates of the restored screen.
 */
#include "CleanBench.h"

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "Driver.h"

namespace kelo::driver {
namespace {

bool down(int vk) {
    // The high bit says that the key is down now; the low bit is left out.
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void cleanBench() {
    std::string found;
    const struct {
        int vk;
        Button button;
        const char* name;
    } buttons[] = {{VK_LBUTTON, Button::Left, "left button"},
                   {VK_RBUTTON, Button::Right, "right button"}};
    for (const auto& b : buttons)
        if (down(b.vk)) {
            mouseUp(b.button);
            found += std::string(" ") + b.name;
        }
    const struct {
        WORD vk;
        const char* name;
    } keys[] = {{VK_MENU, "Alt"}, {VK_CONTROL, "Ctrl"}, {VK_SHIFT, "Shift"},
                {VK_LWIN, "Windows"}, {VK_RWIN, "Windows"}};
    for (const auto& k : keys)
        if (down(k.vk)) {
            keyUp(k.vk);
            found += std::string(" ") + k.name;
        }

    // A popup menu closes one level at each Escape.
    for (int level = 0; level < 4 && findWindow("#32768", 0, true); ++level) {
        keyTap(VK_ESCAPE);
        // Returns early once no menu is left; with an outer level still open it runs its 300 ms
        // and the loop sends another Escape.
        waitNoPopupMenu(300);
        if (level == 0)
            found += " a popup menu";
    }

    if (GetSystemMetrics(SM_CXSCREEN) != kBenchScreenWidth ||
        GetSystemMetrics(SM_CYSCREEN) != kBenchScreenHeight) {
        // Noted before the change, so the message gives the size that was found.
        found += " the screen at " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " x " +
                 std::to_string(GetSystemMetrics(SM_CYSCREEN));
        setScreenSize(kBenchScreenWidth, kBenchScreenHeight);
    }
    HWND taskbar = findWindow("Shell_TrayWnd");
    if (taskbar && !sameRect(windowRect(taskbar), kBenchTaskbar)) {
        found += " the taskbar moved";
        const RECT& r = kBenchTaskbar;
        // Moves and sizes the taskbar without activating it or changing its place in the z-order.
        SetWindowPos(taskbar, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        waitUntil([&] { return sameRect(windowRect(taskbar), kBenchTaskbar); }, 2000);
    }

    // The tray's tooltips: those of icons whose program was killed, and one
    // still shown under a cursor that has left.
    closeLeftoverTrayTooltips();
    for (const WindowInfo& w : topWindows())
        if (w.className == "tooltips_class32" && w.owner == taskbar && w.visible)
            PostMessageA(w.hwnd, TTM_POP, 0, 0);

    if (!found.empty())
        std::printf("the bench was cleaned before the test:%s\n", found.c_str());
}

}  // namespace kelo::driver
