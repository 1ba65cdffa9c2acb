#include "Pictures.h"

#include "spheres/SphereGeometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kelo::paint {
namespace {

using i64 = std::int64_t;

// How a glass sphere looks, in coordinates of the unit disc (u to the right,
// v downward, Q16).
struct Look {
    std::vector<Stop> body;  // colour from the top (0) to the bottom (1)
    int bands = 0;           // soft horizontal steps in the body, 0 for none
    i64 rimDarkening = 0;    // share of the colour lost at the rim
    Colour shine;            // colour of the highlight
    i64 shineCentre = 0;     // v of the highlight's centre
    i64 shineWidth = kOne, shineHeight = kOne;
    i64 shineTop = 0, shineBottom = 0;  // strength at the highlight's upper and lower edge
    Colour glow;                        // light gathered inside the bottom rim
    i64 glowStrength = 0;
};

Colour shade(const Look& look, i64 u, i64 v) {
    const i64 d2 = std::min(kOne, mul(u, u) + mul(v, v));
    const i64 depth = sqrtQ16(kOne - d2);  // 1 in the middle, 0 at the rim

    // Soft steps: mostly a ramp that lingers in each band, a little of the
    // straight ramp so that no band is flat.
    i64 t = clampOne((v + kOne) / 2);
    if (look.bands > 0) {
        const i64 k = t * look.bands;
        const i64 stepped = ((k / kOne) * kOne + smoothstep(k % kOne)) / look.bands;
        t = (t + 3 * stepped) / 4;
    }
    Colour c = gradient(look.body, t);

    // The rim turns away from the light. Squaring keeps the middle even and
    // darkens mostly the outer part.
    const i64 rim = kOne - depth;
    c = scale(c, kOne - mul(look.rimDarkening, mul(rim, rim)));

    // Light that passed through the glass gathers above the bottom rim.
    if (look.glowStrength > 0) {
        const i64 below = clampOne(quot(v - fx(30, 100), fx(60, 100)));
        const i64 ring = clampOne(kOne - quot(std::abs(depth - fx(35, 100)), fx(35, 100)));
        const i64 strength = mul(look.glowStrength, mul(smoothstep(below), smoothstep(ring)));
        c = mix(c, look.glow, strength);
    }

    // The window the light comes from, reflected near the top.
    const i64 hx = quot(u, look.shineWidth);
    const i64 hy = quot(v - look.shineCentre, look.shineHeight);
    const i64 e = mul(hx, hx) + mul(hy, hy);
    if (e < kOne) {
        const i64 edge = smoothstep((kOne - e) * 3);
        const i64 along = clampOne((hy + kOne) / 2);
        const i64 strength =
            look.shineTop + mul(look.shineBottom - look.shineTop, smoothstep(along));
        c = mix(c, look.shine, mul(edge, strength));
    }
    return clamp(c);
}

// A sphere picture of the program's round windows: `centre2` and `radius2`
// are twice the centre and radius of the window's elliptic region, in pixels.
// The sphere is painted a little past that circle so no background shows
// inside the region; the rest keeps entry 0, the background, so that a hue
// rotation treats it apart from the glass.
Indexed sphereBitmap(int size, int centre2, int radius2, Rgb8 background, const Look& look) {
    Canvas canvas(size, size);
    std::vector<int> forced(static_cast<std::size_t>(size) * size, -1);
    const i64 reach = quot(i64(radius2 + 3) * (radius2 + 3), i64(radius2) * radius2);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const i64 u = i64(2 * x + 1 - centre2) * kOne / radius2;
            const i64 v = i64(2 * y + 1 - centre2) * kOne / radius2;
            if (mul(u, u) + mul(v, v) > reach) {
                forced[static_cast<std::size_t>(y) * size + x] = 0;
                canvas.at(x, y) = rgb(background.r, background.g, background.b);
            } else {
                canvas.at(x, y) = shade(look, u, v);
            }
        }
    }
    return quantize(canvas, {background}, forced, 256, Dither::None);
}

