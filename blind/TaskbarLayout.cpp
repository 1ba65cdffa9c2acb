/*
 * Matches the taskbar's rectangle against each edge in turn, then turns edge and thickness into
 * the part of a picture to copy.
 */
#include "blind/TaskbarLayout.h"

namespace kelo {

// Thickness runs from the screen's edge to the bar's inner side, leaving out the overhang: a top
// bar from -2 to 40 is 40 thick.
TaskbarLayout classifyTaskbarRect(ScreenRect r, std::int32_t w, std::int32_t h) {
    const std::int32_t l = r.left, t = r.top, rt = r.right, b = r.bottom;
    if ((l == -2 && t == -2 && rt == w + 2) || (l == 0 && t == 0 && rt == w))
        return {kTaskbarTop, b, {0, b, w, h - b}};
    if ((t == -2 && b == h + 2 && l == -2) || (t == 0 && b == h && l == 0))
        return {kTaskbarLeft, rt, {rt, 0, w - rt, h}};
    if ((t == -2 && b == h + 2 && rt == w + 2) || (t == 0 && b == h && rt == w))
        return {kTaskbarRight, w - l, {0, 0, l, h}};
    return {kTaskbarBottom, h - t, {0, 0, w, t}};
}

PictureCopy blindPictureCopy(std::int32_t edge, std::int32_t t, std::int32_t w, std::int32_t h) {
    switch (edge) {
        case kTaskbarTop: return {w, h - t, 0, t};
        case kTaskbarLeft: return {w - t, h, t, 0};
        case kTaskbarBottom: return {w, h - t, 0, 0};
        case kTaskbarRight: return {w - t, h, 0, 0};
        default: return {0, 0, 0, 0};
    }
}

}  // namespace kelo
