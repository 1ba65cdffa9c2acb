/*
 * Colour arithmetic in integers: blends weigh Q8 channels by Q16 factors, and rounding to bytes
 * waits until toRgb8. Sums may run past white, since add and scale set no bounds; clamp or toRgb8
 * brings them back into range.
 */
#include "Raster.h"

#include <algorithm>

namespace kelo::paint {

std::int64_t smoothstep(std::int64_t t) {
    t = clampOne(t);
    return mul(mul(t, t), 3 * kOne - 2 * t);
}

std::uint64_t isqrt(std::uint64_t n) {
    std::uint64_t root = 0;
    std::uint64_t bit = std::uint64_t{1} << 62;
    while (bit > n)
        bit >>= 2;
    // Settles one root bit per pass, from the highest down. For n = 10, bit 4 leaves n = 6 and
    // root = 4; bit 1 then leaves n = 1 and root = 3.
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

namespace {
std::int32_t lerp(std::int32_t a, std::int32_t b, std::int64_t t) {
    // The 64-bit t widens the product, which can pass 32 bits at full contrast.
    return static_cast<std::int32_t>(a + ((b - a) * t) / kOne);
}
std::int32_t limit(std::int32_t v) {
    return std::clamp(v, 0, 255 * 256);
}
}  // namespace

Colour mix(Colour a, Colour b, std::int64_t t) {
    t = clampOne(t);
    return Colour{lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)};
}

Colour scale(Colour c, std::int64_t t) {
    return Colour{static_cast<std::int32_t>(c.r * t / kOne),
                  static_cast<std::int32_t>(c.g * t / kOne),
                  static_cast<std::int32_t>(c.b * t / kOne)};
}

Colour add(Colour a, Colour b) {
    return Colour{a.r + b.r, a.g + b.g, a.b + b.b};
}

Colour clamp(Colour c) {
    return Colour{limit(c.r), limit(c.g), limit(c.b)};
}

Colour gradient(const std::vector<Stop>& stops, std::int64_t at) {
    if (at <= stops.front().at)
        return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (at <= stops[i].at) {
            const Stop& a = stops[i - 1];
            const Stop& b = stops[i];
            // The earlier tests failed, so at lies above a.at and the divisor is positive even
            // where stops coincide.
            return mix(a.colour, b.colour, quot(at - a.at, b.at - a.at));
        }
    }
    return stops.back().colour;
}

Rgb8 toRgb8(Colour c) {
    c = clamp(c);
    auto round8 = [](std::int32_t v) {
        // Adding half a step rounds to nearest: 383 gives 1, 384 gives 2.
        return static_cast<std::uint8_t>(std::min(255, (v + 128) / 256));
    };
    return Rgb8{round8(c.r), round8(c.g), round8(c.b)};
}

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

}  // namespace kelo::paint
