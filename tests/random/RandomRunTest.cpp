// Seeded random sequences of what a user can do to Kelo, with what must hold
// checked after every step. A failure prints the steps that led to it; the
// same seed and count run the same choices again:
//   KELO_RANDOM_SEEDS=7 KELO_RANDOM_ACTIONS=300 ctest -R RandomRun
// KELO_RANDOM_SEEDS takes numbers and ranges ("1,4,10-29"); without it the
// seeds and the count the build was configured with are run.
#include "res/WindowClasses.h"
#include "tests/gui/KeloSession.h"
#include "tests/drop/FileDrop.h"
#include "tests/random/Observation.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#ifndef KELO_RANDOM_SEEDS
#define KELO_RANDOM_SEEDS "1"
#endif
#ifndef KELO_RANDOM_ACTIONS
#define KELO_RANDOM_ACTIONS 100
#endif

namespace kelo::random {
namespace {

using namespace driver;
using Place = std::array<int, 2>;
using Clock = std::chrono::steady_clock;

constexpr UINT kTrayMessage = WM_APP + 100;
constexpr const char* kGroupCaption = "Group sphere configuration";
constexpr const char* kLauncherCaption = "Luncher sphere configuration";
constexpr const char* kSheetCaption = "Configuration";
constexpr int kGroupNameControl = 1009;
constexpr int kLauncherNameControl = 1000;
// The switches of the sheet's second page.
constexpr int kSheetSwitches[] = {1025 /* lock all */, 1021 /* shared style */,
                                  1023 /* blind */, 1024 /* always on top */};
constexpr int kSheetApply = 0x3021;
// The three popup menus' heights lie apart: ten entries, five and three
// (138, 72 and 47 px at 96 dpi). A menu outside them is none of the three.
constexpr int kMainMenuHeight = 110;
constexpr int kGroupMenuHeight = 60;
constexpr int kTallestMenu = 145;

std::vector<unsigned> seedsFrom(const std::string& text) {
    std::vector<unsigned> seeds;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        if (part.empty())
            continue;
        const size_t dash = part.find('-');
        const unsigned first = static_cast<unsigned>(std::stoul(part.substr(0, dash)));
        const unsigned last =
            dash == std::string::npos ? first : static_cast<unsigned>(std::stoul(part.substr(dash + 1)));
        for (unsigned s = first; s <= last; ++s)
            seeds.push_back(s);
    }
    return seeds;
}

std::vector<unsigned> seedsToRun() {
    const char* text = std::getenv("KELO_RANDOM_SEEDS");
    std::string list = text && *text ? text : KELO_RANDOM_SEEDS;
    std::replace(list.begin(), list.end(), ';', ',');
    return seedsFrom(list);
}

int actionsPerSeed() {
    const char* text = std::getenv("KELO_RANDOM_ACTIONS");
    return text && *text ? std::atoi(text) : KELO_RANDOM_ACTIONS;
}

enum class DialogKind { NewGroup, Group, Launcher, Question, Message, Sheet, Other };

const char* kindName(DialogKind k) {
    switch (k) {
        case DialogKind::NewGroup: return "new group's dialog";
        case DialogKind::Group: return "group dialog";
        case DialogKind::Launcher: return "launcher dialog";
        case DialogKind::Question: return "delete question";
        case DialogKind::Message: return "message";
        case DialogKind::Sheet: return "configuration sheet";
        default: return "dialog";
    }
}

struct OpenDialog {
    DialogKind kind = DialogKind::Other;
    HWND sphere = nullptr;  // its owner
};

// A group that may vanish from now on, and whether its launchers go with it.
struct Vanishing {
    bool launchersGo = false;
};

// What the step just done may change; anything else is a fault.
struct Allowance {
    int launchersAdded = 0;    // at most
    int launchersDeleted = 0;  // at most
    bool groupAdded = false;
    HWND merging = nullptr;  // a group dragged onto another sphere
    bool quitting = false;
};

class RandomRun : public test::KeloSession, public ::testing::WithParamInterface<unsigned> {
protected:
    void TearDown() override {
        endMine();
        setScreenSize(1024, 768);
        KeloSession::TearDown();
        if (process_)
            CloseHandle(process_);
    }

    // ---- the process --------------------------------------------------

    // Kelo with Wine's heap checking on: freed blocks are filled, so that a
    // write into one shows at the next check.
    bool startMine() {
        SetEnvironmentVariableA("WINEDEBUG", "-all,err+heap,warn+heap");
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        std::string exe = besideMe("kelo.exe");
        std::string line = "\"" + exe + "\"";
        PROCESS_INFORMATION info{};
        const bool made = CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                                         dir_.c_str(), &startup, &info);
        SetEnvironmentVariableA("WINEDEBUG", "-all");
        if (!made)
            return false;
        CloseHandle(info.hThread);
        if (process_)
            CloseHandle(process_);
        process_ = info.hProcess;
        pid_ = info.dwProcessId;
        if (GetFileAttributesA(dataPath().c_str()) == INVALID_FILE_ATTRIBUTES) {
            HWND box = waitDialog("worning", pid_, 10000);
            if (!box)
                return false;
            pressButton(box, IDOK);
        }
        if (!waitWindow(MenuSphereClass, pid_, true, 10000) ||
            !waitWindow(OrbitSphereClass, pid_, true, 5000))
            return false;
        // The other spheres come after the menu sphere shows.
        ownerWindow_ = findWindow(OwnerWindowClass, pid_);
        quiet();
        return true;
    }

