#pragma once
// The ring that shows a group's launchers around it, four at a time, with a
// Prev button above the group and a Next button below it that move the view
// by one launcher.
#include <windows.h>

#include <cstdint>

namespace kelo {

struct Desk;
class GroupSphere;
class MenuSphere;

class GroupRing {
public:
    GroupRing();
    ~GroupRing();
    GroupRing(const GroupRing&) = delete;
    GroupRing& operator=(const GroupRing&) = delete;

    // The two buttons, hidden, once the menu sphere's window exists.
    bool createButtons(Desk& app, HWND owner);
    // SW_SHOW opens the ring on `group` (or, with none, lays the open ring out
    // again) from launcher `first`; SW_HIDE closes it. False when nothing was
    // done.
    bool showRing(Desk& app, const MenuSphere& menu, GroupSphere* group, int command, int first);
    void layoutRing();
    POINT slotPosition(int slot) const;
    void paintButton(Desk& app, const MenuSphere& menu, HDC dc, bool isPrev);
    void flashButton(Desk& app, bool isPrev);
    // Closes the ring; what most clicks elsewhere do.
    bool close(Desk& app, const MenuSphere& menu) {
        return showRing(app, menu, nullptr, SW_HIDE, 0);
    }
    bool isOpenOn(const GroupSphere* group) const { return isOpen && openGroup == group; }
    // Lays the ring out again when it is open on `group`, whose launchers
    // changed.
    void showChanges(Desk& app, const MenuSphere& menu, GroupSphere* group);
    // Repaints the open ring's windows after the pictures they show changed.
    void repaint();

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HRGN nextRegion;
    HRGN prevRegion;
    HWND nextWindow;
    HWND prevWindow;
    GroupSphere* openGroup;
    bool isOpen;
    std::int32_t firstShown;
    HWND pressedButton;  // the button the left button went down on, until it comes up

private:
    void onButtonDown(HWND button);
    void onButtonUp(Desk& app, const MenuSphere& menu, HWND button, LPARAM pos, bool isPrev);
    void onCaptureLost(HWND button);
};

// The one ring of the run, reached by the window procedures of its buttons,
// the spheres and the blind.
extern GroupRing* theRing;

}  // namespace kelo
