/*
 * Holds the base lengths and the arithmetic that scales them to a DPI and back. A geometry is
 * built by scaling each table entry once, and lookups afterwards just index the result. All
 * conversions go through one rounding function, so positions, lengths and picture sides round
 * alike.
 */
#include "spheres/SphereGeometry.h"

#include <limits>

namespace kelo {
namespace {

struct BaseLength {
    Length which;
    int pixels;
};

constexpr BaseLength kBaseLengths[] = {
    {kSphereSize, 92},
    {kSphereRegionFrom, 1},
    {kSphereRegionTo, 91},
    {kSpherePicture, 93},
    {kSphereLabel, 10},
    {kSphereLabelTop, 20},
    {kSphereLabelRight, 84},
    {kSphereLabelBottom, 72},
    {kLabelFontHeight, 18},
    {kLabelFontWidth, 9},
    {kLauncherSize, 68},
    {kLauncherRegionFrom, 1},
    {kLauncherRegionTo, 66},
    {kLauncherPicture, 68},
    {kLauncherLabel, 8},
    {kLauncherLabelTop, 15},
    {kLauncherLabelRight, 60},
    {kLauncherLabelBottom, 54},
    {kButtonLabel, 1},
    {kButtonLabelTop, 25},
    {kButtonLabelRight, 67},
    {kButtonLabelBottom, 44},
    {kOrbitSize, 30},
    {kOrbitRegionFrom, 2},
    {kOrbitRegionTo, 28},
    {kOrbitPicture, 30},
    {kOrbitCentring, 31},
    {kRingRadius, 150},
    {kRingCentring, 12},
    {kLineStart, 50},
    {kLineStep, 40},
    {kLineColumn, 100},
    {kLineBottom, 92},
    {kBesideMenu, 200},
    {kLauncherRightOfMenu, 224},
    {kAdoptedRightOfMenu, 292},
    {kMenuFromRight, 100},
    {kMenuTop, 150},
    {kGroupedLauncherStart, 10},
    {kFlashPicture, 93},
    {kHueScaleWidth, 250},
    {kHueScaleHeight, 9},
};

// Lookups use the enum value as an index, so a missing or swapped row would silently give other
// lengths the wrong pixels. The count is compared first, which keeps the loop inside the table.
constexpr bool everyLengthOnceInOrder() {
    if (sizeof kBaseLengths / sizeof kBaseLengths[0] != kLengthCount)
        return false;
    for (int i = 0; i < kLengthCount; ++i)
        if (kBaseLengths[i].which != i)
            return false;
    return true;
}
static_assert(everyLengthOnceInOrder(), "the table names every length once, in the enum's order");

// Rounds numerator / denominator half away from zero; the denominator is
// positive. The result saturates at the bounds of a 32-bit position.
std::int32_t divideRounded(std::int64_t numerator, std::int64_t denominator) {
    // Negative numerators are negated, rounded and negated back, since plain division truncates
    // towards zero. For -69 at 144 DPI: (9936 + 48) / 96 = 104, so the result is -104, the mirror
    // of +104.
    const std::int64_t half = denominator / 2;
    const std::int64_t q =
        numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
    // The bounds are checked while the quotient still has 64 bits; narrowing first would wrap a
    // far position to the other side.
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

// Because dpi is at least 96, scaling up loses nothing that this cannot recover: 1 at 144 DPI
// becomes 2, and 2 * 96 / 144 = 1.33 rounds back to 1.
int SphereGeometry::unscale(int shown) const {
    return divideRounded(std::int64_t(shown) * kBaseDpi, dpi);
}

int SphereGeometry::stretchedPicture(int side, int percent) const {
    // At 216 DPI the 200 percent set is used, and a side of 60 becomes 67.5, rounded to 68.
    return divideRounded(std::int64_t(side) * dpi * 100, std::int64_t(percent) * kBaseDpi);
}

int SphereGeometry::pictureScale() const {
    int chosen = kPictureScales[0];
    // Relies on the scales being in ascending order, as the last one that fits wins. At 110 DPI
    // 125 percent is too large (12000 against 11000), so 100 stays; above 288 DPI it remains 300.
    for (int percent : kPictureScales)
        if (percent * kBaseDpi <= dpi * 100)
            chosen = percent;
    return chosen;
}

SphereGeometry geometryFor(int dpi) {
    SphereGeometry g{};
    // Must be set before the loop, because scale reads it.
    g.dpi = dpi < kBaseDpi ? kBaseDpi : dpi;
    for (int i = 0; i < kLengthCount; ++i)
        g.lengths[i] = g.scale(kBaseLengths[i].pixels);
    return g;
}

const SphereGeometry kBaseGeometry = geometryFor(kBaseDpi);

std::string scaledPictureName(const std::string& base, int percent) {
    return percent == 100 ? base : base + "_" + std::to_string(percent);
}

}  // namespace kelo
