#pragma once
#include <cstdint>

namespace kelo {

// A header can claim 65,535 x 65,535 pixels or more from a file of a few
// bytes. No desktop needs a picture beyond this, and a 32-bit process could
// not hold one much larger, so such a file gives no picture.
constexpr std::uint64_t kMaxPicturePixels = std::uint64_t(64) << 20;

}  // namespace kelo
