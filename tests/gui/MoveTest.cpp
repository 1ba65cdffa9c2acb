// Launchers and groups dragged onto the menu sphere and onto groups.
#include "res/WindowClasses.h"
#include "tests/steps/DataFileFixture.h"
#include "tests/steps/GroupSteps.h"
#include "tests/steps/StoredFields.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

// A window's top-left corner, comparable and printable in expectations.
struct Place {
    int x;
    int y;
    bool operator==(const Place& o) const { return x == o.x && y == o.y; }
    friend std::ostream& operator<<(std::ostream& out, const Place& p) {
        return out << "(" << p.x << ", " << p.y << ")";
    }
};

// Top-left corners of the ring's four launcher slots around a group's
// top-left corner, in the order the ring fills them: upper left, lower left,
// lower right, upper right.
constexpr POINT kRingSlots[] = {
    {12 - 129, 12 - 75}, {12 - 129, 12 + 74}, {12 + 129, 12 + 75}, {12 + 129, 12 - 74}};

// Where a launcher moved onto the menu sphere at its first-start place lands.
constexpr Place kBesideMenu = {kMenuX - 200, kMenuY};

class Moves : public GroupSession {
protected:
    // Drags `sphere` by its centre and lets go with the cursor at `drop`.
    static void dropAt(HWND sphere, POINT drop) { dragSphere(sphere, centreOf(sphere), drop); }

    // "New luncher" from the main menu, moved out of the way to (x, y).
    HWND looseLauncher(int x, int y) {
        HWND launcher = newLauncher();
        if (launcher)
            placeSphere(launcher, x, y);
        return launcher;
    }

    // A named group at (x, y) holding `count` new launchers.
    HWND filledGroup(const std::string& name, int x, int y, int count,
                     std::vector<HWND>* inside = nullptr) {
        HWND group = newGroup(name);
        if (!group)
            return nullptr;
        placeSphere(group, x, y);
        std::vector<HWND> made = addGroupLaunchers(group, count);
        if (inside)
            *inside = made;
        return group;
    }

    // A move destroys a launcher's window before it makes the new one: wait
    // for `count` launchers of `owner`.
    std::vector<HWND> waitOwned(HWND owner, size_t count) const {
        std::vector<HWND> owned;
        waitUntil([&] { return (owned = launchersOwnedBy(owner)).size() == count; });
        return owned;
    }
    // The same for `count` windows of `owner` that are not among `before`.
    std::vector<HWND> waitNewLaunchers(HWND owner, const std::vector<HWND>& before,
                                       size_t count) const {
        std::vector<HWND> fresh;
        waitUntil([&] {
            fresh.clear();
            for (HWND h : launchersOwnedBy(owner))
                if (std::find(before.begin(), before.end(), h) == before.end())
                    fresh.push_back(h);
            return fresh.size() == count;
        });
        return fresh;
    }

    // The launchers the ring shows in its four slots, in slot order; fewer
    // when slots stay empty, none when a shown launcher of the group stands
    // outside the slots.
    std::vector<HWND> ringView(HWND group) const {
        const RECT g = windowRect(group);
        std::vector<HWND> shown;
        std::vector<HWND> visible;
        for (HWND h : launchersOwnedBy(group))
            if (IsWindowVisible(h))
                visible.push_back(h);
        for (const POINT& slot : kRingSlots)
            for (HWND h : visible) {
                const RECT r = windowRect(h);
                if (r.left == g.left + slot.x && r.top == g.top + slot.y)
                    shown.push_back(h);
            }
        if (shown.size() != visible.size())
            return {};
        return shown;
    }

