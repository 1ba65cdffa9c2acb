// The relabelling, checking and greying of the popup menus, on the menus as
// the resource script defines them. Another process cannot read an open
// menu's items, so this is where the texts and flags are checked.
#include "desk/MenuAdjust.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace kelo {
namespace {

// Serves both as what a case expects and as what itemOf reads back from a menu.
struct Item {
    std::string text;
    bool grayed;
    bool checked;
};

// Looking up by command also searches the submenus, so the menu bar's handle serves as well as a
// popup's. A command that is not there gives an empty text, and GetMenuState's -1 has every bit
// set, so it reads as both greyed and checked.
Item itemOf(HMENU menu, UINT command) {
    char text[64] = {};
    GetMenuStringA(menu, command, text, sizeof text, MF_BYCOMMAND);
    const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
    return {text, (state & MF_GRAYED) != 0, (state & MF_CHECKED) != 0};
}

// Owns one menu freshly loaded from the resources, so changes made to it end with the object.
// Copying is barred because two owners would destroy the same handle twice.
class LoadedMenu {
public:
    explicit LoadedMenu(const char* name) : menu_(LoadMenuA(GetModuleHandleA(nullptr), name)) {}
    // DestroyMenu takes the submenus along, so the handles GetSubMenu gave out need no freeing and
    // must not be used after this.
    ~LoadedMenu() { DestroyMenu(menu_); }
    LoadedMenu(const LoadedMenu&) = delete;
    LoadedMenu& operator=(const LoadedMenu&) = delete;
    HMENU get() const { return menu_; }

private:
    HMENU menu_;
};

TEST(TaskMenu, ResourceTextsAndShape) {
    LoadedMenu menu("IDM_TASKMENU");
    ASSERT_NE(menu.get(), nullptr);
    // The resource loads as a menu bar; the popup the user sees is its first submenu.
    HMENU shown = GetSubMenu(menu.get(), 0);
    ASSERT_NE(shown, nullptr);
    // The count takes in separators and the entries that open submenus, so adding either to the
    // resource changes it.
    EXPECT_EQ(GetMenuItemCount(shown), 10);
    EXPECT_EQ(itemOf(shown, CMD_OPEN_CLOSE).text, "Open/Close");
    EXPECT_EQ(itemOf(shown, CMD_NEW_LAUNCHER).text, "New luncher");
    EXPECT_EQ(itemOf(shown, CMD_QUIT).text, "Quit");
    // Positions count from zero: the options submenu hangs on the eighth entry, and moving entries
    // above it breaks this lookup.
    HMENU options = GetSubMenu(shown, 7);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(GetMenuItemCount(options), 7);
    // This is the text before any adjustment; adjustTaskMenu turns it into plain "Blind", as the
    // cases below expect.
    EXPECT_EQ(itemOf(options, CMD_BLIND).text, "Blind ON");
    EXPECT_EQ(itemOf(options, CMD_CONFIGURE).text, "Configure");
}

struct TaskCase {
    const char* what;
    TaskMenuState state;
    UINT command;
    Item want;
};

// The six flags of the state stand, in order, for: menu hidden, always on top, animation on, blind
// on, menu position locked, everything locked. For example {true, true, false, true, false, false}
// is a hidden menu with animation off, so the animation item is grey and has no check. Hiding
// greys an item but keeps its check, while locking everything also takes the check off the lock
// item. The "untouched" rows set every flag to show that none of them reaches the item.
const TaskCase kTaskCases[] = {
    {"shown: Close",
     {false, true, true, true, false, false},
     CMD_OPEN_CLOSE,
     {"Close", false, false}},
    {"hidden: Open",
     {true, true, true, true, false, false},
     CMD_OPEN_CLOSE,
     {"Open", false, false}},
    {"hidden greys New luncher",
     {true, true, true, true, false, false},
     CMD_NEW_LAUNCHER,
     {"New luncher", true, false}},
    {"hidden greys New group",
     {true, false, false, false, false, false},
     CMD_NEW_GROUP,
     {"New group", true, false}},
    {"shown New group",
     {false, false, false, false, false, false},
     CMD_NEW_GROUP,
     {"New group", false, false}},
    {"hidden keeps the top check",
     {true, true, true, true, false, false},
     CMD_TOPMOST,
     {"Always on top", true, true}},
    {"not on top",
     {false, false, true, true, false, false},
     CMD_TOPMOST,
     {"Always on top", false, false}},
    {"animation on",
     {false, true, true, true, false, false},
     CMD_ANIMATION,
     {"Small sphere animation", false, true}},
    {"animation off, hidden",
     {true, true, false, true, false, false},
     CMD_ANIMATION,
     {"Small sphere animation", true, false}},
    {"blind always reads Blind, never grey",
     {true, true, true, true, false, false},
     CMD_BLIND,
     {"Blind", false, true}},
    {"blind off", {false, true, true, false, false, false}, CMD_BLIND, {"Blind", false, false}},
    {"menu locked",
     {false, true, true, true, true, false},
     CMD_LOCK_MENU,
     {"Lock menu position", false, true}},
    {"lock all greys and unchecks",
     {false, true, true, true, true, true},
     CMD_LOCK_MENU,
     {"Lock menu position", true, false}},
    {"line spheres untouched",
     {true, true, true, true, true, true},
     CMD_LINE_SPHERES,
     {"Line spheres", false, false}},
    {"configure untouched",
     {true, true, true, true, true, true},
     CMD_CONFIGURE,
     {"Configure", false, false}},
    {"quit untouched", {true, true, true, true, true, true}, CMD_QUIT, {"Quit", false, false}},
};

TEST(TaskMenu, Adjustments) {
    for (const TaskCase& c : kTaskCases) {
        // Loaded anew for each case, so a grey or a check left by one row cannot make the next one
        // pass.
        LoadedMenu menu("IDM_TASKMENU");
        // The adjustment is given the bar as loaded, not the popup inside it.
        adjustTaskMenu(menu.get(), c.state);
        const Item got = itemOf(menu.get(), c.command);
        EXPECT_EQ(got.text, c.want.text) << c.what;
        EXPECT_EQ(got.grayed, c.want.grayed) << c.what;
        EXPECT_EQ(got.checked, c.want.checked) << c.what;
    }
}

TEST(LauncherMenu, Adjustments) {
    struct {
        const char* what;
        LauncherMenuState state;
        // The flags are, in order, the launcher's own lock, membership in a group and the lock on
        // everything. The check shows only when the first is set alone: {true, true, false} gives
        // a grey item without a check, just as {true, false, true} does.
        Item want;
    } const cases[] = {
        {"plain", {false, false, false}, {"Lock position", false, false}},
        {"locked", {true, false, false}, {"Lock position", false, true}},
        {"grouped always grey", {false, true, false}, {"Lock position", true, false}},
        {"locked and grouped", {true, true, false}, {"Lock position", true, false}},
        {"lock all", {true, false, true}, {"Lock position", true, false}},
    };
    for (const auto& c : cases) {
        LoadedMenu menu("IDM_RMENU");
        ASSERT_NE(menu.get(), nullptr);
        adjustLauncherMenu(menu.get(), c.state);
        const Item got = itemOf(menu.get(), CMD_LAUNCHER_LOCK);
        EXPECT_EQ(got.text, c.want.text) << c.what;
        EXPECT_EQ(got.grayed, c.want.grayed) << c.what;
        EXPECT_EQ(got.checked, c.want.checked) << c.what;
        // The other two items must keep their resource texts whatever the state.
        EXPECT_EQ(itemOf(menu.get(), CMD_LAUNCHER_DELETE).text, "Delete");
        EXPECT_EQ(itemOf(menu.get(), CMD_LAUNCHER_CONFIGURE).text, "Configure");
    }
}

}  // namespace
}  // namespace kelo
