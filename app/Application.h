#pragma once
// The program-wide state and the operations that act on it: start-up and
// shutdown, the tray icon, the popup menus and the main menu's commands.
#include <windows.h>
#include <shellapi.h>

#include "base/GdiOwners.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelo {

class Blind;
class GroupRing;
class MenuSphere;
class OwnerWindow;

constexpr UINT TrayCallbackMessage = WM_APP + 100;
constexpr UINT_PTR AutosaveTimerId = 32765;
// Changes are written this long after the first of them, so that a crash or
// a kill loses no more than the last moment's.
constexpr UINT kAutosaveDelayMs = 1000;

class Application {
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

    // The data file "kelo.dat" in `startDir`. Loading makes the owner window
    // first, then every window of the stored arrangement.
    bool loadDataFile();
    // Writes nothing before the loaded arrangement stands (noteSavedState),
    // nor ever after a read that failed: that file stays as it was.
    void saveDataFile();
    // Whether the data file's place fits its fields; when it does not, the
    // user is told once and nothing is read or written anywhere else.
    bool startDirectoryFits();
    // The end of the Windows session: the arrangement as it stands is
    // written, whatever dialog is open.
    void endSession();
    // What the data file would hold now, byte for byte.
    std::vector<std::uint8_t> dataFileImage() const;
    // The loaded (or fresh) arrangement stands: it counts as written, and
    // from now on a change of it is written soon. A timer armed earlier, by
    // a message handled while a start-up message box was up, is dropped.
    void noteSavedState();
    // After anything that may have changed the arrangement: when it did, a
    // one-shot timer of the owner window writes it soon (`autosave`).
    // Nothing before noteSavedState: a half-made arrangement is no change.
    void noteChanges();
    void autosave();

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
    // Puts the menu sphere, every group and every ungrouped launcher whose
    // window lies wholly off the screen back onto it; after a load and when
    // the display changes.
    void rescueStrandedSpheres();

    // The modal "Configuration" sheet; true when the user closed it with OK.
    bool showConfiguration();

    // Popup menus.
    bool closePopup();
    void showTaskMenu(HWND window);
    void showGroupMenu(HWND window);
    void showLauncherMenu(HWND window);
    bool dispatchCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    char startDir[256];
    HANDLE instanceMutex;
    NOTIFYICONDATAA trayIcon;
    char title[256];
    HMENU popupMenu;
    bool popupOpen;
    HWND popupWindow;
    HINSTANCE hInstance;
    int screenWidth;
    int screenHeight;
    HDC flashDC;
    bool animateOrbit;
    bool hidden;
    bool alwaysOnTop;
    bool blindOn;
    bool shareStyle;
    bool lockAll;

private:
    // The whole file, magic included.
    bool readCurrentFormat(const std::uint8_t* bytes, std::size_t size);
    bool readLegacyFormat(const std::uint8_t* bytes, std::size_t size);
    bool writeDataFile(const std::vector<std::uint8_t>& bytes);

    // Loads `menuName`, lets `adjust` relabel it, and tracks its first
    // submenu at the cursor for `window`.
    template <typename Adjust>
    void trackMenu(HWND window, const char* menuName, Adjust adjust);

    GdiObject<HBITMAP> flashBitmap_;
    bool trayIconAdded_;
    std::vector<std::uint8_t> savedImage_;
    bool autosavePending_ = false;
    bool arrangementStands_ = false;
    bool startDirFits_ = true;
    bool autosaveWarned_ = false;
};

// The singletons, reached by every window procedure.
extern OwnerWindow* theOwner;
extern Blind* theBlind;
extern MenuSphere* theMenu;
extern GroupRing* theRing;
extern Application* theApp;

}  // namespace kelo
