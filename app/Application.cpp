#include "app/Application.h"

#include "app/OwnerWindow.h"
#include "base/Gdi.h"
#include "blind/Blind.h"
#include "res/Version.h"
#include "res/WindowClasses.h"
#include "res/resource.h"
#include "spheres/GroupRing.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"
#include "spheres/ScreenGeometry.h"

#include <cstring>
#include <initializer_list>

namespace kelo {

Application* theApp = nullptr;

namespace {

// In the session's own namespace, one name for every version from now on:
// each one refuses to run beside another on the same data file.
const wchar_t* const kMutexName = InstanceMutexName;
// The name of the versions up to 3.31, which looked for their own only,
// spelt as they spell it.
const wchar_t kFormerMutexName[] = L"Kelo3.31";

}  // namespace

Application::Application(OwnerWindow& owner, Blind& blind, MenuSphere& menu, GroupRing& ring)
    : instanceMutex(nullptr),
      formerInstanceMutex(nullptr),
      changes(Arrangement{*this, menu, blind}),
      owner_(owner),
      blind_(blind),
      menu_(menu),
      ring_(ring),
      trayIconAdded_(false) {
    std::memset(startDir, 0, sizeof startDir);
    // A longer path would be cut, or left out by the call: the file would go
    // to another folder, or the root of the drive. Left empty, it goes nowhere.
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, startDir);
    if (length == 0 || length >= MAX_PATH)
        startDir[0] = L'\0';
    std::memcpy(dataFolder.dir, startDir, sizeof startDir);
    std::memset(&trayIcon, 0, sizeof trayIcon);
    trayIcon.cbSize = 88;
    std::memset(title, 0, sizeof title);
    std::strcpy(title, "Kelo Version " KELO_VERSION_TEXT);
    theOwner = &owner;
    theBlind = &blind;
    theMenu = &menu;
    theRing = &ring;
    theApp = this;
    theDesk = this;
    commands = this;
}

Application::~Application() {
    deleteDC(flashDC);
    // After a normal shutdown the icon is gone already and this does nothing.
    if (trayIconAdded_)
        removeTrayIcon();
    releaseInstanceMutex();
}

bool Application::acquireInstanceMutex() {
    // Made and checked in one call: of two copies started together, only
    // one makes the name. Only the name's existence matters, and it lives as
    // long as a handle to it is held.
    auto createFirst = [](const wchar_t* name, HANDLE& handle) {
        handle = CreateMutexW(nullptr, FALSE, name);
        if (handle && GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(handle);
            handle = nullptr;
        }
        return handle != nullptr;
    };
    if (createFirst(kMutexName, instanceMutex) &&
        createFirst(kFormerMutexName, formerInstanceMutex))
        return true;
    releaseInstanceMutex();
    return false;
}

bool Application::releaseInstanceMutex() {
    for (HANDLE* mutex : {&instanceMutex, &formerInstanceMutex}) {
        if (*mutex)
            CloseHandle(*mutex);
        *mutex = nullptr;
    }
    return true;
}

void Application::loadFlashImage() {
    flashDC = CreateCompatibleDC(nullptr);
    flashBitmap_.reset(loadScaledBitmap(hInstance, "IDB_WHITE"));
    SelectObject(flashDC, flashBitmap_.get());
}

bool Application::registerWindowClasses() {
    struct ClassEntry {
        const char* name;
        WNDPROC procedure;
    };
    const ClassEntry classes[] = {
        {MenuSphereClass, MenuSphere::windowProc},
        {LauncherSphereClass, LauncherSphere::windowProc},
        {GroupSphereClass, GroupSphere::windowProc},
        {OrbitSphereClass, OrbitSphere::windowProc},
        {BlindClass, Blind::windowProc},
        {OwnerWindowClass, OwnerWindow::windowProc},
        {RingNextClass, GroupRing::windowProc},
        {RingPreviousClass, GroupRing::windowProc},
    };
    HICON icon = LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_KELO));
    HICON smallIcon = static_cast<HICON>(LoadImageA(hInstance, MAKEINTRESOURCEA(IDI_KELO),
                                                    IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                    GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    for (const ClassEntry& entry : classes) {
        WNDCLASSEXA wc;
        std::memset(&wc, 0, sizeof wc);
        wc.cbSize = sizeof wc;
        // No CS_DBLCLKS: a fast double click arrives as two clicks.
        wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = entry.procedure;
        wc.hInstance = hInstance;
        wc.hIcon = icon;
        wc.hIconSm = smallIcon;
        wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = entry.name;
        if (!RegisterClassExA(&wc))
            return false;
    }
    return true;
}

bool Application::startWithDefaults() {
    flags = kDefaultFlags;
    // After a data file that failed to load the owner window is gone, and
    // with it every sphere's owner: the program ends.
    if (!IsWindow(owner_.hwnd))
        return false;
    if (!blind_.createWindow(*this) || !menu_.createWindow(*this, owner_.hwnd) ||
        !ring_.createButtons(*this, menu_.hwnd)) {
        DestroyWindow(owner_.hwnd);
        return false;
    }
    return true;
}

}  // namespace kelo
