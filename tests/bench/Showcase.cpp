// Sets Kelo up the way the README shows it: the menu sphere with its orbit,
// a few launchers made by dropping files, and two groups in other colours,
// one with its ring open; then saves a screenshot.
//
//   kelo_showcase SCREENSHOT.png [--icons] [--dpi=N] [--config]
//
// --icons turns "Show icons" on in the configuration sheet first; --dpi sets
// the screen's DPI for Kelo (the bench's LogPixels, put back at the end);
// --config saves the configuration sheet's Kelo page alone, of a first start.
#include "res/WindowClasses.h"
#include "tests/drop/FileDrop.h"
#include "tests/driver/Driver.h"
#include "tests/driver/ScreenDpi.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace kelo::driver;

namespace {

POINT centreOf(HWND hwnd) {
    const RECT r = windowRect(hwnd);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::vector<HWND> windowsOf(const KeloProcess& kelo, const char* className) {
    std::vector<HWND> found;
    for (const WindowInfo& w : topWindows(kelo.pid()))
        if (w.className == className)
            found.push_back(w.hwnd);
    return found;
}

// "New group" from the menu sphere, named and recoloured in its dialog, then
// dragged so that its top-left corner lands on `place`.
HWND makeGroup(const KeloProcess& kelo, HWND menu, const char* name, int hue, POINT place) {
    const std::vector<HWND> before = windowsOf(kelo, kelo::GroupSphereClass);
    const POINT m = centreOf(menu);
    click(m.x, m.y);
    if (!waitPopupMenu())
        return nullptr;
    keyTap(VK_HOME);
    keyTap(VK_DOWN);
    keyTap(VK_DOWN);
    keyTap(VK_RETURN);
    HWND dialog = waitDialog("Group sphere configuration", kelo.pid());
    if (!dialog)
        return nullptr;
    setControlText(dialog, 1009, name);
    // The slider tells its dialog as a moved thumb does.
    HWND slider = GetDlgItem(dialog, 1010);
    SendMessageA(slider, 0x0405 /* TBM_SETPOS */, TRUE, hue);
    SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, hue),
                 reinterpret_cast<LPARAM>(slider));
    pressButton(dialog, IDOK);
    waitGone(dialog);
    HWND group = nullptr;
    for (HWND g : windowsOf(kelo, kelo::GroupSphereClass))
        if (std::find(before.begin(), before.end(), g) == before.end())
            group = g;
    if (!group)
        return nullptr;
    const RECT r = windowRect(group);
    const POINT c = centreOf(group);
    drag(c.x, c.y, c.x + place.x - r.left, c.y + place.y - r.top);
    return group;
}

// The configuration sheet, opened from the menu sphere's menu; null when it
// does not come.
HWND openSheet(const KeloProcess& kelo, HWND menu) {
    const POINT m = centreOf(menu);
    click(m.x, m.y);
    if (!waitPopupMenu())
        return nullptr;
    keyTap(VK_HOME);
    for (int i = 0; i < 4; ++i)  // "Options"
        keyTap(VK_DOWN);
    keyTap(VK_RIGHT);
    for (int i = 0; i < 4; ++i)  // its "Configure"
        keyTap(VK_DOWN);
    keyTap(VK_RETURN);
    return waitDialog("Configuration", kelo.pid());
}

// "Show icons" clicked on the configuration sheet's program page, and OK.
bool showIcons(const KeloProcess& kelo, HWND menu) {
    HWND sheet = openSheet(kelo, menu);
    HWND page = sheet ? sheetPage(sheet, 1, 1023) : nullptr;
    if (!page || !pressButton(page, 1034) || !pressButton(sheet, IDOK))
        return false;
    return waitGone(sheet);
}

