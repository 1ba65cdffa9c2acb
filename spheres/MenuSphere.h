#pragma once
// The one sphere that always exists, labelled "Menu": the root of every
// launcher and group, the owner of their windows and of the orbit sphere.
#include "spheres/HostSphere.h"
#include "spheres/OrbitSphere.h"

#include <cstdint>

namespace kelo {

class Application;
class GroupRing;
class GroupSphere;
class LauncherSphere;

class MenuSphere : public HostSphere {
public:
    MenuSphere();
    ~MenuSphere() override;

    // The record's counts are left to the writer and the reader, which
    // take them from the lists.
    bool save(store::MenuRecord& record) const;
    bool load(const store::MenuRecord& record);

    bool createWindow(Application& app, HWND owner);
    void paint(HDC dc);
    bool setHue(Application& app, GroupRing& ring, HueShift hue, bool repaint);
    void makeLabelFont();
    // A new ungrouped launcher beside this sphere; `path` may be null.
    bool addLauncher(Application& app, const wchar_t* path, bool interactive);
    // A new group beside this sphere; interactively it is configured first.
    bool addGroup(Application& app, GroupRing& ring, bool interactive);
    bool dropFiles(Application& app, HDROP drop);
    void unlinkGroup(GroupSphere* group);
    // Ungrouped launchers first, then each group's in the order of the groups.
    LauncherSphere* findLauncher(HWND window) const;
    GroupSphere* findGroup(HWND window) const;

    // Moves between spheres after a drag: the menu sphere or group whose
    // window rectangle holds the point (none when there is none).
    HWND hitTest(int screenX, int screenY, const GroupSphere* exclude) const;
    void adoptLauncher(Application& app, LauncherSphere* launcher);
    void absorbGroup(Application& app, GroupSphere* group);
    void releaseAll();
    void deleteMembers();

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HFONT labelFont;
    GroupSphere* groups;
    OrbitSphere orbit;
    std::int32_t groupCount;

private:
    void onMove();
    void onActivate(Application& app, WPARAM wParam);
    void onPaint(HWND window);
    void onLeftButtonDown(Application& app, GroupRing& ring, LPARAM pos);
    void onLeftButtonUp(Application& app);
    void onRightButtonUp(Application& app, GroupRing& ring);
    void popupStep(Application& app);
};

}  // namespace kelo
