#pragma once
// The program-wide state and the operations that act on it: start-up and
// shutdown, the tray icon and the main menu's commands.
#include <windows.h>
#include <shellapi.h>

#include "app/ChangeWriter.h"
#include "app/FullScreenWatch.h"
#include "base/GdiOwners.h"
#include "desk/Desk.h"
#include "res/Timers.h"
#include "store/DataFolder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelo {

class Blind;
class GroupRing;
class MenuSphere;
class OwnerWindow;

constexpr UINT TrayCallbackMessage = WM_APP + 100;
// Posted to the owner window behind each message that may change the
// arrangement (WinMain's input hook).
constexpr UINT NoteChangesMessage = WM_APP + 101;
constexpr UINT kNoteChangesDelayMs = 50;

// The desk that the spheres and the blind see, and what carries out the
// commands they hand up.
class Application : public Desk, public CommandHandler {
public:
    Application(OwnerWindow& owner, Blind& blind, MenuSphere& menu, GroupRing& ring);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Lifecycle.
    bool acquireInstanceMutex();
    bool releaseInstanceMutex();
    void loadFlashImage();
    bool registerWindowClasses();
    bool startWithDefaults();

    // Tray icon.
    bool addTrayIcon(HWND window);
    // Adds the icon once more, for a shell that restarted and so lost it;
    // false when it was never added.
    bool restoreTrayIcon();
    bool removeTrayIcon();

    // Operations on every sphere at once.
    void redrawAll();
    void lineSpheres();
    bool toggleHidden();
    bool applyTopmost();
    // Steps the spheres aside for a full-screen program in front, or back.
    void checkFullScreen();
    // Puts the menu sphere, every group and every ungrouped launcher whose
    // window lies wholly off the screen back onto it; after a load and when
    // the display changes.
    void rescueStrandedSpheres();

    // The modal "Configuration" sheet; true when the user closed it with OK.
    bool showConfiguration();

    bool dispatchCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The folder that was current at start, empty when its path did not fit.
    wchar_t startDir[MAX_PATH];
    // Where the data file is read and written: the start folder, unless
    // Windows refuses writes there (chooseDataFolder).
    DataFolder dataFolder;
    HANDLE instanceMutex;
    // Held against the last version whose name carried its number, so that
    // it refuses to start beside this one.
    HANDLE formerInstanceMutex;
    NOTIFYICONDATAA trayIcon;
    char title[256];
    // Writes the arrangement soon after each change.
    ChangeWriter changes;
    // Steps the spheres aside while a full-screen program is in front.
    FullScreenWatch fullScreen;

private:
    // The other four long-lived objects, which the operations act on.
    OwnerWindow& owner_;
    Blind& blind_;
    MenuSphere& menu_;
    GroupRing& ring_;
    GdiObject<HBITMAP> flashBitmap_;
    bool trayIconAdded_;
};

// The one application of the run, reached by the owner window's and the
// sheet's procedures and by WinMain.
extern Application* theApp;

}  // namespace kelo