    // Opens the ring with a click on the group and reads every launcher in
    // it, paging with "Next"; the ring is left open on its last view.
    // `seen` is told of each launcher while it is on the ring.
    std::vector<HWND> openRing(HWND group, size_t count,
                               const std::function<void(HWND)>& seen = nullptr) {
        clickSphere(group);
        const size_t view = std::min<size_t>(count, 4);
        std::vector<HWND> order;
        waitUntil([&] { return (order = ringView(group)).size() == view; }, 3000);
        if (seen)
            for (HWND h : order)
                seen(h);
        for (size_t first = 1; order.size() >= 4 && first + 3 < count; ++first) {
            HWND next = nextButton();
            if (!waitUntil([&] { return IsWindowVisible(next) != FALSE; }, 2000))
                break;
            const POINT c = centreOf(next);
            click(c.x, c.y);
            std::vector<HWND> shown;
            // Each press moves the view by one launcher.
            auto moved = [&] {
                shown = ringView(group);
                return shown.size() == 4 && shown[0] == order[first];
            };
            if (!waitUntil(moved, 3000))
                break;
            order.push_back(shown[3]);
            if (seen)
                seen(shown[3]);
        }
        return order;
    }

    // Reads the ring and closes it again with a second click on the group.
    std::vector<HWND> ringOrder(HWND group, size_t count,
                                const std::function<void(HWND)>& seen = nullptr) {
        std::vector<HWND> order = openRing(group, count, seen);
        clickSphere(group);
        waitUntil([&] { return !anyShown(launchersOwnedBy(group)); }, 3000);
        return order;
    }

    static bool anyShown(const std::vector<HWND>& windows) {
        return std::any_of(windows.begin(), windows.end(),
                           [](HWND h) { return IsWindowVisible(h) != FALSE; });
    }
    static bool allShown(const std::vector<HWND>& windows) {
        return std::all_of(windows.begin(), windows.end(),
                           [](HWND h) { return IsWindowVisible(h) != FALSE; });
    }
    static Place topLeft(HWND hwnd) {
        const RECT r = windowRect(hwnd);
        return {r.left, r.top};
    }
};

TEST_F(Moves, LauncherDroppedOnTheMenuSphereGoesLastAndBesideIt) {
    startKelo();
    HWND moved = looseLauncher(300, 500);
    HWND stays = looseLauncher(420, 500);
    ASSERT_TRUE(moved && stays);
    // Beside the menu sphere: 200 pixels to its left, or 292 to its right
    // near the left edge; never above the top of the screen.
    const struct {
        Place menu;
        Place launcher;
    } cases[] = {
        {{kMenuX, kMenuY}, kBesideMenu},
        {{200, -5}, {492, 0}},
        {{201, 300}, {1, 300}},
    };
    for (const auto& c : cases) {
        placeSphere(menu_, c.menu.x, c.menu.y);
        ASSERT_EQ(topLeft(menu_), c.menu);
        const std::vector<HWND> before = launcherWindows();
        dropAt(moved, menuCentre());
        HWND fresh = waitNewLauncher(before);
        ASSERT_NE(fresh, nullptr) << "no launcher beside the menu sphere at " << c.menu;
        EXPECT_FALSE(IsWindow(moved));
        EXPECT_EQ(topLeft(fresh), c.launcher) << "menu sphere at " << c.menu;
        EXPECT_EQ(windowInfo(fresh).owner, menu_);
        moved = fresh;
    }
    EXPECT_EQ(launchersOwnedBy(menu_).size(), 2u);

    // The line-up follows the list: the moved launcher comes after the other.
    runMenuCommand(kLineSpheres);
    EXPECT_TRUE(waitUntil([&] { return topLeft(stays) == Place{90, 90}; }, 2000)) << topLeft(stays);
    EXPECT_EQ(topLeft(moved), (Place{130, 130}));
}

TEST_F(Moves, UngroupedLauncherDroppedOnAGroupVanishesAndShowsLastInItsRing) {
    startKelo();
    std::vector<HWND> inside;
    HWND group = filledGroup("G", 300, 300, 2, &inside);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(inside.size(), 2u);
    HWND loose = looseLauncher(700, 500);
    ASSERT_NE(loose, nullptr);

    dropAt(loose, centreOf(group));
    EXPECT_TRUE(waitGone(loose));
    const std::vector<HWND> fresh = waitNewLaunchers(group, inside, 1);
    ASSERT_EQ(fresh.size(), 1u) << "the group did not take the launcher";
    EXPECT_FALSE(IsWindowVisible(fresh[0]));
    EXPECT_TRUE(launchersOwnedBy(menu_).empty());

    EXPECT_EQ(openRing(group, 3), (std::vector<HWND>{inside[0], inside[1], fresh[0]}));
}

