#include "spheres/HueShift.h"

#include <algorithm>
#include <cmath>

namespace kelo {

Rgb shiftHue(Rgb colour, HueShift shift) {
    const double r = colour.red;
    const double g = colour.green;
    const double b = colour.blue;
    const double v = std::max({r, g, b});
    const double m = std::min({r, g, b});
    const double d = v - m;

    double s = 0.0;
    double h = 0.0;
    if (v != 0.0) {
        s = d / v;
        if (s != 0.0) {
            // Red wins ties over green and green over blue; h is not brought
            // into 0..6 here, so red-largest with blue above green is negative.
            if (r == v)
                h = (g - b) / d;
            else if (g == v)
                h = 2.0 + (b - r) / d;
            else
                h = 4.0 + (r - g) / d;
        }
    }
    h = h * 60.0 + shift;
    if (h < 0.0)
        h += 360.0;
    else if (h >= 360.0)
        h -= 360.0;

    if (s == 0.0) {
        const auto grey = static_cast<std::uint8_t>(static_cast<int>(v));
        return {grey, grey, grey};
    }

    const double x = h * 0.016666666666666666;
    const int sector = static_cast<int>(std::floor(x));
    const double f = x - sector;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));

    // Which of v, p, q and t each channel takes, by sector.
    enum { V, P, Q, T };
    static const int kSectorChannels[6][3] = {
        {V, T, P}, {Q, V, P}, {P, V, T}, {P, Q, V}, {T, P, V}, {V, P, Q},
    };
    if (sector < 0 || sector > 5)
        return colour;  // only reachable with a shift outside -180..180
    const double parts[4] = {v, p, q, t};
    const int* pick = kSectorChannels[sector];
    auto channel = [](double value) {
        return static_cast<std::uint8_t>(static_cast<int>(value) & 0xFF);
    };
    return {channel(parts[pick[0]]), channel(parts[pick[1]]), channel(parts[pick[2]])};
}

void shiftPalette(std::uint8_t* entries, std::size_t count, HueShift shift) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* e = entries + 4 * i;
        const Rgb out = shiftHue({e[2], e[1], e[0]}, shift);
        e[0] = out.blue;
        e[1] = out.green;
        e[2] = out.red;
    }
}

}  // namespace kelo
