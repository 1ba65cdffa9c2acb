// Prints how long kelo.exe takes to show its menu sphere, the processor time
// it uses while idle with the orbit animation on and off, and its private
// memory, each beside its floor measured in the same run: a minimal window
// program (kelo_idle_floor.exe) that moves a round 30 x 30 window every
// 50 ms (once more over a screen-sized picture of its own, as Kelo's orbit
// moves over the blind), or only keeps the same timers as Kelo with the
// animation off (once more with the blind's reading of the taskbar's place).
// Run under the Wine bench: the processor times are read from the Linux
// processes behind the Windows ones, through Wine's Z: drive.
#include "res/WindowClasses.h"
#include "store/DataFormat.h"
#include "tests/bench/LinuxProcesses.h"
#include "tests/data/LargeArrangement.h"
#include "tests/driver/Driver.h"
#include "tests/driver/Leaks.h"
#include "tests/driver/Stopwatch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace kelo::bench;
using namespace kelo::driver;

namespace {

constexpr int kIdleSeconds = 20;
constexpr double kClockTicksPerSecond = 100.0;  // Linux's USER_HZ

// Processor time of every thread of the processes, in milliseconds. The
// scheduler's figure counts nanoseconds; the clock ticks of "stat" (10 ms)
// are too coarse for a program that is idle, and are the fallback.
double cpuMs(const std::vector<std::string>& pids) {
    double total = 0;
    for (const std::string& pid : pids) {
        const std::string base = "Z:\\proc\\" + pid;
        const std::vector<std::string> threads = directoryNumbers(base + "\\task\\*");
        double scheduled = 0;
        bool read = !threads.empty();
        for (const std::string& tid : threads) {
            const std::string line = readFile(base + "\\task\\" + tid + "\\schedstat");
            if (line.empty()) {
                read = false;
                break;
            }
            scheduled += std::atof(line.c_str()) / 1e6;
        }
        if (read) {
            total += scheduled;
            continue;
        }
        const std::string stat = readFile(base + "\\stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        long long ticks = 0;
        for (int i = 3; fields >> field && i <= 15; ++i)
            if (i == 14 || i == 15)
                ticks += std::atoll(field.c_str());
        total += 1000.0 * ticks / kClockTicksPerSecond;
    }
    return total;
}

struct Idle {
    double process = 0;  // % of one core
    double bench = 0;    // the wineserver's, the desktop's and the X server's share meanwhile
};

Idle measureIdle(const char* label, const std::vector<std::string>& program,
                 const std::vector<std::string>& bench) {
    const double p0 = cpuMs(program), b0 = cpuMs(bench);
    const DWORD t0 = GetTickCount();
    Sleep(kIdleSeconds * 1000);
    const double wall = double(GetTickCount() - t0);
    const Idle idle{100.0 * (cpuMs(program) - p0) / wall, 100.0 * (cpuMs(bench) - b0) / wall};
    std::printf("  idle, %-40s %.3f %% of a core; the bench meanwhile %.3f %% (%d s)\n", label,
                idle.process, idle.bench, kIdleSeconds);
    return idle;
}

// The floor program with `arguments`, alone on the bench: its idle figure
// and, when `memory` is given, its private bytes. False when it did not start.
bool measureFloor(const std::string& arguments, const char* label,
                  const std::vector<std::string>& bench, Idle& idle, long long* memory = nullptr) {
    KeloProcess floor;
    if (!floor.startProgram(besideMe("kelo_idle_floor.exe"), "", arguments) ||
        !waitWindow("idlefloorwc", floor.pid(), true, 10000)) {
        std::printf("kelo_idle_floor.exe %s did not start\n", arguments.c_str());
        return false;
    }
    const std::vector<std::string> pids = linuxProcesses("kelo_idle_floor.exe", ourPrefix());
    if (pids.size() != 1) {
        std::printf("cannot see kelo_idle_floor.exe's Linux process through Z:\\proc\n");
        return false;
    }
    Sleep(1000);
    idle = measureIdle(label, pids, bench);
    if (memory)
        *memory = privateBytes(floor.pid());
    PostMessageA(findWindow("idlefloorwc", floor.pid()), WM_CLOSE, 0, 0);
    if (floor.waitExit(5000) < 0)
        floor.kill();
    return true;
}

double mib(long long bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main() {
    // What the bench does for a program counts too: the window system's work
    // is the wineserver's and the X server's, and what a moving window
    // uncovers on the desktop is painted by the desktop's process (on
    // Kelo's blind, by Kelo).
    const std::string prefix = ourPrefix();
    std::vector<std::string> benchPids = linuxProcesses("wineserver", prefix);
    for (const std::string& pid : linuxProcesses("explorer.exe", prefix))
        benchPids.push_back(pid);
    char xServer[32] = {};
    if (GetEnvironmentVariableA("KELO_XVFB_PID", xServer, sizeof xServer))
        benchPids.push_back(xServer);

    // The floors first, each alone on the bench.
    std::printf("floors:\n");
    Idle floorOrbit, floorOrbitPicture, floorTimers, floorTaskbar;
    long long floorMemory = -1;
    if (!measureFloor("--orbit", "30 x 30 window moved every 50 ms:", benchPids, floorOrbit) ||
        !measureFloor("--orbit --picture", "the same over a picture of its own:", benchPids,
                      floorOrbitPicture) ||
        !measureFloor("", "window with the same timers:", benchPids, floorTimers, &floorMemory) ||
        !measureFloor("--taskbar", "the same, reading the taskbar's place:", benchPids,
                      floorTaskbar))
        return 1;

    const int menuX = GetSystemMetrics(SM_CXSCREEN) - 100, menuY = 150;
    const COLORREF before = screenPixel(menuX + 46, menuY + 12);
    const Stopwatch sinceStart;
    // A start with a data file, as every start after the first: the first
    // one would wait for its message to be answered.
    const std::string dir = makeTempDir();
    const std::vector<std::uint8_t> empty =
        kelo::store::writeDataFile(kelo::test::largeArrangement(0, 0, 0));
    std::ofstream(dir + "\\kelo.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(empty.data()), std::streamsize(empty.size()));
    KeloProcess kelo;
    if (!kelo.start(dir)) {
        std::printf("kelo.exe did not start\n");
        return 1;
    }
    // On screen: the window is visible and its picture has been drawn.
    const bool painted = waitUntil(
        [&] {
            HWND menu = findWindow(kelo::MenuSphereClass, kelo.pid(), true);
            return menu && screenPixel(menuX + 46, menuY + 12) != before;
        },
        20000);
    const double shownMs = sinceStart.milliseconds();
    if (!painted) {
        std::printf("the menu sphere never showed\n");
        return 1;
    }
    std::printf("kelo.exe:\n  start-up: %.0f ms from process start to the menu sphere on screen\n",
                shownMs);

    const auto keloPids = linuxProcesses("kelo.exe", prefix);
    if (keloPids.size() != 1) {
        std::printf("cannot see kelo.exe's Linux process through Z:\\proc\n");
        return 1;
    }
    Sleep(1000);
    const Idle keloOrbit = measureIdle("animation on:", keloPids, benchPids);

    // Switch the animation off as a user does: menu sphere, Options, the item.
    HWND menu = findWindow(kelo::MenuSphereClass, kelo.pid(), true);
    const RECT r = windowRect(menu);
    click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    if (!waitPopupMenu()) {
        std::printf("the menu did not open\n");
        return 1;
    }
    for (int i = 0; i < 5; ++i)
        keyTap(VK_DOWN);
    keyTap(VK_RIGHT);
    keyTap(VK_DOWN);
    keyTap(VK_RETURN);
    waitNoPopupMenu();
    Sleep(2000);  // past the write that the change brings
    const Idle keloTimers = measureIdle("animation off:", keloPids, benchPids);
    const long long keloMemory = privateBytes(kelo.pid());

    PostMessageA(findWindow(kelo::OwnerWindowClass, kelo.pid()), WM_CLOSE, 0, 0);
    kelo.waitExit(10000);
    DeleteFileA((dir + "\\kelo.dat").c_str());
    RemoveDirectoryA(dir.c_str());

    auto row = [](const char* what, const Idle& k, const Idle& f) {
        std::printf("| %s | %.3f %% (%.3f %%) | %.3f %% (%.3f %%) | %.2fx (%.2fx) |\n", what,
                    k.process, k.process + k.bench, f.process, f.process + f.bench,
                    k.process / f.process, (k.process + k.bench) / (f.process + f.bench));
    };
    std::printf(
        "\nidle, %% of one core: the program alone (with the bench's share)\n"
        "| | kelo.exe | floor | ratio (goal 1.5x) |\n|---|---|---|---|\n");
    row("animation on", keloOrbit, floorOrbit);
    row("animation on, beside a floor over a picture of its own", keloOrbit, floorOrbitPicture);
    row("animation off", keloTimers, floorTimers);
    row("animation off, beside a floor that reads the taskbar's place", keloTimers, floorTaskbar);
    // The blind's picture is a device-dependent bitmap of the screen's size,
    // whose pixels Windows keeps in the kernel's memory and Wine in the
    // process.
    HDC screen = GetDC(nullptr);
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    const long long picture = static_cast<long long>(width) * height * bits / 8;
    std::printf(
        "\nprivate bytes: kelo.exe %.2f MiB, minimal window program %.2f MiB: %.2f MiB "
        "above; of it the blind's screen-sized picture (%d x %d at %d bits, kept in "
        "the process by Wine, by the system outside it on Windows) %.2f MiB, the rest "
        "%.2f MiB (goal at most 2 MiB)\n",
        mib(keloMemory), mib(floorMemory), mib(keloMemory - floorMemory), width, height, bits,
        mib(picture), mib(keloMemory - floorMemory - picture));
    return keloMemory < 0 || floorMemory < 0 ? 1 : 0;
}
