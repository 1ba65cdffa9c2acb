// Drives the real kelo.exe through long runs of what it does most: orbit
// ticks, hue changes in the configuration sheet, the blind's picture changed
// there, launchers and groups made and deleted, the find box opened and closed. Its GDI objects and
// windows, read from outside, must come back to what they were after each run's warm-up, and its
// private memory must not rise with the number of operations. Exits 1 on growth or on any step that
// does not happen.
//
//   kelo_soak.exe
//
// KELO_SOAK_SCALE (a factor, 1 by default) shortens or lengthens every run;
// KELO_SOAK_PHASES ("orbit,hue,picture,spheres,findbox" by default) picks the runs.
#include "res/WindowClasses.h"
#include "res/resource.h"
#include "spheres/OrbitPath.h"
#include "store/DataFormat.h"
#include "tests/driver/Driver.h"
#include "tests/driver/Leaks.h"

#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace kelo::driver;

namespace {

constexpr int kOrbitTicks = 100000;
constexpr int kOrbitBatch = 500;
constexpr UINT_PTR kOrbitTimerId = 32767;  // the orbit sphere's own timer
constexpr int kSheetRounds = 100;
constexpr int kStepsPerRound = 100;
constexpr int kSphereCycles = 1000;
constexpr int kFindBoxOpenings = 1000;
constexpr int kPictureChanges = 200;
constexpr int kPictureChangesPerSheet = 10;
constexpr int kApplyButton = 0x3021;  // the sheet's "Apply"

constexpr int kStartLaunchers = 4;
constexpr int kStartGroupLaunchers = 3;
constexpr int kMenuX = 924;
constexpr int kMenuY = 150;

// Heap noise: the allocators of Kelo and of the system keep freed blocks and
// grow in steps of their own, so a few steps up or down are no leak (on the
// bench: nothing over all the orbit ticks, about 20 KiB over the hue steps).
// A leak of 16 bytes a hue step or 100 bytes a cycle comes to about this.
constexpr long long kPrivateTolerance = 96 * 1024;

bool fail(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::printf("soak: FAILED: ");
    std::vprintf(format, args);
    std::printf("\n");
    std::fflush(stdout);
    va_end(args);
    return false;
}

bool writeArrangement(const std::string& dir) {
    kelo::store::DataFile file;
    // The orbit moves only for the ticks posted below, so its place tells
    // how many of them were handled.
    file.flags.animateOrbit = false;
    file.flags.alwaysOnTop = true;
    file.flags.blindOn = true;
    // The groups wear the menu sphere's hue, so every hue step renders them too.
    file.flags.shareStyle = true;
    // With icons, every launcher made and configured makes one, and every
    // delete must give it back.
    file.settings.showIcons = true;
    file.menu.base.x = kMenuX;
    file.menu.base.y = kMenuY;
    LOGFONTA font = {};
    font.lfHeight = 18;
    font.lfWidth = 9;
    font.lfWeight = 700;
    font.lfCharSet = 1;
    std::strcpy(font.lfFaceName, "Arial");
    std::memcpy(file.menu.style.logFont, &font, sizeof font);
    for (int i = 0; i < kStartLaunchers; ++i) {
        kelo::store::LauncherRecord l;
        l.base.x = 10 + i * 70;
        l.base.y = 10;
        std::snprintf(l.name, sizeof l.name, "L%d", i);
        std::snprintf(l.path, sizeof l.path, "C:\\x\\L%d.exe", i);
        file.launchers.push_back(l);
    }
    kelo::store::GroupRecord g;
    g.base.x = 10;
    g.base.y = 120;
    std::memcpy(g.style.logFont, &font, sizeof font);
    std::strcpy(g.name, "G");
    for (int i = 0; i < kStartGroupLaunchers; ++i) {
        kelo::store::LauncherRecord l;
        std::snprintf(l.name, sizeof l.name, "G%d", i);
        std::snprintf(l.path, sizeof l.path, "C:\\x\\G%d.exe", i);
        g.launchers.push_back(l);
    }
    file.groups.push_back(g);
    const std::vector<std::uint8_t> bytes = kelo::store::writeDataFile(file);
    std::ofstream out(dir + "\\kelo.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool readArrangement(const std::string& dir, kelo::store::DataFile& file) {
    const std::vector<std::uint8_t> bytes = fileBytes(dir + "\\kelo.dat");
    return kelo::store::readDataFile(bytes.data(), bytes.size(), file) ==
           kelo::store::ReadResult::kRead;
}

// Waits until the window's thread has handled what was sent to it so far.
bool reaches(HWND hwnd) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored) != 0;
}

