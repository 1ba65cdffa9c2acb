#include "spheres/LauncherRules.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

// Left by 200 unless that is negative, then right by 224: 199 gives 423.
TEST(LauncherRules, StartBesideTheMenuSphere) {
    struct {
        int mx, my, x, y;
    } const cases[] = {
        {900, 300, 700, 300},                        // room on the left
        {150, -20, 374, 0},                          // negative x - 200, y above the screen
        {200, 0, 0, 0},                              // x - 200 exactly 0 stays left
        {199, 1, 423, 1},     {924, 150, 724, 150},  // first start on a 1024-pixel screen
    };
    for (const auto& c : cases) {
        const Point p = ungroupedLauncherStart(c.mx, c.my);
        EXPECT_EQ(p.x, c.x) << c.mx << "," << c.my;
        EXPECT_EQ(p.y, c.y) << c.mx << "," << c.my;
    }
}

// The sign of the height is ignored. Length times height, halved, stays at 6 x 16 / 2 = 48 and
// wraps at 6 x 18 / 2 = 54.
TEST(LauncherRules, NameWrapsPastTheTextWidth) {
    struct {
        std::size_t length;
        std::int32_t height;
        bool wraps;
    } const cases[] = {
        {0, 18, false},  {5, 18, false}, {6, 18, true},   {40, 18, true},
        {6, -16, false}, {7, -16, true}, {1, -200, true}, {255, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(launcherNameWraps(c.length, c.height), c.wraps) << c.length << " at " << c.height;
}

// Full-width characters count twice, as their code pages' two bytes did; a
// character beyond the basic plane once, whole or as a UTF-16 pair.
TEST(LauncherRules, LabelLengthCountsWideScriptsTwice) {
    struct {
        std::wstring text;
        std::size_t length;
    } const cases[] = {
        {L"", 0},
        {L"caf\u00E9 \u00FC", 6},
        {L"\u0417\u0430\u043F\u0438\u0441\u044C", 6},         // Cyrillic
        {L"\u8A18\u9332.exe", 8},                             // ideographs
        {L"\u3072\u30E9\uAC00\uFF21", 8},                     // kana, Hangul, full-width A
        {L"\uFF61", 1},                                       // half-width katakana
        {std::wstring{wchar_t(0xD842), wchar_t(0xDFB7)}, 2},  // U+20BB7 as a pair
        {std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, 2},  // U+1F600 as a pair
        {std::wstring{wchar_t(0xD800), L'a'}, 2},             // a stray half, then a letter
        {std::wstring{wchar_t(0xDC00)}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labelLength(c.text), c.length) << c.text.size() << " units";
}

TEST(LauncherRules, DropParameters) {
    EXPECT_EQ(dropParameters(std::vector<std::string>{}), "");
    EXPECT_EQ(dropParameters({"C:\\a.txt"}), "\"C:\\a.txt\"");
    EXPECT_EQ(dropParameters({"C:\\a b.txt", "D:\\c.txt", "E:\\d"}),
              "\"C:\\a b.txt\" \"D:\\c.txt\" \"E:\\d\"");
    EXPECT_EQ(dropParameters(std::vector<std::wstring>{L"C:\\\u65E5 1.txt", L"D:\\\u0416"}),
              L"\"C:\\\u65E5 1.txt\" \"D:\\\u0416\"");
}

}  // namespace
}  // namespace kelo
