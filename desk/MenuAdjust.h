#pragma once
// How each popup menu is relabelled, checked and greyed before it is shown.
// Kept apart from the tracking so it can be checked on a loaded menu.
#include <windows.h>

namespace kelo {

struct TaskMenuState {
    bool hidden;
    bool alwaysOnTop;
    bool animateOrbit;
    bool blindOn;
    bool menuLocked;
    bool lockAll;
};

struct GroupMenuState {
    bool shareStyle;
    bool locked;
    bool lockAll;
};

struct LauncherMenuState {
    bool locked;
    bool grouped;
    bool lockAll;
};

void adjustTaskMenu(HMENU menu, const TaskMenuState& state);
void adjustGroupMenu(HMENU menu, const GroupMenuState& state);
void adjustLauncherMenu(HMENU menu, const LauncherMenuState& state);

}  // namespace kelo
