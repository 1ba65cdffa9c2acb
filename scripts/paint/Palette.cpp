/*
 * Reduces a canvas to a picture of palette indices. The pixels without a forced index are counted
 * by colour, and the colours are split into boxes whose averages become the palette, refined by
 * k-means. Each such pixel then takes the nearest chosen entry, and with Floyd-Steinberg dithering
 * its rounding error is handed on to neighbours not yet visited. Reserved colours keep the first
 * places in the table and are reached only through forced indices.
 */
#include "Palette.h"

#include <algorithm>
#include <array>

namespace kelo::paint {
namespace {

struct Bin {
    Rgb8 colour;
    std::uint32_t count;
};

std::array<int, 3> channels(Rgb8 c) {
    return {c.r, c.g, c.b};
}

// Takes its own copy to sort. Sorting puts equal colours side by side, so comparing with the last
// bin is enough: red, blue, red gives blue 1, red 2.
std::vector<Bin> histogram(std::vector<Rgb8> pixels) {
    auto key = [](Rgb8 c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; };
    std::sort(pixels.begin(), pixels.end(), [&](Rgb8 a, Rgb8 b) { return key(a) < key(b); });
    std::vector<Bin> bins;
    for (Rgb8 c : pixels) {
        if (!bins.empty() && bins.back().colour == c) {
            ++bins.back().count;
        } else {
            bins.push_back(Bin{c, 1});
        }
    }
    return bins;
}

// The boxes divide the bins among themselves without overlap, so one box's range can be sorted
// again without disturbing the others.
struct Box {
    std::size_t begin, end;  // range of the bins
    std::uint64_t weight;
    int widest;  // channel with the largest spread
    int spread;
};

Box makeBox(const std::vector<Bin>& bins, std::size_t begin, std::size_t end) {
    Box box{begin, end, 0, 0, 0};
    // Channel by channel on purpose: clang 14 at -O2 turns a loop over the
    // three channels into a vector reduction that shifts them by one lane.
    Rgb8 low{255, 255, 255}, high{0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) {
        box.weight += bins[i].count;
        const Rgb8 c = bins[i].colour;
        low.r = std::min(low.r, c.r);
        low.g = std::min(low.g, c.g);
        low.b = std::min(low.b, c.b);
        high.r = std::max(high.r, c.r);
        high.g = std::max(high.g, c.g);
        high.b = std::max(high.b, c.b);
    }
    const std::array<int, 3> lo = channels(low), hi = channels(high);
    for (int k = 0; k < 3; ++k) {
        // Strictly greater, so on equal spreads the earlier channel wins, and a box of one colour
        // keeps spread 0.
        if (hi[k] - lo[k] > box.spread) {
            box.spread = hi[k] - lo[k];
            box.widest = k;
        }
    }
    return box;
}

// The mean weighted by pixel count. The range must not be empty, since the weight is the divisor.
Rgb8 average(const std::vector<Bin>& bins, std::size_t begin, std::size_t end) {
    std::array<std::uint64_t, 3> sum{0, 0, 0};
    std::uint64_t weight = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const std::array<int, 3> c = channels(bins[i].colour);
        for (int k = 0; k < 3; ++k)
            sum[k] += std::uint64_t(c[k]) * bins[i].count;
        weight += bins[i].count;
    }
    // Adding half the weight rounds to the nearest: values 10 and 13, one pixel each, give (23 +
    // 1) / 2 = 12.
    auto avg = [&](int k) { return static_cast<std::uint8_t>((sum[k] + weight / 2) / weight); };
    return Rgb8{avg(0), avg(1), avg(2)};
}

std::uint32_t distance2(Rgb8 a, Rgb8 b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    // Green weighs most and blue least, roughly as the eye sees the steps.
    return std::uint32_t(3 * dr * dr + 4 * dg * dg + 2 * db * db);
}

// Searches from `first` up to but not including `last`; of equally near entries the lowest index
// wins.
std::size_t nearest(const std::vector<Rgb8>& table, std::size_t first, std::size_t last, Rgb8 c) {
    std::size_t best = first;
    std::uint32_t bestDistance = UINT32_MAX;
    for (std::size_t i = first; i < last; ++i) {
        const std::uint32_t d = distance2(table[i], c);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

std::vector<Rgb8> choosePalette(const std::vector<Rgb8>& pixels, std::size_t count) {
    std::vector<Bin> bins = histogram(pixels);
    if (bins.empty() || count == 0)
        return {};
    std::vector<Box> boxes{makeBox(bins, 0, bins.size())};
    while (boxes.size() < count) {
        // Split the box that holds most pixels times its spread: large smooth
        // areas get fine steps, rare colours do not eat the table.
        std::size_t pick = boxes.size();
        std::uint64_t bestScore = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // A single colour cannot be split. Bins are distinct, so a box with two or more has a
            // spread above 0 and can be picked; when none is left, the loop ends with fewer boxes
            // than `count`.
            if (boxes[i].end - boxes[i].begin < 2)
                continue;
            const std::uint64_t score = boxes[i].weight * std::uint64_t(boxes[i].spread);
            if (score > bestScore) {
                bestScore = score;
                pick = i;
            }
        }
        if (pick == boxes.size())
            break;
        const Box box = boxes[pick];
        const int k = box.widest;
        // Orders by the widest channel, then by the other two. No two bins compare equal, so the
        // order does not depend on how the sort treats ties.
        std::sort(bins.begin() + std::ptrdiff_t(box.begin), bins.begin() + std::ptrdiff_t(box.end),
                  [k](const Bin& a, const Bin& b) {
                      const std::array<int, 3> ca = channels(a.colour), cb = channels(b.colour);
                      for (int j = 0; j < 3; ++j) {
                          const int n = (k + j) % 3;
                          if (ca[n] != cb[n])
                              return ca[n] < cb[n];
                      }
                      return false;
                  });
        // Cuts where half the box's pixels are reached: counts 5, 1, 1, 1 are cut after the first
        // bin. The loop stops short of the last bin, so counts 1, 1, 1, 5 are cut after the third
        // and neither side is ever empty.
        std::uint64_t running = 0;
        std::size_t cut = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            running += bins[i].count;
            cut = i + 1;
            if (2 * running >= box.weight)
                break;
        }
        boxes[pick] = makeBox(bins, box.begin, cut);
        boxes.push_back(makeBox(bins, cut, box.end));
    }

    std::vector<Rgb8> table;
    for (const Box& box : boxes)
        table.push_back(average(bins, box.begin, box.end));

    // A few rounds of k-means move the entries to the centres of the colours
    // that actually map to them.
    for (int round = 0; round < 6; ++round) {
        // Red, green and blue sums for each entry, then the number of pixels behind them.
        std::vector<std::array<std::uint64_t, 4>> sums(table.size(), {0, 0, 0, 0});
        for (const Bin& bin : bins) {
            auto& s = sums[nearest(table, 0, table.size(), bin.colour)];
            s[0] += std::uint64_t(bin.colour.r) * bin.count;
            s[1] += std::uint64_t(bin.colour.g) * bin.count;
            s[2] += std::uint64_t(bin.colour.b) * bin.count;
            s[3] += bin.count;
        }
        for (std::size_t i = 0; i < table.size(); ++i) {
            const auto& s = sums[i];
            // An entry that no colour maps to stays where it is; there is nothing to divide by.
            if (s[3] == 0)
                continue;
            table[i] = Rgb8{static_cast<std::uint8_t>((s[0] + s[3] / 2) / s[3]),
                            static_cast<std::uint8_t>((s[1] + s[3] / 2) / s[3]),
                            static_cast<std::uint8_t>((s[2] + s[3] / 2) / s[3])};
        }
    }
    // Dark to light, so the table reads sensibly in a viewer.
    std::sort(table.begin(), table.end(), [](Rgb8 a, Rgb8 b) {
        // The same channel weights as distance2. The tie-breaks below bring equal colours
        // together, which the removal of duplicates after the sort relies on.
        const int la = 3 * a.r + 4 * a.g + 2 * a.b, lb = 3 * b.r + 4 * b.g + 2 * b.b;
        if (la != lb)
            return la < lb;
        if (a.r != b.r)
            return a.r < b.r;
        if (a.g != b.g)
            return a.g < b.g;
        return a.b < b.b;
    });
    table.erase(std::unique(table.begin(), table.end()), table.end());
    return table;
}

// `forced` is either empty or holds one index per pixel, row by row, with a negative value for a
// pixel to be matched by colour. tableSize must be at least reserved.size(), as their difference
// is unsigned, and at most 256, as indices are stored in bytes.
Indexed quantize(const Canvas& canvas, const std::vector<Rgb8>& reserved,
                 const std::vector<int>& forced, std::size_t tableSize, Dither dither) {
    const int w = canvas.width(), h = canvas.height();
    auto isForced = [&](int x, int y) {
        return !forced.empty() && forced[static_cast<std::size_t>(y) * w + x] >= 0;
    };

    // Only pixels without a forced index shape the palette, so forced areas use up none of its
    // entries.
    std::vector<Rgb8> loose;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!isForced(x, y))
                loose.push_back(toRgb8(canvas.at(x, y)));

