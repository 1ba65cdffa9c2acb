// The main menu's operations on every sphere at once: "Line spheres",
// "Open/Close" and "Always on top".
#include "res/WindowClasses.h"
#include "tests/steps/GroupSteps.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

class View : public GroupSession {
protected:
    // Every window of one of Kelo's own classes, and whether it is shown.
    std::map<HWND, bool> visibility() const {
        static const std::set<std::string> classes = {
            OwnerWindowClass, MenuSphereClass, OrbitSphereClass,  LauncherSphereClass,
            GroupSphereClass, RingNextClass,   RingPreviousClass, BlindClass};
        std::map<HWND, bool> shown;
        for (const WindowInfo& w : topWindows(kelo_.pid()))
            if (classes.count(w.className))
                shown[w.hwnd] = w.visible;
        return shown;
    }

    // An ungrouped launcher and a group holding two launchers, apart.
    void populate() {
        loose_ = newLauncher();
        ASSERT_NE(loose_, nullptr);
        placeSphere(loose_, 300, 550);
        group_ = newGroup("G");
        ASSERT_NE(group_, nullptr);
        placeSphere(group_, 450, 300);
        inside_ = addGroupLaunchers(group_, 2);
        ASSERT_EQ(inside_.size(), 2u);
    }

    // Chooses from the main menu opened with a right click on the tray icon.
    static void trayMenuCommand(int item, int sub = -1) {
        POINT tray;
        ASSERT_TRUE(trayIconPoint(tray));
        click(tray.x, tray.y, Button::Right);
        ASSERT_NE(waitPopupMenu(), nullptr) << "no menu from the tray icon";
        chooseOpenMenuItem(item, sub);
    }

    // The windows whose visibility is not as in `expected`, for a message.
    std::string differences(const std::map<HWND, bool>& expected) const {
        const std::map<HWND, bool> now = visibility();
        std::string found;
        for (const auto& [hwnd, visible] : now) {
            const auto it = expected.find(hwnd);
            if (it == expected.end())
                found += windowInfo(hwnd).className + " appeared; ";
            else if (it->second != visible)
                found += windowInfo(hwnd).className + (visible ? " shown; " : " hidden; ");
        }
        for (const auto& [hwnd, visible] : expected)
            if (!now.count(hwnd))
                found += "a window is gone; ";
        return found;
    }

    // After "Close": the menu sphere, the orbit sphere, the ungrouped
    // launcher and the group are hidden; every other window is as it was.
    void expectHiddenFrom(std::map<HWND, bool> shown) {
        for (HWND sphere : {menu_, orbit_, loose_, group_})
            shown[sphere] = false;
        EXPECT_TRUE(waitUntil([&] { return differences(shown).empty(); })) << differences(shown);
    }
    void expectShownAs(const std::map<HWND, bool>& shown) {
        EXPECT_TRUE(waitUntil([&] { return differences(shown).empty(); })) << differences(shown);
    }

    static bool topmost(HWND hwnd) { return (windowInfo(hwnd).exStyle & WS_EX_TOPMOST) != 0; }

    // Every window "Always on top" moves, after populate(): the owner window,
    // the menu and orbit spheres, both ring buttons, the ungrouped launcher,
    // the group and the two launchers inside it.
    std::vector<HWND> bandWindows() const {
        std::vector<HWND> band;
        std::set<std::string> kinds;
        for (const auto& [hwnd, visible] : visibility()) {
            const std::string kind = windowInfo(hwnd).className;
            if (kind != BlindClass) {
                band.push_back(hwnd);
                kinds.insert(kind);
            }
        }
        EXPECT_EQ(kinds, (std::set<std::string>{OwnerWindowClass, MenuSphereClass, OrbitSphereClass,
                                                RingNextClass, RingPreviousClass,
                                                LauncherSphereClass, GroupSphereClass}));
        return band;
    }
    // The blind keeps itself at the bottom.
    void expectBlindBelow() const {
        HWND blind = findWindow(BlindClass, kelo_.pid());
        ASSERT_NE(blind, nullptr) << "Kelo has no blind window";
        EXPECT_FALSE(topmost(blind)) << "the blind entered the topmost band";
    }

