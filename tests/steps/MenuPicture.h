#pragma once
// Kelo's open popup menus as a user sees them. Another process cannot read
// an open menu's items under Wine, so a menu with the expected texts, check
// marks and grey items is drawn by this process on the same desktop, and
// the two are compared on screen item by item.
#include "tests/driver/Screen.h"

#include <windows.h>

#include <string>
#include <vector>

namespace kelo::test {

struct MenuLine {
    std::string text;  // empty: a separator
    bool checked = false;
    bool grayed = false;
};

// A popup menu of `lines` drawn by this process: its picture and where each
// item lies in it.
struct MenuPicture {
    driver::ScreenImage image;
    std::vector<RECT> items;  // relative to the menu window
    std::string problem;      // why it could not be drawn; empty when it was
};

// Shows the menu near a corner of the screen away from the cursor, takes its
// picture and closes it. Do it while no other menu is open.
MenuPicture drawReferenceMenu(const std::vector<MenuLine>& lines);

// How the open menu window `menu` differs from `reference`, leaving out the
// item at `skip` (the one the keyboard highlights); empty when it matches.
std::string menuDifferences(HWND menu, const MenuPicture& reference,
                            const std::vector<MenuLine>& lines, int skip);

// The visible popup menu windows of `pid`.
std::vector<HWND> openMenuWindows(DWORD pid);

}  // namespace kelo::test
