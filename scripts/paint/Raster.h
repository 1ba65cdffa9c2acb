#pragma once
// Fixed-point helpers and an RGB canvas for the picture generator. Every
// picture is computed with integers only, so the committed files come out
// byte for byte the same on any compiler and machine.
#include <cstdint>
#include <vector>

namespace kelo::paint {

// Q16 fixed point: 65536 stands for 1.0.
constexpr std::int64_t kOne = 65536;

constexpr std::int64_t fx(std::int64_t numerator, std::int64_t denominator) {
    return numerator * kOne / denominator;
}

inline std::int64_t mul(std::int64_t a, std::int64_t b) {
    return (a * b) / kOne;
}
inline std::int64_t quot(std::int64_t a, std::int64_t b) {
    return (a * kOne) / b;
}
inline std::int64_t clampOne(std::int64_t t) {
    return t < 0 ? 0 : (t > kOne ? kOne : t);
}

// 3t^2 - 2t^3 of t clamped to 0..1.
std::int64_t smoothstep(std::int64_t t);

// Floor of the square root.
std::uint64_t isqrt(std::uint64_t n);

// A square root in Q16 of a Q16 value.
inline std::int64_t sqrtQ16(std::int64_t t) {
    return t <= 0 ? 0 : static_cast<std::int64_t>(isqrt(static_cast<std::uint64_t>(t) << 16));
}

// A colour while it is being worked out: channels in Q8, 0 to 255 * 256, so
// that blends keep their fractions until the final rounding.
struct Colour {
    std::int32_t r = 0, g = 0, b = 0;
};

constexpr Colour rgb(int r, int g, int b) {
    return Colour{r * 256, g * 256, b * 256};
}

// a + (b - a) * t, t in Q16.
Colour mix(Colour a, Colour b, std::int64_t t);
// Each channel times t (Q16), which keeps the hue.
Colour scale(Colour c, std::int64_t t);
Colour add(Colour a, Colour b);
Colour clamp(Colour c);

// Piecewise-linear gradient through stops at Q16 positions in rising order.
struct Stop {
    std::int64_t at;
    Colour colour;
};
Colour gradient(const std::vector<Stop>& stops, std::int64_t at);

struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb8 lhs, Rgb8 rhs) {
        return lhs.r == rhs.r && lhs.g == rhs.g && lhs.b == rhs.b;
    }
    friend bool operator!=(Rgb8 lhs, Rgb8 rhs) { return !(lhs == rhs); }
};

Rgb8 toRgb8(Colour c);

// Top-down picture with colours still in Q8.
class Canvas {
public:
    Canvas(int width, int height, Colour fill = Colour{});
    int width() const { return width_; }
    int height() const { return height_; }
    Colour& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    Colour at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

}  // namespace kelo::paint
