#pragma once
// The find box: a line to type in over the list of the launchers whose
// names match, opened by Kelo's key at the menu sphere.
#include "spheres/LauncherIcon.h"

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kelo {

class Application;
class LauncherSphere;

// What one opening of the box lists and what the user chose.
struct FindBoxState {
    Application* app = nullptr;
    // Every launcher with a file, the ungrouped first, then each group's;
    // `names` holds their names in the same order.
    std::vector<LauncherSphere*> launchers;
    std::vector<std::wstring> names;
    // With "Show icons" on, one per launcher, in the same order: each holds
    // its share of the icon the launcher sphere shows for as long as the box
    // is open.
    std::unique_ptr<LauncherIcon[]> icons;
    // Where the box opens: beside this rectangle (the menu sphere's).
    RECT anchor = {};
    LauncherSphere* chosen = nullptr;
    // Set once the box is ending: the owner's activation that its end
    // brings must not end it once more, as a click elsewhere does.
    bool ending = false;
};

INT_PTR CALLBACK findBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

// The windows of this program in the order they stand, the top first, and
// whether each was in the topmost band; put back as they were by restore().
class StackingRecord {
public:
    explicit StackingRecord(std::vector<HWND> windows);
    void restore() const;

private:
    struct Entry {
        HWND window;
        // The window that stood right below it, of any program; null at
        // the bottom.
        HWND below;
        bool topmost;
    };
    std::vector<Entry> entries_;
};

}  // namespace kelo
