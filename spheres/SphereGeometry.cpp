#include "spheres/SphereGeometry.h"

#include <limits>

namespace kelo {
namespace {

constexpr int kBaseLengths[kLengthCount] = {
    92,  1,  91,  93,  10, 20, 84, 72, 18, 9,    // menu and group spheres, label font
    68,  1,  66,  68,  8,  15, 60, 54,           // launchers
    1,   25, 67,  44,                            // ring buttons' label
    30,  2,  28,  30,  31,                       // orbit sphere
    150, 12,                                     // ring
    50,  40, 100, 92,                            // "Line spheres"
    200, 224, 292, 100, 150, 10,                 // new spheres
    93,  250, 9,                                 // flash picture, hue scale
};

// Rounds numerator / denominator half away from zero; the denominator is
// positive. The result saturates at the bounds of a 32-bit position.
std::int32_t divideRounded(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t half = denominator / 2;
    const std::int64_t q =
        numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
    if (q > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (q < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(q);
}

}  // namespace

int SphereGeometry::scale(int base) const {
    return divideRounded(std::int64_t(base) * dpi, kBaseDpi);
}

int SphereGeometry::unscale(int shown) const {
    return divideRounded(std::int64_t(shown) * kBaseDpi, dpi);
}

int SphereGeometry::stretchedPicture(int side, int percent) const {
    return divideRounded(std::int64_t(side) * dpi * 100, std::int64_t(percent) * kBaseDpi);
}

int SphereGeometry::pictureScale() const {
    int chosen = kPictureScales[0];
    for (int percent : kPictureScales)
        if (percent * kBaseDpi <= dpi * 100)
            chosen = percent;
    return chosen;
}

SphereGeometry geometryFor(int dpi) {
    SphereGeometry g{};
    g.dpi = dpi < kBaseDpi ? kBaseDpi : dpi;
    for (int i = 0; i < kLengthCount; ++i)
        g.lengths[i] = g.scale(kBaseLengths[i]);
    return g;
}

const SphereGeometry kBaseGeometry = geometryFor(kBaseDpi);

std::string scaledPictureName(const std::string& base, int percent) {
    return percent == 100 ? base : base + "_" + std::to_string(percent);
}

}  // namespace kelo
