// Prints how long kelo.exe takes to load a large arrangement (2,000
// launchers, 200 groups) and to write it back, beside the floor: a minimal
// program (kelo_floor.exe) that makes the same windows and nothing else,
// once with Kelo's styles and owners and once with no window in the topmost
// band. Both with "Always on top" on, as a first start leaves it, and off.
//
// Load: from process start until every window exists, seen from outside
// (the last window made is there, and the count of the process's top-level
// windows is checked), and until the program first waits for input (its
// message loop, after the z-order has been put right).
// Write: the save at Quit, from the moment Kelo's windows are gone (the
// save comes next) until "kelo.dat" has been replaced, beside the floor's
// write of the same arrangement when it is closed, seen the same way; and
// the same bytes made and written in this process with Kelo's own codec and
// file code. Then once more with names the code page cannot hold in every
// launcher's name and path and every group's name, which the file keeps in
// its block of full names.
#include "res/WindowClasses.h"
#include "store/DataFormat.h"
#include "store/FileBytes.h"
#include "tests/data/LargeArrangement.h"
#include "tests/driver/Driver.h"
#include "tests/driver/Stopwatch.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace kelo;
using namespace kelo::driver;

namespace {

constexpr int kUngrouped = 1000, kGroups = 200, kGrouped = 1000;
// The owner window, the blind, the menu and orbit spheres, every launcher
// and group, and the ring's two buttons.
constexpr int kWindows = 4 + kUngrouped + kGroups + kGrouped + 2;
constexpr int kRounds = 2;

// The least of the figures: what the machine gives when nothing else
// gets in the way.
double best(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct LoadTimes {
    double windows = -1;  // every window exists
    double idle = -1;     // the message loop waits for input
    int count = 0;
};

// The process's own top-level windows, without the one that the system
// makes for every thread with a window (class "IME").
int windowCount(DWORD pid) {
    const std::vector<WindowInfo> windows = topWindows(pid);
    return static_cast<int>(std::count_if(
        windows.begin(), windows.end(), [](const WindowInfo& w) { return w.className != "IME"; }));
}

// Starts `exe` in `dir` and times it until `lastClass`, the class of the
// last window it makes, is there and until it is idle.
bool timeLoad(KeloProcess& process, const std::string& exe, const std::string& dir,
              const char* lastClass, LoadTimes& out, const std::string& arguments = "") {
    const Stopwatch clock;
    if (!process.startProgram(exe, dir, arguments))
        return false;
    if (!waitUntil([&] { return findWindow(lastClass, process.pid()) != nullptr; }, 120000))
        return false;
    out.windows = clock.milliseconds();
    HANDLE handle = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, process.pid());
    if (handle) {
        if (WaitForInputIdle(handle, 120000) == 0)
            out.idle = clock.milliseconds();
        CloseHandle(handle);
    }
    out.count = windowCount(process.pid());
    return true;
}

struct SaveTimes {
    double replaced = -1;  // kelo.dat replaced
    double started = -1;   // its temporary file made: the records are laid out by then
};

// Quits the program and times its save from the end of its windows (the
// message loop ends with them, and the save follows). `ownerClass` is the
// class of the window whose end is the end of the program.
SaveTimes timeSaveAtQuit(KeloProcess& kelo, const std::string& dat, const char* ownerClass) {
    SaveTimes out;
    WIN32_FILE_ATTRIBUTE_DATA before{}, now{};
    GetFileAttributesExA(dat.c_str(), GetFileExInfoStandard, &before);
    HWND owner = findWindow(ownerClass, kelo.pid());
    if (!owner)
        return out;
    PostMessageA(owner, WM_CLOSE, 0, 0);
    // Without a pause, since the save takes milliseconds.
    const Stopwatch quit;
    while (IsWindow(owner))
        if (quit.milliseconds() > 120000)
            return out;
    const Stopwatch clock;
    const std::string temporary = dat + ".new";
    while (clock.milliseconds() < 20000) {
        if (out.started < 0 && GetFileAttributesA(temporary.c_str()) != INVALID_FILE_ATTRIBUTES)
            out.started = clock.milliseconds();
        if (GetFileAttributesExA(dat.c_str(), GetFileExInfoStandard, &now) &&
            CompareFileTime(&now.ftLastWriteTime, &before.ftLastWriteTime) != 0) {
            out.replaced = clock.milliseconds();
            break;
        }
    }
    return out;
}

bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return bool(out.flush());
}

