#pragma once
#include "spheres/HueShift.h"

#include <windows.h>

namespace kelo {

// Draws the palettised bitmap resource `resourceName` of `module`, its colour
// table rotated by `shift`, into `bitmap` (made by the caller compatible with
// the screen and selected nowhere else). Returns a new memory DC holding
// `bitmap`, which the caller keeps for painting and deletes before rendering
// into the same bitmap again; null when there is no such resource.
HDC renderHueShifted(HINSTANCE module, HBITMAP bitmap, const char* resourceName, HueShift shift);

}  // namespace kelo
