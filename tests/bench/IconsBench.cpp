// Prints what "Show icons" costs a start: the load of 2,000 launchers with it
// on beside the same load with it off, and a start with 200 launchers whose
// targets lie on a share that does not answer beside the same start with
// local targets, each with icons on.
//
// Each start is timed from outside until every window exists (the last one
// made is there) and until the program first waits for input; then, as a
// figure beside them and not part of the start, until every icon the shown
// launchers asked for was made: the process's GDI objects stop growing (each
// icon holds its pictures) for a second.
#include "res/WindowClasses.h"
#include "store/DataFormat.h"
#include "tests/data/LargeArrangement.h"
#include "tests/driver/Driver.h"
#include "tests/driver/Leaks.h"
#include "tests/driver/Stopwatch.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace kelo;
using namespace kelo::driver;

namespace {

constexpr int kRounds = 3;

struct Start {
    double windows = -1;
    double idle = -1;
    double icons = -1;  // the GDI objects settled
    int gdi = 0;        // how many there were then
};

bool timeStart(const std::string& dir, const char* lastClass, Start& out) {
    KeloProcess kelo;
    const Stopwatch clock;
    if (!kelo.startProgram(besideMe("kelo.exe"), dir))
        return false;
    if (!waitUntil([&] { return findWindow(lastClass, kelo.pid()) != nullptr; }, 120000))
        return false;
    out.windows = clock.milliseconds();
    HANDLE handle = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, kelo.pid());
    if (handle) {
        if (WaitForInputIdle(handle, 120000) == 0)
            out.idle = clock.milliseconds();
        CloseHandle(handle);
    }
    int last = gdiObjectCount(kelo.pid());
    double changed = clock.milliseconds();
    while (clock.milliseconds() - changed < 1000 && clock.milliseconds() < 120000) {
        Sleep(20);
        const int now = gdiObjectCount(kelo.pid());
        if (now != last) {
            last = now;
            changed = clock.milliseconds();
        }
    }
    out.icons = changed;
    out.gdi = last;
    kelo.kill();
    return out.idle >= 0;
}

bool writeArrangement(const std::string& dir, const store::DataFile& file) {
    const std::vector<std::uint8_t> bytes = store::writeDataFile(file);
    std::ofstream out(dir + "\\kelo.dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return bool(out.flush());
}

// The best of kRounds starts of `file`.
bool bestStart(const std::string& dir, const store::DataFile& file, const char* lastClass,
               const char* label, Start& best) {
    if (!writeArrangement(dir, file))
        return false;
    for (int round = 0; round < kRounds; ++round) {
        Start s;
        if (!timeStart(dir, lastClass, s)) {
            std::printf("kelo.exe did not start (%s)\n", label);
            return false;
        }
        std::printf(
            "  %s: %.0f ms to every window, %.0f ms to idle, icons made after %.0f ms "
            "(%d GDI objects)\n",
            label, s.windows, s.idle, s.icons, s.gdi);
        if (best.windows < 0 || s.windows < best.windows)
            best.windows = s.windows;
        if (best.idle < 0 || s.idle < best.idle)
            best.idle = s.idle;
        if (best.icons < 0 || s.icons < best.icons)
            best.icons = s.icons;
    }
    return true;
}

void printRow(const char* label, const Start& with, const char* baseLabel, const Start& base) {
    std::printf(
        "%s: %.0f ms to every window, %s %.0f ms: %.2f x (goal 1.5 x); %.0f ms to idle, "
        "%.0f ms: %.2f x; every icon made after %.0f ms, %.0f ms\n",
        label, with.windows, baseLabel, base.windows, with.windows / base.windows, with.idle,
        base.idle, with.idle / base.idle, with.icons, base.icons);
}

void aimAll(store::DataFile& file, const std::string& folder) {
    for (std::size_t i = 0; i < file.launchers.size(); ++i) {
        store::LauncherRecord& l = file.launchers[i];
        std::snprintf(l.path, sizeof l.path, "%s\\app%zu.exe", folder.c_str(), i);
        l.fullPath.clear();
    }
}

}  // namespace

int main() {
    const std::string dir = makeTempDir();
    if (dir.empty())
        return 1;

    store::DataFile large = test::largeArrangement(1000, 200, 1000);
    std::printf("2,000 launchers (1,000 of them in 200 groups), best of %d:\n", kRounds);
    Start off, on;
    if (!bestStart(dir, large, RingNextClass, "\"Show icons\" off", off))
        return 1;
    large.settings.showIcons = true;
    if (!bestStart(dir, large, RingNextClass, "\"Show icons\" on", on))
        return 1;
    // Every launcher of the file above opens the same program, whose one icon
    // they share; here each shown one has a target, and an icon, of its own.
    Start distinct;
    aimAll(large, "C:\\windows");
    if (!bestStart(dir, large, RingNextClass, "\"Show icons\" on, a target for each", distinct))
        return 1;

    // 192.0.2.1 is set aside for documentation: no host answers there. (Wine
    // answers a UNC path at once, without the network: under it the row shows
    // the start with those targets, not one held up by a share.)
    store::DataFile few = test::largeArrangement(200, 0, 0);
    few.settings.showIcons = true;
    std::printf("200 launchers with icons, best of %d:\n", kRounds);
    Start local, share;
    aimAll(few, "C:\\windows");
    if (!bestStart(dir, few, RingNextClass, "local targets", local))
        return 1;
    aimAll(few, "\\\\192.0.2.1\\share");
    if (!bestStart(dir, few, RingNextClass, "targets on a share that does not answer", share))
        return 1;

    printRow("load of 2,000 launchers, \"Show icons\" on", on, "off", off);
    printRow("the same, a target for each launcher", distinct, "off", off);
    printRow("start of 200 launchers on a share that does not answer", share, "local targets",
             local);
    DeleteFileA((dir + "\\kelo.dat").c_str());
    RemoveDirectoryA(dir.c_str());
    return 0;
}
