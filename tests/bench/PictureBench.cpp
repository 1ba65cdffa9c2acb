// Prints what a camera's photograph as the blind's picture costs Kelo's
// start: the time from process start until the menu sphere is on screen,
// then until the picture is on the blind, and the peak resident memory of
// its process once the picture shows (VmHWM of the Linux process behind it,
// read through Wine's Z: drive), with the large JPEG beside the same with
// one of the screen's size.
//
//   kelo_picture_bench.exe SMALL.jpg LARGE.jpg
#include "res/WindowClasses.h"
#include "store/DataFormat.h"
#include "tests/bench/LinuxProcesses.h"
#include "tests/data/LargeArrangement.h"
#include "tests/driver/Driver.h"
#include "tests/driver/Stopwatch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace kelo::bench;
using namespace kelo::driver;

namespace {

constexpr int kRounds = 5;

// Peak resident memory of a Linux process in KiB, or -1.
long long peakResidentKiB(const std::string& pid) {
    const std::string status = readFile("Z:\\proc\\" + pid + "\\status");
    const std::size_t at = status.find("VmHWM:");
    return at == std::string::npos ? -1 : std::atoll(status.c_str() + at + 6);
}

// A directory whose data file names `picture` as the blind's.
std::string dirWithPicture(const std::string& picture) {
    kelo::store::DataFile file = kelo::test::largeArrangement(0, 0, 0);
    file.blind.useBuiltIn = false;
    std::snprintf(file.blind.picturePath, sizeof file.blind.picturePath, "%s", picture.c_str());
    const std::vector<std::uint8_t> bytes = kelo::store::writeDataFile(file);
    const std::string dir = makeTempDir();
    std::ofstream(dir + "\\kelo.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return dir;
}

struct Start {
    double ms = -1;
    double pictureMs = -1;
    long long peakKiB = -1;
};

const int kMenuX = 100, kMenuY = 150;

// The pixel of the menu sphere that tells it is on screen: it lies on the
// sphere, away from the orbit and the label.
POINT probePoint() {
    return {GetSystemMetrics(SM_CXSCREEN) - kMenuX + 46, kMenuY + 12};
}

// A pixel of the blind away from every window, black until its picture
// is painted (both pictures are bright there).
POINT blindPoint() {
    return {GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
}

// One start in `dir`, timed until the menu sphere's pixel `sphere` shows.
bool startOnce(const std::string& dir, COLORREF sphere, Start& out) {
    const POINT probe = probePoint();
    const POINT onBlind = blindPoint();
    const Stopwatch clock;
    KeloProcess kelo;
    if (!kelo.start(dir)) {
        std::printf("kelo.exe did not start\n");
        return false;
    }
    const bool ok = waitUntil(
        [&] {
            return findWindow(kelo::MenuSphereClass, kelo.pid(), true) &&
                   screenPixel(probe.x, probe.y) == sphere;
        },
        30000);
    out.ms = clock.milliseconds();
    const bool painted =
        ok && waitUntil([&] { return screenPixel(onBlind.x, onBlind.y) != 0; }, 30000);
    out.pictureMs = clock.milliseconds();
    // The Linux process running kelo.exe in this bench's prefix (other
    // benches may run a kelo.exe of their own).
    const std::vector<std::string> pids = linuxProcesses("kelo.exe", ourPrefix());
    out.peakKiB = pids.empty() ? -1 : peakResidentKiB(pids.front());
    if (!ok)
        std::printf("the menu sphere never showed\n");
    else if (!painted)
        std::printf("the picture never showed\n");
    PostMessageA(findWindow(kelo::OwnerWindowClass, kelo.pid()), WM_CLOSE, 0, 0);
    if (kelo.waitExit(10000) < 0)
        kelo.kill();
    return ok && painted && out.peakKiB > 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void removeDir(const std::string& dir) {
    DeleteFileA((dir + "\\kelo.dat").c_str());
    DeleteFileA((dir + "\\kelo.dat.new").c_str());
    RemoveDirectoryA(dir.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: kelo_picture_bench.exe SMALL.jpg LARGE.jpg\n");
        return 2;
    }
    const char* names[2] = {argv[1], argv[2]};
    std::string dirs[2] = {dirWithPicture(names[0]), dirWithPicture(names[1])};

    // The first start warms Wine's caches and shows the sphere's pixel once
    // everything has settled.
    const POINT probe = probePoint();
    KeloProcess look;
    if (!look.start(dirs[0]) ||
        !waitUntil([&] { return findWindow(kelo::MenuSphereClass, look.pid(), true) != nullptr; },
                   30000))
        return 1;
    Sleep(2000);
    const COLORREF sphere = screenPixel(probe.x, probe.y);
    PostMessageA(findWindow(kelo::OwnerWindowClass, look.pid()), WM_CLOSE, 0, 0);
    if (look.waitExit(10000) < 0)
        look.kill();

    // Alternating, so that whatever else the machine does falls on both.
    std::vector<double> ms[2], pictureMs[2], peak[2];
    for (int round = 0; round < kRounds; ++round) {
        for (int which = 0; which < 2; ++which) {
            Start s;
            if (!startOnce(dirs[which], sphere, s))
                return 1;
            ms[which].push_back(s.ms);
            pictureMs[which].push_back(s.pictureMs);
            peak[which].push_back(double(s.peakKiB) / 1024.0);
        }
    }
    for (const std::string& dir : dirs)
        removeDir(dir);

    std::printf("the blind's picture a JPEG (%d rounds; the best and the median of each):\n",
                kRounds);
    auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    for (int which = 0; which < 2; ++which) {
        std::printf(
            "  %s: start-up %.0f ms (median %.0f) to the menu sphere on screen, %.0f ms "
            "(median %.0f) to the picture on the blind, peak resident %.1f MiB\n",
            names[which], best(ms[which]), median(ms[which]), best(pictureMs[which]),
            median(pictureMs[which]), median(peak[which]));
    }
    const double memory = median(peak[1]) - median(peak[0]);
    std::printf(
        "| start-up with a 6000 x 4000 JPEG as the blind's picture | best %.2fx, median %.2fx "
        "(goal 1.1x) | +%.1f MiB peak resident (goal 32 MiB) |\n",
        best(ms[1]) / best(ms[0]), median(ms[1]) / median(ms[0]), memory);
    return 0;
}
