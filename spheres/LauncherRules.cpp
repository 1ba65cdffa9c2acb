#include "spheres/LauncherRules.h"

#include <cstdint>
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

namespace {

// The blocks that East Asian text draws at about twice the width of a Latin
// letter: Hangul Jamo, the CJK symbols, kana and ideographs, Yi, Hangul
// syllables, the compatibility ideographs and forms, the full-width forms,
// and the ideographs beyond the basic plane.
bool isFullWidth(std::uint32_t c) {
    struct Range {
        std::uint32_t first, last;
    };
    static const Range kRanges[] = {
        {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0xA4CF},   {0xAC00, 0xD7A3},
        {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},
        {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
    };
    for (const Range& r : kRanges)
        if (c >= r.first && c <= r.last)
            return true;
    return false;
}

template <typename Text>
Text quotedList(const std::vector<Text>& files) {
    using Char = typename Text::value_type;
    Text text;
    for (const Text& file : files) {
        if (!text.empty())
            text += Char(' ');
        text += Char('"');
        text += file;
        text += Char('"');
    }
    return text;
}

}  // namespace

std::size_t labelLength(const std::wstring& text) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<std::uint32_t>(text[i]);
        const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() &&
                          static_cast<std::uint32_t>(text[i + 1]) >= 0xDC00 &&
                          static_cast<std::uint32_t>(text[i + 1]) <= 0xDFFF;
        if (pair) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<std::uint32_t>(text[i + 1]) - 0xDC00);
            ++i;
        }
        length += isFullWidth(c) ? 2 : 1;
    }
    return length;
}

std::string dropParameters(const std::vector<std::string>& files) {
    return quotedList(files);
}

std::wstring dropParameters(const std::vector<std::wstring>& files) {
    return quotedList(files);
}

}  // namespace kelo
