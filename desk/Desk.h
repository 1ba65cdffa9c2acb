#pragma once
// What every sphere and the blind share with the application, which is one:
// the run's state, the popup menu one of them has open, and the way up for
// the commands they are given. They hold it as `app`, the application as far
// as they may see it.
#include <windows.h>

#include "desk/CommandHandler.h"
#include "store/DataFormat.h"

namespace kelo {

// The switches of a first start, and of a start after a file that could not be read.
constexpr store::Flags kDefaultFlags{true, false, true, true, false, false};

struct Desk {
    Desk();
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    // The popup menus, at the cursor, closed again by a second click on the
    // sphere that opened them.
    bool closePopup();
    // The menu of `window` closes with a click on `window` itself, which
    // must not open it again: true, once, for that click.
    bool clickClosedMenuOf(HWND window);
    void showTaskMenu(HWND window, bool menuLocked);
    void showGroupMenu(HWND window, bool groupLocked);
    void showLauncherMenu(HWND window, bool launcherLocked, bool grouped);

    HINSTANCE hInstance;
    int screenWidth;
    int screenHeight;
    HDC flashDC;
    // The switches of the menus and the sheet, as the data file keeps them.
    store::Flags flags;
    // The settings the file keeps in its block; each unset one stands at
    // its default, and only the ones a run set are written.
    store::BlockSettings settings;
    HMENU popupMenu;
    bool popupOpen;
    HWND popupWindow;
    // Where the main menu's commands go; none in a run without the application.
    CommandHandler* commands;

private:
    // Loads `menuName`, lets `adjust` relabel it, and tracks its first
    // submenu at the cursor for `window`.
    template <typename Adjust>
    void trackMenu(HWND window, const char* menuName, Adjust adjust);
};

// The one desk of the run, the application's: reached by the spheres' and
// the blind's window and dialog procedures.
extern Desk* theDesk;

}  // namespace kelo