// Has the window and its controls painted in full before the next step, as
// they are in front of a user, who answers no dialog unseen.
void paintNow(HWND hwnd) {
    RedrawWindow(hwnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    reaches(hwnd);
}

std::vector<HWND> windowsOf(DWORD pid, const char* className, HWND owner = nullptr) {
    std::vector<HWND> found;
    for (const WindowInfo& w : topWindows(pid))
        if (w.className == className && (!owner || w.owner == owner))
            found.push_back(w.hwnd);
    return found;
}

// The first window of the class that is not among `before`.
HWND waitNewWindow(DWORD pid, const char* className, const std::vector<HWND>& before,
                   HWND owner = nullptr) {
    HWND fresh = nullptr;
    waitUntil([&] {
        for (HWND h : windowsOf(pid, className, owner))
            if (std::find(before.begin(), before.end(), h) == before.end()) {
                fresh = h;
                return true;
            }
        return false;
    });
    return fresh;
}

struct Figures {
    int gdi = -1;
    int user = -1;
    int threads = -1;
    long long privateBytes = -1;
};

// The threads of the process, as the system counts them.
int threadCount(DWORD pid) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    int threads = -1;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ProcessID == pid)
            threads = static_cast<int>(entry.cntThreads);
    CloseHandle(snapshot);
    return threads;
}

