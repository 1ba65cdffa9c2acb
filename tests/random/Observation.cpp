/*
 * Brings the program's live windows and its data file into one common form and tells whether they
 * agree. seeWindows sorts a process's top-level windows by class, and its launchers by owner into
 * ungrouped, grouped and stray. The two arrangementOf overloads reduce that result, or a FileSeen,
 * to sorted places and launcher counts, which `holds` then compares, allowing for spheres saved
 * off the screen. placeOf asks the window each time, so a place belongs to the moment of that call
 * and not to the moment of seeWindows.
 */
#include "tests/random/Observation.h"

#include "res/WindowClasses.h"
#include "tests/driver/Driver.h"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace kelo::random {

using driver::WindowInfo;

// Stray launchers, whose owner is neither the menu sphere nor a group seen, are counted in.
int WindowsSeen::launchers() const {
    int n = static_cast<int>(ungrouped.size()) + strayLaunchers;
    for (int c : groupLaunchers)
        n += c;
    return n;
}

// -1 means that the group was not seen, as against 0 for a group without launchers.
int WindowsSeen::launchersOf(HWND group) const {
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i] == group)
            return groupLaunchers[i];
    return -1;
}

const DialogSeen* WindowsSeen::dialog(HWND hwnd) const {
    for (const DialogSeen& d : dialogs)
        if (d.hwnd == hwnd)
            return &d;
    return nullptr;
}

std::string WindowsSeen::describe() const {
    std::ostringstream out;
    out << "groups:";
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto p = placeOf(groups[i]);
        out << " " << groups[i] << "@" << p[0] << "," << p[1] << " with " << groupLaunchers[i]
            << " (" << groupLaunchersShown[i] << " shown:";
        for (HWND l : groupMembers[i])
            out << " " << l;
        out << ")";
    }
    out << "; launchers:";
    for (HWND l : ungrouped) {
        const auto p = placeOf(l);
        out << " " << l << "@" << p[0] << "," << p[1];
    }
    out << "; dialogs:";
    for (const DialogSeen& d : dialogs)
        out << " \"" << d.caption << "\" of " << d.owner;
    return out.str();
}

// Needs two passes over one list: a launcher is placed by its owner, and the menu sphere or group
// that owns it may come later in that list than the launcher does.
WindowsSeen seeWindows(DWORD pid) {
    WindowsSeen seen;
    const std::vector<WindowInfo> windows = driver::topWindows(pid);
    for (const WindowInfo& w : windows) {
        if (w.className == MenuSphereClass) {
            ++seen.menus;
            seen.menu = w.hwnd;
            const RECT r = driver::windowRect(w.hwnd);
            // The width serves as the size of the whole sphere, for the groups' windows as well.
            seen.bigSize = static_cast<int>(r.right - r.left);
        } else if (w.className == OrbitSphereClass) {
            ++seen.orbits;
        } else if (w.className == OwnerWindowClass) {
            ++seen.owners;
            seen.ownerWindow = w.hwnd;
        } else if (w.className == GroupSphereClass) {
            seen.groups.push_back(w.hwnd);
        } else if (w.className == "#32770" && w.visible) {
            DialogSeen d;
            d.hwnd = w.hwnd;
            d.owner = w.owner;
            d.caption = w.text;
            d.text = driver::messageText(w.hwnd);
            seen.dialogs.push_back(d);
        }
    }
    // These three run parallel to `groups`, index by index, so they are sized once all groups are
    // known.
    seen.groupLaunchers.assign(seen.groups.size(), 0);
    seen.groupLaunchersShown.assign(seen.groups.size(), 0);
    seen.groupMembers.assign(seen.groups.size(), {});
    for (const WindowInfo& w : windows) {
        if (w.className != LauncherSphereClass)
            continue;
        // The first launcher met gives the size for all; it stays 0 when there is none.
        if (!seen.smallSize) {
            const RECT r = driver::windowRect(w.hwnd);
            seen.smallSize = static_cast<int>(r.right - r.left);
        }
        // The second test matters when no menu sphere was seen: a launcher without an owner would
        // otherwise equal the null handle and pass for ungrouped instead of stray.
        if (w.owner == seen.menu && seen.menu) {
            seen.ungrouped.push_back(w.hwnd);
            continue;
        }
        auto g = std::find(seen.groups.begin(), seen.groups.end(), w.owner);
        if (g == seen.groups.end()) {
            ++seen.strayLaunchers;
            continue;
        }
        const size_t i = static_cast<size_t>(g - seen.groups.begin());
        ++seen.groupLaunchers[i];
        seen.groupMembers[i].push_back(w.hwnd);
        if (w.visible)
            ++seen.groupLaunchersShown[i];
    }
    return seen;
}

std::array<int, 2> placeOf(HWND hwnd) {
    const RECT r = driver::windowRect(hwnd);
    return {static_cast<int>(r.left), static_cast<int>(r.top)};
}

