#include "app/ConfigRules.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

struct ModeCase {
    bool blind;
    bool original;
    PictureMode mode;
    bool group;
    bool file;
};

// Every combination of the blind's switch and its picture choice, with what
// the page then lets a user reach.
constexpr ModeCase kCases[] = {
    {false, true, PictureMode::BlindOff, false, false},
    {false, false, PictureMode::BlindOff, false, false},
    {true, true, PictureMode::Original, true, false},
    {true, false, PictureMode::File, true, true},
};

TEST(ConfigRules, PictureModeAndItsEnabledControls) {
    for (const ModeCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "blind " << c.blind << " original " << c.original);
        EXPECT_EQ(pictureMode(c.blind, c.original), c.mode);
        const PictureEnables e = pictureEnables(c.mode);
        EXPECT_EQ(e.pictureGroup, c.group);
        EXPECT_EQ(e.fileControls, c.file);
    }
}

}  // namespace
}  // namespace kelo