// Two photographs larger than the screen, made for the blind's tests.
std::string soakPicture(int index) {
    std::string path = std::string(KELO_JPEG_VARIANTS) + (index % 2 ? "/chosen.jpg" : "/large.jpg");
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string kib(long long bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld KiB", bytes / 1024);
    return text;
}

class Soak {
public:
    bool start();
    bool orbitPhase(int ticks);
    bool huePhase(int rounds);
    bool picturePhase(int changes);
    bool spherePhase(int cycles);
    bool findBoxPhase(int openings);
    bool finish();

private:
    Figures measure();
    // Runs `warmUp`, takes the figures, runs operations 0 to `count` - 1 in
    // two halves and holds the figures after them to the ones before. The
    // private bytes half-way tell a rise with the number of operations from
    // a single step of the heap.
    // `allowed` is the rise of private bytes that is no growth of Kelo's.
    bool phase(const char* name, const std::string& operations, int count,
               const std::function<bool()>& warmUp, const std::function<bool(int, int)>& run,
               long long allowed = kPrivateTolerance);

    bool orbitTicks(int count);
    bool openSheet();
    bool hueStep(int pos);
    bool closeSheet(int button);
    bool sheetRound(int round, int steps);
    bool pictureRound(int first, int count);
    bool sphereCycle(int index);
    bool launcherDialogsAtOnce(int count);
    HWND newLauncher();
    bool configureLauncher(HWND launcher, int index);
    HWND newGroup(int index);
    HWND newGroupedLauncher(HWND group);
    bool deleteLauncher(HWND launcher);
    bool deleteGroup(HWND group, HWND grouped);
    bool findBoxOpening(int index);

    KeloProcess kelo_;
    DWORD pid_ = 0;
    HWND menu_ = nullptr;
    HWND orbit_ = nullptr;
    int orbitStep_ = -1;
    HWND sheet_ = nullptr;
    HWND page_ = nullptr;
    HWND slider_ = nullptr;
    int appliedHue_ = 0;
    Figures baseline_;
    Figures first_;
    // The system makes some of what its controls draw with when they first
    // paint, which the quick cycles do not always leave them time for.
    bool paintDialogs_ = false;
};

bool Soak::start() {
    const std::string dir = makeTempDir();
    if (dir.empty() || !writeArrangement(dir))
        return fail("could not write the arrangement");
    if (!kelo_.startAndWait(dir))
        return fail("kelo.exe did not start");
    pid_ = kelo_.pid();
    menu_ = waitWindow(kelo::MenuSphereClass, pid_, true);
    orbit_ = waitWindow(kelo::OrbitSphereClass, pid_, true);
    if (!menu_ || !orbit_)
        return fail("no menu sphere or no orbit sphere");
    size_t launchers = 0, groups = 0;
    if (!waitUntil([&] {
            launchers = windowsOf(pid_, kelo::LauncherSphereClass).size();
            groups = windowsOf(pid_, kelo::GroupSphereClass).size();
            return launchers == kStartLaunchers + kStartGroupLaunchers && groups == 1;
        }))
        return fail("the arrangement was loaded with %zu launchers and %zu groups", launchers,
                    groups);
    first_ = measure();
    return true;
}

Figures Soak::measure() {
    // Whatever the last step left in the queue is handled first, and windows
    // that are on their way out are gone.
    reaches(menu_);
    Sleep(300);
    reaches(menu_);
    Figures f;
    f.gdi = gdiObjectCount(pid_);
    f.user = userObjectCount(pid_);
    f.threads = threadCount(pid_);
    f.privateBytes = privateBytes(pid_);
    return f;
}

bool Soak::phase(const char* name, const std::string& operations, int count,
                 const std::function<bool()>& warmUp, const std::function<bool(int, int)>& run,
                 long long allowed) {
    if (!warmUp())
        return fail("%s: the warm-up did not complete", name);
    const Figures before = measure();
    if (before.gdi < 0 || before.user < 0 || before.privateBytes < 0)
        return fail("%s: the figures of kelo.exe cannot be read", name);
    const DWORD started = GetTickCount();
    if (!run(0, count / 2))
        return fail("%s: stopped", name);
    const long long halfWay = privateBytes(pid_);
    if (!run(count / 2, count))
        return fail("%s: stopped", name);
    const double seconds = (GetTickCount() - started) / 1000.0;
    const Figures after = measure();
    const long long grown = after.privateBytes - before.privateBytes;
    std::printf(
        "%-8s %s in %.1f s: GDI objects %d -> %d, USER objects %d -> %d, threads %d -> %d, "
        "private bytes %s -> %s -> %s (%+lld KiB)\n",
        name, operations.c_str(), seconds, before.gdi, after.gdi, before.user, after.user,
        before.threads, after.threads, kib(before.privateBytes).c_str(), kib(halfWay).c_str(),
        kib(after.privateBytes).c_str(), grown / 1024);
    std::fflush(stdout);
    baseline_ = after;
    bool ok = true;
    if (after.gdi != before.gdi)
        ok = fail("%s: GDI objects %d -> %d", name, before.gdi, after.gdi);
    if (after.user != before.user)
        ok = fail("%s: USER objects %d -> %d", name, before.user, after.user);
    if (after.threads != before.threads)
        ok = fail("%s: threads %d -> %d", name, before.threads, after.threads);
    if (grown > allowed)
        ok = fail("%s: private bytes grew by %s (more than %s)", name, kib(grown).c_str(),
                  kib(allowed).c_str());
    return ok;
}

// --- Orbit ------------------------------------------------------------------

bool Soak::orbitTicks(int count) {
    const RECT menu = windowRect(menu_);
    // A posted WM_TIMER runs the orbit's handler, and its MoveWindow, exactly
    // as one its 50 ms timer makes; it takes no 50 ms to arrive. The queue
    // takes a batch at a time, never so many that posting fails.
    for (int done = 0; done < count;) {
        const int batch = std::min(kOrbitBatch, count - done);
        for (int i = 0; i < batch; ++i)
            if (!PostMessageA(orbit_, WM_TIMER, kOrbitTimerId, 0))
                return fail("orbit: a tick could not be posted (error %lu)", GetLastError());
        done += batch;
        orbitStep_ = (orbitStep_ + batch) % kelo::kOrbitSteps;
        const kelo::Offset expected = kelo::orbitWindowPosition(menu.left, menu.top, orbitStep_);
        // A sent WM_NULL is handled before the posted ticks still waiting, so
        // its answer alone does not say the queue is empty. The orbit's place
        // does: each tick moves it to another one, and it must end at the
        // step these ticks lead to and stay there.
        int still = 0;
        const bool drained = waitUntil(
            [&] {
                if (!reaches(orbit_))
                    return false;
                const RECT r = windowRect(orbit_);
                still = r.left == expected.dx && r.top == expected.dy ? still + 1 : 0;
                return still >= 2;
            },
            20000);
        if (!drained) {
            const RECT r = windowRect(orbit_);
            return fail(
                "orbit: after %d ticks the orbit sphere stands at (%ld, %ld), not at step "
                "%d (%d, %d)",
                done, r.left, r.top, orbitStep_, expected.dx, expected.dy);
        }
    }
    return true;
}

bool Soak::orbitPhase(int ticks) {
    const RECT menu = windowRect(menu_);
    const RECT r = windowRect(orbit_);
    for (int s = 0; s < kelo::kOrbitSteps && orbitStep_ < 0; ++s) {
        const kelo::Offset p = kelo::orbitWindowPosition(menu.left, menu.top, s);
        if (p.dx == r.left && p.dy == r.top)
            orbitStep_ = s;
    }
    if (orbitStep_ < 0)
        return fail("orbit: the orbit sphere is off its circle");
    return phase(
        "orbit", std::to_string(ticks) + " ticks", ticks, [&] { return orbitTicks(kOrbitBatch); },
        [&](int from, int to) { return orbitTicks(to - from); });
}

// --- Hue slider ---------------------------------------------------------------

bool Soak::openSheet() {
    PostMessageA(menu_, WM_COMMAND, CMD_CONFIGURE, 0);
    sheet_ = waitDialog("Configuration", pid_);
    if (!sheet_)
        return fail("hue: the configuration sheet did not open");
    page_ = nullptr;
    waitUntil([&] {
        for (HWND child = FindWindowExA(sheet_, nullptr, "#32770", nullptr); child && !page_;
             child = FindWindowExA(sheet_, child, "#32770", nullptr))
            if (GetDlgItem(child, IDC_MENU_HUE))
                page_ = child;
        return page_ != nullptr;
    });
    slider_ = page_ ? GetDlgItem(page_, IDC_MENU_HUE) : nullptr;
    if (!slider_)
        return fail("hue: the sheet has no hue slider");
    return true;
}

// One step as the trackbar makes it: the thumb moves, then the page hears of it.
bool Soak::hueStep(int pos) {
    SendMessageA(slider_, TBM_SETPOS, TRUE, pos);
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(page_, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, pos),
                             reinterpret_cast<LPARAM>(slider_), SMTO_ABORTIFHUNG, 10000, &ignored))
        return fail("hue: the step to %d was not handled", pos);
    const LRESULT now = SendMessageA(slider_, TBM_GETPOS, 0, 0);
    if (static_cast<int>(now) != pos)
        return fail("hue: the slider stands at %d after the step to %d", static_cast<int>(now),
                    pos);
    return true;
}

