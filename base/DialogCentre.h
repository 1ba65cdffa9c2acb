#pragma once
// Where a dialog or a property sheet opens.
#include <windows.h>

namespace kelo {

// Centres `window` on a screen of `screenWidth` x `screenHeight` pixels.
void centreOnScreen(HWND window, int screenWidth, int screenHeight);

}  // namespace kelo
