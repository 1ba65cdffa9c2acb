#include "store/LegacyFormat.h"

#include "store/ByteStream.h"
#include "store/DataFormat.h"

#include <cstring>

namespace kelo::store {

namespace {

constexpr std::size_t kMagicSize = 3;
constexpr std::size_t kPositionsSize = 8 + 8 * kLegacySlots;
constexpr std::size_t kLengthsSize = 4 * kLegacySlots;
constexpr int kLongestString = 255;

// A string of `length` bytes into a field that keeps its NUL; lengths the
// field cannot hold are refused before anything is read.
bool readString(ByteReader& in, std::int16_t length, char (&to)[256]) {
    if (length < 0 || length > kLongestString)
        return false;
    const std::uint8_t* at = nullptr;
    if (!in.take(std::size_t(length), at))
        return false;
    std::memcpy(to, at, std::size_t(length));
    to[length] = 0;
    return true;
}

// The optional tail: each part the file holds, in order; once one is
// missing the file has ended, so the rest are too.
void readTail(ByteReader& in, LegacyFile& out) {
    out.hasBlindOn = in.int32(out.blindOn);
    const std::uint8_t* at = nullptr;
    out.hasTextColor = in.take(sizeof out.textColor, at);
    if (out.hasTextColor)
        std::memcpy(out.textColor, at, sizeof out.textColor);
    out.hasCustomColors = in.take(sizeof out.customColors, at);
    if (out.hasCustomColors) {
        for (std::size_t i = 0; i < 16; ++i)
            out.customColors[i] = le32(at + 4 * i);
    }
    out.hasAlwaysOnTop = in.int32(out.alwaysOnTop);
}

}  // namespace

bool readLegacyFile(const std::uint8_t* bytes, std::size_t size, LegacyFile& out) {
    out = LegacyFile{};
    if (fileKind(bytes, size) != FileKind::kLegacy)
        return false;
    ByteReader in(bytes + kMagicSize, size - kMagicSize);

    const std::uint8_t* kinds = nullptr;
    const std::uint8_t* positions = nullptr;
    const std::uint8_t* lengths = nullptr;
    if (!in.take(kLegacySlots, kinds) || !in.take(kPositionsSize, positions) ||
        !in.take(kLengthsSize, lengths))
        return false;
    out.menuX = leSigned32(positions);
    out.menuY = leSigned32(positions + 4);
    for (int i = 0; i < kLegacySlots; ++i) {
        LegacySlot& slot = out.slots[i];
        slot.kind = kinds[i];
        slot.x = leSigned32(positions + 8 + 8 * i);
        slot.y = leSigned32(positions + 12 + 8 * i);
    }

    // Empty slots have their strings too.
    for (int i = 0; i < kLegacySlots; ++i) {
        LegacySlot& slot = out.slots[i];
        if (!readString(in, leSigned16(lengths + 4 * i), slot.label) ||
            !readString(in, leSigned16(lengths + 4 * i + 2), slot.path))
            return false;
    }
    if (!in.int32(out.animationOff) || !in.int32(out.hidden))
        return false;

    readTail(in, out);
    return true;
}

}  // namespace kelo::store
