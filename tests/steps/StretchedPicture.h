#pragma once
// The blind's picture on the screen held to ImageMagick's resize of the same
// file to the screen's size.
#include "tests/driver/Screen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelo::test {

// A binary PPM of 8-bit samples, as ImageMagick writes it: 0xRRGGBB, rows
// from the top. Empty when the file is not one.
std::vector<std::uint32_t> readPpm(const std::string& path, int& width, int& height);

// How the rows of `shown`, taken from screen row `top`, differ from the same
// rows of `reference` (`width` x `height`, the screen's size): the mean step
// of a channel, the same against the rows turned upside down, and how much
// darker (below 0) or lighter the shown rows are on the whole.
struct PictureSteps {
    double upright = 0, flipped = 0, darker = 0;

    // GDI repeats and drops pixels where ImageMagick filters: a few steps on
    // a smooth picture, and upside down it is far from it; a stretch that
    // blended the pixels it dropped would darken the whole.
    bool likeTheReference() const;
};
PictureSteps stepsFrom(const driver::ScreenImage& shown, int top,
                       const std::vector<std::uint32_t>& reference, int width, int height);

}  // namespace kelo::test
