// When the spheres step aside for a program in front of them.
#include "base/FullScreenRule.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

// The four numbers are left, top, right and bottom, not a position and a size: kLeft ends at x =
// 0, where this box begins.
constexpr ScreenBox kPrimary{0, 0, 1920, 1080};
// A second monitor left of the primary one.
constexpr ScreenBox kLeft{-1280, 0, 0, 1024};

struct Case {
    const char* what;
    ForegroundView view;
    bool aside;
};

// Fills the view by position, so the values must stay in the order of ForegroundView's fields. The
// false is maximizedWithCaption, and the shell state starts as Unknown, so that the boxes alone
// decide until a helper below changes something.
ForegroundView program(ScreenBox window, ScreenBox monitor) {
    return {true, ForegroundKind::Program, window, monitor, false, ShellBusy::Unknown};
}

// The view is taken by value and the changed copy returned, so calls can be nested and the shared
// `whole` stays as it was for the next row.
ForegroundView with(ForegroundView v, ForegroundKind kind) {
    v.kind = kind;
    return v;
}

ForegroundView with(ForegroundView v, ShellBusy shell) {
    v.shell = shell;
    return v;
}

ForegroundView maximized(ForegroundView v) {
    v.maximizedWithCaption = true;
    return v;
}

// Rows differ from a neighbour in as little as possible, to show which field decides. The box {-8,
// -8, 1928, 1088} counts as full-screen by itself but not once maximizedWithCaption is set. The
// shell's word makes even a 390 x 290 window count, yet it does not override the kind: Kelo or the
// desktop in front still gives false.
TEST(FullScreenRule, StepsAsideOnlyForAnotherProgramThatFillsItsMonitor) {
    const ForegroundView whole = program(kPrimary, kPrimary);
    ForegroundView none = whole;
    none.present = false;
    const Case cases[] = {
        {"exactly the monitor", whole, true},
        {"beyond every edge", program({-8, -8, 1928, 1088}, kPrimary), true},
        {"the work area only", program({0, 0, 1920, 1040}, kPrimary), false},
        {"one pixel short on the right", program({0, 0, 1919, 1080}, kPrimary), false},
        {"one pixel short at the top", program({0, 1, 1920, 1080}, kPrimary), false},
        {"the whole second monitor", program(kLeft, kLeft), true},
        {"the second monitor's size on the primary", program(kLeft, kPrimary), false},
        {"a maximized window over a hidden taskbar",
         maximized(program({-8, -8, 1928, 1088}, kPrimary)), false},
        {"no monitor", program(kPrimary, {0, 0, 0, 0}), false},
        {"nothing in front", none, false},
        {"the desktop", with(whole, ForegroundKind::Desktop), false},
        {"the taskbar", with(whole, ForegroundKind::Shell), false},
        {"Kelo's own window", with(whole, ForegroundKind::Kelo), false},
        {"a small window while the shell says full-screen",
         with(program({10, 10, 400, 300}, kPrimary), ShellBusy::FullScreen), true},
        {"a small window in presentation mode",
         with(program({10, 10, 400, 300}, kPrimary), ShellBusy::Presentation), true},
        {"Kelo in front while the shell says full-screen",
         with(with(whole, ShellBusy::FullScreen), ForegroundKind::Kelo), false},
        {"the desktop in presentation mode",
         with(with(whole, ShellBusy::Presentation), ForegroundKind::Desktop), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fullScreenInFront(c.view), c.aside) << c.what;
}

// Names match in whole and without regard to case: "progman" is still the desktop, while
// "Shell_TrayWndX", one letter longer than the taskbar's class, is an ordinary program, as is an
// empty name.
TEST(FullScreenRule, TheShellsWindowsAreKnownByTheirClass) {
    const struct {
        const char* name;
        ForegroundKind kind;
    } cases[] = {
        {"Progman", ForegroundKind::Desktop},
        {"WorkerW", ForegroundKind::Desktop},
        {"#32769", ForegroundKind::Desktop},
        {"Shell_TrayWnd", ForegroundKind::Shell},
        {"Shell_SecondaryTrayWnd", ForegroundKind::Shell},
        {"progman", ForegroundKind::Desktop},
        {"Shell_TrayWndX", ForegroundKind::Program},
        {"", ForegroundKind::Program},
        {"MozillaWindowClass", ForegroundKind::Program},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kindOfClass(c.name), c.kind) << c.name;
}

}  // namespace
}  // namespace kelo
