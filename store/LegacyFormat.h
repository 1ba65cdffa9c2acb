#pragma once
// The bytes of the older "kelo.dat" ('K', 'D'), without a window: up to 32
// launchers beside the menu sphere and a few switches. Only read, never
// written.
#include <cstddef>
#include <cstdint>

namespace kelo::store {

constexpr int kLegacySlots = 32;

struct LegacySlot {
    std::uint8_t kind = 0;  // 1 or 2: the slot holds a launcher
    std::int32_t x = 0;
    std::int32_t y = 0;
    char label[256] = {};  // NUL-ended at the stored length
    char path[256] = {};

    bool used() const { return kind == 1 || kind == 2; }
};

// The optional tail's values, each with whether the file held it.
struct LegacyFile {
    std::int32_t menuX = 0;
    std::int32_t menuY = 0;
    LegacySlot slots[kLegacySlots];
    std::int32_t animationOff = 0;
    std::int32_t hidden = 0;
    bool hasBlindOn = false;
    std::int32_t blindOn = 0;
    bool hasTextColor = false;
    std::uint8_t textColor[4] = {};  // blue, green, red, spare
    bool hasCustomColors = false;
    std::uint32_t customColors[16] = {};
    bool hasAlwaysOnTop = false;
    std::int32_t alwaysOnTop = 0;

    // The tail's parts the file did not hold: one message each.
    int missingTailParts() const {
        return !hasBlindOn + !hasTextColor + !hasCustomColors + !hasAlwaysOnTop;
    }
};

// Reads a whole legacy file, magic included. False for another magic, when
// the file ends before the end of the hidden switch, or when a string length
// lies outside 0 to 255 (each length is checked before its string is read).
// A tail part the file ends inside of is missing, as are those after it.
bool readLegacyFile(const std::uint8_t* bytes, std::size_t size, LegacyFile& out);

}  // namespace kelo::store
