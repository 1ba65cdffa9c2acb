/*
 * Pure calculations on positions, lengths and text that launcher spheres use, with no window or
 * stored state.
 */
#include "spheres/LauncherRules.h"

#include <cstdlib>

namespace kelo {

Point ungroupedLauncherStart(int menuX, int menuY, const SphereGeometry& g) {
    // At 96 DPI a menu at x = 150 gives 150 - 200 = -50, so the launcher starts at 150 + 224 =
    // 374.
    int x = menuX - g[kBesideMenu];
    if (x < 0)
        x = menuX + g[kLauncherRightOfMenu];
    return {x, menuY <= 0 ? 0 : menuY};
}

bool launcherNameWraps(std::size_t nameLength, std::int32_t fontHeight) {
    // Font heights may be negative; widening to 64 bits first keeps even the lowest 32-bit value
    // in range.
    const long long height = std::llabs(static_cast<long long>(fontHeight));
    // At height -13, 8 characters give 8 * 13 / 2 = 52 and stay on one line; 9 give 58 and wrap.
    return static_cast<long long>(nameLength) * height / 2 > 52;
}

std::string fileNamePart(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string dropParameters(const std::vector<std::string>& files) {
    std::string text;
    for (const std::string& file : files) {
        if (!text.empty())
            text += ' ';
        text += '"';
        text += file;
        text += '"';
    }
    return text;
}

}  // namespace kelo
