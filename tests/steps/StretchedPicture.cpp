/*
 * Loads a reference picture and measures how far a strip of the screen lies from it. readPpm
 * yields packed pixels, stepsFrom walks the strip once against both the matching and the mirrored
 * rows, and likeTheReference turns the three means into a verdict. The strip must lie inside the
 * reference, so an empty result from readPpm has to be caught before stepsFrom.
 */
#include "tests/steps/StretchedPicture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace kelo::test {
namespace {

constexpr double kStretchTolerance = 6.0;

int channelSum(std::uint32_t c) {
    return int(c >> 16 & 0xFF) + int(c >> 8 & 0xFF) + int(c & 0xFF);
}

}  // namespace

std::vector<std::uint32_t> readPpm(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> width >> height >> maxValue) || magic != "P6" || maxValue != 255)
        return {};
    // Extraction stops in front of the single whitespace byte that closes the header; left unread,
    // it would shift every sample by one byte.
    in.get();
    std::vector<unsigned char> bytes(std::size_t(width) * height * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return {};
    std::vector<std::uint32_t> rgb(std::size_t(width) * height);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = std::uint32_t(bytes[3 * i]) << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
    return rgb;
}

bool PictureSteps::likeTheReference() const {
    // Flipped has to pass 18, so a flat picture, which looks alike both ways up, fails even when
    // it matches.
    return upright < kStretchTolerance && flipped > 3 * kStretchTolerance && std::abs(darker) < 1.0;
}

PictureSteps stepsFrom(const driver::ScreenImage& shown, int top,
                       const std::vector<std::uint32_t>& reference, int width, int height) {
    long long upright = 0, flipped = 0, shownLevel = 0, referenceLevel = 0;
    for (int y = 0; y < shown.height; ++y) {
        const int row = top + y;
        for (int x = 0; x < shown.width; ++x) {
            const std::uint32_t a = shown.at(x, y);
            const std::uint32_t b = reference[std::size_t(row) * width + x];
            // The row counted from the bottom: at height 600, row 10 is paired with row 589.
            const std::uint32_t f = reference[std::size_t(height - 1 - row) * width + x];
            for (int shift : {0, 8, 16}) {
                upright += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
                flipped += std::abs(int(a >> shift & 0xFF) - int(f >> shift & 0xFF));
            }
            shownLevel += channelSum(a);
            referenceLevel += channelSum(b);
        }
    }
    const double n = 3.0 * shown.width * shown.height;
    return {upright / n, flipped / n, (shownLevel - referenceLevel) / n};
}

}  // namespace kelo::test