struct Figures {
    std::vector<double> keloWindows, keloIdle, floorWindows, floorIdle, plainWindows, saves,
        floorSaves;
};

// Loads the file in `dir` `rounds` times with each program, and saves it at
// each of Kelo's Quits.
bool measure(const std::string& dir, int rounds, Figures& out) {
    const std::string dat = dir + "\\kelo.dat";
    for (int round = 0; round < rounds; ++round) {
        LoadTimes floor, plain, kelo;
        KeloProcess floorProcess, plainProcess, keloProcess;
        const std::string floorExe = besideMe("kelo_floor.exe");
        if (!timeLoad(floorProcess, floorExe, dir, "floorlast", floor)) {
            std::printf("kelo_floor.exe did not make its windows\n");
            return false;
        }
        const SaveTimes floorSave = timeSaveAtQuit(floorProcess, dat, "floorownerwc");
        if (floorSave.replaced < 0 || floorProcess.waitExit(60000) != 0) {
            std::printf("kelo_floor.exe did not write the file and end when closed\n");
            return false;
        }
        if (!timeLoad(plainProcess, floorExe, dir, "floorlast", plain, "--plain")) {
            std::printf("kelo_floor.exe --plain did not make its windows\n");
            return false;
        }
        plainProcess.kill();
        if (!timeLoad(keloProcess, besideMe("kelo.exe"), dir, kelo::RingNextClass, kelo)) {
            std::printf("kelo.exe did not make its windows\n");
            return false;
        }
        if (kelo.count != kWindows || floor.count != kWindows || plain.count != kWindows) {
            std::printf("windows: kelo.exe made %d, kelo_floor.exe %d and %d, not %d\n", kelo.count,
                        floor.count, plain.count, kWindows);
            return false;
        }
        const SaveTimes save = timeSaveAtQuit(keloProcess, dat, kelo::OwnerWindowClass);
        if (save.replaced < 0 || keloProcess.waitExit(60000) != 0) {
            std::printf("kelo.exe did not save and end at Quit\n");
            return false;
        }
        std::printf(
            "  kelo.exe %.0f ms to its windows, %.0f ms to idle; floor %.0f ms, %.0f ms; "
            "floor outside the topmost band %.0f ms; save at Quit %.1f ms (its file made after "
            "%.1f ms), floor %.1f ms\n",
            kelo.windows, kelo.idle, floor.windows, floor.idle, plain.windows, save.replaced,
            save.started, floorSave.replaced);
        out.keloWindows.push_back(kelo.windows);
        out.keloIdle.push_back(kelo.idle);
        out.floorWindows.push_back(floor.windows);
        out.floorIdle.push_back(floor.idle);
        out.plainWindows.push_back(plain.windows);
        out.saves.push_back(save.replaced);
        out.floorSaves.push_back(floorSave.replaced);
    }
    return true;
}

void printLoad(const char* label, const Figures& f) {
    const double load = best(f.keloWindows), floor = best(f.floorWindows);
    const double idle = best(f.keloIdle), floorIdle = best(f.floorIdle);
    std::printf(
        "load, %s: %.0f ms to every window, floor %.0f ms: %.2f x the floor (goal 1.5 x); "
        "%.0f ms to idle, floor %.0f ms: %.2f x; floor outside the topmost band %.0f ms\n",
        label, load, floor, load / floor, idle, floorIdle, idle / floorIdle, best(f.plainWindows));
}

struct InProcess {
    double build = -1, write = -1, slowestWrite = -1;
    std::size_t rounds = 0;
};