bool Soak::closeSheet(int button) {
    if (!pressButton(sheet_, button))
        return fail("hue: the sheet's %s button cannot be pressed",
                    button == IDOK ? "OK" : "Cancel");
    if (!waitGone(sheet_))
        return fail("hue: the sheet stayed open after %s", button == IDOK ? "OK" : "Cancel");
    sheet_ = page_ = slider_ = nullptr;
    return true;
}

// Ends with OK in even rounds and with Cancel in odd ones.
bool Soak::sheetRound(int round, int steps) {
    if (!openSheet())
        return false;
    int pos = 0;
    for (int i = 0; i < steps; ++i) {
        pos = ((round * steps + i + 1) * 37) % 361 - 180;
        if (!hueStep(pos))
            return false;
    }
    const bool ok = round % 2 == 0;
    if (!closeSheet(ok ? IDOK : IDCANCEL))
        return false;
    if (ok)
        appliedHue_ = pos;
    return true;
}

bool Soak::huePhase(int rounds) {
    int round = 0;
    return phase(
        "hue",
        std::to_string(rounds * kStepsPerRound) + " steps in " + std::to_string(rounds) +
            " openings",
        rounds,
        // The first sheet loads what every later one shares.
        [&] { return sheetRound(round++, 10) && sheetRound(round++, 10); },
        [&](int from, int to) {
            for (int r = from; r < to; ++r)
                if (!sheetRound(round++, kStepsPerRound))
                    return false;
            return true;
        });
}

