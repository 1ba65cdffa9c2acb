#pragma once
// The sheet's "Menu sphere configuration" page: the menu sphere's font,
// colour, hue (previewed while the slider moves, put back on Cancel) and
// lock.
#include "app/ConfigSheet.h"
#include "spheres/HueShift.h"
#include "spheres/SphereStyle.h"
#include "spheres/StyleChoosers.h"

#include <windows.h>

namespace kelo {

struct MenuPageState : SheetObjects {
    SphereStyle workingStyle = SphereStyle::defaults();  // its font handle stays null
    HueShift savedHue = 0;
    // The sheet heard of the slider's change since the last apply: a drag
    // tells it once, not at every step.
    bool hueMarked = false;
    StyleChoosers choosers;
};

// The page's PROPSHEETPAGE carries its MenuPageState in lParam.
INT_PTR CALLBACK menuOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kelo