TEST_F(Moves, GroupedLauncherDraggedOntoTheMenuSphereLeavesTheGroupAndTheRingCloses) {
    startKelo();
    std::vector<HWND> inside;
    HWND group = filledGroup("G", 300, 300, 2, &inside);
    ASSERT_EQ(inside.size(), 2u);
    ASSERT_EQ(openRing(group, 2), inside);

    dropAt(inside[0], menuCentre());
    EXPECT_TRUE(waitGone(inside[0]));
    const std::vector<HWND> fresh = waitOwned(menu_, 1);
    ASSERT_EQ(fresh.size(), 1u) << "the menu sphere did not take the launcher";
    EXPECT_TRUE(waitUntil([&] { return allShown(fresh); }));
    EXPECT_EQ(topLeft(fresh[0]), kBesideMenu);
    EXPECT_EQ(launchersOwnedBy(group), std::vector<HWND>{inside[1]});
    EXPECT_FALSE(IsWindowVisible(inside[1])) << "the ring stayed open";
}

TEST_F(Moves, GroupedLauncherDroppedOnItsOwnGroupMovesToTheEnd) {
    startKelo();
    std::vector<HWND> inside;
    HWND group = filledGroup("G", 300, 300, 3, &inside);
    ASSERT_EQ(inside.size(), 3u);
    ASSERT_EQ(openRing(group, 3), inside);

    dropAt(inside[0], centreOf(group));
    EXPECT_TRUE(waitGone(inside[0]));
    const std::vector<HWND> fresh = waitNewLaunchers(group, inside, 1);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_FALSE(anyShown(launchersOwnedBy(group))) << "the ring stayed open";
    EXPECT_TRUE(launchersOwnedBy(menu_).empty());
    EXPECT_EQ(openRing(group, 3), (std::vector<HWND>{inside[1], inside[2], fresh[0]}));
}

TEST_F(Moves, GroupedLauncherDroppedOnAnotherGroupJoinsIt) {
    startKelo();
    std::vector<HWND> from, to;
    HWND source = filledGroup("From", 200, 250, 2, &from);
    HWND target = filledGroup("To", 600, 300, 1, &to);
    ASSERT_TRUE(from.size() == 2 && to.size() == 1);
    ASSERT_EQ(openRing(source, 2), from);

    dropAt(from[0], centreOf(target));
    EXPECT_TRUE(waitGone(from[0]));
    EXPECT_EQ(launchersOwnedBy(source), std::vector<HWND>{from[1]});
    EXPECT_FALSE(IsWindowVisible(from[1])) << "the ring stayed open";
    const std::vector<HWND> fresh = waitNewLaunchers(target, to, 1);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_FALSE(IsWindowVisible(fresh[0]));
    EXPECT_EQ(openRing(target, 2), (std::vector<HWND>{to[0], fresh[0]}));
}

TEST_F(Moves, GroupDroppedOnTheMenuSphereLeavesItsLaunchersOnOnePointBesideIt) {
    startKelo();
    std::vector<HWND> inside;
    HWND group = filledGroup("G", 400, 400, 3, &inside);
    ASSERT_EQ(inside.size(), 3u);

    dropAt(group, menuCentre());
    EXPECT_TRUE(waitGone(group)) << "the group's window is still there";
    const std::vector<HWND> moved = waitOwned(menu_, 3);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_TRUE(waitUntil([&] { return allShown(moved); })) << "not every launcher is shown";
    for (HWND h : moved)
        EXPECT_EQ(topLeft(h), kBesideMenu);
    EXPECT_TRUE(groupWindows().empty());
}

