/*
 * Checks the rules for launchers outside a group: where a new one starts, when its name wraps, and
 * how file paths become a display name or a parameter string. The tests call the functions
 * directly with literal values and keep no state between them.
 */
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

// The text after the last backslash is the name, so a path ending in one gives an empty name.
TEST(LauncherRules, FileNamePart) {
    EXPECT_EQ(fileNamePart("C:\\Tools\\edit.exe"), "edit.exe");
    EXPECT_EQ(fileNamePart("notes.txt"), "notes.txt");
    EXPECT_EQ(fileNamePart("C:\\Tools\\"), "");
    EXPECT_EQ(fileNamePart(""), "");
    EXPECT_EQ(fileNamePart("Z:\\tmp/x\\a b.doc"), "a b.doc");
}

// Every path is quoted, with or without spaces, and single spaces stand only between paths. No
// files gives an empty string, not an empty pair of quotes.
TEST(LauncherRules, DropParameters) {
    EXPECT_EQ(dropParameters({}), "");
    EXPECT_EQ(dropParameters({"C:\\a.txt"}), "\"C:\\a.txt\"");
    EXPECT_EQ(dropParameters({"C:\\a b.txt", "D:\\c.txt", "E:\\d"}),
              "\"C:\\a b.txt\" \"D:\\c.txt\" \"E:\\d\"");
}

}  // namespace
}  // namespace kelo
