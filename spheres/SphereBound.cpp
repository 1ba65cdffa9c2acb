#include "spheres/SphereBound.h"

#include "res/Captions.h"
#include "spheres/GroupSphere.h"
#include "spheres/MenuSphere.h"
#include "store/DataFormat.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace kelo {

bool roomForOneMoreSphere(const MenuSphere& menu) {
    // Counted as the reader counts them: every launcher, grouped or not, and
    // every group; the menu sphere is not among them.
    std::int64_t spheres = std::int64_t(menu.launcherCount) + menu.groupCount;
    for (const GroupSphere* g = menu.groups; g; g = g->next)
        spheres += g->launcherCount;
    if (spheres < store::kMostSpheres)
        return true;
    char text[160];
    std::snprintf(text, sizeof text,
                  "Kelo holds %lld launchers and groups, as many as it can save.\n"
                  "Delete one before you make another.",
                  static_cast<long long>(store::kMostSpheres));
    MessageBoxA(nullptr, text, WarningCaption, MB_OK);
    return false;
}

}  // namespace kelo
