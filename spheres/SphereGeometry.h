#pragma once
// Every length in pixels that the spheres, the orbit, the ring, "Line
// spheres", the placement of new spheres and the flash use: one table of
// values for a 96 DPI screen, scaled to the run's DPI in one place. Positions
// in the data file stay in 96 DPI units; fromFile and toFile convert them.
#include <cstdint>
#include <string>

namespace kelo {

constexpr int kBaseDpi = 96;

// The names of the table's entries. A rectangle takes four consecutive
// entries (left, top, right, bottom), an elliptic region two (its first and
// last coordinate, the same on both axes).
enum Length : int {
    // The menu and group spheres.
    kSphereSize,
    kSphereRegionFrom,
    kSphereRegionTo,
    kSpherePicture,  // the side of IDB_MSPHERE, one more than the window
    kSphereLabel,  // left, then top, right, bottom
    kSphereLabelTop,
    kSphereLabelRight,
    kSphereLabelBottom,
    kLabelFontHeight,  // the menu sphere's label and the ring buttons'
    kLabelFontWidth,
    // Launchers and the ring's buttons.
    kLauncherSize,
    kLauncherRegionFrom,
    kLauncherRegionTo,
    kLauncherPicture,
    kLauncherLabel,
    kLauncherLabelTop,
    kLauncherLabelRight,
    kLauncherLabelBottom,
    kButtonLabel,
    kButtonLabelTop,
    kButtonLabelRight,
    kButtonLabelBottom,
    // The orbit sphere; its circle is OrbitPath's table.
    kOrbitSize,
    kOrbitRegionFrom,
    kOrbitRegionTo,
    kOrbitPicture,
    kOrbitCentring,  // menu corner to orbit corner when both centres meet
    // The group ring; its circle is GroupRules' slot angles.
    kRingRadius,
    kRingCentring,  // group corner to ring window corner when both centres meet
    // "Line spheres".
    kLineStart,
    kLineStep,
    kLineColumn,
    kLineBottom,
    // Where new spheres appear.
    kBesideMenu,           // left of the menu sphere, and a group's right
    kLauncherRightOfMenu,  // a new launcher right of a menu sphere near the left edge
    kAdoptedRightOfMenu,   // a launcher handed to such a menu sphere
    kMenuFromRight,
    kMenuTop,
    kGroupedLauncherStart,
    // The flash picture and the hue scale of the dialogs.
    kFlashPicture,
    kHueScaleWidth,
    kHueScaleHeight,
    kLengthCount
};

struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

// The scales the program carries pictures for, in percent.
constexpr int kPictureScales[] = {100, 125, 150, 175, 200, 250, 300};

struct SphereGeometry {
    int dpi;  // never below kBaseDpi
    int lengths[kLengthCount];

    int operator[](Length which) const { return lengths[which]; }
    Box box(Length first) const {
        return {lengths[first], lengths[first + 1], lengths[first + 2], lengths[first + 3]};
    }

    // A length or offset of a 96 DPI screen on this one, rounded half away
    // from zero, so that offsets to either side stay mirror images.
    int scale(int base) const;
    // A length of this screen in 96 DPI units, rounded to the nearest.
    int unscale(int shown) const;
    // A position of the data file on the screen, and back. toFile(fromFile(p))
    // is p for every p whose place fits in 32 bits.
    std::int32_t fromFile(std::int32_t stored) const { return scale(stored); }
    std::int32_t toFile(std::int32_t shown) const { return unscale(shown); }
    // A side of a picture of the set of `percent` once stretched to this
    // screen: the side itself when the set is this screen's scale.
    int stretchedPicture(int side, int percent) const;

    // The picture set drawn for this DPI: the largest scale at or below it.
    int pictureScale() const;
};

// The table at `dpi`. A screen below 96 DPI is treated as 96: no pictures
// are drawn smaller than the base set, and a sphere smaller than its picture
// would cut it.
SphereGeometry geometryFor(int dpi);

// The table as it stands at 96 DPI.
extern const SphereGeometry kBaseGeometry;

// The resource name of `base` ("IDB_MSPHERE") in the set of `percent`: the
// base name at 100, "IDB_MSPHERE_150" at 150.
std::string scaledPictureName(const std::string& base, int percent);

}  // namespace kelo
