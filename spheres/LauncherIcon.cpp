#include "spheres/LauncherIcon.h"

#include "base/ShellIcons.h"
#include "spheres/ScreenGeometry.h"

#include <algorithm>
#include <map>
#include <vector>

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

// One target's icon and the launchers that show it.
struct SharedIcon {
    HICON icon = nullptr;
    bool asked = false;       // a null icon after that is the shell's answer
    unsigned ticket = 0;      // while it is being made
    HWND notified = nullptr;  // the window the worker will tell
    bool slow = false;
    int users = 0;
    std::vector<HWND> waiting;  // painted again once it is made
};

class IconCache {
public:
    void attach(const std::wstring& path, HWND window) {
        SharedIcon& shared = icons_[path];
        ++shared.users;
        if (shared.asked && shared.ticket == 0)
            return;
        shared.waiting.push_back(window);
        if (!shared.asked) {
            shared.asked = true;
            shared.slow = pathMayBeSlow(path);
            ask(path, shared, window);
        }
    }

    void detach(const std::wstring& path, HWND window) {
        auto found = icons_.find(path);
        if (found == icons_.end())
            return;
        SharedIcon& shared = found->second;
        auto& waiting = shared.waiting;
        waiting.erase(std::remove(waiting.begin(), waiting.end(), window), waiting.end());
        if (--shared.users > 0) {
            // The window the worker would tell is going: another waiter is told.
            if (shared.ticket != 0 && shared.notified == window) {
                worker(shared).cancel(shared.ticket);
                pending_.erase(shared.ticket);
                shared.ticket = 0;
                if (!waiting.empty())
                    ask(path, shared, waiting.front());
            }
            return;
        }
        if (shared.ticket != 0) {
            worker(shared).cancel(shared.ticket);
            pending_.erase(shared.ticket);
        }
        if (shared.icon)
            DestroyIcon(shared.icon);
        icons_.erase(found);
    }

    HICON icon(const std::wstring& path) const {
        auto found = icons_.find(path);
        return found == icons_.end() ? nullptr : found->second.icon;
    }

    void answer(unsigned ticket) {
        auto found = pending_.find(ticket);
        if (found == pending_.end())
            return;
        SharedIcon& shared = icons_[found->second];
        pending_.erase(found);
        shared.icon = worker(shared).take(ticket);
        shared.ticket = 0;
        for (HWND window : shared.waiting)
            InvalidateRect(window, nullptr, FALSE);
        shared.waiting.clear();
    }

private:
    static IconWorker& worker(const SharedIcon& shared) {
        return shared.slow ? slowWorker() : localWorker();
    }

    void ask(const std::wstring& path, SharedIcon& shared, HWND window) {
        shared.notified = window;
        shared.ticket =
            worker(shared).request(path, launcherIconLayout().side, window, IconReadyMessage);
        if (shared.ticket != 0)
            pending_[shared.ticket] = path;
    }

    std::map<std::wstring, SharedIcon> icons_;
    std::map<unsigned, std::wstring> pending_;  // the ticket's target
};

// Used by the window thread alone; lives as long as the workers.
IconCache& iconCache() {
    static IconCache* cache = new IconCache;
    return *cache;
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
    detach();
}

void LauncherIcon::detach() {
    if (attached_)
        iconCache().detach(path_, window_);
    attached_ = false;
}

void LauncherIcon::draw(HDC dc, const wchar_t* path, HWND window) {
    const LauncherIconLayout layout = launcherIconLayout();
    draw(dc, path, window, layout.left, layout.top, layout.side);
}

void LauncherIcon::draw(HDC dc, const wchar_t* path, HWND window, int left, int top, int side) {
    // A window made again while the icon was made would miss its answer.
    if (path_ != path || window_ != window) {
        detach();
        path_ = path;
        window_ = window;
        attached_ = !path_.empty();
        if (attached_)
            iconCache().attach(path_, window_);
    }
    HICON icon = attached_ ? iconCache().icon(path_) : nullptr;
    if (icon)
        DrawIconEx(dc, left, top, icon, side, side, 0, nullptr, DI_NORMAL);
}

void LauncherIcon::onReady(unsigned ticket) {
    iconCache().answer(ticket);
}

}  // namespace kelo