TEST_F(Moves, GroupDroppedOnAGroupItOverlapsHandsOverItsLaunchersAndGoes) {
    startKelo();
    // The dragged group comes first in the list and the drop point lies on
    // both: the target is found only because the dragged one is left out.
    std::vector<HWND> dragged, kept;
    HWND source = filledGroup("Dragged", 200, 400, 2, &dragged);
    HWND target = filledGroup("Target", 600, 300, 1, &kept);
    ASSERT_TRUE(dragged.size() == 2 && kept.size() == 1);

    const RECT t = windowRect(target);
    dropAt(source, {t.left + 20, t.top + 20});
    EXPECT_TRUE(waitGone(source)) << "the dragged group is still there";
    const std::vector<HWND> fresh = waitNewLaunchers(target, kept, 2);
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_FALSE(anyShown(fresh));
    const std::vector<HWND> ring = openRing(target, 3);
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_EQ(ring[0], kept[0]);
    EXPECT_TRUE(std::is_permutation(fresh.begin(), fresh.end(), ring.begin() + 1));
}

TEST_F(Moves, EmptyGroupDroppedOnAnotherGroupDisappears) {
    startKelo();
    std::vector<HWND> kept;
    HWND target = filledGroup("Target", 300, 300, 1, &kept);
    HWND empty = filledGroup("Empty", 600, 300, 0);
    ASSERT_TRUE(target && empty && kept.size() == 1);

    dropAt(empty, centreOf(target));
    EXPECT_TRUE(waitGone(empty));
    EXPECT_EQ(groupWindows(), std::vector<HWND>{target});
    EXPECT_EQ(ringOrder(target, 1), kept);
}

TEST_F(Moves, GroupDroppedWhereNoSphereIsStaysThere) {
    startKelo();
    std::vector<HWND> inside;
    HWND group = filledGroup("G", 300, 300, 1, &inside);
    ASSERT_EQ(inside.size(), 1u);
    const POINT c = centreOf(group);
    dragSphere(group, c, {c.x + 150, c.y + 200});
    waitOutLastAction();
    ASSERT_TRUE(IsWindow(group));
    EXPECT_EQ(topLeft(group), (Place{450, 500}));
    EXPECT_EQ(launchersOwnedBy(group), inside);
    EXPECT_EQ(ringOrder(group, 1), inside);
}

TEST_F(Moves, DropInACornerOfTheSquareOutsideTheRoundShapeCounts) {
    startKelo();
    HWND group = filledGroup("G", 300, 300, 0);
    ASSERT_NE(group, nullptr);
    // Two pixels in from the top-left corner: outside the circle, inside
    // the window's rectangle.
    HWND toGroup = looseLauncher(600, 500);
    ASSERT_NE(toGroup, nullptr);
    const RECT g = windowRect(group);
    dropAt(toGroup, {g.left + 2, g.top + 2});
    EXPECT_TRUE(waitGone(toGroup));
    EXPECT_EQ(waitOwned(group, 1).size(), 1u) << "a drop in the group's corner missed it";

    HWND toMenu = looseLauncher(600, 500);
    ASSERT_NE(toMenu, nullptr);
    const std::vector<HWND> before = launcherWindows();
    const RECT m = menuRect();
    dropAt(toMenu, {m.right - 3, m.bottom - 3});
    EXPECT_TRUE(waitGone(toMenu)) << "a drop in the menu sphere's corner missed it";
    HWND fresh = waitNewLauncher(before);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(topLeft(fresh), kBesideMenu);
}

TEST_F(Moves, DropOnTheMenuSphereAndAGroupAtOnceGoesToTheMenuSphere) {
    startKelo();
    // The earlier group overlaps the menu sphere's lower-left quarter.
    HWND under = filledGroup("Under", kMenuX - 46, kMenuY + 46, 0);
    std::vector<HWND> carried;
    HWND dragged = filledGroup("Dragged", 300, 550, 1, &carried);
    HWND loose = looseLauncher(600, 500);
    ASSERT_TRUE(under && dragged && loose && carried.size() == 1);
    const POINT onBoth = {kMenuX + 20, kMenuY + 70};

    dropAt(loose, onBoth);
    EXPECT_EQ(waitOwned(menu_, 1).size(), 1u) << "the menu sphere did not take the launcher";
    dropAt(dragged, onBoth);
    EXPECT_TRUE(waitGone(dragged));
    EXPECT_EQ(waitOwned(menu_, 2).size(), 2u) << "the menu sphere did not take the group";
    EXPECT_TRUE(launchersOwnedBy(under).empty());
}

