// Any bytes as a data file of the older format: whether the reader takes
// them, and how many of the tail's parts it finds, follow from the string
// lengths and the size alone, worked out here apart from the reader; every
// string it gives is ended within its field.
#include "store/LegacyFormat.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kLengths = 299;
constexpr std::size_t kStrings = 427;
constexpr std::size_t kHidden = 8;  // animation off and hidden, behind the strings

void check(bool holds) {
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kelo::store::LegacyFile file;
    const bool read = kelo::store::readLegacyFile(data, size, file);

    bool expected = size >= kStrings && data[0] == 'K' && data[1] == 'D';
    std::size_t strings = 0;
    for (std::size_t i = 0; expected && i < 2 * kelo::store::kLegacySlots; ++i) {
        const std::uint8_t* at = data + kLengths + 2 * i;
        const auto length = static_cast<std::int16_t>(std::uint16_t(at[0] | at[1] << 8));
        expected = length >= 0 && length <= 255;
        strings += expected ? std::size_t(length) : 0;
    }
    expected = expected && size >= kStrings + strings + kHidden;
    check(read == expected);
    if (!read)
        return 0;

    const std::size_t tail = size - (kStrings + strings + kHidden);
    check(file.missingTailParts() == (tail < 4) + (tail < 8) + (tail < 72) + (tail < 76));
    check(file.hasBlindOn == (tail >= 4) && file.hasAlwaysOnTop == (tail >= 76));
    std::size_t found = 0;
    for (const kelo::store::LegacySlot& slot : file.slots) {
        check(std::memchr(slot.label, 0, sizeof slot.label) != nullptr);
        check(std::memchr(slot.path, 0, sizeof slot.path) != nullptr);
        found += std::strlen(slot.label) + std::strlen(slot.path);
    }
    // Strings may hold NULs of their own, so the ends found are never behind
    // the stored lengths.
    check(found <= strings);
    return 0;
}