Look bigSphereLook() {
    Look look;
    look.body = {
        {0, rgb(92, 96, 252)},           {fx(22, 100), rgb(52, 52, 244)},
        {fx(50, 100), rgb(22, 21, 230)}, {fx(75, 100), rgb(12, 11, 170)},
        {kOne, rgb(6, 5, 96)},
    };
    look.bands = 6;
    look.rimDarkening = fx(45, 100);
    look.shine = rgb(236, 240, 255);
    look.shineCentre = -fx(66, 100);
    look.shineWidth = fx(60, 100);
    look.shineHeight = fx(27, 100);
    look.shineTop = fx(92, 100);
    look.shineBottom = fx(8, 100);
    look.glow = rgb(60, 62, 255);
    look.glowStrength = fx(45, 100);
    return look;
}

// An ellipse around (cx, cy), tilted so that its long axis rises by `rise`
// pixels over `run`: the orbit lines of the desktop picture.
struct Orbit {
    i64 cx, cy;  // Q16 pixels
    i64 a, b;    // half axes, whole pixels
    i64 cosTilt, sinTilt;

    Orbit(i64 centreX, i64 centreY, i64 halfWidth, i64 halfHeight, i64 run, i64 rise)
        : cx(centreX), cy(centreY), a(halfWidth), b(halfHeight) {
        const i64 length =
            static_cast<i64>(isqrt(static_cast<std::uint64_t>((run * run + rise * rise) << 32)));
        cosTilt = run * kOne * kOne / length;
        sinTilt = -rise * kOne * kOne / length;  // screen y grows downward
    }

    // The point's place in the ellipse's own frame (Q16 pixels).
    void toFrame(i64 x, i64 y, i64& ex, i64& ey) const {
        const i64 dx = x - cx, dy = y - cy;
        ex = mul(dx, cosTilt) + mul(dy, sinTilt);
        ey = mul(dy, cosTilt) - mul(dx, sinTilt);
    }

    // Distance to the curve (Q16 pixels), from the implicit equation divided
    // by its gradient; close to the line, which is all the glow needs.
    i64 distance(i64 x, i64 y, bool& behind) const {
        i64 ex = 0, ey = 0;
        toFrame(x, y, ex, ey);
        behind = ey < 0;
        const i64 X = ex / a, Y = ey / b;
        const i64 f = mul(X, X) + mul(Y, Y) - kOne;
        const i64 slope2 = (X * X) / (a * a) + (Y * Y) / (b * b);  // Q32 per pixel squared
        const i64 slope = static_cast<i64>(isqrt(static_cast<std::uint64_t>(slope2)));
        if (slope == 0)
            return kOne * 1000;
        return std::abs(f) * kOne / (2 * slope);
    }

    // A point on the curve at `along` (-1 to 1) across the long axis, on the
    // near (lower) or far side, in picture pixels (Q16).
    void pointAt(i64 along, bool nearSide, i64& x, i64& y) const {
        const i64 ex = along * a;
        i64 ey = sqrtQ16(kOne - mul(along, along)) * b;
        if (!nearSide)
            ey = -ey;
        x = cx + mul(ex, cosTilt) - mul(ey, sinTilt);
        y = cy + mul(ey, cosTilt) + mul(ex, sinTilt);
    }
};

// 1 / (1 + (d / width)^2): a glow that fades slowly, without exponentials.
i64 falloff(i64 d, i64 width) {
    const i64 q = quot(d, width);
    return quot(kOne, kOne + mul(q, q));
}

i64 pixelDistance(i64 x, i64 y, i64 cx, i64 cy) {
    const i64 dx = x - cx, dy = y - cy;
    return static_cast<i64>(isqrt(static_cast<std::uint64_t>(dx * dx + dy * dy)));
}

struct Ball {
    i64 x, y;    // Q16 pixels
    i64 radius;  // Q16 pixels
    Look look;
    Colour halo;
    i64 haloStrength, haloWidth;
};

void addLight(Colour& c, Colour light, i64 strength) {
    c = add(c, scale(light, strength));
}

void paintHalo(Canvas& canvas, const Ball& ball) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const i64 d =
                pixelDistance(i64(2 * x + 1) * kOne / 2, i64(2 * y + 1) * kOne / 2, ball.x, ball.y);
            const i64 outside = std::max<i64>(0, d - ball.radius);
            addLight(canvas.at(x, y), ball.halo,
                     mul(ball.haloStrength, falloff(outside, ball.haloWidth)));
        }
    }
}

