#include "blind/TaskbarLayout.h"

namespace kelo {

namespace {

std::int32_t within(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value < low ? low : value > high ? high : value;
}

// The edge and how far the taskbar reaches in, before the screen bounds it.
TaskbarLayout edgeOf(ScreenRect r, std::int32_t w, std::int32_t h) {
    const std::int32_t l = r.left, t = r.top, rt = r.right, b = r.bottom;
    if ((l == -2 && t == -2 && rt == w + 2) || (l == 0 && t == 0 && rt == w))
        return {kTaskbarTop, b, {}};
    if ((t == -2 && b == h + 2 && l == -2) || (t == 0 && b == h && l == 0))
        return {kTaskbarLeft, rt, {}};
    if ((t == -2 && b == h + 2 && rt == w + 2) || (t == 0 && b == h && rt == w))
        return {kTaskbarRight, w - l, {}};
    return {kTaskbarBottom, h - t, {}};
}

}  // namespace

TaskbarLayout classifyTaskbarRect(ScreenRect r, std::int32_t w, std::int32_t h) {
    TaskbarLayout layout = edgeOf(r, w, h);
    const bool across = layout.edge == kTaskbarTop || layout.edge == kTaskbarBottom;
    const std::int32_t size = across ? h : w;
    layout.thickness = within(layout.thickness, 0, size);
    // A rectangle with no area (Wine without a virtual desktop reports one
    // for its taskbar) or one over the whole screen is no taskbar a user can
    // see around: the blind then covers the screen rather than nothing.
    if (r.right <= r.left || r.bottom <= r.top || layout.thickness == size)
        layout = {kTaskbarBottom, 0, {}};
    const std::int32_t t = layout.thickness;
    switch (layout.edge) {
        case kTaskbarTop: layout.work = {0, t, w, h - t}; break;
        case kTaskbarLeft: layout.work = {t, 0, w - t, h}; break;
        case kTaskbarRight: layout.work = {0, 0, w - t, h}; break;
        default: layout.work = {0, 0, w, h - t}; break;
    }
    return layout;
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