// --- The blind's picture -------------------------------------------------------

// `count` changes of the picture in one opening of the sheet, each applied:
// every other one follows the one before at once, while that is still being
// read, and the others after a pause in which it has been shown.
bool Soak::pictureRound(int first, int count) {
    PostMessageA(menu_, WM_COMMAND, CMD_CONFIGURE, 0);
    sheet_ = waitDialog("Configuration", pid_);
    if (!sheet_)
        return fail("picture: the configuration sheet did not open");
    // The second page is made when it is first shown.
    SendMessageA(sheet_, PSM_SETCURSEL, 1, 0);
    HWND page = nullptr;
    waitUntil([&] {
        for (HWND child = FindWindowExA(sheet_, nullptr, "#32770", nullptr); child && !page;
             child = FindWindowExA(sheet_, child, "#32770", nullptr))
            if (GetDlgItem(child, IDC_BLIND_PATH))
                page = child;
        return page != nullptr;
    });
    if (!page)
        return fail("picture: the sheet has no picture path");
    for (int i = first; i < first + count; ++i) {
        if (!pressButton(page, IDC_BLIND_FILE) ||
            !setControlText(page, IDC_BLIND_PATH, soakPicture(i)) ||
            !pressButton(sheet_, kApplyButton))
            return fail("picture: change %d could not be applied", i);
        if (!reaches(page))
            return fail("picture: change %d was not handled", i);
        if (i % 2)
            Sleep(150);
    }
    if (!closeSheet(IDOK))
        return false;
    page_ = slider_ = nullptr;
    return true;
}

bool Soak::picturePhase(int changes) {
    int done = 0;
    return phase(
        "picture", std::to_string(changes) + " changes", changes,
        [&] {
            // Both ways a round can end, once: some of what the sheet and
            // the system draw with is made the first time.
            done += kPictureChangesPerSheet + 1;
            return pictureRound(0, kPictureChangesPerSheet) &&
                   pictureRound(kPictureChangesPerSheet, 1);
        },
        [&](int from, int to) {
            for (int i = from; i < to; i += kPictureChangesPerSheet)
                if (!pictureRound(done + i, std::min(kPictureChangesPerSheet, to - i)))
                    return false;
            return true;
        });
}

// --- Launchers and groups -----------------------------------------------------

HWND Soak::newLauncher() {
    const std::vector<HWND> before = windowsOf(pid_, kelo::LauncherSphereClass);
    PostMessageA(menu_, WM_COMMAND, CMD_NEW_LAUNCHER, 0);
    HWND launcher = waitNewWindow(pid_, kelo::LauncherSphereClass, before, menu_);
    if (!launcher)
        fail("spheres: \"New luncher\" made no launcher");
    return launcher;
}

bool Soak::configureLauncher(HWND launcher, int index) {
    PostMessageA(launcher, WM_COMMAND, CMD_LAUNCHER_CONFIGURE, 0);
    HWND dialog = waitDialog("Luncher sphere configuration", pid_);
    if (dialog && paintDialogs_)
        paintNow(dialog);
    if (!dialog)
        return fail("spheres: the launcher's dialog did not open");
    const std::string name = "Soak " + std::to_string(index);
    const std::string path = "C:\\soak\\" + std::to_string(index) + ".exe";
    if (!setControlText(dialog, IDC_LAUNCHER_NAME, name) ||
        !setControlText(dialog, IDC_LAUNCHER_PATH, path) || !pressButton(dialog, IDOK))
        return fail("spheres: the launcher's dialog cannot be filled in");
    if (!waitGone(dialog))
        return fail("spheres: the launcher's dialog stayed open after OK");
    return true;
}

