#pragma once
// The one sphere that always exists, labelled "Menu": the root of every
// launcher and group, the owner of their windows and of the orbit sphere.
#include "spheres/HostSphere.h"
#include "spheres/OrbitSphere.h"

#include <cstdint>

namespace kelo {

struct Desk;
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

    bool createWindow(Desk& app, HWND owner);
    void paint(HDC dc);
    bool setHue(Desk& app, GroupRing& ring, HueShift hue, bool repaint);
    void makeLabelFont();
    // A new ungrouped launcher beside this sphere; `path` may be null.
    bool addLauncher(Desk& app, const wchar_t* path, bool interactive);
    // A new group beside this sphere; interactively it is configured first.
    bool addGroup(Desk& app, GroupRing& ring, bool interactive);
    bool dropFiles(Desk& app, HDROP drop);
    void unlinkGroup(GroupSphere* group);
    // Ungrouped launchers first, then each group's in the order of the groups.
    LauncherSphere* findLauncher(HWND window) const;
    GroupSphere* findGroup(HWND window) const;

    // Moves between spheres after a drag: the menu sphere or group whose
    // window rectangle holds the point (none when there is none).
    HWND hitTest(int screenX, int screenY, const GroupSphere* exclude) const;
    void adoptLauncher(Desk& app, LauncherSphere* launcher);
    void absorbGroup(Desk& app, GroupSphere* group);
    void releaseAll();
    void deleteMembers();

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HFONT labelFont;
    GroupSphere* groups;
    OrbitSphere orbit;
    std::int32_t groupCount;

private:
    void onMove();
    void onActivate(Desk& app, WPARAM wParam);
    void onPaint(HWND window);
    void onLeftButtonDown(Desk& app, GroupRing& ring, LPARAM pos);
    void onLeftButtonUp(Desk& app);
    void onRightButtonUp(Desk& app, GroupRing& ring);
    void popupStep(Desk& app);
};

// The one menu sphere of the run, reached by the spheres' window procedures.
extern MenuSphere* theMenu;

}  // namespace kelo