std::string Arrangement::describe() const {
    std::ostringstream out;
    out << "menu at " << menu[0] << "," << menu[1] << "; groups:";
    for (const auto& g : groups)
        out << " (" << g[0] << "," << g[1] << " with " << g[2] << ")";
    out << "; launchers:";
    for (const auto& l : ungrouped)
        out << " (" << l[0] << "," << l[1] << ")";
    return out.str();
}

// `leaveOut` applies to groups only. The launchers of such a group go with it, since they appear
// here as nothing but its count.
Arrangement arrangementOf(const WindowsSeen& seen, const std::vector<HWND>& leaveOut) {
    Arrangement a;
    if (seen.menu)
        a.menu = placeOf(seen.menu);
    for (size_t i = 0; i < seen.groups.size(); ++i) {
        if (std::find(leaveOut.begin(), leaveOut.end(), seen.groups[i]) != leaveOut.end())
            continue;
        const auto p = placeOf(seen.groups[i]);
        a.groups.push_back({p[0], p[1], seen.groupLaunchers[i]});
    }
    for (HWND l : seen.ungrouped)
        a.ungrouped.push_back(placeOf(l));
    // The windows come in no order that the file shares, and the set_difference calls in listHolds
    // need both sides sorted.
    std::sort(a.groups.begin(), a.groups.end());
    std::sort(a.ungrouped.begin(), a.ungrouped.end());
    a.bigSize = seen.bigSize;
    a.smallSize = seen.smallSize;
    return a;
}

// A file says nothing of window sizes, so they are not set here; `holds` takes them from the
// windows' side.
Arrangement arrangementOf(const FileSeen& file) {
    Arrangement a;
    a.menu = file.menuPlace;
    for (const GroupSeen& g : file.groups)
        a.groups.push_back({g.place[0], g.place[1], static_cast<int>(g.launchers.size())});
    for (const LauncherSeen& l : file.launchers)
        a.ungrouped.push_back(l.place);
    std::sort(a.groups.begin(), a.groups.end());
    std::sort(a.ungrouped.begin(), a.ungrouped.end());
    return a;
}

namespace {

// A sphere partly on the screen passes neither test, so its saved place has to match exactly.
struct Screen {
    int width;
    int height;
    bool showsNothingOf(int x, int y, int size) const {
        return x >= width || y >= height || x + size <= 0 || y + size <= 0;
    }
    bool showsAllOf(int x, int y, int size) const {
        return x >= 0 && y >= 0 && x + size <= width && y + size <= height;
    }
};

// Sphere lists of one kind, each sorted: the file's and the windows'. What
// they hold alike is paired first; each sphere left of the file must be one
// the screen does not show, each left of the windows one it shows wholly,
// and they must be as many, with the same launcher counts for groups.
template <size_t N>
bool listHolds(const std::vector<std::array<int, N>>& file,
               const std::vector<std::array<int, N>>& windows, int size, const Screen& screen) {
    // set_difference respects repeats: two launchers saved at 10,10 with only one window there
    // leave one over. A group's count is part of its entry, so a group at the right place with a
    // wrong count is left over on both sides, and fails below if the screen shows any of it.
    std::vector<std::array<int, N>> fileLeft, windowsLeft;
    std::set_difference(file.begin(), file.end(), windows.begin(), windows.end(),
                        std::back_inserter(fileLeft));
    std::set_difference(windows.begin(), windows.end(), file.begin(), file.end(),
                        std::back_inserter(windowsLeft));
    if (fileLeft.size() != windowsLeft.size())
        return false;
    std::vector<int> fileCounts, windowCounts;
    for (const auto& f : fileLeft) {
        if (!screen.showsNothingOf(f[0], f[1], size))
            return false;
        // Entries of two numbers are launchers and have no count, so they add 0 and the last
        // comparison always holds for them.
        fileCounts.push_back(N > 2 ? f[N - 1] : 0);
    }
    for (const auto& w : windowsLeft) {
        if (!screen.showsAllOf(w[0], w[1], size))
            return false;
        windowCounts.push_back(N > 2 ? w[N - 1] : 0);
    }
    // Off-screen groups can no longer be paired by place, so only their counts are matched: 3 and
    // 1 in the file agree with 1 and 3 on the screen, but not with 2 and 2.
    std::sort(fileCounts.begin(), fileCounts.end());
    std::sort(windowCounts.begin(), windowCounts.end());
    return fileCounts == windowCounts;
}

}  // namespace

// The arguments are not interchangeable: only a place in the file may lie off the screen, and only
// the windows' side brings the sizes.
bool holds(const Arrangement& file, const Arrangement& windows, int width, int height) {
    const Screen screen{width, height};
    const int big = windows.bigSize;
    const bool menuHolds =
        file.menu == windows.menu || (screen.showsNothingOf(file.menu[0], file.menu[1], big) &&
                                      screen.showsAllOf(windows.menu[0], windows.menu[1], big));
    return menuHolds && listHolds(file.groups, windows.groups, big, screen) &&
           listHolds(file.ungrouped, windows.ungrouped, windows.smallSize, screen);
}

}  // namespace kelo::random
