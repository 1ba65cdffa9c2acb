#include "app/Application.h"
#include "res/resource.h"

#include <cstring>

namespace kelo {
namespace {

// The version is the icon's, and goes with it when the shell restarts. Under
// the fourth the icon can be chosen with the keyboard, and each callback
// carries its event in the low word of lParam.
bool addWithVersion(NOTIFYICONDATAA& icon) {
    if (!Shell_NotifyIconA(NIM_ADD, &icon))
        return false;
    icon.uVersion = NOTIFYICON_VERSION_4;
    Shell_NotifyIconA(NIM_SETVERSION, &icon);
    return true;
}

}  // namespace

bool Application::addTrayIcon(HWND window) {
    if (trayIconAdded_)
        return false;
    trayIconAdded_ = true;
    std::memset(&trayIcon, 0, sizeof trayIcon);
    // The whole record, as the fourth version of the callbacks needs; under
    // it the shell shows the tip only when asked to.
    trayIcon.cbSize = sizeof trayIcon;
    trayIcon.hWnd = window;
    trayIcon.uID = 1;
    trayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    trayIcon.uCallbackMessage = TrayCallbackMessage;
    // The tray shows small icons: the image drawn for that size, not the
    // large one shrunk.
    trayIcon.hIcon = static_cast<HICON>(LoadImageA(hInstance, MAKEINTRESOURCEA(IDI_KELO),
                                                   IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    lstrcpynA(trayIcon.szTip, title, 64);
    return addWithVersion(trayIcon);
}

bool Application::restoreTrayIcon() {
    // The record is the one the first addition filled; the guard of
    // addTrayIcon still holds for everyone else.
    if (!trayIconAdded_)
        return false;
    return addWithVersion(trayIcon);
}

bool Application::removeTrayIcon() {
    return Shell_NotifyIconA(NIM_DELETE, &trayIcon) != FALSE;
}

}  // namespace kelo
