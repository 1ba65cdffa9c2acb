/*
 * Maps a step of the orbit to a window position. The circle comes from two constant tables, one
 * per axis, and the corner from the menu sphere's own place plus a scaled offset.
 */
#include "spheres/OrbitPath.h"

namespace kelo {
namespace {

// Constants rather than trigonometry at run time: one lookup per tick.
constexpr std::int8_t kDx[kOrbitSteps] = {100,  99,  95,  89,  81,  71,  59,  45,  31,  16,
                                          0,    -16, -31, -45, -59, -71, -81, -89, -95, -99,
                                          -100, -99, -95, -89, -81, -71, -59, -45, -31, -16,
                                          0,    16,  31,  45,  59,  71,  81,  89,  95,  99};
constexpr std::int8_t kDy[kOrbitSteps] = {0,    16,  31,  45,  59,  71,  81,  89,  95,  99,
                                          100,  99,  95,  89,  81,  71,  59,  45,  31,  16,
                                          0,    -16, -31, -45, -59, -71, -81, -89, -95, -99,
                                          -100, -99, -95, -89, -81, -71, -59, -45, -31, -16};

}  // namespace

Offset orbitOffset(int step) {
    return {kDx[step], kDy[step]};
}

Offset orbitWindowPosition(int menuX, int menuY, int step, const SphereGeometry& g) {
    const Offset o = orbitOffset(step);
    // Offset and centring are added before scaling, so only one rounding occurs. Step 20 gives dx
    // -100 and -100 + 31 = -69; at 144 DPI that is -103.5, rounded to -104.
    const int centring = kBaseGeometry[kOrbitCentring];
    return {menuX + g.scale(o.dx + centring), menuY + g.scale(o.dy + centring)};
}

}  // namespace kelo
