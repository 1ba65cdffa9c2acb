#pragma once
// A launcher's icon: the shell's icon for its target, asked for at the first
// paint that shows it and made off the window thread. Launchers of the same
// target share one icon, made once and released with the last of them.
#include <windows.h>

#include <string>

namespace kelo {

// Posted to a launcher's window when an icon is ready; wParam is the ticket.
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

    // Draws the icon of `path` on `dc`; the first time, or after the path or
    // the window changed, asks for it, and draws nothing until the icon is
    // made and `window` is painted again.
    void draw(HDC dc, const wchar_t* path, HWND window);
    // The same, `side` pixels wide at `left`, `top`: the one icon of the
    // target, drawn smaller where a list needs it.
    void draw(HDC dc, const wchar_t* path, HWND window, int left, int top, int side);
    // The answer to IconReadyMessage: every launcher that waits for that icon
    // is painted again.
    static void onReady(unsigned ticket);

private:
    void detach();

    std::wstring path_;
    HWND window_ = nullptr;
    bool attached_ = false;
};

}  // namespace kelo
