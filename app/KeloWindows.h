#pragma once
// Every window of Kelo's that takes part in the topmost band, in the order
// in which they are restacked.
#include <windows.h>

#include <functional>

namespace kelo {

class GroupRing;
class MenuSphere;

// Calls `visit` for the owner window, the menu sphere, its orbit sphere, the
// ring's next and previous buttons, the ungrouped launchers, and each group
// followed by its own launchers. A window not made yet comes as null.
void forEachKeloWindow(HWND owner, const MenuSphere& menu, const GroupRing& ring,
                       const std::function<void(HWND)>& visit);

}  // namespace kelo