void paintBall(Canvas& canvas, const Ball& ball) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const i64 px = i64(2 * x + 1) * kOne / 2, py = i64(2 * y + 1) * kOne / 2;
            const i64 d = pixelDistance(px, py, ball.x, ball.y);
            const i64 coverage = clampOne(ball.radius + kOne / 2 - d);
            if (coverage == 0)
                continue;
            const Colour glass =
                shade(ball.look, quot(px - ball.x, ball.radius), quot(py - ball.y, ball.radius));
            canvas.at(x, y) = mix(canvas.at(x, y), glass, coverage);
        }
    }
}

void paintOrbit(Canvas& canvas, const Orbit& orbit, bool farSide, Colour light) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            bool behind = false;
            const i64 d =
                orbit.distance(i64(2 * x + 1) * kOne / 2, i64(2 * y + 1) * kOne / 2, behind);
            if (behind != farSide)
                continue;
            const i64 core = clampOne(fx(13, 10) - d);
            i64 strength = mul(core, fx(50, 100)) + mul(falloff(d, 4 * kOne), fx(16, 100));
            if (farSide)
                strength = mul(strength, fx(60, 100));
            addLight(canvas.at(x, y), light, strength);
        }
    }
}

Look smallBallLook(Colour top, Colour middle, Colour bottom) {
    Look look;
    look.body = {{0, top}, {fx(45, 100), middle}, {kOne, bottom}};
    look.bands = 0;
    look.rimDarkening = fx(40, 100);
    look.shine = rgb(240, 244, 255);
    look.shineCentre = -fx(60, 100);
    look.shineWidth = fx(56, 100);
    look.shineHeight = fx(28, 100);
    look.shineTop = fx(90, 100);
    look.shineBottom = fx(10, 100);
    look.glow = add(middle, rgb(40, 60, 40));
    look.glowStrength = fx(45, 100);
    return look;
}

// A sphere picture for the window whose region's bounds are the entries
// `from` and `from` + 1 of `g`.
Indexed roundPicture(const SphereGeometry& g, Length picture, Length from, Rgb8 background,
                     const Look& look) {
    const int a = g[from], b = g[static_cast<Length>(from + 1)];
    return sphereBitmap(g[picture], a + b, b - a, background, look);
}

}  // namespace

Bytes menuSphere(const SphereGeometry& g) {
    return bmpIndexed(
        roundPicture(g, kSpherePicture, kSphereRegionFrom, Rgb8{103, 113, 190}, bigSphereLook()),
        8);
}

Bytes launcherSphere(const SphereGeometry& g) {
    return bmpIndexed(roundPicture(g, kLauncherPicture, kLauncherRegionFrom, Rgb8{103, 113, 190},
                                   bigSphereLook()),
                      8);
}

Bytes orbitSphere(const SphereGeometry& g) {
    Look look;
    look.body = {
        {0, rgb(150, 160, 255)},
        {fx(45, 100), rgb(96, 104, 255)},
        {kOne, rgb(36, 40, 190)},
    };
    look.bands = 0;
    look.rimDarkening = fx(35, 100);
    look.shine = rgb(245, 247, 255);
    look.shineCentre = -fx(58, 100);
    look.shineWidth = fx(55, 100);
    look.shineHeight = fx(30, 100);
    look.shineTop = fx(95, 100);
    look.shineBottom = fx(15, 100);
    look.glow = rgb(120, 150, 255);
    look.glowStrength = fx(40, 100);
    return bmpIndexed(roundPicture(g, kOrbitPicture, kOrbitRegionFrom, Rgb8{8, 8, 255}, look), 8);
}

Bytes flashMask(const SphereGeometry& g) {
    const int side = g[kFlashPicture];
    Indexed white{side, side, {}, {}};
    // Black first and white last, as in the usual sixteen-colour table.
    white.palette.assign(16, Rgb8{0, 0, 0});
    white.palette[15] = Rgb8{255, 255, 255};
    white.pixels.assign(std::size_t(side) * side, 15);
    return bmpIndexed(white, 4);
}