HWND Soak::newGroup(int index) {
    const std::vector<HWND> before = windowsOf(pid_, kelo::GroupSphereClass);
    PostMessageA(menu_, WM_COMMAND, CMD_NEW_GROUP, 0);
    HWND dialog = waitDialog("Group sphere configuration", pid_);
    if (dialog && paintDialogs_)
        paintNow(dialog);
    HWND group = waitNewWindow(pid_, kelo::GroupSphereClass, before);
    if (!dialog || !group) {
        fail("spheres: \"New group\" made no group and dialog");
        return nullptr;
    }
    if (!setControlText(dialog, IDC_GROUP_NAME, "Group " + std::to_string(index)) ||
        !pressButton(dialog, IDOK)) {
        fail("spheres: the group's dialog cannot be filled in");
        return nullptr;
    }
    if (!waitGone(dialog) || !IsWindow(group)) {
        fail("spheres: the named group was not made");
        return nullptr;
    }
    return group;
}

HWND Soak::newGroupedLauncher(HWND group) {
    const std::vector<HWND> before = windowsOf(pid_, kelo::LauncherSphereClass, group);
    PostMessageA(group, WM_COMMAND, CMD_GROUP_NEW_LAUNCHER, 0);
    HWND launcher = waitNewWindow(pid_, kelo::LauncherSphereClass, before, group);
    if (!launcher)
        fail("spheres: the group's \"New luncher\" made no launcher");
    return launcher;
}

bool Soak::deleteLauncher(HWND launcher) {
    PostMessageA(launcher, WM_COMMAND, CMD_LAUNCHER_DELETE, 0);
    if (!waitGone(launcher))
        return fail("spheres: a deleted launcher's window stayed");
    return true;
}

bool Soak::deleteGroup(HWND group, HWND grouped) {
    PostMessageA(group, WM_COMMAND, CMD_GROUP_DELETE, 0);
    HWND question = waitDialog("worning", pid_);
    if (question && paintDialogs_)
        paintNow(question);
    if (!question || messageText(question).find("Do you delete group") == std::string::npos)
        return fail("spheres: \"Delete\" of a group asked no question");
    pressButton(question, IDOK);
    if (!waitGone(group) || (grouped && !waitGone(grouped)))
        return fail("spheres: a deleted group's windows stayed");
    return true;
}

// Every tenth cycle the group gets a launcher of its own, which goes with the
// group in one of them and is deleted before it in the next.
bool Soak::sphereCycle(int index) {
    HWND launcher = newLauncher();
    if (!launcher || !configureLauncher(launcher, index))
        return false;
    HWND group = newGroup(index);
    if (!group)
        return false;
    HWND grouped = nullptr;
    if (index % 10 == 0) {
        grouped = newGroupedLauncher(group);
        if (!grouped)
            return false;
        if (index % 20 == 0) {
            if (!deleteLauncher(grouped))
                return false;
            grouped = nullptr;
        }
    }
    return deleteLauncher(launcher) && deleteGroup(group, grouped);
}

// The system keeps the device contexts its dialogs' controls painted with and
// hands them to the next window that paints; it makes another only when all it
// keeps are taken, so their number climbs, cycle after cycle as the timing
// allows, to the most controls ever painted at once, and stays there. Several
// launcher dialogs open at once paint more controls than any cycle does: after
// them no cycle needs a new one.
bool Soak::launcherDialogsAtOnce(int count) {
    const auto openDialogs = [&] {
        std::vector<HWND> dialogs;
        for (const WindowInfo& w : topWindows(pid_))
            if (w.text == "Luncher sphere configuration")
                dialogs.push_back(w.hwnd);
        return dialogs;
    };
    std::vector<HWND> launchers, dialogs;
    for (int i = 0; i < count; ++i) {
        HWND launcher = newLauncher();
        if (!launcher)
            return false;
        launchers.push_back(launcher);
        PostMessageA(launcher, WM_COMMAND, CMD_LAUNCHER_CONFIGURE, 0);
        HWND opened = nullptr;
        if (!waitUntil([&] {
                for (HWND d : openDialogs())
                    if (std::find(dialogs.begin(), dialogs.end(), d) == dialogs.end())
                        opened = d;
                return opened != nullptr;
            }))
            return fail("spheres: %d launcher dialogs did not open at once", i + 1);
        dialogs.push_back(opened);
        paintNow(opened);
    }
    // Each dialog runs in the loop of the one before, so the last ends first.
    for (auto d = dialogs.rbegin(); d != dialogs.rend(); ++d)
        if (!pressButton(*d, IDCANCEL) || !waitGone(*d))
            return fail("spheres: a launcher dialog stayed open after Cancel");
    for (HWND launcher : launchers)
        if (!deleteLauncher(launcher))
            return false;
    return true;
}