// A launcher moved into a group and out again, by itself and with its group,
// is the same launcher: it opens its own file, and a locked one stays locked,
// on screen and in the file. Only the file can lock a grouped launcher; that
// one travels with its group.
TEST_F(Moves, ALauncherMovedIntoAndOutOfAGroupKeepsItsFileAndItsLock) {
    const std::string dir = makeTempDir();
    const std::string freeExe = dir + "\\free.exe", heldExe = dir + "\\held.exe";
    for (const std::string& exe : {freeExe, heldExe})
        ASSERT_TRUE(CopyFileA(besideMe("recorder.exe").c_str(), exe.c_str(), FALSE));
    CurrentFile file;
    file.launchers = {{{150, 550, 0}, "free", freeExe}};
    StoredGroup from, to;
    from.sphere = {200, 250, 0};
    from.name = "From";
    from.launchers = {{{0, 0, 1}, "held", heldExe}};
    to.sphere = {600, 300, 0};
    to.name = "To";
    file.groups = {from, to};
    ASSERT_TRUE(writeWholeFile(dir + "\\kelo.dat", currentFileBytes(file).bytes));
    ASSERT_NO_FATAL_FAILURE(startKelo(besideMe("kelo.exe"), dir));
    HWND freeL = nullptr, fromG = nullptr, toG = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (const WindowInfo& w : topWindows(kelo_.pid())) {
            if (w.className == LauncherSphereClass && w.visible && w.rect.left == 150)
                freeL = w.hwnd;
            if (w.className == GroupSphereClass && w.visible)
                (w.rect.left == 200 ? fromG : toG) = w.hwnd;
        }
        return freeL && fromG && toG;
    })) << "the arrangement of the file did not come";

    // Each click opens exactly one file, the launcher's own.
    std::size_t runs = 0;
    auto expectRun = [&](const char* exe, const char* when) {
        waitRecorderRuns(runs + 1);
        Sleep(kProgramStartMs);
        const std::vector<std::string> now = recorderRuns();
        ASSERT_EQ(now.size(), runs + 1) << when << ": not one file opened";
        EXPECT_NE(now.back().find(exe), std::string::npos) << when << ": " << now.back();
        runs = now.size();
    };
    auto expectHeld = [&](HWND launcher, const char* when) {
        const Place start = topLeft(launcher);
        const POINT c = centreOf(launcher);
        dragLocked(c, {c.x - 20, c.y + 15});
        EXPECT_EQ(topLeft(launcher), start) << when << ": the locked launcher moved";
        expectRun("held.exe", when);
    };
    auto expectStored = [&](const CurrentFile& shape,
                            const std::vector<std::pair<std::string, std::string>>& fields) {
        std::string differences;
        waitUntil(
            [&] {
                differences.clear();
                const StoredFields stored(shape, fileBytes(dir + "\\kelo.dat"));
                for (const auto& [name, value] : fields)
                    if (stored[name] != value)
                        differences += name + " is " + stored[name] + ", not " + value + "; ";
                return differences.empty();
            },
            5000);
        EXPECT_EQ(differences, "");
    };

    // Into the group "To": the loose launcher, then the group holding the
    // locked one.
    dropAt(freeL, centreOf(toG));
    EXPECT_TRUE(waitGone(freeL));
    dropAt(fromG, centreOf(toG));
    EXPECT_TRUE(waitGone(fromG));
    ASSERT_EQ(waitOwned(toG, 2).size(), 2u);
    CurrentFile inTo;
    inTo.groups.resize(1);
    inTo.groups[0].launchers.resize(2);
    expectStored(inTo, {{"menu launcherCount", "0"},
                        {"menu groupCount", "1"},
                        {"group 0 name", "To"},
                        {"group 0 launcherCount", "2"},
                        {"group 0 launcher 0 name", "free"},
                        {"group 0 launcher 0 path", freeExe},
                        {"group 0 launcher 0 locked", "0"},
                        {"group 0 launcher 1 name", "held"},
                        {"group 0 launcher 1 path", heldExe},
                        {"group 0 launcher 1 locked", "1"}});
    std::vector<HWND> ring = openRing(toG, 2);
    ASSERT_EQ(ring.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(expectHeld(ring[1], "on the ring"));

    // Out again: the loose one by itself, the locked one with its group.
    ring = openRing(toG, 2);
    ASSERT_EQ(ring.size(), 2u);
    dropAt(ring[0], menuCentre());
    const std::vector<HWND> out = waitOwned(menu_, 1);
    ASSERT_EQ(out.size(), 1u);
    clickSphere(out[0]);
    ASSERT_NO_FATAL_FAILURE(expectRun("free.exe", "out of the group"));
    placeSphere(out[0], 300, 600);
    dropAt(toG, menuCentre());
    EXPECT_TRUE(waitGone(toG));
    const std::vector<HWND> both = waitOwned(menu_, 2);
    ASSERT_EQ(both.size(), 2u);
    HWND held = both[0] == out[0] ? both[1] : both[0];
    ASSERT_NO_FATAL_FAILURE(expectHeld(held, "out with its group"));
    CurrentFile loose;
    loose.launchers.resize(2);
    expectStored(loose, {{"menu launcherCount", "2"},
                         {"menu groupCount", "0"},
                         {"launcher 0 name", "free"},
                         {"launcher 0 path", freeExe},
                         {"launcher 0 locked", "0"},
                         {"launcher 1 name", "held"},
                         {"launcher 1 path", heldExe},
                         {"launcher 1 locked", "1"}});
}

