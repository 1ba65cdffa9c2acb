/*
 * Rewrites items of a loaded menu from a snapshot of the switches. Each rewrite replaces an item's
 * text and state together, so the last one for a command wins.
 */
#include "desk/MenuAdjust.h"

#include "res/resource.h"

namespace kelo {
namespace {

void setItem(HMENU menu, UINT command, UINT flags, const char* text) {
    ModifyMenuA(menu, command, MF_BYCOMMAND | MF_STRING | flags, command, text);
}

UINT checkedIf(bool on) {
    return on ? MF_CHECKED : MF_UNCHECKED;
}

}  // namespace

void adjustTaskMenu(HMENU menu, const TaskMenuState& s) {
    // While everything is hidden, only what still makes sense stays enabled.
    const UINT grey = s.hidden ? MF_GRAYED : MF_ENABLED;
    setItem(menu, CMD_OPEN_CLOSE, MF_ENABLED, s.hidden ? "Open" : "Close");
    setItem(menu, CMD_NEW_LAUNCHER, grey, "New luncher");
    setItem(menu, CMD_NEW_GROUP, grey, "New group");
    setItem(menu, CMD_TOPMOST, grey | checkedIf(s.alwaysOnTop), "Always on top");
    setItem(menu, CMD_ANIMATION, grey | checkedIf(s.animateOrbit), "Small sphere animation");
    // Takes no grey, so it stays enabled while everything is hidden.
    setItem(menu, CMD_BLIND, checkedIf(s.blindOn), "Blind");
    setItem(menu, CMD_LOCK_MENU, grey | checkedIf(s.menuLocked), "Lock menu position");
    // With menuLocked and lockAll both true, this second rewrite leaves the item greyed and
    // without its check mark.
    if (s.lockAll)
        setItem(menu, CMD_LOCK_MENU, MF_GRAYED, "Lock menu position");
}

// A false switch writes nothing and its item keeps its loaded state, so the menu must be newly
// loaded.
void adjustGroupMenu(HMENU menu, const GroupMenuState& s) {
    // A shared style is set on the menu sphere alone.
    if (s.shareStyle)
        setItem(menu, CMD_GROUP_CONFIGURE, MF_GRAYED, "Configure");
    if (s.locked)
        setItem(menu, CMD_GROUP_LOCK, MF_CHECKED, "Lock position");
    if (s.lockAll)
        setItem(menu, CMD_GROUP_LOCK, MF_GRAYED, "Lock position");
}

void adjustLauncherMenu(HMENU menu, const LauncherMenuState& s) {
    if (s.locked)
        setItem(menu, CMD_LAUNCHER_LOCK, MF_CHECKED, "Lock position");
    // Comes after the check, so a locked, grouped launcher shows grey and unchecked.
    if (s.grouped || s.lockAll)
        setItem(menu, CMD_LAUNCHER_LOCK, MF_GRAYED, "Lock position");
}

}  // namespace kelo
