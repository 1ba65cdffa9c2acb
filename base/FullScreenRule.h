#pragma once
// When a program in front fills its monitor, so that the spheres there should
// step out of its way: decided from plain values, so that the Win32 half only
// gathers them.
#include <string_view>

namespace kelo {

// A rectangle on the virtual screen, right and bottom exclusive.
struct ScreenBox {
    int left;
    int top;
    int right;
    int bottom;
};

// Whose window the foreground one is.
enum class ForegroundKind {
    Program,  // any other program's
    Desktop,  // the desktop behind every window, whichever window draws it
    Shell,    // the taskbar, on any monitor
    Kelo,     // one of this program's own: a sphere, the blind, a dialog
};

// What the shell says of the user's state, where it says anything.
enum class ShellBusy {
    Unknown,       // the shell cannot say, or says nothing of interest
    FullScreen,    // a full-screen program, Direct3D's exclusive one included
    Presentation,  // presentation settings are on
};

struct ForegroundView {
    bool present;  // false when no window is in front at all
    ForegroundKind kind;
    ScreenBox window;
    ScreenBox monitor;  // the whole monitor the window stands on
    // A maximized window with a title bar overlaps the monitor's edges by
    // its frame when the taskbar hides itself; it is not full-screen.
    bool maximizedWithCaption;
    ShellBusy shell;
};

// The kind a window class names, for a window of another process.
ForegroundKind kindOfClass(std::string_view className);

// True when the spheres on the view's monitor should step aside.
bool fullScreenInFront(const ForegroundView& view);

}  // namespace kelo
