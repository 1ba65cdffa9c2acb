#pragma once
// Kelo's pictures, each as the bytes of its file in res/.
#include <string>
#include <vector>

#include "Formats.h"
#include "spheres/SphereGeometry.h"

namespace kelo::paint {

struct Picture {
    std::string fileName;
    Bytes bytes;
};

// Each picture of a sphere, the flash and the hue scale in the set of the
// screen whose lengths `g` holds.
Bytes menuSphere(const SphereGeometry& g);      // IDB_MSPHERE
Bytes launcherSphere(const SphereGeometry& g);  // IDB_RSPHERE
Bytes orbitSphere(const SphereGeometry& g);     // IDB_SSPHERE
Bytes flashMask(const SphereGeometry& g);       // IDB_WHITE
Bytes hueScale(const SphereGeometry& g);        // IDB_COLOR
Bytes blindPicture();                           // IDB_BLIND
Bytes appIcon();                                // icon 113, every size in one file

// The files of res/: each set's pictures ("msphere.bmp" at 100 %,
// "msphere-150.bmp" at 150 %), the blind and the icon.

std::vector<Picture> allPictures();

}  // namespace kelo::paint
