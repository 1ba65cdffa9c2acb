#pragma once
// What the menu sphere and a group both are: a sphere with a hue, the two
// pictures rendered at it (its own and the one its launchers paint from),
// its label style and the list of launchers it holds.
#include "spheres/HueShift.h"
#include "spheres/Sphere.h"
#include "spheres/SphereStyle.h"

#include <cstdint>
#include <string>

namespace kelo {

struct Desk;
class GroupSphere;
class LauncherSphere;
class MenuSphere;

class HostSphere : public Sphere {
public:
    // Makes the style's font and both bitmaps; each kind of host releases
    // them in its own order.
    HostSphere();

    bool renderImages(Desk& app);
    void unlinkLauncher(LauncherSphere* launcher);

    HBITMAP sphereBitmap;
    HBITMAP launcherBitmap;
    HueShift hueShift;
    SphereStyle style;
    HDC launcherImageDC;
    LauncherSphere* launchers;
    std::int32_t launcherCount;

protected:
    // A new launcher at the end of the list, its window owned by this
    // sphere's and shown only when `show`; `group` is this sphere when it is
    // a group. Null when it cannot be made.
    LauncherSphere* appendLauncher(Desk& app, MenuSphere& menu, GroupSphere* group,
                                   const wchar_t* path, bool show);
    // The file of a drop on this sphere that will make a launcher; false,
    // with the drop finished, when the arrangement has no room for one.
    bool takeDroppedFile(const MenuSphere& menu, HDROP drop, std::wstring& file);
};

}  // namespace kelo
