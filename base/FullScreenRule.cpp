#include "base/FullScreenRule.h"

#include <cstddef>

namespace kelo {
namespace {

struct ClassKind {
    std::string_view name;
    ForegroundKind kind;
};

// "#32769" is the desktop window itself, in front when nothing else is.
constexpr ClassKind kShellClasses[] = {
    {"Progman", ForegroundKind::Desktop},
    {"WorkerW", ForegroundKind::Desktop},
    {"#32769", ForegroundKind::Desktop},
    {"Shell_TrayWnd", ForegroundKind::Shell},
    {"Shell_SecondaryTrayWnd", ForegroundKind::Shell},
};

// Windows compares class names without regard to case.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'a' && a[i] <= 'z') ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
        const char y = (b[i] >= 'a' && b[i] <= 'z') ? static_cast<char>(b[i] - 'a' + 'A') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

bool covers(const ScreenBox& outer, const ScreenBox& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

bool empty(const ScreenBox& box) {
    return box.right <= box.left || box.bottom <= box.top;
}

}  // namespace

ForegroundKind kindOfClass(std::string_view className) {
    for (const ClassKind& c : kShellClasses)
        if (sameName(c.name, className))
            return c.kind;
    return ForegroundKind::Program;
}

bool fullScreenInFront(const ForegroundView& view) {
    // Whatever the shell says, the user who works with the desktop, the
    // taskbar or Kelo itself has nothing in front to keep clear.
    if (!view.present || view.kind != ForegroundKind::Program)
        return false;
    if (view.shell != ShellBusy::Unknown)
        return true;
    if (empty(view.monitor) || view.maximizedWithCaption)
        return false;
    return covers(view.window, view.monitor);
}

}  // namespace kelo
