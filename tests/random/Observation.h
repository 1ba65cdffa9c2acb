#pragma once
// What the random-action tester reads of a running Kelo: its windows at one
// moment, the arrangement they show, and the data file it wrote.
#include <windows.h>

#include "tests/random/Model.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kelo::random {

struct DialogSeen {
    HWND hwnd = nullptr;
    HWND owner = nullptr;
    std::string caption;
    std::string text;  // a message box's message
};

// Kelo's top-level windows, sorted by what they are.
struct WindowsSeen {
    int menus = 0;
    int orbits = 0;
    int owners = 0;
    HWND menu = nullptr;
    HWND ownerWindow = nullptr;
    std::vector<HWND> groups;
    std::vector<int> groupLaunchers;              // beside `groups`
    std::vector<int> groupLaunchersShown;         // of those, the visible ones (the ring)
    std::vector<std::vector<HWND>> groupMembers;  // beside `groups`, each in z-order
    std::vector<HWND> ungrouped;                  // launchers owned by the menu sphere
    int strayLaunchers = 0;                       // owned by a window that is no sphere
    std::vector<DialogSeen> dialogs;              // visible "#32770" windows
    int bigSize = 0;    // the width of the menu sphere's window, as of groups
    int smallSize = 0;  // of a launcher's, 0 when there is none

    int launchers() const;
    // The group's launchers, or -1 when `group` is no group window now.
    int launchersOf(HWND group) const;
    bool hasGroup(HWND group) const { return launchersOf(group) >= 0; }
    const DialogSeen* dialog(HWND hwnd) const;
    std::string describe() const;
};

WindowsSeen seeWindows(DWORD pid);

// The spheres by place: what must come back after a restart. Grouped
// launchers count per group, since the ring, not the file, places them.
struct Arrangement {
    std::array<int, 2> menu{};
    std::vector<std::array<int, 3>> groups;     // x, y, launchers; sorted
    std::vector<std::array<int, 2>> ungrouped;  // sorted
    int bigSize = 0;                            // of the windows, when the arrangement is theirs
    int smallSize = 0;

    bool operator==(const Arrangement& other) const {
        return menu == other.menu && groups == other.groups && ungrouped == other.ungrouped;
    }
    std::string describe() const;
};

// Without the groups of `leaveOut`: those whose being there is open, such as
// a new group whose dialog still asks for its name.
Arrangement arrangementOf(const WindowsSeen& seen, const std::vector<HWND>& leaveOut = {});
Arrangement arrangementOf(const FileSeen& file);
// True when the file's arrangement `file` is what the windows show in
// `windows` on a screen of `width` x `height`. A sphere whose own place no
// pixel of the screen shows may be shown anywhere wholly on it instead: the
// file keeps where the user put it, for when a screen shows it again.
bool holds(const Arrangement& file, const Arrangement& windows, int width, int height);
std::array<int, 2> placeOf(HWND hwnd);

}  // namespace kelo::random
