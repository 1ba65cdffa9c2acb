// Prints how long one step of the menu sphere's hue slider takes with 100
// ungrouped launchers: the menu sphere, the orbit sphere and all 100 are
// rendered at the new hue and repainted before the slider's message returns.
// The arrangement is written as a data file, so no launcher is made by hand.
// Beside it the floor: kelo_slider_floor.exe, which repaints the same windows
// at a new hue and does nothing else.
#include "res/WindowClasses.h"
#include "store/DataFormat.h"
#include "tests/driver/Driver.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

using namespace kelo::driver;

namespace {

constexpr int kLaunchers = 100;
constexpr int kSteps = 40;
constexpr WPARAM kConfigure = 40018;

bool writeArrangement(const std::string& dir) {
    kelo::store::DataFile file;
    file.flags.animateOrbit = false;  // the orbit stands still between steps
    file.flags.alwaysOnTop = true;
    file.flags.blindOn = true;
    file.menu.base.x = 924;
    file.menu.base.y = 150;
    LOGFONTA font = {};
    font.lfHeight = 18;
    font.lfWidth = 9;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = 1;
    font.lfPitchAndFamily = 0x30;
    std::strcpy(font.lfFaceName, "Arial");
    std::memcpy(file.menu.style.logFont, &font, sizeof font);
    const std::uint8_t colour[4] = {255, 150, 150, 0};
    std::memcpy(file.menu.style.textColor, colour, 4);
    for (int i = 0; i < kLaunchers; ++i) {
        kelo::store::LauncherRecord l;
        l.base.x = 10 + (i % 14) * 64;
        l.base.y = 10 + (i / 14) * 70;
        std::snprintf(l.name, sizeof l.name, "L%d", i);
        std::snprintf(l.path, sizeof l.path, "C:\\x\\L%d", i);
        file.launchers.push_back(l);
    }
    const std::vector<std::uint8_t> bytes = kelo::store::writeDataFile(file);
    std::ofstream out(dir + "\\kelo.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The counter is read before the frequency, so that the second call stays out of the measured
// span.
double millisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

int stepHue(int step) {
    return (step * 37) % 361 - 180;
}

// The floor's steps, in milliseconds, sorted.
bool floorSteps(std::vector<double>& ms) {
    KeloProcess floor;
    HWND target = nullptr;
    if (!floor.startProgram(besideMe("kelo_slider_floor.exe")) ||
        !waitUntil(
            [&] {
                const std::vector<WindowInfo> windows = topWindows(floor.pid());
                int shown = 0;
                for (const WindowInfo& w : windows)
                    shown += w.className == "sliderfloorwc" && w.visible ? 1 : 0;
                // The count has to match exactly, 102 windows, so timing starts only when the
                // floor shows as many as the launchers, menu sphere and orbit sphere together.
                return shown == kLaunchers + 2;
            },
            20000))
        return false;
    target = findWindow("sliderfloorwc", floor.pid());
    Sleep(500);
    for (int i = 1; i <= kSteps; ++i) {
        LARGE_INTEGER a;
        QueryPerformanceCounter(&a);
        DWORD_PTR ignored = 0;
        // The call waits for the window to handle the message, so the elapsed time includes that
        // work. The timeout keeps a hung program from blocking the bench for good.
        SendMessageTimeoutA(target, WM_APP, WPARAM(stepHue(i)), 0, SMTO_ABORTIFHUNG, 10000,
                            &ignored);
        ms.push_back(millisecondsSince(a));
    }
    std::sort(ms.begin(), ms.end());
    floor.kill();
    return true;
}

}  // namespace

int main() {
    const std::string dir = makeTempDir();
    if (!writeArrangement(dir)) {
        std::printf("could not write the arrangement\n");
        return 1;
    }
    KeloProcess kelo;
    if (!kelo.startAndWait(dir)) {
        std::printf("kelo.exe did not start\n");
        return 1;
    }
    HWND menu = findWindow(kelo::MenuSphereClass, kelo.pid(), true);
    PostMessageA(menu, WM_COMMAND, kConfigure, 0);
    HWND sheet = waitDialog("Configuration", kelo.pid());
    HWND page = sheet ? sheetPage(sheet, 0, 1019) : nullptr;
    if (!page) {
        std::printf("no configuration sheet\n");
        return 1;
    }
    HWND slider = GetDlgItem(page, 1019);
    Sleep(500);  // let the first paint of every window settle
    std::vector<double> ms;
    for (int i = 1; i <= kSteps; ++i) {
        const int pos = stepHue(i);
        SendMessageA(slider, TBM_SETPOS, TRUE, pos);
        // The slider's own thumb is painted before the step is timed: the
        // floor has no slider, and the step begins at the slider's message.
        UpdateWindow(slider);
        LARGE_INTEGER a;
        QueryPerformanceCounter(&a);
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(page, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, pos),
                            reinterpret_cast<LPARAM>(slider), SMTO_ABORTIFHUNG, 10000, &ignored);
        ms.push_back(millisecondsSince(a));
    }
    std::sort(ms.begin(), ms.end());
    PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
    waitGone(sheet);
    kelo.kill();

    std::vector<double> floor;
    if (!floorSteps(floor)) {
        std::printf("kelo_slider_floor.exe did not show its windows\n");
        return 1;
    }
    const double median = ms[ms.size() / 2], floorMedian = floor[floor.size() / 2];
    std::printf(
        "hue slider step with %d ungrouped launchers: median %.1f ms, worst %.1f ms "
        "over %d steps (goal 16 ms); floor median %.1f ms, worst %.1f ms: %.2f x the "
        "floor's median and %.2f x its worst (goal 1.5 x)\n",
        kLaunchers, median, ms.back(), kSteps, floorMedian, floor.back(), median / floorMedian,
        ms.back() / floor.back());
    return 0;
}