// A sequence of moves, each checked from outside: which windows the menu
// sphere and each group own, which are shown, and the order of each ring.
// The sequence runs in two shards side by side: the first from a fresh start
// through the first kSecondShardStep steps, the second from a data file that
// holds the arrangement those steps leave.
constexpr size_t kSecondShardStep = 6;

class MoveSequence : public Moves, public ::testing::WithParamInterface<size_t> {
protected:
    static constexpr const char* kGroupNames[] = {"G1", "G2", "G3"};
    // The ungrouped launchers (in any order), then each group's launchers in
    // ring order; "-" for a group that is gone.
    using Membership = std::array<const char*, 4>;
    struct Step {
        const char* dragged;  // a launcher's or a group's name
        const char* onto;     // "menu" or a group's name
        Membership after;
    };
    // Each group with room for its ring clear of the others.
    static constexpr Place kGroupPlaces[] = {{150, 250}, {450, 300}, {750, 420}};

    void SetUp() override {
        Moves::SetUp();
        if (HasFatalFailure())
            return;
        for (int i = 0; i < 5; ++i)
            homes_[std::string(1, static_cast<char>('A' + i))] = {20 + 90 * i, 620};
        if (GetParam() == 0)
            startFresh();
        else
            startFromFile();
    }

    void startFresh() {
        startKelo();
        for (int i = 0; i < 3; ++i) {
            HWND g = newGroup(kGroupNames[i]);
            ASSERT_NE(g, nullptr);
            placeSphere(g, kGroupPlaces[i].x, kGroupPlaces[i].y);
            groups_[kGroupNames[i]] = g;
        }
        const std::string target = copyRecorder();
        for (int i = 0; i < 5; ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            HWND l = newLauncher();
            ASSERT_NE(l, nullptr);
            ASSERT_TRUE(configure(l, name, target));
            placeSphere(l, homes_[name].x, homes_[name].y);
            names_[l] = name;
        }
    }