    bool running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

    int waitExit(int timeoutMs) {
        if (WaitForSingleObject(process_, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(process_, &code);
        return static_cast<int>(code);
    }

    void endMine() {
        if (!running())
            return;
        HWND owner = findWindow(OwnerWindowClass, pid_);
        if (owner)
            PostMessageA(owner, WM_CLOSE, 0, 0);
        if (waitExit(5000) == -1) {
            TerminateProcess(process_, 1);
            WaitForSingleObject(process_, 5000);
        }
    }

    std::string dataPath() const { return dir_ + "\\kelo.dat"; }

    // Wine writes its reports to the stderr that a process inherits from
    // the one that started it, whatever handles it is given: ours, which the
    // bench's runner names (a file that it copies to the terminal).
    static std::string stderrFile() {
        const char* path = std::getenv("KELO_STDERR_FILE");
        return path && *path ? windowsPath(path) : "";
    }

    // Lines about the heap, and Wine's line of a crash, that reached our
    // stderr since the last look. (The debugger's report of the crash, with
    // its backtrace, goes to the standard output, into the run's log.)
    std::string newWineReports() {
        if (stderrPath_.empty())
            return "";
        std::ifstream in(stderrPath_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(stderrSeen_));
        std::string found;
        for (std::string line; std::getline(in, line);) {
            if (in.eof())
                break;  // a line still being written: read it whole next time
            stderrSeen_ += line.size() + 1;
            const bool heap = line.find("heap") != std::string::npos &&
                              (line.find("err:") != std::string::npos || line.find("warn:") != std::string::npos);
            if (heap || line.find("Unhandled") != std::string::npos)
                found += line + "\n";
        }
        return found;
    }

    // A thread of Kelo's that starts where no code is: the page fault of a
    // real crash, for the test of what the tester does with one.
    void crashMine() {
        log("a thread of kelo.exe starts at address 0x10");
        HANDLE thread = CreateRemoteThread(process_, nullptr, 0,
                                           reinterpret_cast<LPTHREAD_START_ROUTINE>(std::uintptr_t{0x10}),
                                           nullptr, 0, nullptr);
        if (thread)
            CloseHandle(thread);
    }

    // Kelo's windows' thread held still: a program that stops answering.
    void suspendMine() {
        log("the thread of kelo.exe's windows is suspended");
        HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetWindowThreadProcessId(ownerWindow_, nullptr));
        if (thread) {
            SuspendThread(thread);
            CloseHandle(thread);
        }
    }

    std::string endedByItself() {
        DWORD code = 0;
        GetExitCodeProcess(process_, &code);
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08lx", static_cast<unsigned long>(code));
        return std::string("kelo.exe ended by itself, exit code ") + hex + "\n" + newWineReports();
    }

    // ---- the log ------------------------------------------------------

    void log(const std::string& step) {
        steps_.push_back("#" + std::to_string(stepNumber_) + " " + step);
        if (live_) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - stepStart_);
            std::printf("%s  [%d ms]\n", steps_.back().c_str(), static_cast<int>(ms.count()));
            std::fflush(stdout);
        }
    }

    void fault(const std::string& what) {
        if (!fault_.empty())
            return;
        std::ostringstream out;
        out << what << "\nseed " << seed_ << ", after step " << stepNumber_ << "; replay with "
            << "KELO_RANDOM_SEEDS=" << seed_ << " KELO_RANDOM_ACTIONS=" << stepNumber_ + 1
            << "\nsteps:\n";
        for (const std::string& s : steps_)
            out << "  " << s << "\n";
        fault_ = out.str();
    }

    // ---- choices ------------------------------------------------------

    int pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return pick(100) < percent; }
    template <class T>
    T pickOf(const std::vector<T>& v) { return v[static_cast<size_t>(pick(static_cast<int>(v.size())))]; }

    static std::string at(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

    std::string nameOf(HWND sphere) const {
        if (!sphere)
            return "desktop";
        if (sphere == seen_.menu)
            return "menu sphere";
        for (size_t i = 0; i < seen_.groups.size(); ++i)
            if (seen_.groups[i] == sphere)
                return "group " + std::to_string(i) + " at " + at(centreOf(sphere));
        const std::string cls = windowInfo(sphere).className;
        return (cls == LauncherSphereClass ? "launcher" : cls) + " at " + at(centreOf(sphere));
    }

    // The window a press at the centre of `sphere` reaches: another sphere
    // may stand over it.
    HWND topmostAt(HWND sphere) const {
        const POINT c = centreOf(sphere);
        HWND w = WindowFromPoint(c);
        w = w ? GetAncestor(w, GA_ROOT) : nullptr;
        DWORD pid = 0;
        if (w)
            GetWindowThreadProcessId(w, &pid);
        return pid == pid_ ? w : sphere;
    }

    static bool onScreen(HWND w) {
        const POINT c = centreOf(w);
        return c.x >= 0 && c.y >= 0 && c.x < GetSystemMetrics(SM_CXSCREEN) &&
               c.y < GetSystemMetrics(SM_CYSCREEN);
    }

    // The spheres a user can see and reach now.
    std::vector<HWND> visibleSpheres() const {
        std::vector<HWND> found = reachableSpheres();
        found.erase(std::remove_if(found.begin(), found.end(), [](HWND w) { return !onScreen(w); }),
                    found.end());
        return found;
    }

    std::vector<HWND> reachableSpheres() const {
        std::vector<HWND> spheres;
        if (seen_.menu && IsWindowVisible(seen_.menu))
            spheres.push_back(seen_.menu);
        for (HWND g : seen_.groups)
            if (IsWindowVisible(g))
                spheres.push_back(g);
        for (HWND l : seen_.ungrouped)
            if (IsWindowVisible(l))
                spheres.push_back(l);
        for (const WindowInfo& w : topWindows(pid_))
            if (w.className == LauncherSphereClass && w.visible && w.owner != seen_.menu)
                spheres.push_back(w.hwnd);  // on the ring
        return spheres;
    }

    POINT emptyPoint() {
        const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        return {40 + pick(std::max(1, width - 80)), 40 + pick(std::max(1, height - 110))};
    }

    // ---- gestures -----------------------------------------------------

    // Waits until Kelo's thread has handled what it was sent and posted so
    // far: input first reaches its queue, a menu's command is posted after
    // the menu ends, and a sphere's flash blocks the thread for a moment.
    // False when it did not answer at all, the second time in 10 s more.
    bool quiet() {
        Sleep(60);
        bool answered = true;
        for (int i = 0; i < 2 && ownerWindow_; ++i) {
            DWORD_PTR result = 0;
            answered = SendMessageTimeoutA(ownerWindow_, WM_NULL, 0, 0, SMTO_NORMAL, i == 0 ? 3000 : 10000,
                                           &result) != 0;
            Sleep(30);
        }
        return answered;
    }

    static bool menuOpen() { return findWindow("#32768", 0, true) != nullptr; }

    // An entry of a menu as the keyboard reaches it: the item, the entry of
    // its submenu (-1: none; an item of -1 is Escape), and how often a user
    // picks it. The commands that open dialogs weigh most: the faults lie
    // where dialogs overlap.
    struct MenuEntry {
        int item;
        int sub;
        int weight;
    };

    // Escape closes a submenu and then the menu; both are sent, since which
    // of them is open is not known.
    void leaveMenu(const std::string& which) {
        log("  Escape from " + which);
        keyTap(VK_ESCAPE);
        keyTap(VK_ESCAPE);
        waitNoPopupMenu(1500);
    }

    // Chooses in the menu that a gesture opened.
    void chooseInMenu(const char* which, const std::vector<MenuEntry>& entries) {
        std::vector<int> weights;
        for (const MenuEntry& e : entries)
            weights.push_back(e.weight);
        std::discrete_distribution<int> choose(weights.begin(), weights.end());
        const MenuEntry e = entries[static_cast<size_t>(choose(rng_))];
        if (e.item < 0) {
            return leaveMenu(std::string("the ") + which);
        }
        log(std::string("  choose item ") + std::to_string(e.item) +
            (e.sub >= 0 ? " / " + std::to_string(e.sub) : "") + " of the " + which);
        lastChoice_ = {e.item, e.sub};
        chooseOpenMenuItem(e.item, e.sub);
    }

    // Main menu: Open/Close, New luncher, New group, Line spheres, Options
    // (Blind, Animation, Always on top, Lock menu, Configure), Quit.
    // Chooses in whichever of the three menus a gesture opened, told apart
    // by their heights (another process cannot read an open menu): a press
    // may reach another sphere than the one aimed at, or a menu may open
    // late, and what is allowed follows the menu that is there.
    void chooseInOpenMenu(Allowance& allow, int waitMs) {
        lastChoice_ = {-1, -1};
        HWND menu = waitPopupMenu(waitMs);
        if (!menu) {
            if (waitMs > 500)
                log("  no menu opened");
            return;
        }
        const RECT r = windowRect(menu);
        const int height = r.bottom - r.top;
        DWORD owner = 0;
        GetWindowThreadProcessId(menu, &owner);
        log("  a menu " + std::to_string(height) + " px high opened" +
            (owner == pid_ ? "" : " by another program"));
        if (owner != pid_ || height > kTallestMenu) {
            // What the press reached was not a sphere of Kelo's, or the menu
            // is none of its three: nothing in it is known, so it is left.
            return leaveMenu("that menu");
        }
        if (height >= kMainMenuHeight) {
            // Open/Close, New luncher, New group, Line spheres, Options
            // (Blind, Animation, Always on top, Lock menu, Configure), Quit.
            chooseInMenu("main menu", {{0, -1, 2},
                                       {1, -1, 6},
                                       {2, -1, 6},
                                       {3, -1, 2},
                                       {4, 0, 1},
                                       {4, 1, 1},
                                       {4, 2, 1},
                                       {4, 3, 1},
                                       {4, 4, 5},
                                       {5, -1, 1},
                                       {-1, -1, 2}});
            allow.launchersAdded = lastChoice_[0] == 1 ? 1 : 0;
            allow.groupAdded = lastChoice_[0] == 2;
            allow.quitting = lastChoice_[0] == 5;
        } else if (height >= kGroupMenuHeight) {
            // New luncher, Options (Lock position, Configure), Delete.
            chooseInMenu("group menu", {{0, -1, 5}, {1, 0, 2}, {1, 1, 8}, {2, -1, 4}, {-1, -1, 2}});
            allow.launchersAdded = lastChoice_[0] == 0 ? 1 : 0;
        } else {
            // Options (Lock position, Configure), Delete.
            chooseInMenu("launcher menu", {{0, 0, 2}, {0, 1, 6}, {1, -1, 3}, {-1, -1, 2}});
            allow.launchersDeleted = lastChoice_[0] == 1 ? 1 : 0;
        }
    }

    void chooseInMainMenu(Allowance& allow) { chooseInOpenMenu(allow, 1500); }

    void clickSphere(Allowance& allow) {
        const std::vector<HWND> spheres = visibleSpheres();
        if (spheres.empty())
            return;
        HWND s = topmostAt(pickOf(spheres));
        const POINT c = centreOf(s);
        log("left click on the " + nameOf(s) + (IsWindowEnabled(s) ? "" : " (disabled)"));
        click(c.x, c.y);
        chooseInOpenMenu(allow, s == seen_.menu ? 1500 : 200);
    }

    void rightClickSphere(Allowance& allow) {
        const std::vector<HWND> spheres = visibleSpheres();
        if (spheres.empty())
            return;
        HWND s = topmostAt(pickOf(spheres));
        const POINT c = centreOf(s);
        log("right click on the " + nameOf(s) + (IsWindowEnabled(s) ? "" : " (disabled)"));
        click(c.x, c.y, Button::Right);
        const bool opens = s != seen_.menu &&
                           (seen_.hasGroup(s) || windowInfo(s).className == LauncherSphereClass);
        chooseInOpenMenu(allow, opens ? 1500 : 200);
    }

    // Presses on `from`, moves to `to` and lets go, as a hand does.
    // The sphere that holds the mouse while the button is down: the one the
    // press took, which is not always the one on top a moment before (Kelo
    // may still be restacking its windows then). Null when none holds it.
    HWND dragged() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        const DWORD thread = seen_.menu ? GetWindowThreadProcessId(seen_.menu, nullptr) : 0;
        return thread && GetGUIThreadInfo(thread, &info) ? info.hwndCapture : nullptr;
    }

    // Returns the sphere the press took, as `dragged` sees it before the release.
    HWND dragBetween(POINT from, POINT to) {
        mouseMove(from.x, from.y);
        mouseDown(Button::Left);
        for (int i = 1; i <= 4; ++i)
            mouseMove(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
        // The bench's cursor may report its last place late: a wiggle there.
        Sleep(60);
        mouseMove(to.x + 1, to.y);
        mouseMove(to.x, to.y);
        Sleep(60);
        HWND held = dragged();
        mouseUp(Button::Left);
        Sleep(50);
        return held;
    }

    void dragSphereSomewhere(Allowance& allow) {
        const std::vector<HWND> spheres = visibleSpheres();
        if (spheres.empty())
            return;
        HWND s = topmostAt(pickOf(spheres));
        std::vector<HWND> targets;
        for (HWND t : spheres)
            if (t != s)
                targets.push_back(t);
        POINT to;
        std::string where;
        HWND ringButton = findWindow(chance(50) ? RingNextClass : RingPreviousClass, pid_, true);
        const int kind = pick(4);
        if (kind == 0 && seen_.menu) {
            to = centreOf(seen_.menu);
            where = "the menu sphere";
        } else if (kind == 1 && !targets.empty()) {
            HWND t = topmostAt(pickOf(targets));
            to = centreOf(t);
            where = "the " + nameOf(t);
        } else if (kind == 2 && ringButton) {
            to = centreOf(ringButton);
            where = "a ring button";
        } else {
            to = emptyPoint();
            where = "the desktop";
        }
        const POINT from = centreOf(s);
        log("drag the " + nameOf(s) + " onto " + where + " at " + at(to) +
            (IsWindowEnabled(s) ? "" : " (disabled)"));
        if (seen_.hasGroup(s))
            allow.merging = s;
        HWND held = dragBetween(from, to);
        if (held && held != s) {
            log("  the press took the " + nameOf(held));
            allow.merging = seen_.hasGroup(held) ? held : nullptr;
        }
    }

    void dropFilesSomewhere(Allowance& allow) {
        std::vector<HWND> spheres = visibleSpheres();
        POINT to;
        std::string where;
        if (!spheres.empty() && chance(85)) {
            HWND t = topmostAt(pickOf(spheres));
            to = centreOf(t);
            where = nameOf(t);
        } else {
            to = emptyPoint();
            where = "desktop";
        }
        std::vector<std::string> files;
        const int n = 1 + pick(3);
        for (int i = 0; i < n; ++i)
            files.push_back(dir_ + "\\" + pickOf(targets_));
        log("drop " + std::to_string(n) + " file(s) on the " + where + " at " + at(to));
        allow.launchersAdded = 1;  // the first file of a drop on the menu sphere or a group
        dropFiles(to, files, chance(15));
        Sleep(50);
    }

    void clickRingButton() {
        HWND b = findWindow(chance(50) ? RingNextClass : RingPreviousClass, pid_, true);
        if (!b)
            return log("(no ring button to click)");
        const POINT c = centreOf(b);
        log("click the ring's " + windowInfo(b).className + " at " + at(c));
        click(c.x, c.y);
        Sleep(50);
    }

    void trayMessage(Allowance& allow, bool showAll = false) {
        static const LPARAM kinds[] = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN};
        const LPARAM kind = showAll ? WM_LBUTTONDBLCLK : kinds[pick(3)];
        if (kind == WM_RBUTTONDOWN)  // where the tray's menu opens
            mouseMove(GetSystemMetrics(SM_CXSCREEN) - 100, GetSystemMetrics(SM_CYSCREEN) - 30);
        log("tray message " + std::to_string(kind));
        PostMessageA(seen_.ownerWindow, kTrayMessage, 1, kind);
        if (kind == WM_RBUTTONDOWN)
            chooseInMainMenu(allow);
        else
            Sleep(50);
    }

    void changeDisplay() {
        static const SIZE sizes[] = {{1024, 768}, {800, 600}, {1152, 864}, {1024, 600}};
        const SIZE s = sizes[pick(4)];
        log("display " + std::to_string(s.cx) + "x" + std::to_string(s.cy));
        setScreenSize(s.cx, s.cy);
        Sleep(400);
    }

    void endSomeDialog(Allowance& allow) {
        std::vector<HWND> open;
        for (const auto& d : dialogs_)
            open.push_back(d.first);
        if (open.empty())
            return rightClickSphere(allow);  // opens one, most likely
        HWND d = pickOf(open);
        const OpenDialog info = dialogs_[d];
        const int how = pick(10);
        std::string said;
        if (how < 5) {
            if (info.kind == DialogKind::Group || info.kind == DialogKind::NewGroup) {
                if (chance(75)) {
                    const std::string name = "G" + std::to_string(stepNumber_);
                    setControlText(d, kGroupNameControl, name);
                    said = " named " + name;
                    typedNames_[d] = name;
                } else {
                    typedNames_[d] = controlText(d, kGroupNameControl);
                }
            }
            if (info.kind == DialogKind::Launcher && chance(50)) {
                const std::string name = "L" + std::to_string(stepNumber_);
                setControlText(d, kLauncherNameControl, name);
                said = " named " + name;
            }
            if (info.kind == DialogKind::Sheet && chance(70)) {
                sheetSwitch(d);
                return;
            }
            log("OK on the " + std::string(kindName(info.kind)) + " of the " + nameOf(info.sphere) + said);
            endings_[d] = IDOK;
            pressButton(d, IDOK);
        } else if (how < 8) {
            log("Cancel on the " + std::string(kindName(info.kind)) + " of the " + nameOf(info.sphere));
            endings_[d] = IDCANCEL;
            // A message of OK alone has no Cancel button: its close box is
            // what a user reaches for there.
            HWND cancel = GetDlgItem(d, IDCANCEL);
            if (cancel && IsWindowEnabled(cancel))
                pressButton(d, IDCANCEL);
            else
                PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else {
            log("close box of the " + std::string(kindName(info.kind)) + " of the " + nameOf(info.sphere));
            endings_[d] = IDCANCEL;
            PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        Sleep(200);
    }

    // One of the program's switches on the sheet's second page, then Apply
    // or OK.
    void sheetSwitch(HWND sheet) {
        const int id = kSheetSwitches[pick(4)];
        HWND page = sheetPage(sheet, 1, id, 2000);
        if (!page) {
            log("the sheet showed no page with switch " + std::to_string(id));
            return;
        }
        const bool ok = chance(50);
        log("switch " + std::to_string(id) + " on the sheet, then " + (ok ? "OK" : "Apply"));
        pressButton(page, id);
        if (ok)
            endings_[sheet] = IDOK;
        pressButton(sheet, ok ? IDOK : kSheetApply);
        Sleep(200);
    }

    // ---- what must hold -------------------------------------------------

    // Groups whose being there after a restart is open: a new group whose
    // dialog still asks, one whose deletion is under way.
    std::vector<HWND> openGroups() const {
        std::vector<HWND> groups;
        for (HWND g : newGroups_)
            if (seen_.hasGroup(g))
                groups.push_back(g);
        for (const auto& v : vanishing_)
            if (seen_.hasGroup(v.first))
                groups.push_back(v.first);
        return groups;
    }

    std::vector<Place> openPlaces() const {
        std::vector<Place> places;
        for (HWND g : openGroups())
            places.push_back(placeOf(g));
        return places;
    }

    void classifyDialogs() {
        std::map<HWND, OpenDialog> now;
        for (const DialogSeen& d : seen_.dialogs) {
            auto known = dialogs_.find(d.hwnd);
            if (known != dialogs_.end()) {
                now[d.hwnd] = known->second;
                continue;
            }
            OpenDialog o;
            o.sphere = d.owner;
            if (d.caption == kGroupCaption)
                o.kind = newGroups_.count(d.owner) ? DialogKind::NewGroup : DialogKind::Group;
            else if (d.caption == kLauncherCaption)
                o.kind = DialogKind::Launcher;
            else if (d.caption == kSheetCaption)
                o.kind = DialogKind::Sheet;
            else if (d.text.find("Do you delete group") != std::string::npos)
                o.kind = DialogKind::Question;
            else if (d.caption == "worning")
                o.kind = DialogKind::Message;
            now[d.hwnd] = o;
            log("  " + std::string(kindName(o.kind)) + " opened for the " + nameOf(o.sphere));
        }
        // Ended ones: what their ending allows from now on.
        for (const auto& d : dialogs_) {
            if (now.count(d.first))
                continue;
            const int ending = endings_.count(d.first) ? endings_[d.first] : 0;
            const HWND g = d.second.sphere;
            if (d.second.kind == DialogKind::Question && ending == IDOK)
                vanishing_[g] = Vanishing{true};
            if (d.second.kind == DialogKind::NewGroup && ending != IDOK)
                vanishing_[g] = Vanishing{false};
            if ((d.second.kind == DialogKind::Group || d.second.kind == DialogKind::NewGroup) &&
                ending == IDOK && typedNames_.count(d.first) && !typedNames_[d.first].empty()) {
                names_[g] = typedNames_[d.first];
                newGroups_.erase(g);
            }
            endings_.erase(d.first);
            typedNames_.erase(d.first);
        }
        dialogs_ = now;
    }

    static int screenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
    static int screenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

    // The arrangement as the windows show it now, kept with its time.
    void remember() {
        history_.push_back({Clock::now(), {arrangementOf(seen_, openGroups()), openPlaces()}});
        while (history_.size() > 64)
            history_.pop_front();
    }

    void checkStep(const Allowance& allow, const WindowsSeen& before) {
        const size_t known = fault_.size();
        checkWindows(allow, before);
        if (fault_.size() != known)
            fault_ += "before the step: " + before.describe() + "\nafter it: " + seen_.describe() + "\n";
    }

    void checkWindows(const Allowance& allow, const WindowsSeen& before) {
        if (seen_.menus != 1 || seen_.orbits != 1 || seen_.owners != 1)
            return fault("windows: " + std::to_string(seen_.menus) + " menu spheres, " +
                         std::to_string(seen_.orbits) + " orbit spheres, " + std::to_string(seen_.owners) +
                         " owner windows");
        if (seen_.strayLaunchers)
            return fault(std::to_string(seen_.strayLaunchers) +
                         " launcher window(s) owned by a window that is no sphere");
        std::map<HWND, int> perOwner;
        int sheets = 0;
        for (const DialogSeen& d : seen_.dialogs) {
            if (d.caption == kSheetCaption)
                ++sheets;
            if (d.owner && ++perOwner[d.owner] > 1)
                return fault("two dialogs open for the " + nameOf(d.owner));
        }
        if (sheets > 1)
            return fault(std::to_string(sheets) + " configuration sheets open");
        for (size_t i = 0; i < seen_.groups.size(); ++i) {
            const int shown = seen_.groupLaunchersShown[i];
            const int wanted = std::min(4, seen_.groupLaunchers[i]);
            if (shown != 0 && shown != wanted)
                return fault("the ring of group " + std::to_string(i) + " shows " + std::to_string(shown) +
                             " of its " + std::to_string(seen_.groupLaunchers[i]) + " launchers");
        }

        // Groups: a new one only from "New group", gone only as allowed.
        int added = 0;
        for (HWND g : seen_.groups)
            if (!before.hasGroup(g))
                ++added;
        if (added > (allow.groupAdded ? 1 : 0))
            return fault(std::to_string(added) + " group(s) appeared");
        int launchersGone = 0;
        for (size_t i = 0; i < before.groups.size(); ++i) {
            HWND g = before.groups[i];
            if (seen_.hasGroup(g))
                continue;
            auto v = vanishing_.find(g);
            if (v != vanishing_.end()) {
                if (v->second.launchersGo)
                    launchersGone += before.groupLaunchers[i];
                vanishing_.erase(v);
            } else if (g != allow.merging) {
                return fault("group " + std::to_string(i) + " vanished");
            }
            newGroups_.erase(g);
            names_.erase(g);
        }
        const int delta = seen_.launchers() - before.launchers() + launchersGone;
        if (delta > allow.launchersAdded || delta < -allow.launchersDeleted)
            return fault("the launchers went from " + std::to_string(before.launchers()) + " to " +
                         std::to_string(seen_.launchers()) +
                         (launchersGone ? " (" + std::to_string(launchersGone) + " with deleted groups)" : ""));
        const std::string reports = newWineReports();
        if (!reports.empty())
            return fault("Wine reported:\n" + reports);
    }

    // Waits until a write must have happened, then holds the file to the
    // windows: the same spheres in the same places, the typed names.
    void settleAndCompare() {
        log("wait for the write and compare the file with the windows");
        Sleep(1500);
        if (!running())
            return fault(endedByItself());
        seen_ = seeWindows(pid_);
        store::DataFile file;
        bool exists = false;
        const std::string wrong = readWholeFile(dataPath(), file, exists);
        if (!wrong.empty())
            return fault("the data file: " + wrong);
        if (!exists)
            return;
        const Arrangement onScreen = arrangementOf(seen_, openGroups());
        const Arrangement inFile = arrangementOf(file);
        if (!holdsLeavingOpen(inFile, onScreen, openPlaces(), screenWidth(), screenHeight()))
            return fault("the windows show " + onScreen.describe() + "\nthe file holds " + inFile.describe());
        std::map<Place, int> placed;
        for (HWND g : seen_.groups)
            ++placed[placeOf(g)];
        for (const auto& n : names_) {
            if (!seen_.hasGroup(n.first) || placed[placeOf(n.first)] != 1)
                continue;
            for (const store::GroupRecord& g : file.groups)
                if (Place{g.base.x, g.base.y} == placeOf(n.first) && n.second != g.name)
                    return fault("the " + nameOf(n.first) + " was named " + n.second + " but is saved as \"" +
                                 g.name + "\"");
        }
    }

    // After the end of the process: the file is whole and holds one of the
    // arrangements that stood in the last 2 s; the next start shows it.
    void checkRestart(const char* how, Clock::time_point end, bool exact) {
        store::DataFile file;
        bool exists = false;
        const std::string wrong = readWholeFile(dataPath(), file, exists);
        if (!wrong.empty())
            return fault(std::string("after the ") + how + ", the data file: " + wrong);
        // Each with the places of the groups that were open then: a new group
        // cancelled a moment before the kill may still be in the file.
        std::vector<Stood> candidates;
        if (exact) {
            candidates.push_back(history_.back().second);
        } else {
            for (auto h = history_.rbegin(); h != history_.rend(); ++h) {
                candidates.push_back(h->second);
                if (end - h->first > std::chrono::seconds(2))
                    break;
            }
        }
        const Arrangement inFile = arrangementOf(file);
        const bool standing = std::any_of(candidates.begin(), candidates.end(), [&](const Stood& a) {
            return holdsLeavingOpen(inFile, a.arrangement, a.open, screenWidth(), screenHeight());
        });
        if (exists && !standing)
            return fault(std::string("after the ") + how + ", the file holds " + inFile.describe() +
                         "\nbut what stood was " +
                         candidates.front().arrangement.describe());
        log("restart");
        closeLeftoverTrayTooltips();
        if (!startMine())
            return fault(std::string("after the ") + how + ", Kelo did not start again");
        seen_ = seeWindows(pid_);
        const Arrangement shown = arrangementOf(seen_);
        if (exists && !holds(inFile, shown, screenWidth(), screenHeight()))
            return fault(std::string("after the ") + how + ", the restart shows " + shown.describe() +
                         "\nbut the file holds " + inFile.describe());
        dialogs_.clear();
        newGroups_.clear();
        vanishing_.clear();
        names_.clear();
        history_.clear();
        remember();
    }

    // A killed program cannot take its icon out of the tray; the tray keeps
    // it, and every icon kept slows the taskbar, so it is taken out for it.
    void removeDeadTrayIcon() {
        NOTIFYICONDATAA icon{};
        icon.cbSize = sizeof icon;
        icon.hWnd = ownerWindow_;
        icon.uID = 1;
        Shell_NotifyIconA(NIM_DELETE, &icon);
    }

    void killAndRestart() {
        const bool settled = chance(60);
        if (settled) {
            log("wait 2 s, then kill");
            Sleep(2100);
            seen_ = seeWindows(pid_);
            remember();
        } else {
            log("kill");
        }
        if (!running())
            return fault(endedByItself());
        TerminateProcess(process_, 9);
        WaitForSingleObject(process_, 5000);
        removeDeadTrayIcon();
        checkRestart("kill", Clock::now(), settled);
    }

    void step(int kind) {
        stepStart_ = Clock::now();
        const WindowsSeen before = seen_;
        Allowance allow;
        // With every sphere hidden, what a user does first is show them.
        if ((kind <= 2 || kind == 4) && visibleSpheres().empty())
            kind = 10;
        switch (kind) {
            case 0: clickSphere(allow); break;
            case 1: rightClickSphere(allow); break;
            case 2: dragSphereSomewhere(allow); break;
            case 3: endSomeDialog(allow); break;
            case 4: dropFilesSomewhere(allow); break;
            case 5: trayMessage(allow); break;
            case 6: clickRingButton(); break;
            case 7: changeDisplay(); break;
            case 8: settleAndCompare(); return;
            case 9: killAndRestart(); return;
            case 10: trayMessage(allow, true); break;
            default: break;
        }
        const bool answered = quiet();
        // A menu left open by a choice the keyboard missed.
        for (int i = 0; i < 3 && menuOpen(); ++i) {
            keyTap(VK_ESCAPE);
            waitNoPopupMenu(500);
        }
        if (allow.quitting) {
            const int code = waitExit(10000);
            if (code == -1)
                return fault("Quit did not end the program");
            if (code != 0)
                return fault(endedByItself());
            return checkRestart("quit", Clock::now(), true);
        }
        if (!running())
            return fault(endedByItself());
        if (!answered)
            return fault("kelo.exe did not answer a message for 13 s");
        seen_ = seeWindows(pid_);
        if (allow.groupAdded)
            for (HWND g : seen_.groups)
                if (!before.hasGroup(g))
                    newGroups_.insert(g);
        classifyDialogs();
        checkStep(allow, before);
        if (live_)  // what the step left, for reading a run as it goes
            std::printf("    seen: %s\n", seen_.describe().c_str());
        remember();
    }

    // A fresh directory with the files to drop and launch (copies of a
    // program that notes its start and ends at once), and Kelo started there.
    void beginAfresh() {
        closeLeftoverTrayTooltips();
        dir_ = makeTempDir();
        ASSERT_FALSE(dir_.empty());
        targets_.clear();
        for (const char* name : {"a.exe", "b.exe"}) {
            ASSERT_TRUE(CopyFileA(besideMe("recorder.exe").c_str(), (dir_ + "\\" + name).c_str(), FALSE));
            targets_.push_back(name);
        }
        newWineReports();  // what came before is not this Kelo's
        ASSERT_TRUE(startMine()) << "kelo.exe did not start in " << dir_;
        dialogs_.clear();
        endings_.clear();
        typedNames_.clear();
        newGroups_.clear();
        vanishing_.clear();
        names_.clear();
        history_.clear();
        steps_.clear();
        fault_.clear();
        seen_ = seeWindows(pid_);
        remember();
    }

    // The faults of `actions` steps of `seed`, each with the steps that led
    // to it. With `keepGoing`, each is printed as it is found and the run
    // goes on in a fresh directory; without, the first ends it.
    std::vector<std::string> run(unsigned seed, int actions, bool keepGoing) {
        setScreenSize(1024, 768);  // as a run before this one may have left it
        seed_ = seed;
        rng_.seed(seed);
        stderrPath_ = stderrFile();
        if (stderrPath_.empty())
            std::printf("KELO_STDERR_FILE is not set: the heap check's reports go unread\n");
        const bool verbose = std::getenv("KELO_RANDOM_VERBOSE") != nullptr;
        live_ = std::getenv("KELO_RANDOM_LIVE") != nullptr;
        const auto started = Clock::now();
        std::vector<std::string> faults;
        beginAfresh();
        if (HasFatalFailure())
            return faults;
        // Weights of the kinds of step, in the order of step().
        const std::vector<int> weights = {14, 20, 16, 16, 8, 6, 5, 2, 4, 2};
        std::discrete_distribution<int> kinds(weights.begin(), weights.end());
        for (stepNumber_ = 0; stepNumber_ < actions; ++stepNumber_) {
            if (stepNumber_ == crashAt_)
                crashMine();
            if (stepNumber_ == suspendAt_)
                suspendMine();
            step(kinds(rng_));
            if (fault_.empty())
                continue;
            const std::string shot = dir_ + "\\fault.png";
            saveScreenshot(shot);
            faults.push_back(fault_ + "screen: " + shot + "\n");
            if (!keepGoing)
                break;
            std::printf("FAULT %d of seed %u: %s", static_cast<int>(faults.size()), seed, faults.back().c_str());
            std::fflush(stdout);
            TerminateProcess(process_, 9);
            WaitForSingleObject(process_, 5000);
            removeDeadTrayIcon();
            beginAfresh();
            if (HasFatalFailure())
                return faults;
        }
        if (verbose)
            for (const std::string& s : steps_)
                std::printf("%s\n", s.c_str());
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        std::printf("seed %u: %d actions, %d fault(s), %.0f s\n", seed, stepNumber_,
                    static_cast<int>(faults.size()), seconds);
        return faults;
    }

    int crashAt_ = -1;  // the step before which Kelo is made to crash
    int suspendAt_ = -1;  // or to stop answering

    bool live_ = false;  // each step printed as it is taken
    Clock::time_point stepStart_;
    unsigned seed_ = 0;
    std::mt19937 rng_;
    std::string dir_;
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
    HWND ownerWindow_ = nullptr;
    std::string stderrPath_;
    size_t stderrSeen_ = 0;
    std::vector<std::string> targets_;
    int stepNumber_ = 0;
    std::vector<std::string> steps_;
    std::string fault_;
    std::array<int, 2> lastChoice_{-1, -1};

    WindowsSeen seen_;
    std::map<HWND, OpenDialog> dialogs_;
    std::map<HWND, int> endings_;
    std::map<HWND, std::string> typedNames_;
    std::set<HWND> newGroups_;
    std::map<HWND, Vanishing> vanishing_;
    std::map<HWND, std::string> names_;  // the name each group was given last
    struct Stood {
        Arrangement arrangement;  // without the open groups
        std::vector<Place> open;  // their places
    };
    std::deque<std::pair<Clock::time_point, Stood>> history_;
};

TEST_P(RandomRun, EverythingHoldsAfterEveryStep) {
    // The long run counts every fault, not only the first.
    const bool keepGoing = std::getenv("KELO_RANDOM_KEEP_GOING") != nullptr;
    const std::vector<std::string> faults = run(GetParam(), actionsPerSeed(), keepGoing);
    if (keepGoing && !faults.empty())
        ADD_FAILURE() << faults.size() << " fault(s) in seed " << GetParam() << ", each printed above";
    else
        for (const std::string& f : faults)
            ADD_FAILURE() << f;
}

// The tester itself: a Kelo that crashes or stops answering in the middle of
// a run is a fault, reported with the steps before it, and the run ends
// there; such a program must not hold the run until its timeout.
using BrokenKeloRun = RandomRun;

TEST_F(BrokenKeloRun, ACrashIsReportedWithTheStepsBeforeIt) {
    crashAt_ = 6;
    const std::vector<std::string> faults = run(1, 20, false);
    ASSERT_EQ(faults.size(), 1u) << "the crash was not reported";
    const std::string& f = faults[0];
    EXPECT_NE(f.find("kelo.exe ended by itself, exit code 0xc0000005"), std::string::npos) << f;
    EXPECT_NE(f.find("Unhandled page fault on execute access to 00000010"), std::string::npos) << f;
    EXPECT_NE(f.find("#6 a thread of kelo.exe starts at address 0x10"), std::string::npos) << f;
    EXPECT_NE(f.find("#5 "), std::string::npos) << "the steps before the crash are missing:\n" << f;
    EXPECT_NE(f.find("KELO_RANDOM_SEEDS=1 KELO_RANDOM_ACTIONS=7"), std::string::npos) << f;
}

TEST_F(BrokenKeloRun, AKeloThatStopsAnsweringIsReported) {
    suspendAt_ = 6;
    const std::vector<std::string> faults = run(1, 20, false);
    ASSERT_EQ(faults.size(), 1u) << "the program that stopped answering was not reported";
    const std::string& f = faults[0];
    EXPECT_NE(f.find("kelo.exe did not answer a message for 13 s"), std::string::npos) << f;
    EXPECT_NE(f.find("#6 the thread of kelo.exe's windows is suspended"), std::string::npos) << f;
}

INSTANTIATE_TEST_SUITE_P(Seed, RandomRun, ::testing::ValuesIn(seedsToRun()),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return std::to_string(info.param);
                         });

}  // namespace
}  // namespace kelo::random