Bytes blindPicture() {
    const int w = 640, h = 480;
    Canvas canvas(w, h);
    const std::vector<Stop> sky = {
        {0, rgb(8, 18, 64)},
        {fx(45, 100), rgb(4, 10, 42)},
        {kOne, rgb(1, 3, 18)},
    };
    for (int y = 0; y < h; ++y) {
        const Colour row = gradient(sky, fx(y, h - 1));
        for (int x = 0; x < w; ++x) {
            // Darker corners keep the eye on the middle and the icons legible.
            const i64 dx = fx(2 * x + 1 - w, w), dy = fx(2 * y + 1 - h, h);
            const i64 corner = mul(mul(dx, dx) + mul(dy, dy), fx(30, 100));
            canvas.at(x, y) = scale(row, kOne - std::min(corner, fx(45, 100)));
        }
    }

    // Faint stars from a fixed linear congruential sequence.
    std::uint32_t seed = 20240331u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < 220; ++i) {
        const int x = int(next() % w), y = int(next() % h);
        const int level = 18 + int(next() % 70);
        addLight(canvas.at(x, y), rgb(level, level + 8, level + 40), kOne);
    }

    const i64 cx = 430 * kOne, cy = 210 * kOne;
    const Orbit orbits[] = {
        Orbit(cx, cy, 150, 44, 5, 1),
        Orbit(cx, cy, 236, 72, 5, 1),
        Orbit(cx, cy, 340, 108, 5, 1),
    };
    const Colour orbitLight = rgb(80, 140, 255);

    Ball sun{cx, cy, 66 * kOne, bigSphereLook(), rgb(30, 70, 200), fx(70, 100), 56 * kOne};
    std::vector<Ball> moons;
    auto moon = [&](const Orbit& orbit, i64 along, bool nearSide, int radius, Look look,
                    Colour halo) {
        i64 x = 0, y = 0;
        orbit.pointAt(along, nearSide, x, y);
        moons.push_back(
            Ball{x, y, radius * kOne, look, halo, fx(70, 100), (radius * kOne) * 3 / 4});
    };
    moon(orbits[0], -fx(70, 100), true, 15,
         smallBallLook(rgb(140, 170, 255), rgb(70, 110, 245), rgb(20, 40, 150)), rgb(50, 100, 230));
    moon(orbits[1], fx(80, 100), false, 10,
         smallBallLook(rgb(150, 220, 255), rgb(60, 160, 240), rgb(14, 60, 150)), rgb(40, 140, 230));
    moon(orbits[2], fx(35, 100), true, 22,
         smallBallLook(rgb(120, 130, 255), rgb(50, 56, 235), rgb(14, 14, 120)), rgb(40, 60, 220));
    moon(orbits[2], -fx(82, 100), false, 7,
         smallBallLook(rgb(200, 220, 255), rgb(120, 160, 255), rgb(40, 60, 170)),
         rgb(80, 120, 240));

    for (const Orbit& orbit : orbits)
        paintOrbit(canvas, orbit, true, orbitLight);
    paintHalo(canvas, sun);
    paintBall(canvas, sun);
    for (const Orbit& orbit : orbits)
        paintOrbit(canvas, orbit, false, orbitLight);
    for (const Ball& ball : moons) {
        paintHalo(canvas, ball);
        paintBall(canvas, ball);
    }
    return bmpIndexed(quantize(canvas, {}, {}, 256, Dither::FloydSteinberg), 8);
}

Bytes hueScale(const SphereGeometry& g) {
    // Column by column the colour that the main blue of the spheres takes
    // at the hue shift under the slider, -180 at the left to 180 at the right.
    const int w = g[kHueScaleWidth], h = g[kHueScaleHeight];
    const i64 top = 230 * 256, low = 21 * 256, span = top - low;
    Canvas canvas(w, h);
    for (int x = 0; x < w; ++x) {
        i64 hue = 240 * kOne - 180 * kOne + fx(360 * (2 * x + 1), 2 * w);  // Q16 degrees
        if (hue >= 360 * kOne)
            hue -= 360 * kOne;
        const i64 sector = hue / (60 * kOne);
        const i64 f = (hue - sector * 60 * kOne) / 60;
        const auto up = static_cast<std::int32_t>(low + mul(span, f));
        const auto down = static_cast<std::int32_t>(top - mul(span, f));
        const auto v = static_cast<std::int32_t>(top), m = static_cast<std::int32_t>(low);
        const Colour sectors[6] = {{v, up, m},   {down, v, m}, {m, v, up},
                                   {m, down, v}, {up, m, v},   {v, m, down}};
        for (int y = 0; y < h; ++y)
            canvas.at(x, y) = sectors[sector];
    }
    return bmp24(canvas);
}

