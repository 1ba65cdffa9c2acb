/*
 * Starts the shared state with no menu open and no command handler, measuring the primary screen
 * once, here.
 */
#include "desk/Desk.h"

namespace kelo {

Desk* theDesk = nullptr;

Desk::Desk()
    : hInstance(nullptr),
      screenWidth(GetSystemMetrics(SM_CXSCREEN)),
      screenHeight(GetSystemMetrics(SM_CYSCREEN)),
      flashDC(nullptr),
      flags(kDefaultFlags),
      popupMenu(nullptr),
      popupOpen(false),
      popupWindow(nullptr),
      commands(nullptr) {}

}  // namespace kelo
