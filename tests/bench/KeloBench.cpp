// Prints how long kelo.exe takes to show its menu sphere and how much
// processor time it uses while idle, with the orbit animation on and off.
// Run under the Wine bench: the processor times are read from the Linux
// processes behind the Windows ones, through Wine's Z: drive.
#include "store/DataFormat.h"
#include "tests/data/LargeArrangement.h"
#include "tests/driver/Driver.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace kelo::driver;

namespace {

constexpr double kClockTicksPerSecond = 100.0;  // Linux's USER_HZ

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Linux process ids whose command line contains `needle` and, when
// `environment` is not empty, whose environment holds that entry.
std::vector<std::string> linuxProcesses(const std::string& needle,
                                        const std::string& environment = "") {
    std::vector<std::string> found;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA("Z:\\proc\\*", &entry);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        const std::string pid = entry.cFileName;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (readFile("Z:\\proc\\" + pid + "\\cmdline").find(needle) == std::string::npos)
            continue;
        if (!environment.empty() &&
            readFile("Z:\\proc\\" + pid + "\\environ").find(environment + '\0') ==
                std::string::npos)
            continue;
        found.push_back(pid);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return found;
}

// User plus system time of the processes, in clock ticks.
long long cpuTicks(const std::vector<std::string>& pids) {
    long long total = 0;
    for (const std::string& pid : pids) {
        const std::string stat = readFile("Z:\\proc\\" + pid + "\\stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        long long utime = 0, stime = 0;
        for (int i = 3; fields >> field; ++i) {
            if (i == 14)
                utime = std::atoll(field.c_str());
            if (i == 15) {
                stime = std::atoll(field.c_str());
                break;
            }
        }
        total += utime + stime;
    }
    return total;
}

void measureIdle(const char* label, const std::vector<std::string>& kelo,
                 const std::vector<std::string>& server, int seconds) {
    const long long k0 = cpuTicks(kelo), s0 = cpuTicks(server);
    const DWORD t0 = GetTickCount();
    Sleep(seconds * 1000);
    const double wall = (GetTickCount() - t0) / 1000.0;
    const double k = (cpuTicks(kelo) - k0) / kClockTicksPerSecond;
    const double s = (cpuTicks(server) - s0) / kClockTicksPerSecond;
    std::printf(
        "idle, %-13s kelo.exe %.2f s of CPU in %.1f s (%.2f %% of a core); "
        "with wineserver %.2f %%\n",
        label, k, wall, 100.0 * k / wall, 100.0 * (k + s) / wall);
}

}  // namespace

int main() {
    const int menuX = GetSystemMetrics(SM_CXSCREEN) - 100, menuY = 150;
    const COLORREF before = screenPixel(menuX + 46, menuY + 12);

    LARGE_INTEGER frequency, start, shown;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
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
            HWND menu = findWindow("mainwc", kelo.pid(), true);
            return menu && screenPixel(menuX + 46, menuY + 12) != before;
        },
        20000);
    QueryPerformanceCounter(&shown);
    if (!painted) {
        std::printf("the menu sphere never showed\n");
        return 1;
    }
    std::printf("start-up: %.0f ms from process start to the menu sphere on screen\n",
                1000.0 * (shown.QuadPart - start.QuadPart) / frequency.QuadPart);

    // Other Wine benches may run too, with kelo.exe of their own: only this
    // prefix's processes count.
    char prefix[1024] = {};
    GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
    const std::string ours = std::string("WINEPREFIX=") + prefix;
    const auto keloPids = linuxProcesses("kelo.exe", ours);
    const auto serverPids = linuxProcesses("wineserver", ours);
    if (keloPids.empty()) {
        std::printf("cannot see kelo.exe's Linux process through Z:\\proc\n");
        return 1;
    }
    Sleep(1000);
    measureIdle("animation on:", keloPids, serverPids, 10);

    // Switch the animation off as a user does: menu sphere, Options, the item.
    HWND menu = findWindow("mainwc", kelo.pid(), true);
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
    Sleep(1000);
    measureIdle("animation off:", keloPids, serverPids, 10);

    PostMessageA(findWindow("dammywc", kelo.pid()), WM_CLOSE, 0, 0);
    kelo.waitExit(10000);
    DeleteFileA((dir + "\\kelo.dat").c_str());
    RemoveDirectoryA(dir.c_str());
    return 0;
}
