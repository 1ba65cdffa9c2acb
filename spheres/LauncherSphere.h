#pragma once
// A sphere that stands for one file: a click has the shell open it, files
// dropped on it are handed to it (or, with Alt held or no file yet, become
// its new target).
#include "base/WideText.h"
#include "spheres/Sphere.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelo {

struct Desk;
class GroupRing;
class GroupSphere;
class MenuSphere;

class LauncherSphere : public Sphere {
public:
    // `prev` is the list's current tail; `path` may be null for an empty
    // launcher. Its name is the path's file name.
    LauncherSphere(MenuSphere& menu, LauncherSphere* prev, GroupSphere* group, const wchar_t* path);
    ~LauncherSphere() override;
    // A new launcher at the end of `list`, the menu sphere's or `group`'s,
    // counted in `count`; null when there is no memory for it.
    static LauncherSphere* appendNew(MenuSphere& menu, LauncherSphere*& list, std::int32_t& count,
                                     GroupSphere* group, const wchar_t* path);

    // The launcher's file and name, each cut to its field.
    void setTarget(const std::wstring& file, const std::wstring& label);

    // `load` takes the fields the file held.
    bool save(store::LauncherRecord& record) const;
    bool load(const store::LauncherRecord& record);

    bool createWindow(HWND owner, Desk& app, bool interactive);
    void recreateWindow(HWND owner, Desk& app, bool interactive);
    void paint(const Desk& app, const MenuSphere& menu, HDC dc);
    void run(Desk& app);
    // Files dropped on the launcher: with Alt held, or on a launcher with no
    // target, the first becomes its target; else its target opens them.
    void dropFiles(Desk& app, HDROP drop, MenuSphere& menu);
    // The launcher configuration dialog; true when the user confirmed.
    bool configure(Desk& app, const MenuSphere& menu);
    // After a drag: true when the launcher moved into the sphere under the
    // drop point.
    bool dropOnTarget(Desk& app, LPARAM pos, MenuSphere& menu, GroupRing& ring);

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // In full, in UTF-16; at most 255 units each.
    wchar_t name[256];
    wchar_t path[256];
    // The short form of `path` in the code page, which the data file's field
    // keeps for an older Kelo when the code page cannot hold `path`; empty
    // when there is none.
    std::string shortPath;
    GroupSphere* group;
    LauncherSphere* next;
    LauncherSphere* prev;

private:
    // The record's forms of `name` and `path`, kept from one image of the
    // file to the next.
    mutable StoredTextCache storedName_;
    mutable StoredTextCache storedPath_;

    void onLeftButtonDown(Desk& app, MenuSphere& menu, GroupRing& ring, LPARAM pos);
    void onLeftButtonUp(Desk& app, MenuSphere& menu, GroupRing& ring, LPARAM pos);
    void onRightButtonUp(Desk& app);
    void onCommand(Desk& app, MenuSphere& menu, GroupRing& ring, WPARAM wParam);
    void deleteSelf(Desk& app, MenuSphere& menu, GroupRing& ring);
    // The two jobs of a drop.
    void retargetTo(Desk& app, MenuSphere& menu, const std::vector<std::wstring>& files);
    void openWith(Desk& app, const std::vector<std::wstring>& files);
};

}  // namespace kelo