namespace {

// The icon's scene is laid out on 32 pixels; an image of another `size`
// samples the same scene more or less finely. Drawn at 4 x 4 samples a
// pixel. A pixel shows when most of its samples are covered; it then takes
// the mean of the covered samples only, so its edge suits any background
// the icon lands on.
IconImage iconImage(int size, int bitsPerPixel) {
    const int scene = 32, grid = 4;
    const i64 cx = fx(27, 2), cy = fx(37, 2);
    const i64 radius = 10 * kOne;
    const Orbit orbit(cx, cy, 15, 6, 2, 1);
    i64 mx = 0, my = 0;
    orbit.pointAt(fx(95, 100), true, mx, my);
    const i64 moonRadius = 4 * kOne;
    // At this size bands only read as stripes, and the highlight has to sit
    // well inside the rim or the top looks cut flat.
    Look sunLook = bigSphereLook();
    sunLook.bands = 0;
    sunLook.rimDarkening = fx(60, 100);
    sunLook.shineCentre = -fx(52, 100);
    sunLook.shineWidth = fx(50, 100);
    sunLook.shineHeight = fx(26, 100);
    const Look moonLook = smallBallLook(rgb(170, 200, 255), rgb(90, 130, 255), rgb(30, 50, 180));
    const Colour line = rgb(130, 180, 255);

    auto sample = [&](i64 x, i64 y, Colour& c) {
        bool behind = false;
        const bool onLine = orbit.distance(x, y, behind) < fx(6, 10);
        if (pixelDistance(x, y, mx, my) <= moonRadius) {
            c = shade(moonLook, quot(x - mx, moonRadius), quot(y - my, moonRadius));
            return true;
        }
        if (onLine && !behind) {
            c = line;
            return true;
        }
        if (pixelDistance(x, y, cx, cy) <= radius) {
            c = shade(sunLook, quot(x - cx, radius), quot(y - cy, radius));
            return true;
        }
        if (onLine) {
            c = scale(line, fx(75, 100));
            return true;
        }
        return false;
    };

    Canvas canvas(size, size);
    std::vector<int> forced(std::size_t(size) * size, -1);
    std::vector<bool> transparent(std::size_t(size) * size, false);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Colour sum{};
            int covered = 0;
            for (int j = 0; j < grid; ++j) {
                for (int i = 0; i < grid; ++i) {
                    const i64 sx = (x * kOne + i64(2 * i + 1) * kOne / (2 * grid)) * scene / size;
                    const i64 sy = (y * kOne + i64(2 * j + 1) * kOne / (2 * grid)) * scene / size;
                    Colour c;
                    if (sample(sx, sy, c)) {
                        sum = add(sum, c);
                        ++covered;
                    }
                }
            }
            if (2 * covered <= grid * grid) {
                transparent[std::size_t(y) * size + x] = true;
                forced[std::size_t(y) * size + x] = 0;
            } else {
                canvas.at(x, y) = Colour{sum.r / covered, sum.g / covered, sum.b / covered};
            }
        }
    }
    const std::size_t colours = std::size_t{1} << bitsPerPixel;
    return {quantize(canvas, {Rgb8{0, 0, 0}}, forced, colours, Dither::None), transparent,
            bitsPerPixel};
}

}  // namespace

Bytes appIcon() {
    // Sixteen colours hold the small images; the large ones get a full table
    // for the shading that they have room to show.
    return icoIndexed({iconImage(16, 4), iconImage(20, 4), iconImage(24, 4), iconImage(32, 4),
                       iconImage(48, 8), iconImage(64, 8)});
}

std::vector<Picture> allPictures() {
    std::vector<Picture> pictures;
    for (int percent : kPictureScales) {
        const SphereGeometry g = geometryFor(kBaseDpi * percent / 100);
        const std::string suffix = percent == 100 ? "" : "-" + std::to_string(percent);
        pictures.push_back({"msphere" + suffix + ".bmp", menuSphere(g)});
        pictures.push_back({"rsphere" + suffix + ".bmp", launcherSphere(g)});
        pictures.push_back({"ssphere" + suffix + ".bmp", orbitSphere(g)});
        pictures.push_back({"white" + suffix + ".bmp", flashMask(g)});
        pictures.push_back({"color" + suffix + ".bmp", hueScale(g)});
    }
    pictures.push_back({"blind.bmp", blindPicture()});
    pictures.push_back({"kelo.ico", appIcon()});
    return pictures;
}

}  // namespace kelo::paint
