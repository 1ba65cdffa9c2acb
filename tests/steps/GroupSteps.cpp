/*
 * Drives group spheres with mouse and keyboard and finds the resulting windows by class and owner.
 * New windows are recognised by listing the existing ones before an action and looking for one
 * that was not there. Menu commands go through the inherited helpers, and the ring check compares
 * window visibility and corners with the fixed places in the header.
 */
#include "tests/steps/GroupSteps.h"

#include "res/WindowClasses.h"

#include <algorithm>
#include <sstream>

namespace kelo::test {

using namespace driver;

HWND GroupSession::startNewGroup(HWND& dialog) {
    const std::vector<HWND> before = groupWindows();
    runMenuCommand(kNewGroup);
    dialog = waitDialog(kGroupDialogCaption, kelo_.pid());
    // Looked for only after the wait for the dialog, which gives the group's window time to
    // appear. `dialog` may still be null when a group is returned, so callers test both.
    for (HWND g : groupWindows())
        if (std::find(before.begin(), before.end(), g) == before.end())
            return g;
    return nullptr;
}

HWND GroupSession::newGroup(const std::string& name) {
    HWND dialog = nullptr;
    HWND group = startNewGroup(dialog);
    if (!group || !dialog)
        return nullptr;
    setControlText(dialog, kGroupName, name);
    pressButton(dialog, IDOK);
    // A dialog that stays open after OK counts as failure, even though the group window exists.
    if (!waitGone(dialog))
        return nullptr;
    return group;
}

std::vector<HWND> GroupSession::groupWindows() const {
    std::vector<HWND> found;
    for (const WindowInfo& w : topWindows(kelo_.pid()))
        if (w.className == GroupSphereClass)
            found.push_back(w.hwnd);
    return found;
}

// The owner tells launchers apart, as all share one class: the menu sphere owns the ungrouped
// ones, a group its own.
std::vector<HWND> GroupSession::launchersOwnedBy(HWND owner) const {
    std::vector<HWND> found;
    for (const WindowInfo& w : topWindows(kelo_.pid()))
        if (w.className == LauncherSphereClass && w.owner == owner)
            found.push_back(w.hwnd);
    return found;
}

void GroupSession::chooseFromGroupMenu(HWND group, int item, int sub) {
    clickSphere(group, Button::Right);
    // A failed ASSERT leaves only this function, so callers carry on and must cope with nothing
    // having been chosen.
    ASSERT_NE(waitPopupMenu(), nullptr) << "a right click on the group opened no menu";
    chooseOpenMenuItem(item, sub);
}

std::vector<HWND> GroupSession::addGroupLaunchers(HWND group, int count) {
    std::vector<HWND> made;
    for (int i = 0; i < count; ++i) {
        // Listed anew each round, so that launchers made in earlier rounds are not taken for the
        // new one.
        const std::vector<HWND> before = launchersOwnedBy(group);
        chooseFromGroupMenu(group, kGroupNewLauncher);
        HWND fresh = nullptr;
        waitUntil([&] {
            for (HWND h : launchersOwnedBy(group))
                if (std::find(before.begin(), before.end(), h) == before.end()) {
                    fresh = h;
                    return true;
                }
            return false;
        });
        // The result is shorter than `count` when a launcher does not come; callers should check
        // its size.
        if (!fresh)
            break;
        made.push_back(fresh);
    }
    return made;
}

HWND GroupSession::openGroupDialog(HWND group) {
    chooseFromGroupMenu(group, kGroupOptions, kGroupConfigure);
    return waitDialog(kGroupDialogCaption, kelo_.pid());
}

void GroupSession::placeSphere(HWND sphere, int x, int y) {
    const RECT r = windowRect(sphere);
    // A drag of no length is a click, which would open the sphere's menu or
    // ring: a sphere that stands there already is left alone.
    if (r.left == x && r.top == y)
        return;
    const POINT from = centreOf(sphere);
    // The centre moves by the same distance as the corner. A 40 by 40 sphere at (100, 100) bound
    // for (500, 400) is dragged from (120, 120) to (520, 420).
    dragSphere(sphere, from, {from.x + x - r.left, from.y + y - r.top});
}

void GroupSession::clickSphere(HWND sphere, Button b) {
    const POINT c = centreOf(sphere);
    click(c.x, c.y, b);
}

std::string GroupSession::ringViewMismatch(const std::vector<HWND>& launchers, int first, bool prev,
                                           bool next) const {
    std::ostringstream out;
    for (int i = 0; i < static_cast<int>(launchers.size()); ++i) {
        // Four launchers are in view, each at place i - first. With six launchers and `first` 4,
        // L4 and L5 belong at places 0 and 1, and L0 to L3 must be hidden.
        const bool inView = i >= first && i < first + 4;
        const WindowInfo w = windowInfo(launchers[i]);
        if (w.visible != inView)
            out << "L" << i << (inView ? " hidden; " : " shown; ");
        else if (inView && (w.rect.left != kRingPlaces[i - first].x ||
                            w.rect.top != kRingPlaces[i - first].y))
            out << "L" << i << " at (" << w.rect.left << ", " << w.rect.top << "); ";
    }
    // A position is compared only for a button that should be shown and is, so where a hidden one
    // stands does not matter.
    auto button = [&](const char* label, HWND h, bool shown, POINT place) {
        const WindowInfo w = windowInfo(h);
        if (w.visible != shown)
            out << label << (shown ? " hidden; " : " shown; ");
        else if (shown && (w.rect.left != place.x || w.rect.top != place.y))
            out << label << " at (" << w.rect.left << ", " << w.rect.top << "); ";
    };
    button("Prev", prevButton(), prev, kRingPrevPlace);
    button("Next", nextButton(), next, kRingNextPlace);
    return out.str();
}

}  // namespace kelo::test
