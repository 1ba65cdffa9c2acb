// Sets Kelo up the way the README shows it: the menu sphere with its orbit
// and a few launchers made by dropping files, then saves a screenshot.
#include "tests/drop/FileDrop.h"
#include "tests/driver/Driver.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace kelo::driver;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: kelo_showcase SCREENSHOT.png\n");
        return 2;
    }
    KeloProcess kelo;
    if (!kelo.startAndWait()) {
        std::printf("kelo.exe did not start\n");
        return 1;
    }
    const std::string dir = kelo.workDir();
    const char* names[] = {"Notes.txt", "Holiday photos", "calc.exe"};
    const POINT places[] = {{560, 120}, {650, 260}, {780, 330}};
    HWND menu = findWindow("mainwc", kelo.pid(), true);
    const RECT m = windowRect(menu);
    const POINT menuCentre = {(m.left + m.right) / 2, (m.top + m.bottom) / 2};
    for (int i = 0; i < 3; ++i) {
        const std::string file = dir + "\\" + names[i];
        std::ofstream(file) << names[i];
        std::vector<HWND> before;
        for (const WindowInfo& w : topWindows(kelo.pid()))
            if (w.className == "rancherwc")
                before.push_back(w.hwnd);
        dropFiles(menuCentre, {file});
        HWND made = nullptr;
        waitUntil([&] {
            for (const WindowInfo& w : topWindows(kelo.pid()))
                if (w.className == "rancherwc" && w.visible &&
                    std::find(before.begin(), before.end(), w.hwnd) == before.end())
                    made = w.hwnd;
            return made != nullptr;
        });
        if (!made)
            continue;
        const RECT r = windowRect(made);
        drag((r.left + r.right) / 2, (r.top + r.bottom) / 2, places[i].x, places[i].y);
    }
    mouseMove(5, 5);
    Sleep(700);
    const bool saved = saveScreenshot(argv[1]);
    PostMessageA(findWindow("dammywc", kelo.pid()), WM_CLOSE, 0, 0);
    kelo.waitExit(10000);
    return saved ? 0 : 1;
}
