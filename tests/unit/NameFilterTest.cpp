/*
 * Checks how a typed text narrows a list of names and in which order the matches are offered. The
 * filter answers with positions in the list, which a helper turns back into names, so that one
 * comparison covers both choice and order. Letter case is tried twice: through whole names, and
 * letter by letter on the folding function.
 */
#include "base/NameFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelo {
namespace {

std::vector<std::wstring> offered(const std::vector<std::wstring>& names,
                                  const std::wstring& text) {
    std::vector<std::wstring> out;
    for (std::size_t i : filterNames(names, text))
        out.push_back(names[i]);
    return out;
}

// For "p" the two names that begin with it come first, Paint and paint.net, then Notepad, Spotify
// and Snipping Tool, which only contain it. Both groups keep the list's order. An empty text
// offers every name, even the empty one, and a text longer than a name cannot match it.
TEST(NameFilter, BeginningsComeFirstThenTheRestInTheListsOrder) {
    const std::vector<std::wstring> names = {L"Notepad",       L"Paint", L"Spotify", L"paint.net",
                                             L"Snipping Tool", L"Word",  L""};
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {L"", names},
        {L"p", {L"Paint", L"paint.net", L"Notepad", L"Spotify", L"Snipping Tool"}},
        {L"PAINT", {L"Paint", L"paint.net"}},
        {L"pad", {L"Notepad"}},
        {L"t.n", {L"paint.net"}},
        {L"ing t", {L"Snipping Tool"}},
        {L"o", {L"Notepad", L"Spotify", L"Snipping Tool", L"Word"}},
        {L"paintx", {}},
        {L"Notepad++", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offered(names, c.text), c.expected) << std::wstring(c.text).size();
}

TEST(NameFilter, CaseFoldsBeyondAsciiAndLeavesOtherLettersAlone) {
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
        bool matches;
    };
    // The two signs lie 0x20 apart, just like the capital and small letters around them, so a
    // plain shift of the whole range would wrongly pair them. The capital of U+00FF lies outside
    // Latin-1, at U+0178, and needs a rule of its own.
    const Case cases[] = {
        {L"\u00C9diteur", L"\u00E9di", true},                    // Latin-1
        {L"Stra\u00DFe", L"STRA\u00DF", true},                   // the sharp s is its own fold
        {L"Strasse", L"stra\u00DF", false},                      // and never two letters
        {L"\u0141\u00F3d\u017A", L"\u0142\u00D3D\u0179", true},  // Latin Extended-A
        {L"\u0178", L"\u00FF", true},
        {L"\u03A3\u03CD\u03BD\u03C4\u03B1\u03BE\u03B7", L"\u03C3\u038E\u039D", true},  // Greek
        {L"\u039B\u03CC\u03B3\u03BF\u03C2", L"\u03BF\u03A3", true},  // final sigma
        {L"\u0411\u0440\u0430\u0443\u0437\u0435\u0440", L"\u0431\u0420\u0410", true},  // Cyrillic
        {L"\u0401\u043B\u043A\u0430", L"\u0451", true},
        {L"\u00D7", L"\u00F7", false},  // signs, not letters
        {L"\u0130stanbul", L"istanbul", false},
        {L"\u65E5\u672C", L"\u65E5", true},  // scripts without cases match as they are
    };
    for (const Case& c : cases)
        EXPECT_EQ(!filterNames({c.name}, c.text).empty(), c.matches)
            << "name " << std::wstring(c.name).size() << " units, text "
            << std::wstring(c.text).size();
}

TEST(NameFilter, EveryPairedLetterFoldsOntoItsSmallOne) {
    // Taken from the letters' pairs as the code charts list them.
    const std::pair<wchar_t, wchar_t> pairs[] = {
        {L'A', L'a'},     {L'Z', L'z'},     {0x00C0, 0x00E0}, {0x00DE, 0x00FE}, {0x0100, 0x0101},
        {0x012E, 0x012F}, {0x0132, 0x0133}, {0x0139, 0x013A}, {0x0147, 0x0148}, {0x014A, 0x014B},
        {0x0176, 0x0177}, {0x017D, 0x017E}, {0x0386, 0x03AC}, {0x038F, 0x03CE}, {0x0391, 0x03B1},
        {0x03AB, 0x03CB}, {0x0400, 0x0450}, {0x040F, 0x045F}, {0x0410, 0x0430}, {0x042F, 0x044F},
        {0x0460, 0x0461}, {0x048A, 0x048B}, {0x04C1, 0x04C2}, {0x04D0, 0x04D1},
    };
    for (const auto& [capital, small] : pairs) {
        EXPECT_EQ(foldCase(capital), small) << std::hex << static_cast<int>(capital);
        // A small letter must stay as it is, so that folding a text twice gives the same as
        // folding it once.
        EXPECT_EQ(foldCase(small), small) << std::hex << static_cast<int>(small);
    }
}

}  // namespace
}  // namespace kelo