    HWND loose_ = nullptr;
    HWND group_ = nullptr;
    std::vector<HWND> inside_;
};

RECT placeOf(int x, int y, int size) {
    return {x, y, x + size, y + size};
}

bool sameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

TEST_F(View, LineSpheresPutsGroupsThenLaunchersOnDiagonalsOfTheScreen) {
    startKelo();
    std::vector<HWND> groups;
    for (int i = 0; i < 17; ++i) {
        groups.push_back(newGroup("G" + std::to_string(i + 1)));
        ASSERT_NE(groups.back(), nullptr);
    }
    runMenuCommand(kLineSpheres);

    // 768 pixels high: fifteen groups down the first diagonal, 40 pixels
    // apart, until a top edge would come within 92 pixels of the bottom;
    // then a second diagonal 100 pixels further right.
    ASSERT_TRUE(waitUntil([&] { return sameRect(menuRect(), placeOf(50, 50, 92)); }))
        << "the menu sphere did not move to (50, 50)";
    EXPECT_NE(orbitStep(orbit_, menu_), -1) << "the orbit did not follow the menu sphere";
    std::vector<RECT> expected;
    for (int i = 0; i < 15; ++i)
        expected.push_back(placeOf(90 + 40 * i, 90 + 40 * i, 92));
    expected.push_back(placeOf(150, 50, 92));
    expected.push_back(placeOf(190, 90, 92));
    // The spheres move one after the other, the menu sphere first.
    waitUntil([&] {
        for (size_t i = 0; i < groups.size(); ++i)
            if (!sameRect(windowRect(groups[i]), expected[i]))
                return false;
        return true;
    }, 3000);
    for (size_t i = 0; i < groups.size(); ++i) {
        const RECT r = windowRect(groups[i]);
        EXPECT_TRUE(sameRect(r, expected[i]))
            << "group " << i + 1 << " at (" << r.left << ", " << r.top << ")";
    }

    // Ungrouped launchers continue the same diagonal after the groups;
    // launchers inside a group stay where they are. (The last group lies on
    // top of its neighbours, so its menu is the one a right click opens.)
    const std::vector<HWND> made = addGroupLaunchers(groups[16], 1);
    ASSERT_EQ(made.size(), 1u);
    HWND inside = made[0];
    const RECT insideBefore = windowRect(inside);
    std::vector<HWND> loose;
    for (int i = 0; i < 2; ++i) {
        loose.push_back(newLauncher());
        ASSERT_NE(loose.back(), nullptr);
    }
    runMenuCommand(kLineSpheres);
    // One after the other: the second may still be on its way when the first stands.
    waitUntil([&] { return sameRect(windowRect(loose[1]), placeOf(270, 170, 68)); }, 2000);
    EXPECT_TRUE(sameRect(windowRect(loose[0]), placeOf(230, 130, 68)));
    EXPECT_TRUE(sameRect(windowRect(loose[1]), placeOf(270, 170, 68)));
    EXPECT_TRUE(sameRect(windowRect(groups[16]), expected[16]));
    EXPECT_TRUE(sameRect(windowRect(inside), insideBefore));
}

TEST_F(View, CloseHidesTheTopLevelSpheresAndOpenFromTheTrayShowsThem) {
    startKelo();
    populate();
    const std::map<HWND, bool> shown = visibility();

    runMenuCommand(kOpenClose);
    expectHiddenFrom(shown);

    // The menu sphere is hidden: "Open" is reached from the tray icon.
    trayMenuCommand(kOpenClose);
    expectShownAs(shown);
}

TEST_F(View, TrayDoubleClickShowsWhatIsHiddenAndOtherwiseOnlyClosesTheRing) {
    startKelo();
    populate();
    const std::map<HWND, bool> shown = visibility();
    POINT tray;
    ASSERT_TRUE(trayIconPoint(tray));

    runMenuCommand(kOpenClose);
    expectHiddenFrom(shown);
    doubleClick(tray.x, tray.y);
    expectShownAs(shown);

    // While the spheres are shown, a double click only closes the ring.
    clickSphere(group_);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(inside_[0]) != FALSE; }))
        << "the ring did not open";
    doubleClick(tray.x, tray.y);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(inside_[0]); })) << "the ring stayed open";
    waitOutLastAction();
    EXPECT_EQ(differences(shown), "") << "the double click did more than close the ring";
}

