#pragma once
// A launcher's icon: the shell's icon for its target, asked for at the first
// paint that shows it and made off the window thread, kept until the target
// changes or the launcher goes.
#include <windows.h>

#include <string>

namespace kelo {

// Posted to a launcher's window when its icon is ready; wParam is the ticket.
constexpr UINT IconReadyMessage = WM_APP + 110;

// Where a launcher with its icon shown puts the icon and its one line of name,
// in window coordinates at the screen's scale.
struct LauncherIconLayout {
    int side;
    int left;
    int top;
    RECT label;
};
LauncherIconLayout launcherIconLayout();

class LauncherIcon {
public:
    LauncherIcon() = default;
    ~LauncherIcon();
    LauncherIcon(const LauncherIcon&) = delete;
    LauncherIcon& operator=(const LauncherIcon&) = delete;

    // Draws the icon of `path` on `dc`; the first time, or after the path
    // changed, asks for it and draws nothing until `window` is told.
    void draw(HDC dc, const wchar_t* path, HWND window);
    // The answer to IconReadyMessage; true when it was this icon's and the
    // window should be painted again.
    bool onReady(unsigned ticket);

private:
    void release();

    std::wstring path_;
    HICON icon_ = nullptr;
    unsigned ticket_ = 0;
    HWND window_ = nullptr;  // the window told of the pending icon
    bool slow_ = false;      // which worker the ticket is of
};

}  // namespace kelo
