/*
 * Gives the menu sphere and groups their shared pictures and launcher list. The constructor makes
 * the font and two bitmaps, which renderImages then draws at the current hue, while launchers are
 * appended to and unlinked from the one list and count held here.
 */
#include "spheres/HostSphere.h"

#include "base/Gdi.h"
#include "desk/Desk.h"
#include "spheres/HueShiftedBitmap.h"
#include "spheres/LauncherSphere.h"
#include "spheres/ScreenGeometry.h"
#include "spheres/SphereBound.h"
#include "spheres/SphereList.h"

#include <shellapi.h>

namespace kelo {

HostSphere::HostSphere()
    : sphereBitmap(nullptr),
      launcherBitmap(nullptr),
      hueShift(0),
      style(SphereStyle::defaults()),
      launcherImageDC(nullptr),
      launchers(nullptr),
      launcherCount(0) {
    const SphereGeometry& g = screenGeometry();
    style.makeFont();
    ScreenDC screen;
    sphereBitmap = CreateCompatibleBitmap(screen.get(), g[kSphereSize], g[kSphereSize]);
    launcherBitmap = CreateCompatibleBitmap(screen.get(), g[kLauncherSize], g[kLauncherSize]);
}

bool HostSphere::renderImages(Desk& app) {
    // Both contexts go before either picture is drawn again: a bitmap can be selected into one
    // memory DC at a time, and these still hold the two bitmaps reused below.
    deleteDC(imageDC);
    deleteDC(launcherImageDC);
    imageDC = renderHueShifted(app.hInstance, sphereBitmap, "IDB_MSPHERE", hueShift);
    if (!imageDC)
        return false;
    launcherImageDC = renderHueShifted(app.hInstance, launcherBitmap, "IDB_RSPHERE", hueShift);
    return launcherImageDC != nullptr;
}

void HostSphere::unlinkLauncher(LauncherSphere* launcher) {
    unlinkFromList(launchers, launcherCount, launcher);
}

LauncherSphere* HostSphere::appendLauncher(Desk& app, MenuSphere& menu, GroupSphere* group,
                                           const wchar_t* path, bool show) {
    LauncherSphere* launcher =
        LauncherSphere::appendNew(menu, launchers, launcherCount, group, path);
    if (launcher)
        launcher->createWindow(hwnd, app, show);
    return launcher;
}

bool HostSphere::takeDroppedFile(const MenuSphere& menu, HDROP drop, std::wstring& file) {
    if (!roomForOneMoreSphere(menu)) {
        // The drop handle is released here because this path never hands it to
        // takeFirstDroppedFile.
        DragFinish(drop);
        return false;
    }
    return takeFirstDroppedFile(drop, hwnd, file);
}

}  // namespace kelo
