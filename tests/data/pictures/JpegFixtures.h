#pragma once
// What make-jpegs.sh drew into the JPEG pictures beside it.
#include <cstdint>
#include <vector>

namespace kelo::fixtures {

struct Rgb {
    int r, g, b;
};

struct JpegFixture {
    const char* file;
    std::int32_t width;
    std::int32_t height;
    std::vector<Rgb> rows;  // top row first
};

inline const JpegFixture kJpegFixtures[] = {
    {"colour3x2.jpg",
     3,
     2,
     {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {255, 255, 0}}},
    {"colour4x2.jpg",
     4,
     2,
     {{0, 0, 0},
      {255, 255, 255},
      {255, 0, 0},
      {0, 255, 0},
      {0, 0, 255},
      {0, 255, 255},
      {255, 0, 255},
      {128, 128, 128}}},
    {"grey4x2.jpg",
     4,
     2,
     {{0, 0, 0},
      {85, 85, 85},
      {170, 170, 170},
      {255, 255, 255},
      {255, 255, 255},
      {170, 170, 170},
      {85, 85, 85},
      {0, 0, 0}}},
};

// JPEG keeps colours close, not exact, even at its best quality.
constexpr int kJpegTolerance = 4;

}  // namespace kelo::fixtures
