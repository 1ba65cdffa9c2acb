#include "spheres/LauncherIcon.h"

#include "base/ShellIcons.h"
#include "spheres/ScreenGeometry.h"

namespace kelo {
namespace {

// Two threads, so that a share that keeps the one waiting holds up no icon
// of a local file. They live as long as the process (see IconWorker).
IconWorker& localWorker() {
    static IconWorker* worker = new IconWorker;
    return *worker;
}

IconWorker& slowWorker() {
    static IconWorker* worker = new IconWorker;
    return *worker;
}

}  // namespace

LauncherIconLayout launcherIconLayout() {
    // At 96 DPI a 32 pixel icon at 18, 9 and the name's line below it, as wide
    // as the name's box without the icon.
    const SphereGeometry& g = screenGeometry();
    LauncherIconLayout layout;
    layout.side = g.scale(32);
    layout.left = (g[kLauncherSize] - layout.side) / 2;
    layout.top = g.scale(9);
    layout.label = {g[kLauncherLabel], layout.top + layout.side, g[kLauncherLabelRight],
                    g.scale(61)};
    return layout;
}

LauncherIcon::~LauncherIcon() {
    release();
}

void LauncherIcon::release() {
    if (ticket_ != 0)
        (slow_ ? slowWorker() : localWorker()).cancel(ticket_);
    ticket_ = 0;
    if (icon_)
        DestroyIcon(icon_);
    icon_ = nullptr;
}

void LauncherIcon::draw(HDC dc, const wchar_t* path, HWND window) {
    // A window made again while the icon was made missed its answer.
    if (path_ != path || (ticket_ != 0 && window != window_)) {
        release();
        path_ = path;
        window_ = window;
        if (path_.empty())
            return;
        slow_ = pathMayBeSlow(path_);
        ticket_ = (slow_ ? slowWorker() : localWorker())
                      .request(path_, launcherIconLayout().side, window, IconReadyMessage);
    }
    if (!icon_)
        return;
    const LauncherIconLayout layout = launcherIconLayout();
    DrawIconEx(dc, layout.left, layout.top, icon_, layout.side, layout.side, 0, nullptr, DI_NORMAL);
}

bool LauncherIcon::onReady(unsigned ticket) {
    if (ticket == 0 || ticket != ticket_)
        return false;
    icon_ = (slow_ ? slowWorker() : localWorker()).take(ticket);
    ticket_ = 0;
    return icon_ != nullptr;
}

}  // namespace kelo