    // The arrangement after the first shard's steps: E ungrouped at its
    // home, A and D in G1, C and B in G2, G3 empty.
    void startFromFile() {
        const std::string dir = makeTempDir();
        const std::string target = dir + "\\recorder.exe";
        ASSERT_TRUE(CopyFileA(besideMe("recorder.exe").c_str(), target.c_str(), FALSE));
        auto launcher = [&](const char* name) {
            const Place home = homes_[name];
            return StoredLauncher{{home.x, home.y, 0}, name, target};
        };
        CurrentFile file;
        file.launchers = {launcher("E")};
        const char* members[3][2] = {{"A", "D"}, {"C", "B"}, {nullptr, nullptr}};
        for (int i = 0; i < 3; ++i) {
            StoredGroup g;
            g.sphere = {kGroupPlaces[i].x, kGroupPlaces[i].y, 0};
            g.name = kGroupNames[i];
            for (const char* m : members[i])
                if (m)
                    g.launchers.push_back(launcher(m));
            file.groups.push_back(g);
        }
        ASSERT_TRUE(writeWholeFile(dir + "\\kelo.dat", currentFileBytes(file).bytes));
        startKelo(besideMe("kelo.exe"), dir);
        if (HasFatalFailure())
            return;
        // The groups as the load makes them, one after the other.
        for (int i = 0; i < 3; ++i) {
            const bool found = waitUntil([&] {
                for (const WindowInfo& w : topWindows(kelo_.pid()))
                    if (w.className == GroupSphereClass && w.visible &&
                        w.rect.left == kGroupPlaces[i].x && w.rect.top == kGroupPlaces[i].y)
                        groups_[kGroupNames[i]] = w.hwnd;
                return groups_.count(kGroupNames[i]) > 0;
            });
            ASSERT_TRUE(found) << kGroupNames[i] << " is not where stored";
        }
        // The ungrouped launcher, known by its place as the first shard knows
        // it from its making.
        HWND e = nullptr;
        waitUntil([&] {
            for (const WindowInfo& w : topWindows(kelo_.pid()))
                if (w.className == LauncherSphereClass && w.visible &&
                    Place{w.rect.left, w.rect.top} == homes_["E"])
                    e = w.hwnd;
            return e != nullptr;
        });
        ASSERT_NE(e, nullptr) << "E is not where stored";
        names_[e] = "E";
    }

    // The name in the launcher's dialog, which is left with "CANCEL".
    std::string nameOf(HWND launcher) {
        HWND dialog = openLauncherDialog(launcher);
        if (!dialog)
            return "?";
        const std::string name = controlText(dialog, 1000);
        pressButton(dialog, IDCANCEL);
        waitGone(dialog);
        return name;
    }
    std::string known(HWND launcher) {
        auto it = names_.find(launcher);
        if (it == names_.end())
            it = names_.emplace(launcher, nameOf(launcher)).first;
        return it->second;
    }
    HWND launcherNamed(const std::string& name) const {
        for (const auto& [h, n] : names_)
            if (n == name && IsWindow(h))
                return h;
        return nullptr;
    }
    // The group holding launcher `name` in `m`, or -1 when it is ungrouped.
    static int groupOf(const Membership& m, const std::string& name) {
        for (int i = 0; i < 3; ++i)
            if (std::strchr(m[i + 1], name[0]))
                return i;
        return -1;
    }

    void move(const Step& step, const Membership& before) {
        HWND dragged = nullptr;
        if (groups_.count(step.dragged)) {
            dragged = groups_[step.dragged];
        } else {
            dragged = launcherNamed(step.dragged);
            ASSERT_NE(dragged, nullptr);
            const int from = groupOf(before, step.dragged);
            if (from >= 0) {
                clickSphere(groups_[kGroupNames[from]]);
                ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(dragged) != FALSE; }))
                    << "not on the ring's first view";
            }
        }
        const bool onMenu = std::strcmp(step.onto, "menu") == 0;
        dropAt(dragged, centreOf(onMenu ? menu_ : groups_[step.onto]));
        // Every move re-creates the moved launchers' windows; a merged group
        // is destroyed once its launchers have been handed over.
        EXPECT_TRUE(waitGone(dragged)) << step.dragged << " did not move";
    }

    // The names of the ungrouped launchers, sorted. Those that arrived on
    // the menu sphere stand on one point; each is named while on top and
    // taken home.
    std::string ungrouped(size_t expected) {
        waitUntil([&] {
            const auto owned = launchersOwnedBy(menu_);
            return owned.size() == expected && allShown(owned);
        });
        for (;;) {
            std::vector<HWND> strangers;
            for (HWND h : launchersOwnedBy(menu_))
                if (!names_.count(h))
                    strangers.push_back(h);
            if (strangers.empty())
                break;
            HWND top = GetAncestor(WindowFromPoint(centreOf(strangers[0])), GA_ROOT);
            if (std::find(strangers.begin(), strangers.end(), top) == strangers.end()) {
                ADD_FAILURE() << "a new launcher on the menu sphere is hidden under another window";
                break;
            }
            EXPECT_EQ(topLeft(top), kBesideMenu);
            const std::string name = known(top);
            if (homes_.count(name))
                placeSphere(top, homes_[name].x, homes_[name].y);
        }
        std::string names;
        for (HWND h : launchersOwnedBy(menu_)) {
            EXPECT_TRUE(IsWindowVisible(h));
            names += known(h);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    void expectMembership(const Membership& m) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(kGroupNames[i]);
            HWND g = groups_[kGroupNames[i]];
            if (std::strcmp(m[i + 1], "-") == 0) {
                EXPECT_TRUE(waitGone(g, 2000)) << "the merged group is still there";
                continue;
            }
            ASSERT_TRUE(IsWindow(g));
            const std::vector<HWND> owned = waitOwned(g, std::strlen(m[i + 1]));
            EXPECT_FALSE(anyShown(owned)) << "the ring is open or a member is shown";
            ASSERT_EQ(owned.size(), std::strlen(m[i + 1]));
            if (owned.empty())
                continue;
            std::string ring;
            for (HWND h : ringOrder(g, owned.size(), [&](HWND h) { known(h); }))
                ring += known(h);
            EXPECT_EQ(ring, m[i + 1]);
        }
        std::string expected = m[0];
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ungrouped(expected.size()), expected);
        EXPECT_EQ(launcherWindows().size(), 5u);
    }

    std::map<std::string, HWND> groups_;
    std::map<HWND, std::string> names_;
    std::map<std::string, Place> homes_;
};