// The bytes of `arrangement` made and written here, without the windows
// around them.
bool timeInProcess(const store::DataFile& arrangement, const std::string& dat, InProcess& out) {
    std::vector<double> build, write;
    // The bench's folders are ASCII.
    const std::wstring wideDat(dat.begin(), dat.end());
    const std::wstring temporary = wideDat + L".new";
    for (int i = 0; i < 20; ++i) {
        const Stopwatch buildClock;
        const std::vector<std::uint8_t> again = store::writeDataFile(arrangement);
        build.push_back(buildClock.milliseconds());
        const Stopwatch writeClock;
        if (!replaceFile(wideDat.c_str(), temporary.c_str(), again.data(), again.size())) {
            std::printf("replaceFile failed for %s\n", dat.c_str());
            return false;
        }
        write.push_back(writeClock.milliseconds());
    }
    out = {median(build), median(write), *std::max_element(write.begin(), write.end()),
           write.size()};
    return true;
}

void printWrite(const char* label, const std::vector<const Figures*>& runs, const InProcess& here) {
    std::vector<double> saves, floorSaves;
    for (const Figures* f : runs) {
        saves.insert(saves.end(), f->saves.begin(), f->saves.end());
        floorSaves.insert(floorSaves.end(), f->floorSaves.begin(), f->floorSaves.end());
    }
    std::printf(
        "write, %s: %.1f to %.1f ms at Quit, floor %.1f to %.1f ms: %.2f x the floor, best of %zu "
        "each (goal 1.5 x); in-process %.1f ms to lay out the bytes, %.1f ms to write, flush "
        "and replace the file (medians of %zu; the slowest write %.1f ms)\n",
        label, best(saves), *std::max_element(saves.begin(), saves.end()), best(floorSaves),
        *std::max_element(floorSaves.begin(), floorSaves.end()), best(saves) / best(floorSaves),
        saves.size(), here.build, here.write, here.rounds, here.slowestWrite);
}

std::size_t fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
}

}  // namespace

int main() {
    const std::string dir = makeTempDir();
    const std::string dat = dir + "\\kelo.dat";
    // First as a first start leaves the flags, "Always on top" on; then with
    // it off, which leaves only the owner window in the topmost band while
    // the spheres are made.
    store::DataFile arrangement = test::largeArrangement(kUngrouped, kGroups, kGrouped);
    const std::vector<std::uint8_t> bytes = store::writeDataFile(arrangement);
    std::printf(
        "arrangement: %d launchers (%d of them in %d groups), a file of %zu bytes, %d "
        "windows\n",
        kUngrouped + kGrouped, kGrouped, kGroups, bytes.size(), kWindows);
    Figures onTop, notOnTop;
    std::printf("\"Always on top\" on, best of %d:\n", kRounds);
    if (dir.empty() || !writeBytes(dat, bytes) || !measure(dir, kRounds, onTop))
        return 1;
    arrangement.flags.alwaysOnTop = false;
    std::printf("\"Always on top\" off, once:\n");
    if (!writeBytes(dat, store::writeDataFile(arrangement)) || !measure(dir, 1, notOnTop))
        return 1;

    InProcess here;
    if (!timeInProcess(arrangement, dat, here))
        return 1;

    // Names beyond the code page: every launcher's name and path and every
    // group's name in the block.
    const store::DataFile named =
        test::largeArrangementWithFullNames(kUngrouped, kGroups, kGrouped);
    const std::vector<std::uint8_t> namedBytes = store::writeDataFile(named);
    std::printf(
        "names beyond the code page, all %d launchers' names and paths and the %d groups' "
        "names in the block: a file of %zu bytes, best of %d:\n",
        kUngrouped + kGrouped, kGroups, namedBytes.size(), kRounds);
    Figures beyond;
    if (!writeBytes(dat, namedBytes) || !measure(dir, kRounds, beyond))
        return 1;
    // Whether the program kept the block at its Quit.
    std::printf("  kelo.exe's file after its last Quit: %zu bytes, %zu given\n", fileSize(dat),
                namedBytes.size());
    InProcess namedHere;
    if (!timeInProcess(named, dat, namedHere))
        return 1;

    printLoad("\"Always on top\" on", onTop);
    printLoad("\"Always on top\" off", notOnTop);
    printLoad("names beyond the code page", beyond);
    printWrite("names in the code page", {&onTop, &notOnTop}, here);
    printWrite("names beyond the code page", {&beyond}, namedHere);
    DeleteFileA(dat.c_str());
    RemoveDirectoryA(dir.c_str());
    return 0;
}