    Indexed out;
    out.width = w;
    out.height = h;
    out.palette = reserved;
    const std::vector<Rgb8> chosen = choosePalette(loose, tableSize - reserved.size());
    out.palette.insert(out.palette.end(), chosen.begin(), chosen.end());
    // Taken before the table is filled up with black, so the search sees neither the reserved
    // colours nor the filling.
    const std::size_t first = reserved.size(), last = out.palette.size();
    out.palette.resize(tableSize, Rgb8{0, 0, 0});
    out.pixels.assign(static_cast<std::size_t>(w) * h, 0);

    // Error diffusion runs in Q8 with serpentine rows, which avoids the
    // diagonal worms of a one-way scan.
    std::vector<Colour> error(static_cast<std::size_t>(w) * 2);
    for (int y = 0; y < h; ++y) {
        // Two rows of error trade places by the parity of y: what was `below` for one row is
        // `here` for the next.
        Colour* here = &error[static_cast<std::size_t>(y % 2) * w];
        Colour* below = &error[static_cast<std::size_t>((y + 1) % 2) * w];
        // This buffer still holds the error used up by the row before and must be emptied before
        // new shares are added.
        std::fill(below, below + w, Colour{});
        const bool leftToRight = (y % 2) == 0;
        for (int i = 0; i < w; ++i) {
            const int x = leftToRight ? i : w - 1 - i;
            const std::size_t p = static_cast<std::size_t>(y) * w + x;
            // A forced pixel drops the error that reached it and passes none on.
            if (isForced(x, y)) {
                out.pixels[p] = static_cast<std::uint8_t>(forced[p]);
                continue;
            }
            Colour want = canvas.at(x, y);
            if (dither == Dither::FloydSteinberg)
                want = clamp(add(want, here[x]));
            const std::size_t index = nearest(out.palette, first, last, toRgb8(want));
            out.pixels[p] = static_cast<std::uint8_t>(index);
            if (dither == Dither::None)
                continue;
            const Rgb8 got = out.palette[index];
            // The palette's bytes are scaled by 256 to the canvas's Q8: a wanted 33000 matched by
            // 130 leaves 33000 - 33280 = -280.
            const Colour e{want.r - got.r * 256, want.g - got.g * 256, want.b - got.b * 256};
            auto spread = [&](Colour* row, int tx, int sixteenths) {
                // Shares that would fall beyond either side of the picture are dropped.
                if (tx < 0 || tx >= w)
                    return;
                // Each share is cut to a whole number, so a little is lost: an error of 100 goes
                // out as 43, 18, 31 and 6, together 98.
                row[tx] = add(row[tx], Colour{e.r * sixteenths / 16, e.g * sixteenths / 16,
                                              e.b * sixteenths / 16});
            };
            // The pattern is mirrored on rows that run right to left, so that the largest share
            // goes to the pixel visited next.
            const int ahead = leftToRight ? 1 : -1;
            spread(here, x + ahead, 7);
            spread(below, x - ahead, 3);
            spread(below, x, 5);
            spread(below, x + ahead, 1);
        }
    }
    return out;
}

}  // namespace kelo::paint
