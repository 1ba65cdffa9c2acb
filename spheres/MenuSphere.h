#pragma once
// The one sphere that always exists, labelled "Menu": the root of every
// launcher and group, the owner of their windows and of the orbit sphere.
#include "spheres/OrbitSphere.h"
#include "spheres/Sphere.h"
#include "spheres/SphereStyle.h"

#include <cstdint>

namespace kelo {

class Application;
class GroupSphere;
class LauncherSphere;

class MenuSphere : public Sphere {
public:
    MenuSphere();
    ~MenuSphere() override;

    bool save(HANDLE file) override;
    bool load(HANDLE file) override;

    bool createWindow(Application& app);
    bool renderImages(Application& app);
    void paint(HDC dc);
    bool setHue(Application& app, HueShift hue, bool repaint);
    void makeLabelFont();
    // A new ungrouped launcher beside this sphere; `path` may be null.
    bool addLauncher(Application& app, const char* path, bool interactive);
    bool dropFiles(Application& app, HDROP drop);
    void unlinkLauncher(LauncherSphere* launcher);
    LauncherSphere* findLauncher(HWND window) const;
    void releaseAll();
    void deleteMembers();

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HFONT labelFont;
    HBITMAP sphereBitmap;
    HBITMAP launcherBitmap;
    HueShift hueShift;
    SphereStyle style;
    HDC launcherImageDC;
    LauncherSphere* launchers;
    GroupSphere* groups;
    OrbitSphere orbit;
    std::int32_t launcherCount;
    std::int32_t groupCount;

private:
    void onMove();
    void onActivate(WPARAM wParam);
    void onPaint(HWND window);
    void onLeftButtonDown(LPARAM pos);
    void onLeftButtonUp();
    void onRightButtonUp();
    void popupStep();
};

}  // namespace kelo