// The rise of private bytes of the floor program over the same number of
// cycles, after the same warm-up; -1 when it did not run through.
long long floorGrowth(int cycles) {
    KeloProcess floor;
    if (!floor.startProgram(besideMe("kelo_soak_floor.exe"), "", "2 " + std::to_string(cycles)))
        return -1;
    const auto titled = [&](const char* title) {
        for (const WindowInfo& w : topWindows(floor.pid()))
            if (w.className == "soakfloorwc" && w.text == title)
                return w.hwnd;
        return HWND{};
    };
    HWND window = nullptr;
    if (!waitUntil([&] { return (window = titled("measure 1")) != nullptr; }, 60000))
        return -1;
    Sleep(300);
    const long long before = privateBytes(floor.pid());
    PostMessageA(window, WM_APP, 0, 0);
    if (!waitUntil([&] { return titled("measure 2") != nullptr; }, 60000 + cycles * 1000))
        return -1;
    Sleep(300);
    const long long after = privateBytes(floor.pid());
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (floor.waitExit(10000) != 0 || before < 0 || after < 0)
        return -1;
    return after - before;
}

bool Soak::spherePhase(int cycles) {
    // The system's own dialogs keep a little memory for every one that has
    // been open (under Wine, about 200 bytes for each group dialog): the
    // same cycles in a minimal program with the same dialogs say how much.
    const DWORD started = GetTickCount();
    const long long floor = floorGrowth(cycles);
    if (floor < 0)
        return fail("spheres: the floor program did not run its cycles");
    std::printf(
        "floor    %d cycles of the same dialogs and windows in a minimal program in "
        "%.1f s: private bytes %+lld KiB\n",
        cycles, (GetTickCount() - started) / 1000.0, floor / 1024);
    std::fflush(stdout);
    return phase(
        "spheres", std::to_string(cycles) + " cycles", cycles,
        [&] {
            paintDialogs_ = true;
            const bool done = launcherDialogsAtOnce(8) && sphereCycle(0) && sphereCycle(10);
            paintDialogs_ = false;
            return done;
        },
        [&](int from, int to) {
            for (int i = from; i < to; ++i)
                if (!sphereCycle(i))
                    return false;
            return true;
        },
        std::max(floor, 0LL) + kPrivateTolerance);
}

// --- The end ------------------------------------------------------------------

bool Soak::finish() {
    const Figures end = measure();
    std::printf(
        "end      GDI objects %d (at start %d), USER objects %d (%d), private bytes %s (%s)\n",
        end.gdi, first_.gdi, end.user, first_.user, kib(end.privateBytes).c_str(),
        kib(first_.privateBytes).c_str());
    bool ok = true;
    if (baseline_.gdi >= 0 && (end.gdi != baseline_.gdi || end.user != baseline_.user))
        ok = fail("the figures moved after the last run: GDI %d -> %d, USER %d -> %d",
                  baseline_.gdi, end.gdi, baseline_.user, end.user);
    HWND owner = findWindow(kelo::OwnerWindowClass, pid_);
    if (!owner)
        return fail("no owner window to close");
    PostMessageA(owner, WM_CLOSE, 0, 0);
    const int code = kelo_.waitExit(20000);
    if (code != 0)
        return fail("kelo.exe did not end with 0 after WM_CLOSE (%d)", code);
    kelo::store::DataFile saved;
    if (!readArrangement(kelo_.workDir(), saved))
        return fail("kelo.exe left no readable data file");
    const bool asStarted = saved.launchers.size() == kStartLaunchers && saved.groups.size() == 1 &&
                           saved.groups[0].launchers.size() == kStartGroupLaunchers;
    if (!asStarted)
        ok = fail("the saved arrangement has %zu launchers and %zu groups, not the starting ones",
                  saved.launchers.size(), saved.groups.size());
    if (saved.menu.hueShift != appliedHue_)
        ok = fail("the saved hue is %d, not the last one applied (%d)",
                  static_cast<int>(saved.menu.hueShift), appliedHue_);
    if (ok)
        std::printf("kelo.exe ended with 0 and saved the arrangement it started with\n");
    return ok;
}