// The sheet's Kelo page as a first start shows it, saved alone.
bool saveKeloPage(const KeloProcess& kelo, HWND menu, const char* path) {
    HWND sheet = openSheet(kelo, menu);
    HWND page = sheet ? sheetPage(sheet, 1, 1023) : nullptr;
    if (!page)
        return false;
    mouseMove(5, 5);
    Sleep(300);
    const RECT area = windowRect(sheet);
    const bool saved = saveScreenshot(path, &area);
    pressButton(sheet, IDCANCEL);
    waitGone(sheet);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    bool icons = false;
    bool config = false;
    int dpi = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--icons")
            icons = true;
        else if (option == "--config")
            config = true;
        else if (option.rfind("--dpi=", 0) == 0)
            dpi = std::atoi(option.c_str() + 6);
        else
            argc = 0;
    }
    if (argc < 2) {
        std::printf("usage: kelo_showcase SCREENSHOT.png [--icons] [--dpi=N] [--config]\n");
        return 2;
    }
    // With no --dpi the bench keeps the scale it has.
    std::optional<ScreenDpi> scale;
    if (dpi > 0)
        scale.emplace(dpi);
    KeloProcess kelo;
    if (!kelo.startAndWait()) {
        std::printf("kelo.exe did not start\n");
        return 1;
    }
    const std::string dir = kelo.workDir();
    const char* names[] = {"Notes.txt", "Holiday photos", "calc.exe"};
    const POINT places[] = {{760, 420}, {860, 500}, {740, 600}};
    HWND menu = findWindow(kelo::MenuSphereClass, kelo.pid(), true);
    const RECT m = windowRect(menu);
    const POINT menuCentre = {(m.left + m.right) / 2, (m.top + m.bottom) / 2};
    if (config) {
        const bool saved = saveKeloPage(kelo, menu, argv[1]);
        PostMessageA(findWindow(kelo::OwnerWindowClass, kelo.pid()), WM_CLOSE, 0, 0);
        kelo.waitExit(10000);
        return saved ? 0 : 1;
    }
    if (icons && !showIcons(kelo, menu)) {
        std::printf("\"Show icons\" could not be turned on\n");
        return 1;
    }
    for (int i = 0; i < 3; ++i) {
        const std::string file = dir + "\\" + names[i];
        // With icons the photographs are a folder, whose icon differs.
        if (icons && i == 1)
            CreateDirectoryA(file.c_str(), nullptr);
        else
            std::ofstream(file) << names[i];
        std::vector<HWND> before;
        for (const WindowInfo& w : topWindows(kelo.pid()))
            if (w.className == kelo::LauncherSphereClass)
                before.push_back(w.hwnd);
        dropFiles(menuCentre, {file});
        HWND made = nullptr;
        waitUntil([&] {
            for (const WindowInfo& w : topWindows(kelo.pid()))
                if (w.className == kelo::LauncherSphereClass && w.visible &&
                    std::find(before.begin(), before.end(), w.hwnd) == before.end())
                    made = w.hwnd;
            return made != nullptr;
        });
        if (!made)
            continue;
        const RECT r = windowRect(made);
        drag((r.left + r.right) / 2, (r.top + r.bottom) / 2, places[i].x, places[i].y);
    }

    makeGroup(kelo, menu, "Office", -120, {560, 60});
    HWND games = makeGroup(kelo, menu, "Games", 120, {250, 300});
    if (games) {
        const char* titles[] = {"Chess", "Go", "Tetris", "Mines", "Solitaire"};
        for (const char* title : titles) {
            const std::string file = dir + "\\" + title;
            std::ofstream(file) << title;
            dropFiles(centreOf(games), {file});
        }
        const POINT g = centreOf(games);
        click(g.x, g.y);
    }
    mouseMove(5, 5);
    // The orbit sphere turns on a circle that leaves the screen on the
    // right: wait until it is on the left of the menu sphere.
    HWND orbit = findWindow(kelo::OrbitSphereClass, kelo.pid(), true);
    waitUntil([&] { return orbit && centreOf(orbit).x < menuCentre.x - 60; }, 5000);
    Sleep(300);
    const bool saved = saveScreenshot(argv[1]);
    PostMessageA(findWindow(kelo::OwnerWindowClass, kelo.pid()), WM_CLOSE, 0, 0);
    kelo.waitExit(10000);
    return saved ? 0 : 1;
}
