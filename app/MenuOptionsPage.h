#pragma once
// The sheet's "Menu sphere configuration" page: the menu sphere's font,
// colour, hue (previewed while the slider moves, put back on Cancel) and
// lock.
#include "spheres/HueShift.h"
#include "spheres/SphereStyle.h"
#include "spheres/StyleChoosers.h"

#include <windows.h>

namespace kelo {

class Application;
class Blind;
class GroupRing;
class MenuSphere;

struct MenuPageState {
    // What the page previews on and applies to.
    Application* app = nullptr;
    MenuSphere* menu = nullptr;
    GroupRing* ring = nullptr;
    Blind* blind = nullptr;
    SphereStyle workingStyle = SphereStyle::defaults();  // its font handle stays null
    HueShift savedHue = 0;
    StyleChoosers choosers;
};

// The page's PROPSHEETPAGE carries its MenuPageState in lParam.
INT_PTR CALLBACK menuOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kelo
