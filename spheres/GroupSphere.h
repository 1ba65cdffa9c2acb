#pragma once
// A named sphere that holds launchers: they stay hidden until a click on the
// group opens the ring around it. Its style and hue are its launchers' too,
// unless every sphere shares the menu sphere's.
#include "base/WideText.h"
#include "spheres/HostSphere.h"

namespace kelo {

struct Desk;
class GroupRing;
class LauncherSphere;
class MenuSphere;

class GroupSphere : public HostSphere {
public:
    // `prev` is the current tail of the menu sphere's groups.
    GroupSphere(MenuSphere& menu, GroupSphere* prev);
    ~GroupSphere() override;

    // The launchers' records are the writer's and the reader's to handle;
    // `load` takes the fields the file held.
    bool save(store::GroupRecord& record) const;
    bool load(const store::GroupRecord& record);

    // Interactively the group is shown, flashed and configured; false when
    // its window cannot be made or its first dialog is cancelled.
    // The menu sphere's window owns the group's.
    bool createWindow(Desk& app, const MenuSphere& menu, GroupRing& ring, bool interactive);
    // `useShared`: draw the menu sphere's picture while every sphere shares
    // its style; only the hue preview passes false.
    void paint(const Desk& app, const MenuSphere& menu, const GroupRing& ring, HDC dc,
               bool useShared);
    bool setHue(Desk& app, const MenuSphere& menu, GroupRing& ring, HueShift hue);
    // A new hidden launcher at the end of the group; `path` may be null.
    bool addLauncher(Desk& app, MenuSphere& menu, GroupRing& ring, const wchar_t* path, bool flash);
    bool dropFiles(Desk& app, MenuSphere& menu, GroupRing& ring, HDROP drop);
    LauncherSphere* findLauncher(HWND window) const;
    // The group configuration dialog until it ends with a name or is
    // cancelled; true when the user confirmed.
    bool configure(Desk& app, const MenuSphere& menu, GroupRing& ring);

    // The group or one of its launchers has a dialog open: until it ends,
    // the group is neither deleted nor merged into another sphere.
    bool busy() const;
    // Brings that dialog to the front; false when there is none.
    bool showBusyDialog() const;

    // Moves between spheres after a drag.
    void adoptLauncher(Desk& app, LauncherSphere* launcher, const MenuSphere& menu,
                       GroupRing& ring);
    void absorbGroup(Desk& app, GroupSphere* other, const MenuSphere& menu, GroupRing& ring);
    // True when the group was merged into the sphere under the drop point.
    bool dropOnTarget(Desk& app, LPARAM pos, MenuSphere& menu, GroupRing& ring);

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    wchar_t name[256];  // in full, in UTF-16; at most 255 units
    GroupSphere* next;
    GroupSphere* prev;

private:
    // The record's form of `name`, kept from one image of the file to the
    // next.
    mutable StoredTextCache storedName_;

    void onLeftButtonDown(Desk& app, MenuSphere& menu, LPARAM pos);
    void onLeftButtonUp(Desk& app, MenuSphere& menu, GroupRing& ring, LPARAM pos);
    void onMouseMove(Desk& app, MenuSphere& menu, GroupRing& ring);
    void onRightButtonUp(Desk& app, MenuSphere& menu, GroupRing& ring);
    void onCommand(Desk& app, MenuSphere& menu, GroupRing& ring, WPARAM wParam);
    void deleteWithQuestion(Desk& app, MenuSphere& menu, GroupRing& ring);
};

}  // namespace kelo