// --- The find box ---------------------------------------------------------------

// Kelo's key as the system hands it over, a letter typed, and Escape.
bool Soak::findBoxOpening(int index) {
    HWND owner = findWindow(kelo::OwnerWindowClass, pid_);
    if (!owner || !PostMessageA(owner, WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL | MOD_SHIFT, VK_SPACE)))
        return fail("find box: Kelo's key could not be handed over");
    HWND box = waitDialog("Find a launcher", pid_);
    if (!box)
        return fail("find box: opening %d did not come", index);
    keyTap(static_cast<WORD>('A' + index % 26));
    keyTap(VK_ESCAPE);
    if (!waitGone(box))
        return fail("find box: opening %d stayed open after Escape", index);
    return true;
}

bool Soak::findBoxPhase(int openings) {
    int index = 0;
    return phase(
        "findbox", std::to_string(openings) + " openings", openings,
        [&] { return findBoxOpening(index++) && findBoxOpening(index++); },
        [&](int from, int to) {
            for (int i = from; i < to; ++i)
                if (!findBoxOpening(index++))
                    return false;
            return true;
        });
}

int scaled(int full, double scale) {
    return std::max(1, static_cast<int>(std::lround(full * scale)));
}

}  // namespace

int main() {
    double scale = 1.0;
    if (const char* text = std::getenv("KELO_SOAK_SCALE")) {
        scale = std::atof(text);
        if (!(scale > 0)) {
            fail("KELO_SOAK_SCALE must be a positive factor, not \"%s\"", text);
            return 2;
        }
    }
    std::string phases = "orbit,hue,picture,spheres,findbox";
    if (const char* text = std::getenv("KELO_SOAK_PHASES"))
        phases = text;
    const auto picked = [&](const char* name) {
        return ("," + phases + ",").find("," + std::string(name) + ",") != std::string::npos;
    };
    // A misspelt name would pass by running nothing.
    std::string unknown = "," + phases + ",";
    for (const char* name : {"orbit", "hue", "picture", "spheres", "findbox"}) {
        const std::string token = "," + std::string(name) + ",";
        for (size_t at; (at = unknown.find(token)) != std::string::npos;)
            unknown.replace(at, token.size(), ",");
    }
    if (unknown.find_first_not_of(',') != std::string::npos) {
        fail("KELO_SOAK_PHASES names runs other than orbit, hue, picture, spheres and findbox: \"%s\"",
             phases.c_str());
        return 2;
    }

    const DWORD started = GetTickCount();
    Soak soak;
    bool ok = soak.start();
    if (ok && picked("orbit"))
        ok = soak.orbitPhase(scaled(kOrbitTicks, scale));
    if (ok && picked("hue"))
        ok = soak.huePhase(scaled(kSheetRounds, scale));
    if (ok && picked("picture"))
        ok = soak.picturePhase(scaled(kPictureChanges, scale));
    if (ok && picked("spheres"))
        ok = soak.spherePhase(scaled(kSphereCycles, scale));
    if (ok && picked("findbox"))
        ok = soak.findBoxPhase(scaled(kFindBoxOpenings, scale));
    if (ok)
        ok = soak.finish();
    std::printf("soak %s in %.0f s\n", ok ? "passed" : "FAILED",
                (GetTickCount() - started) / 1000.0);
    return ok ? 0 : 1;
}
