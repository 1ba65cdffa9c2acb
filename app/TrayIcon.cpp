#include "app/Application.h"
#include "res/resource.h"

#include <cstring>

namespace kelo {

bool Application::addTrayIcon(HWND window) {
    if (trayIconAdded_)
        return false;
    trayIconAdded_ = true;
    std::memset(&trayIcon, 0, sizeof trayIcon);
    // The first layout of the record: every shell understands it, and it is
    // all a tip and a callback need.
    trayIcon.cbSize = 88;
    trayIcon.hWnd = window;
    trayIcon.uID = 1;
    trayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    trayIcon.uCallbackMessage = TrayCallbackMessage;
    // The tray shows small icons: the image drawn for that size, not the
    // large one shrunk.
    trayIcon.hIcon = static_cast<HICON>(LoadImageA(hInstance, MAKEINTRESOURCEA(IDI_KELO),
                                                   IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    lstrcpynA(trayIcon.szTip, title, 64);
    return Shell_NotifyIconA(NIM_ADD, &trayIcon) != FALSE;
}

bool Application::restoreTrayIcon() {
    // The record is the one the first addition filled; the guard of
    // addTrayIcon still holds for everyone else.
    if (!trayIconAdded_)
        return false;
    return Shell_NotifyIconA(NIM_ADD, &trayIcon) != FALSE;
}

bool Application::removeTrayIcon() {
    return Shell_NotifyIconA(NIM_DELETE, &trayIcon) != FALSE;
}

}  // namespace kelo
