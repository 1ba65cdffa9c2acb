#include "tests/data/LargeArrangement.h"

#include <cstdio>
#include <cstring>

namespace kelo::test {

namespace {

void putLe32(std::uint8_t* at, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The style of a first start: bold italic Arial 18 x 9 in light blue.
store::StoredStyle firstStartStyle() {
    store::StoredStyle style;
    // A LOGFONTA: five 32-bit fields, eight bytes, the face name.
    putLe32(style.logFont + 0, 18);
    putLe32(style.logFont + 4, 9);
    putLe32(style.logFont + 16, 700);
    style.logFont[20] = 1;     // lfItalic
    style.logFont[23] = 1;     // lfCharSet
    style.logFont[27] = 0x30;  // lfPitchAndFamily
    std::memcpy(style.logFont + 28, "Arial", 5);
    const std::uint8_t blueGreenRed[4] = {255, 150, 150, 0};
    std::memcpy(style.textColor, blueGreenRed, 4);
    style.customColors[0] = 0x00FF9696;  // RGB(150, 150, 255)
    return style;
}

// Places on a grid over the work area above the taskbar, so that the
// spheres cover the desktop rather than one spot.
store::SphereBase placeOnGrid(int index, int size) {
    const int columns = (1024 - size) / 24, rows = (748 - size) / 24;
    store::SphereBase base;
    base.x = (index % columns) * 24;
    base.y = (index / columns % rows) * 24;
    base.locked = index % 7 == 0;
    return base;
}

store::LauncherRecord launcher(int index) {
    store::LauncherRecord record;
    record.base = placeOnGrid(index, 68);
    std::snprintf(record.name, sizeof record.name, "Launcher %d", index);
    std::snprintf(record.path, sizeof record.path, "C:\\windows\\notepad.exe");
    return record;
}

}  // namespace

store::DataFile largeArrangement(int ungrouped, int groups, int grouped) {
    store::DataFile file;
    // The flags as a first start sets them.
    file.flags.animateOrbit = true;
    file.flags.alwaysOnTop = true;
    file.flags.blindOn = true;
    file.menu.base = {1024 - 100, 150, false};
    file.menu.style = firstStartStyle();
    int next = 0;
    for (int i = 0; i < ungrouped; ++i)
        file.launchers.push_back(launcher(next++));
    for (int g = 0; g < groups; ++g) {
        file.groups.emplace_back();
        store::GroupRecord& group = file.groups.back();
        group.base = placeOnGrid(g * 5 + 3, 92);
        group.hueShift = g % 361 - 180;
        group.style = firstStartStyle();
        std::snprintf(group.name, sizeof group.name, "Group %d", g);
        const int members = grouped / groups + (g < grouped % groups ? 1 : 0);
        for (int m = 0; m < members; ++m)
            group.launchers.push_back(launcher(next++));
    }
    return file;
}

}  // namespace kelo::test
