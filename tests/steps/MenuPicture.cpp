/*
 * Draws a popup menu with known lines on a second thread, takes its picture, and compares another
 * menu on screen with it item by item. drawReferenceMenu hands a Drawing on its own stack to the
 * thread and waits. TrackPopupMenu holds that thread while a timer on the owner window finds the
 * menu, captures it, notes the item rectangles and ends it. Trouble on the way travels as text in
 * MenuPicture::problem, which menuDifferences returns before it looks at any pixel.
 */
#include "tests/steps/MenuPicture.h"

#include "tests/driver/Driver.h"

#include <sstream>

namespace kelo::test {
namespace {

const char kOwnerClass[] = "KeloTestMenuOwner";
const UINT_PTR kLookTimer = 1;

// Shared by two threads without a lock: the test thread fills it before the drawing thread starts
// and reads it after the wait.
struct Drawing {
    const std::vector<MenuLine>* lines;
    POINT at;
    HMENU menu;
    MenuPicture picture;
    int looks;
};

// `param` points to the HWND to fill. FALSE ends the enumeration at the first visible window of
// class #32768, the system's class for popup menus.
BOOL CALLBACK findThreadMenu(HWND hwnd, LPARAM param) {
    char name[16] = "";
    GetClassNameA(hwnd, name, sizeof name);
    if (lstrcmpA(name, "#32768") != 0 || !IsWindowVisible(hwnd))
        return TRUE;
    *reinterpret_cast<HWND*>(param) = hwnd;
    return FALSE;
}

// Runs inside the menu's own loop, which still dispatches timers: by then the
// menu has been painted (WM_PAINT comes before WM_TIMER).
void lookAtMenu(HWND owner, Drawing& d) {
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findThreadMenu, reinterpret_cast<LPARAM>(&window));
    // Ticks come about every 100 ms: the first 19 misses return, and the 20th gives up after some
    // 2 seconds, well inside the 10 seconds that drawReferenceMenu waits.
    if (!window && ++d.looks < 20)
        return;
    KillTimer(owner, kLookTimer);
    if (!window) {
        d.picture.problem = "the reference menu did not show";
    } else {
        RECT r;
        GetWindowRect(window, &r);
        if (!driver::captureScreen(r, d.picture.image))
            d.picture.problem = "the reference menu could not be captured";
        for (size_t i = 0; i < d.lines->size(); ++i) {
            RECT item{};
            GetMenuItemRect(nullptr, d.menu, static_cast<UINT>(i), &item);
            // GetMenuItemRect answers in screen coordinates. With the menu at 700, 400 an item at
            // 703, 403 becomes 3, 3, which fits a menu that stands elsewhere.
            OffsetRect(&item, -r.left, -r.top);
            d.picture.items.push_back(item);
        }
    }
    // Makes TrackPopupMenu return in drawingThread, which can then clean up and end.
    EndMenu();
}

LRESULT CALLBACK ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kLookTimer) {
        lookAtMenu(hwnd, *reinterpret_cast<Drawing*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A thread of its own, so that the menu's modal loop does not hold the test.
DWORD WINAPI drawingThread(void* param) {
    Drawing& d = *static_cast<Drawing*>(param);
    WNDCLASSA wc{};
    wc.lpfnWndProc = ownerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kOwnerClass;
    RegisterClassA(&wc);  // fails harmlessly once registered
    HWND owner = CreateWindowExA(WS_EX_TOOLWINDOW, kOwnerClass, "", WS_POPUP, -100, -100, 10, 10,
                                 nullptr, nullptr, wc.hInstance, nullptr);
    d.menu = CreatePopupMenu();
    for (size_t i = 0; i < d.lines->size(); ++i) {
        const MenuLine& line = (*d.lines)[i];
        if (line.text.empty())
            AppendMenuA(d.menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(d.menu,
                        MF_STRING | (line.checked ? MF_CHECKED : 0) | (line.grayed ? MF_GRAYED : 0),
                        i + 1, line.text.c_str());
    }
    SetWindowLongPtrA(owner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&d));
    SetTimer(owner, kLookTimer, 100, nullptr);
    TrackPopupMenu(d.menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, d.at.x,
                   d.at.y, 0, owner, nullptr);
    // Neither rectangles nor a problem means that lookAtMenu recorded nothing, for instance
    // because the menu was dismissed before a tick found it.
    if (d.picture.items.empty() && d.picture.problem.empty())
        d.picture.problem = "the reference menu closed before it was seen";
    DestroyMenu(d.menu);
    DestroyWindow(owner);
    return 0;
}

}  // namespace

MenuPicture drawReferenceMenu(const std::vector<MenuLine>& lines) {
    POINT cursor{};
    GetCursorPos(&cursor);
    // On each axis the menu goes to the half of the 1024 x 768 screen without the cursor, which
    // could otherwise highlight an item: a cursor at 600, 200 puts it at 20, 400.
    Drawing d{&lines, {cursor.x < 512 ? 700 : 20, cursor.y < 384 ? 400 : 20}, nullptr, {}, 0};
    HANDLE thread = CreateThread(nullptr, 0, drawingThread, &d, 0, nullptr);
    if (!thread) {
        d.picture.problem = "no thread for the reference menu";
        return d.picture;
    }
    if (WaitForSingleObject(thread, 10000) != WAIT_OBJECT_0) {
        // The thread still uses `d`: it must not outlive it.
        TerminateThread(thread, 1);
        d.picture.problem = "the reference menu did not close";
    }
    CloseHandle(thread);
    driver::waitNoPopupMenu(2000);
    return d.picture;
}

std::string menuDifferences(HWND menu, const MenuPicture& reference,
                            const std::vector<MenuLine>& lines, int skip) {
    if (!reference.problem.empty())
        return reference.problem;
    const RECT r = driver::windowRect(menu);
    driver::ScreenImage seen;
    if (!driver::captureScreen(r, seen))
        return "the menu could not be captured";
    std::ostringstream out;
    // A wrong size is noted but does not end the check; the items are then compared on the pixels
    // that both pictures have.
    if (seen.width != reference.image.width || seen.height != reference.image.height)
        out << "the menu is " << seen.width << " x " << seen.height << ", not "
            << reference.image.width << " x " << reference.image.height << "; ";
    for (size_t i = 0; i < reference.items.size() && i < lines.size(); ++i) {
        // `skip` counts separators too, as `lines` does; -1 leaves no item out.
        if (static_cast<int>(i) == skip)
            continue;
        const RECT& item = reference.items[i];
        int differing = 0;
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = item.left; x < item.right; ++x)
                if (x >= 0 && y >= 0 && x < seen.width && y < seen.height &&
                    x < reference.image.width && y < reference.image.height &&
                    (seen.at(x, y) & 0xFFFFFF) != (reference.image.at(x, y) & 0xFFFFFF))
                    ++differing;
        if (differing == 0)
            continue;
        const MenuLine& line = lines[i];
        out << "item " << i << " is not drawn as \""
            << (line.text.empty() ? std::string("separator") : line.text) << "\""
            << (line.checked ? " checked" : "") << (line.grayed ? " grey" : "") << " (" << differing
            << " pixels differ); ";
    }
    return out.str();
}

std::vector<HWND> openMenuWindows(DWORD pid) {
    std::vector<HWND> found;
    // An open submenu has a window of its own and so adds an entry.
    for (const driver::WindowInfo& w : driver::topWindows(pid))
        if (w.className == "#32768" && w.visible)
            found.push_back(w.hwnd);
    return found;
}

}  // namespace kelo::test