TEST_P(MoveSequence, EveryMoveKeepsEachLauncherInExactlyOneList) {
    const Step steps[] = {
        {"A", "G1", {"BCDE", "A", "", ""}},  // ungrouped onto a group
        {"B", "G1", {"CDE", "AB", "", ""}},  // appended after it
        {"C", "G2", {"DE", "AB", "C", ""}},
        {"A", "G1", {"DE", "BA", "C", ""}},  // onto its own group: last
        {"D", "G1", {"E", "BAD", "C", ""}},
        {"B", "G2", {"E", "AD", "CB", ""}},    // from one group to another
        {"E", "menu", {"E", "AD", "CB", ""}},  // ungrouped onto the menu sphere
        {"A", "menu", {"EA", "D", "CB", ""}},  // out of a group
        {"G2", "G1", {"EA", "DCB", "-", ""}},  // a group's chain after the target's
        {"E", "G3", {"A", "DCB", "-", "E"}},
        {"G1", "G3", {"A", "-", "-", "EDCB"}},     // an earlier group onto a later one
        {"A", "G3", {"", "-", "-", "EDCBA"}},      // five: the ring pages
        {"C", "G3", {"", "-", "-", "EDBAC"}},      // out of the middle of the chain
        {"G3", "menu", {"EDBAC", "-", "-", "-"}},  // the whole chain onto the menu sphere
    };
    static_assert(kSecondShardStep < std::size(steps), "the second shard has steps");
    const size_t first = GetParam();
    const size_t last = first == 0 ? kSecondShardStep : std::size(steps);
    Membership before =
        first == 0 ? Membership{"ABCDE", "", "", ""} : steps[first - 1].after;
    expectMembership(before);
    for (size_t i = first; i < last; ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(testing::Message()
                     << "step " << i + 1 << ": " << s.dragged << " onto " << s.onto);
        move(s, before);
        if (HasFatalFailure())
            return;
        expectMembership(s.after);
        if (HasFailure())
            return;
        before = s.after;
    }
    if (last < std::size(steps))
        return;

    // The line-up shows the order of the ungrouped list: the group's chain as
    // it was in the group.
    runMenuCommand(kLineSpheres);
    int k = 0;
    for (char name : std::string("EDBAC")) {
        ++k;
        HWND h = launcherNamed(std::string(1, name));
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(waitUntil(
            [&] {
                return topLeft(h) == Place{50 + 40 * k, 50 + 40 * k};
            },
            2000))
            << name << " at " << topLeft(h);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, MoveSequence, ::testing::Values(size_t{0}, kSecondShardStep));

}  // namespace
}  // namespace kelo::test
