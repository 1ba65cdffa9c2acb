// The pieces of the block of full names that its entries stand on: the CRC
// and which bytes count as a full text.
#include "store/NameBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace kelo::store {
namespace {

// 0xCBF43926 is the published check value of the common CRC-32 for these nine digits, so another
// polynomial, bit order or final inversion would fail here. No bytes at all give 0, and a null
// pointer is allowed with that length.
TEST(NameBlock, CrcIsTheOneOfZlib) {
    const std::string check = "123456789";
    EXPECT_EQ(crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()),
              0xCBF43926u);
    EXPECT_EQ(crc32(nullptr, 0), 0u);
    // The key of a field stops at its NUL, or at its last byte without one.
    const char field[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
    EXPECT_EQ(fieldChecksum("123456789\0tail", 16), 0xCBF43926u);
    // The field holds eight digits and no NUL. Its last byte is left out, so the key must equal
    // the CRC of the first seven digits.
    const std::string seven = "1234567";
    EXPECT_EQ(fieldChecksum(field, 8),
              crc32(reinterpret_cast<const std::uint8_t*>(seven.data()), seven.size()));
}

TEST(NameBlock, FullTextsAreUtf8WithinTheirUnits) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t mostUnits;
        bool taken;
    };
    const std::string astral = "\xF0\x9F\x98\x80";  // two UTF-16 units
    // Many cases sit on either side of a limit: F4 8F BF BF is U+10FFFF and F4 90 80 80 one beyond
    // it; ED 9F BF is U+D7FF and ED A0 80 the first surrogate. The cut sequence is written as two
    // literals because the hex escape would otherwise swallow the letter a.
    const Case cases[] = {
        {"ASCII", "notepad.exe", 255, true},
        {"two, three and four bytes", "\xC3\xA9\xE6\x97\xA5" + astral, 255, true},
        {"the last code point", "\xF4\x8F\xBF\xBF", 255, true},
        {"beyond the last code point", "\xF4\x90\x80\x80", 255, false},
        {"a high surrogate", "\xED\xA0\x80", 255, false},
        {"a low surrogate", "\xED\xBF\xBF", 255, false},
        {"just below the surrogates", "\xED\x9F\xBF", 255, true},
        {"an overlong slash", "\xC0\xAF", 255, false},
        {"an overlong three bytes", "\xE0\x80\xAF", 255, false},
        {"an overlong four bytes", "\xF0\x8F\xBF\xBF", 255, false},
        {"a lone continuation byte", "a\x80", 255, false},
        {"a sequence cut at the end", "a\xE6\x97", 255, false},
        {"a sequence cut by ASCII",
         "\xE6"
         "a\x97",
         255, false},
        {"a five-byte lead", "\xF8\x88\x80\x80\x80", 255, false},
        {"0xFF", "\xFF", 255, false},
        {"a NUL inside", std::string("a\0b", 3), 255, false},
        {"nothing", "", 255, false},
        {"255 units", std::string(255, 'x'), 255, true},
        {"256 units", std::string(256, 'x'), 255, false},
        {"255 units of three bytes",
         [] {
             // 765 bytes but only 255 units: the limit counts UTF-16 units, not bytes. A four-byte
             // character counts as two, so 254 + 2 is refused at 255, while 29 + 2 just fits 31.
             std::string s;
             for (int i = 0; i < 255; ++i)
                 s += "\xE6\x97\xA5";
             return s;
         }(),
         255, true},
        {"a pair that would be the 256th unit", std::string(254, 'x') + astral, 255, false},
        {"a face of 31 units", std::string(29, 'x') + astral, 31, true},
        {"a face of 32 units", std::string(30, 'x') + astral, 31, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The length goes along with the pointer, so the case with a NUL inside reaches the check
        // as three bytes and not as a plain "a".
        EXPECT_EQ(isFullText(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size(),
                             c.mostUnits),
                  c.taken);
    }
}

}  // namespace
}  // namespace kelo::store
