#include "tests/data/LargeArrangement.h"

#include <cstdio>
#include <cstring>
#include <string>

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

// Cyrillic for "Program", Japanese for "notepad": each character two and
// three bytes of UTF-8, one '?' in the code page.
const char kCyrillic[] = "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD0\xB0";
const char kJapanese[] = "\xE3\x83\xA1\xE3\x83\xA2\xE5\xB8\xB3";

// `text` with each character beyond ASCII as one '?'.
std::string asCodePage(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (c < 0x80 || c >= 0xC0)
            out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

void storeName(char (&field)[store::kTextSize], std::string& full, const std::string& text) {
    std::snprintf(field, sizeof field, "%s", asCodePage(text).c_str());
    full = text;
}

void nameBeyondCodePage(store::LauncherRecord& launcher, int index) {
    const std::string number = std::to_string(index);
    storeName(launcher.name, launcher.fullName, std::string(kCyrillic) + " " + number);
    storeName(launcher.path, launcher.fullPath,
              std::string("C:\\") + kCyrillic + "\\" + kJapanese + " " + number + ".exe");
}

}  // namespace

store::DataFile largeArrangementWithFullNames(int ungrouped, int groups, int grouped) {
    store::DataFile file = largeArrangement(ungrouped, groups, grouped);
    int next = 0, groupNumber = 0;
    for (store::LauncherRecord& launcher : file.launchers)
        nameBeyondCodePage(launcher, next++);
    for (store::GroupRecord& group : file.groups) {
        storeName(group.name, group.fullName,
                  std::string(kJapanese) + " " + std::to_string(groupNumber++));
        for (store::LauncherRecord& launcher : group.launchers)
            nameBeyondCodePage(launcher, next++);
    }
    return file;
}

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
