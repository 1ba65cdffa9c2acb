#pragma once
#include "spheres/SphereGeometry.h"

#include <windows.h>

namespace kelo {

// The lengths for the screen's DPI, read once, at the first call, and kept
// for the run: the spheres are built before the entry point runs, so the
// first call may come from a constructor.
const SphereGeometry& screenGeometry();

// The elliptic region whose bounds are the table's entries `from` and the
// one after it, on both axes.
HRGN createRoundRegion(Length from);
// The rectangle of the table's four entries from `first`.
RECT screenRect(Length first);

// The bitmap resource `baseName` of `module` in the set for the screen's
// scale, stretched when the screen lies between two sets; null when there is
// none. The caller deletes it.
HBITMAP loadScaledBitmap(HINSTANCE module, const char* baseName);
// Puts that bitmap of the hue scale into the dialog's bitmap static `id`,
// which loaded the base picture from the dialog's template; nothing at 96 DPI.
void scaleHueScaleStatic(HINSTANCE module, HWND dialog, int id);

}  // namespace kelo
