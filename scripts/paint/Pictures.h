#pragma once
// Kelo's pictures, each as the bytes of its file in res/.
#include <string>
#include <vector>

#include "Formats.h"

namespace kelo::paint {

struct Picture {
    std::string fileName;
    Bytes bytes;
};

Bytes menuSphere();      // IDB_MSPHERE
Bytes launcherSphere();  // IDB_RSPHERE
Bytes orbitSphere();     // IDB_SSPHERE
Bytes flashMask();       // IDB_WHITE
Bytes blindPicture();    // IDB_BLIND
Bytes hueScale();        // IDB_COLOR
Bytes appIcon();         // icon 113

std::vector<Picture> allPictures();

}  // namespace kelo::paint
