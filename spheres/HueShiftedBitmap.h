#pragma once
#include "spheres/HueShift.h"

#include <windows.h>

namespace kelo {

// Draws the palettised bitmap resource `resourceName` of `module` in the set
// for the screen's scale (the name with "_150" and so on; the base name at
// 100 %), its colour table rotated by `shift`, into `bitmap` (made by the
// caller at the screen's size of the picture and compatible with
// the screen and selected nowhere else). Returns a new memory DC holding
// `bitmap`, which the caller keeps for painting and deletes before rendering
// into the same bitmap again; null when there is no such resource.
HDC renderHueShifted(HINSTANCE module, HBITMAP bitmap, const char* resourceName, HueShift shift);

// The same drawn again, at another shift, into `dc` as renderHueShifted
// returned it: a new hue costs no context and no selection.
bool redrawHueShifted(HINSTANCE module, HDC dc, const char* resourceName, HueShift shift);

}  // namespace kelo
