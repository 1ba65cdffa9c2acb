#pragma once
// Steps shared by the group tests: making, filling, placing and opening
// groups, as a user does it.
#include "res/WindowClasses.h"
#include "tests/steps/LauncherSteps.h"

#include <string>
#include <vector>

namespace kelo::test {

constexpr const char* kGroupDialogCaption = "Group sphere configuration";

// Controls of the group dialog.
enum GroupDialogControl {
    kGroupInitialize = 1008,
    kGroupName = 1009,
    kGroupHue = 1010,
    kGroupFontName = 1011,
    kGroupFont = 1012,
    kGroupLock = 1013,
    kGroupFontColour = 1014,
};

// The group menu: "New luncher", "Options" (Lock position, Configure), "Delete".
enum GroupMenuItem { kGroupNewLauncher = 0, kGroupOptions, kGroupDelete };
enum GroupOptionsItem { kGroupLockItem = 0, kGroupConfigure };

// The open ring of a group with its top-left corner at (500, 400): the
// top-left corners of the four launcher places around it, in the order they
// fill (upper left, lower left, lower right, upper right), and of the buttons.
constexpr POINT kRingPlaces[4] = {{383, 337}, {383, 486}, {641, 487}, {641, 338}};
constexpr POINT kRingNextPlace = {512, 561};
constexpr POINT kRingPrevPlace = {512, 263};

class GroupSession : public LauncherSession {
protected:
    // "New group" from the main menu: the new group's window and its dialog,
    // which is left open.
    HWND startNewGroup(HWND& dialog);
    // "New group" named `name` and confirmed; the new group's window.
    HWND newGroup(const std::string& name);
    // The group windows that exist now, hidden ones included.
    std::vector<HWND> groupWindows() const;
    // Launcher windows owned by `owner` (the menu sphere or a group).
    std::vector<HWND> launchersOwnedBy(HWND owner) const;

    // Right-clicks the group and chooses from its menu with the keyboard.
    void chooseFromGroupMenu(HWND group, int item, int sub = -1);
    // "New luncher" of the group's menu `count` times; the new (hidden)
    // launcher windows in the order they were made.
    std::vector<HWND> addGroupLaunchers(HWND group, int count);
    HWND openGroupDialog(HWND group);

    // Drags a sphere by its centre so that its top-left corner lands on (x, y);
    // one that stands there already is not touched.
    static void placeSphere(HWND sphere, int x, int y);
    // Clicks the group's centre.
    static void clickSphere(HWND sphere, driver::Button b = driver::Button::Left);

    // How the screen differs from the open ring of the group at (500, 400)
    // showing `launchers` from `first` on in its four places, with the
    // buttons as given; empty when it matches.
    std::string ringViewMismatch(const std::vector<HWND>& launchers, int first, bool prev,
                                 bool next) const;

    // The ring's buttons.
    HWND nextButton() const { return driver::findWindow(RingNextClass, kelo_.pid()); }
    HWND prevButton() const { return driver::findWindow(RingPreviousClass, kelo_.pid()); }
};

}  // namespace kelo::test