// The icon chosen with the keyboard: the shell of the fourth version posts
// the event in the low word and the icon's number in the high one, and Enter
// may come as two selections. A click's release is followed by NIN_SELECT,
// which brings nothing back.
TEST_F(View, TrayKeyboardSelectionShowsWhatIsHiddenAndAClickStillDoesNot) {
    startKelo();
    populate();
    const std::map<HWND, bool> shown = visibility();
    POINT tray;
    ASSERT_TRUE(trayIconPoint(tray));
    runMenuCommand(kOpenClose);
    expectHiddenFrom(shown);

    click(tray.x, tray.y);
    PostMessageA(owner_, WM_APP + 100, MAKEWPARAM(tray.x, tray.y), MAKELPARAM(NIN_SELECT, 1));
    waitOutLastAction();
    Sleep(300);
    EXPECT_FALSE(IsWindowVisible(menu_)) << "a click on the tray icon showed the spheres";

    for (int times = 0; times < 2; ++times)
        PostMessageA(owner_, WM_APP + 100, MAKEWPARAM(tray.x, tray.y),
                     MAKELPARAM(NIN_KEYSELECT, 1));
    expectShownAs(shown);
    waitOutLastAction();
    EXPECT_EQ(differences(shown), "") << "the second selection hid the spheres again";
}

// Whether this desktop lets an owned window leave the topmost band after its
// owner: Windows does (an owner made non-topmost takes its owned windows
// along), while Wine 8 keeps an owned window just above its owner and so in
// the band, whatever SetWindowPos asks.
bool ownedWindowsCanLeaveTheTopmostBand() {
    const DWORD exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    HWND owner = CreateWindowExA(exStyle, "STATIC", "", WS_POPUP, -100, -100, 10, 10, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND owned = CreateWindowExA(exStyle, "STATIC", "", WS_POPUP, -100, -100, 10, 10, owner,
                                 nullptr, nullptr, nullptr);
    ShowWindow(owned, SW_SHOWNOACTIVATE);
    const UINT keep = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;
    SetWindowPos(owner, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    SetWindowPos(owned, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    const bool left = (GetWindowLongA(owned, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0;
    DestroyWindow(owned);
    DestroyWindow(owner);
    return left;
}

TEST_F(View, AlwaysOnTopTakesTheProgramOutOfTheTopmostBandAndBack) {
    startKelo();
    populate();
    const std::vector<HWND> band = bandWindows();
    ASSERT_EQ(band.size(), 9u);

    runMenuCommand(kOptions, kAlwaysOnTop);
    EXPECT_TRUE(waitUntil([&] { return !topmost(owner_); }, 2000))
        << "the owner window is still topmost";
    expectBlindBelow();

    runMenuCommand(kOptions, kAlwaysOnTop);
    for (HWND h : band)
        EXPECT_TRUE(waitUntil([&] { return topmost(h); }, 2000))
            << windowInfo(h).className << " is not topmost";
    expectBlindBelow();
}

TEST_F(View, AlwaysOnTopOffTakesEveryOwnedWindowOutOfTheTopmostBand) {
    if (!ownedWindowsCanLeaveTheTopmostBand())
        GTEST_SKIP() << "on this desktop no owned window can leave the topmost band";
    startKelo();
    populate();
    const std::vector<HWND> band = bandWindows();
    ASSERT_EQ(band.size(), 9u);

    runMenuCommand(kOptions, kAlwaysOnTop);
    for (HWND h : band)
        EXPECT_TRUE(waitUntil([&] { return !topmost(h); }, 2000))
            << windowInfo(h).className << " is still topmost";
}

}  // namespace
}  // namespace kelo::test
