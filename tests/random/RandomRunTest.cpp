// Seeded random sequences of what a user can do to Kelo, with what must hold
// checked after every step. A failure prints the steps that led to it; the
// same seed and count run the same choices again:
//   KELO_RANDOM_SEEDS=7 KELO_RANDOM_ACTIONS=300 ctest -R RandomRun
// KELO_RANDOM_SEEDS takes numbers and ranges ("1,4,10-29"); without it the
// seeds and the count the build was configured with are run.
#include "res/WindowClasses.h"
#include "tests/steps/KeloSession.h"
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
constexpr int kGroupHueControl = 1010;
constexpr int kLauncherNameControl = 1000;
constexpr int kLauncherPathControl = 1001;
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
        const unsigned last = dash == std::string::npos
                                  ? first
                                  : static_cast<unsigned>(std::stoul(part.substr(dash + 1)));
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
    // The sphere a drag moved, and where the mouse let it go: a launcher may
    // move into a sphere there, a group merge into one.
    HWND dragged = nullptr;
    POINT dropPoint{};
    bool quitting = false;
    bool linedUp = false;  // "Line spheres"
    // Where a press opened a sphere's menu: a launcher it makes may go into
    // any group there, since the press reaches whichever is on top then.
    POINT pressPoint{-100000, -100000};
    // A launcher made by the step: where (the menu sphere or a group, null
    // when either), and with what.
    HWND newIn = nullptr;
    LauncherModel newLauncher;
};

// A sheet open now: what its pages hold, which its OK or Apply makes true.
struct SheetState {
    bool menuLocked = false;  // the first page's lock box, filled when the sheet opened
    bool secondPage = false;  // made yet
    bool secondChanged = false;
    std::array<bool, kSwitches> flags{};  // the second page's boxes
};

// The control of the second page for each switch it holds.
int switchControl(Switch s) {
    switch (s) {
        case kAnimate: return 1022;
        case kOnTop: return 1024;
        case kBlind: return 1023;
        case kShareStyle: return 1021;
        case kLockAll: return 1025;
        default: return 0;
    }
}

std::string utf8(const std::wstring& text) {
    if (text.empty())
        return "";
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

std::wstring wide(const std::string& ansi) {
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, &out[0], n);
    out.resize(static_cast<size_t>(n > 0 ? n - 1 : 0));
    return out;
}

// A control's text as the program holds it, in UTF-8; the narrow message
// would give the code page's form of a name it cannot hold.
std::string wideControlText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    wchar_t text[512] = {};
    DWORD_PTR got = 0;
    if (control)
        SendMessageTimeoutW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text),
                            SMTO_ABORTIFHUNG, 2000, &got);
    return utf8(text);
}

bool setWideControlText(HWND dialog, int id, const std::wstring& text) {
    HWND control = GetDlgItem(dialog, id);
    DWORD_PTR result = 0;
    return control &&
           SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                               SMTO_ABORTIFHUNG, 2000, &result) &&
           result == TRUE;
}

std::wstring fileNamePart(const std::wstring& path) {
    const size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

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
            const bool heap =
                line.find("heap") != std::string::npos &&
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
        HANDLE thread = CreateRemoteThread(
            process_, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(std::uintptr_t{0x10}),
            nullptr, 0, nullptr);
        if (thread)
            CloseHandle(thread);
    }

    // Kelo's windows' thread held still: a program that stops answering.
    void suspendMine() {
        log("the thread of kelo.exe's windows is suspended");
        HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE,
                                   GetWindowThreadProcessId(ownerWindow_, nullptr));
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
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - stepStart_);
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
    T pickOf(const std::vector<T>& v) {
        return v[static_cast<size_t>(pick(static_cast<int>(v.size())))];
    }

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

    // A dialog over a sphere takes the press meant for it, and a press and a
    // release on one of its buttons is a click the model knows nothing of:
    // such as a switch of the sheet's at its middle.
    static bool isDialog(HWND w) { return windowInfo(w).className == "#32770"; }

    // How many of Kelo's visible spheres cover the point `p`.
    int spheresAt(POINT p) const {
        int n = 0;
        for (const WindowInfo& w : topWindows(pid_))
            if (w.visible && p.x >= w.rect.left && p.x < w.rect.right && p.y >= w.rect.top &&
                p.y < w.rect.bottom &&
                (w.className == MenuSphereClass || w.className == GroupSphereClass ||
                 w.className == LauncherSphereClass))
                ++n;
        return n;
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
            answered = SendMessageTimeoutA(ownerWindow_, WM_NULL, 0, 0, SMTO_NORMAL,
                                           i == 0 ? 3000 : 10000, &result) != 0;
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

    // Chooses in whichever of the three menus a gesture opened, told apart
    // by their heights (another process cannot read an open menu): a press
    // may reach another sphere than the one aimed at, or a menu may open
    // late, and what is allowed follows the menu that is there. `sphere` is
    // the one aimed at (null for the tray). Entries that the model says are
    // grey are left out, and so are the locks of a sphere that may not be
    // the menu's: what they do would not be known.
    void chooseInOpenMenu(Allowance& allow, int waitMs, HWND sphere) {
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
        const bool hidden = model_.flags[kHidden], lockAll = model_.flags[kLockAll];
        // Where spheres overlap, which of them the press reached is not
        // known: a lock would go to one of them.
        const bool alone = sphere && spheresAt(allow.pressPoint) <= 1;
        if (height >= kMainMenuHeight) {
            // Open/Close, New luncher, New group, Line spheres, Options
            // (Blind, Animation, Always on top, Lock menu, Configure), Quit.
            chooseInMenu("main menu", {{0, -1, 2},
                                       {1, -1, hidden ? 0 : 6},
                                       {2, -1, hidden ? 0 : 6},
                                       {3, -1, 2},
                                       {4, 0, 1},
                                       {4, 1, hidden ? 0 : 1},
                                       {4, 2, hidden ? 0 : 1},
                                       {4, 3, hidden || lockAll ? 0 : 2},
                                       {4, 4, 5},
                                       {5, -1, 1},
                                       {-1, -1, 2}});
            switch (lastChoice_[0] * 10 + std::max(lastChoice_[1], 0)) {
                case 0: model_.flags[kHidden] = !hidden; break;
                case 10:
                    allow.launchersAdded = 1;
                    allow.newIn = seen_.menu;
                    break;
                case 20: allow.groupAdded = true; break;
                case 30: allow.linedUp = true; break;
                case 40: model_.flags[kBlind] = !model_.flags[kBlind]; break;
                case 41: model_.flags[kAnimate] = !model_.flags[kAnimate]; break;
                case 42: model_.flags[kOnTop] = !model_.flags[kOnTop]; break;
                case 43: model_.menuLocked = !model_.menuLocked; break;
                case 50: allow.quitting = true; break;
                default: break;
            }
        } else if (height >= kGroupMenuHeight) {
            // New luncher, Options (Lock position, Configure), Delete.
            GroupModel* group = model_.group(sphere);
            chooseInMenu("group menu", {{0, -1, 5},
                                        {1, 0, group && !lockAll && alone ? 3 : 0},
                                        {1, 1, model_.flags[kShareStyle] ? 0 : 8},
                                        {2, -1, 4},
                                        {-1, -1, 2}});
            if (lastChoice_[0] == 0) {
                allow.launchersAdded = 1;
                allow.newIn = group ? sphere : nullptr;
            }
            if (lastChoice_[0] == 1 && lastChoice_[1] == 0)
                group->locked = !group->locked;
        } else {
            // Options (Lock position, Configure), Delete.
            const bool ungrouped = std::find(model_.ungrouped.begin(), model_.ungrouped.end(),
                                             sphere) != model_.ungrouped.end();
            // What a launcher whose record is not known yet would lose or change is not known.
            const bool unknown = model_.uncertain.count(sphere) != 0;
            chooseInMenu("launcher menu",
                         {{0, 0, ungrouped && !lockAll && !unknown && alone ? 3 : 0},
                          {0, 1, 6},
                          {1, -1, unknown ? 0 : 3},
                          {-1, -1, 2}});
            if (lastChoice_[0] == 0 && lastChoice_[1] == 0) {
                model_.changing(sphere);
                model_.launchers[sphere].locked = !model_.launchers[sphere].locked;
            }
            allow.launchersDeleted = lastChoice_[0] == 1 ? 1 : 0;
        }
    }

    void chooseInMainMenu(Allowance& allow) { chooseInOpenMenu(allow, 1500, nullptr); }

    void clickSphere(Allowance& allow) {
        const std::vector<HWND> spheres = visibleSpheres();
        if (spheres.empty())
            return;
        HWND s = topmostAt(pickOf(spheres));
        if (isDialog(s))
            return log("(a dialog stands over that sphere: a click would reach its controls)");
        const POINT c = centreOf(s);
        log("left click on the " + nameOf(s) + (IsWindowEnabled(s) ? "" : " (disabled)"));
        allow.pressPoint = c;
        click(c.x, c.y);
        chooseInOpenMenu(allow, s == seen_.menu ? 1500 : 200, s);
    }

    void rightClickSphere(Allowance& allow) {
        const std::vector<HWND> spheres = visibleSpheres();
        if (spheres.empty())
            return;
        HWND s = topmostAt(pickOf(spheres));
        const POINT c = centreOf(s);
        log("right click on the " + nameOf(s) + (IsWindowEnabled(s) ? "" : " (disabled)"));
        allow.pressPoint = c;
        click(c.x, c.y, Button::Right);
        const bool opens = s != seen_.menu &&
                           (seen_.hasGroup(s) || windowInfo(s).className == LauncherSphereClass);
        chooseInOpenMenu(allow, opens ? 1500 : 200, s);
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
        if (isDialog(s))
            return log("(a dialog stands over that sphere: a drag would reach its controls)");
        std::vector<HWND> targets;
        for (HWND t : spheres)
            if (t != s)
                targets.push_back(t);
        POINT to;
        std::string where;
        HWND ringButton = findWindow(chance(50) ? RingNextClass : RingPreviousClass, pid_, true);
        int kind = pick(4);
        bool groupInReach = false;
        for (HWND t : targets)
            groupInReach = groupInReach || seen_.hasGroup(t);
        if (model_.isLauncher(s) && groupInReach && chance(40))
            kind = 1;  // a launcher into a group, most often
        if (kind == 0 && seen_.menu) {
            to = centreOf(seen_.menu);
            where = "the menu sphere";
        } else if (kind == 1 && !targets.empty()) {
            // Groups are where launchers go and groups merge: aimed at more
            // often than their share of the spheres.
            std::vector<HWND> groups;
            for (HWND t : targets)
                if (seen_.hasGroup(t))
                    groups.push_back(t);
            HWND t = topmostAt(pickOf(!groups.empty() && chance(60) ? groups : targets));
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
        allow.dropPoint = to;
        HWND held = dragBetween(from, to);
        if (held && held != s)
            log("  the press took the " + nameOf(held));
        allow.dragged = held ? held : s;
    }

    void dropFilesSomewhere(Allowance& allow) {
        std::vector<HWND> spheres = visibleSpheres();
        POINT to;
        std::string where;
        if (!spheres.empty() && chance(85)) {
            std::vector<HWND> groups;
            for (HWND t : spheres)
                if (seen_.hasGroup(t))
                    groups.push_back(t);
            HWND t = topmostAt(pickOf(!groups.empty() && chance(40) ? groups : spheres));
            to = centreOf(t);
            where = nameOf(t);
        } else {
            to = emptyPoint();
            where = "desktop";
        }
        std::vector<std::wstring> files;
        const int n = 1 + pick(3);
        for (int i = 0; i < n; ++i)
            files.push_back(wide(dir_) + L"\\" + pickOf(targets_));
        const bool alt = chance(15);
        log("drop " + std::to_string(n) + " file(s), the first " + utf8(fileNamePart(files[0])) +
            ", on the " + where + " at " + at(to) + (alt ? " with Alt" : ""));
        // The first file makes a launcher in the menu sphere or a group, or
        // the new target of a launcher that has none or feels Alt.
        // The window found here is the one the drop reaches: the windows'
        // order may change before it would be looked up again.
        HWND under = dropTargetAt(to);
        if (!under)
            return log("  (no window there takes files)");
        // A window disabled by its dialog is no drop target for the shell,
        // whatever the bench's window lookup finds.
        if (!IsWindowEnabled(under))
            return log("  (that window is disabled: no drop)");
        const LauncherModel made{utf8(fileNamePart(files[0])), utf8(files[0]), false};
        allow.launchersAdded = 1;
        allow.newLauncher = made;
        if (model_.group(under) || under == seen_.menu)
            allow.newIn = under;
        if (model_.uncertain.count(under))
            return log("  (which launcher that window is is not known yet: no drop)");
        if (!dropFilesOn(under, to, files, alt))
            return;
        auto target = model_.launchers.find(under);
        if (target != model_.launchers.end()) {
            allow.launchersAdded = 0;
            if (alt || target->second.path.empty()) {
                model_.changing(under);
                target->second.name = made.name;
                target->second.path = made.path;
            }
        }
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
        if (kind == WM_LBUTTONDBLCLK)
            model_.flags[kHidden] = false;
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

    // A name to type: plain, or with a character that no ANSI code page of
    // the West holds, which only the file's block of full names keeps.
    std::wstring nameToType(wchar_t kind) {
        std::wstring name = kind + std::to_wstring(stepNumber_);
        if (chance(30))
            name += L" \u4e2d\u00e9";
        return name;
    }

    void endSomeDialog(Allowance& allow) {
        std::vector<HWND> open;
        for (const auto& d : dialogs_)
            open.push_back(d.first);
        if (open.empty())
            return rightClickSphere(allow);  // opens one, most likely
        HWND d = pickOf(open);
        const OpenDialog info = dialogs_[d];
        int how = pick(10);
        if (info.kind == DialogKind::Launcher && model_.uncertain.count(info.sphere))
            how = std::max(how, 5);  // its OK would change a record not known yet
        std::string said;
        if (how < 5) {
            if (info.kind == DialogKind::Group || info.kind == DialogKind::NewGroup) {
                if (chance(75)) {
                    const std::wstring name = nameToType(L'G');
                    setWideControlText(d, kGroupNameControl, name);
                    said = " named " + utf8(name);
                }
                // What OK takes is what the box holds.
                typedNames_[d] = wideControlText(d, kGroupNameControl);
                GroupModel* group = model_.group(info.sphere);
                HWND slider = GetDlgItem(d, kGroupHueControl);
                if (group && slider && chance(40)) {
                    const int hue = pick(361) - 180;
                    DWORD_PTR ignored = 0;
                    SendMessageTimeoutA(slider, TBM_SETPOS, TRUE, hue, SMTO_ABORTIFHUNG, 2000,
                                        &ignored);
                    SendMessageTimeoutA(
                        d, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, static_cast<WORD>(hue)),
                        reinterpret_cast<LPARAM>(slider), SMTO_ABORTIFHUNG, 2000, &ignored);
                    // The preview is the group's hue at once, and stays
                    // whether OK takes the name or asks for one again.
                    group->hue = hue;
                    said += " with the hue " + std::to_string(hue);
                }
            }
            if (info.kind == DialogKind::Launcher) {
                if (chance(50)) {
                    const std::wstring name = nameToType(L'L');
                    setWideControlText(d, kLauncherNameControl, name);
                    said = " named " + utf8(name);
                }
                typedLaunchers_[d] = {wideControlText(d, kLauncherNameControl),
                                      wideControlText(d, kLauncherPathControl), false};
            }
            if (info.kind == DialogKind::Sheet && chance(70)) {
                sheetSwitch(d);
                return;
            }
            log("OK on the " + std::string(kindName(info.kind)) + " of the " + nameOf(info.sphere) +
                said);
            endings_[d] = IDOK;
            if (info.kind == DialogKind::Sheet)
                applySheet(d);
            pressButton(d, IDOK);
        } else if (how < 8) {
            log("Cancel on the " + std::string(kindName(info.kind)) + " of the " +
                nameOf(info.sphere));
            endings_[d] = IDCANCEL;
            // A message of OK alone has no Cancel button: its close box is
            // what a user reaches for there.
            HWND cancel = GetDlgItem(d, IDCANCEL);
            if (cancel && IsWindowEnabled(cancel))
                pressButton(d, IDCANCEL);
            else
                PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else {
            log("close box of the " + std::string(kindName(info.kind)) + " of the " +
                nameOf(info.sphere));
            endings_[d] = IDCANCEL;
            PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        Sleep(200);
    }

    // What OK or Apply on the sheet makes true: the first page's lock box
    // always, the second page's switches when one of them was changed.
    void applySheet(HWND sheet) {
        SheetState& s = sheets_[sheet];
        model_.menuLocked = s.menuLocked;
        if (!s.secondChanged)
            return;
        s.secondChanged = false;
        for (Switch w : {kAnimate, kOnTop, kBlind, kShareStyle, kLockAll})
            model_.flags[w] = s.flags[w];
    }

    // One of the program's switches on the sheet's second page, then Apply
    // or OK.
    void sheetSwitch(HWND sheet) {
        static const Switch switches[] = {kLockAll, kShareStyle, kBlind, kOnTop};
        const Switch which = switches[pick(4)];
        const int id = switchControl(which);
        HWND page = sheetPage(sheet, 1, id, 2000);
        if (!page) {
            log("the sheet showed no page with switch " + std::to_string(id));
            return;
        }
        SheetState& s = sheets_[sheet];
        if (!s.secondPage) {  // the page is made when first shown, from the switches then
            s.secondPage = true;
            s.flags = model_.flags;
        }
        const bool ok = chance(50);
        log("switch " + std::to_string(id) + " on the sheet, then " + (ok ? "OK" : "Apply"));
        pressButton(page, id);
        s.flags[which] = !s.flags[which];
        s.secondChanged = true;
        if (ok)
            endings_[sheet] = IDOK;
        applySheet(sheet);
        pressButton(sheet, ok ? IDOK : kSheetApply);
        Sleep(200);
    }

    // ---- what must hold -------------------------------------------------

    // Groups whose being in the file is open: a new group whose dialog still
    // asks for its name, one whose deletion is under way.
    void markOpen() {
        for (GroupModel& g : model_.groups)
            g.open = newGroups_.count(g.hwnd) || vanishing_.count(g.hwnd);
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
            if (o.kind == DialogKind::Sheet)  // its first page's lock box is filled now
                sheets_[d.hwnd].menuLocked = model_.menuLocked;
            now[d.hwnd] = o;
            log("  " + std::string(kindName(o.kind)) + " opened for the " + nameOf(o.sphere));
        }
        // Ended ones: what their ending makes true, and allows from now on.
        for (const auto& d : dialogs_) {
            if (now.count(d.first))
                continue;
            const int ending = endings_.count(d.first) ? endings_[d.first] : 0;
            const HWND g = d.second.sphere;
            if (d.second.kind == DialogKind::Question && ending == IDOK)
                vanishing_[g] = Vanishing{true};
            if (d.second.kind == DialogKind::NewGroup && ending != IDOK)
                vanishing_[g] = Vanishing{false};
            GroupModel* group = model_.group(g);
            if ((d.second.kind == DialogKind::Group || d.second.kind == DialogKind::NewGroup) &&
                group && ending == IDOK && typedNames_.count(d.first) &&
                !typedNames_[d.first].empty()) {
                group->name = typedNames_[d.first];
                newGroups_.erase(g);
            }
            // A launcher takes the dialog's name and file only when both are there.
            auto typed = typedLaunchers_.find(d.first);
            if (d.second.kind == DialogKind::Launcher && ending == IDOK &&
                typed != typedLaunchers_.end() && model_.isLauncher(g) &&
                !typed->second.name.empty() && !typed->second.path.empty()) {
                model_.changing(g);
                model_.launchers[g].name = typed->second.name;
                model_.launchers[g].path = typed->second.path;
            }
            endings_.erase(d.first);
            typedNames_.erase(d.first);
            typedLaunchers_.erase(d.first);
            sheets_.erase(d.first);
        }
        dialogs_ = now;
    }

    static int screenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
    static int screenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

    // The model with the places the windows show now.
    Stood stoodNow() {
        markOpen();
        Stood s;
        s.model = model_;
        s.menu = seen_.menu;
        s.width = screenWidth();
        s.height = screenHeight();
        s.bigSize = seen_.bigSize ? seen_.bigSize : 92;
        s.smallSize = seen_.smallSize ? seen_.smallSize : 68;
        if (seen_.menu)
            s.places[seen_.menu] = placeOf(seen_.menu);
        for (HWND g : seen_.groups)
            s.places[g] = placeOf(g);
        for (HWND l : seen_.ungrouped)
            s.places[l] = placeOf(l);
        s.due = writeDue();
        return s;
    }

    void remember() {
        history_.push_back({Clock::now(), stoodNow()});
        while (history_.size() > 64)
            history_.pop_front();
    }

    // Whether the program must have written its file by now: the user changed
    // what it loaded or started with. A file once written stays.
    bool writeDue() const { return moved_ || model_.describe() != loaded_.describe(); }

    // The styles the model learned from a file it was held to.
    void learnStyles(const Model& from) {
        if (from.menuStyleKnown && !model_.menuStyleKnown) {
            model_.menuStyleKnown = true;
            model_.menuStyle = from.menuStyle;
        }
        for (const GroupModel& g : from.groups)
            if (GroupModel* mine = model_.group(g.hwnd))
                if (g.styleKnown && !mine->styleKnown) {
                    mine->styleKnown = true;
                    mine->style = g.style;
                }
    }

    // Which windows the model holds where: the ungrouped launchers, each
    // group's, and those whose records are not known yet.
    std::string modelWindows() const {
        std::ostringstream out;
        out << "ungrouped";
        for (HWND l : model_.ungrouped)
            out << " " << l;
        for (const GroupModel& g : model_.groups) {
            out << "; group " << g.hwnd << " with";
            for (HWND l : g.launchers)
                out << " " << l;
        }
        out << "; uncertain";
        for (HWND l : model_.uncertain)
            out << " " << l;
        return out.str();
    }

    void checkStep(const Allowance& allow, const WindowsSeen& before) {
        const size_t known = fault_.size();
        checkWindows(allow, before);
        if (fault_.size() != known)
            fault_ += "before the step: " + before.describe() + "\nafter it: " + seen_.describe() +
                      "\nthe model: " + model_.describe() + "\nits windows: " + modelWindows() +
                      "\n";
    }

    void checkWindows(const Allowance& allow, const WindowsSeen& before) {
        if (seen_.menus != 1 || seen_.orbits != 1 || seen_.owners != 1)
            return fault("windows: " + std::to_string(seen_.menus) + " menu spheres, " +
                         std::to_string(seen_.orbits) + " orbit spheres, " +
                         std::to_string(seen_.owners) + " owner windows");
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
                return fault("the ring of group " + std::to_string(i) + " shows " +
                             std::to_string(shown) + " of its " +
                             std::to_string(seen_.groupLaunchers[i]) + " launchers");
        }
        if (seen_.menu && IsWindowVisible(seen_.menu) == model_.flags[kHidden])
            return fault(std::string("the menu sphere is ") +
                         (model_.flags[kHidden] ? "shown" : "hidden") + " though the user " +
                         (model_.flags[kHidden] ? "hid" : "showed") + " the spheres");
        reconcile(allow, before);
        if (!fault_.empty())
            return;
        const std::string reports = newWineReports();
        if (!reports.empty())
            return fault("Wine reported:\n" + reports);
    }

    // The sphere a drop at `p` lands on, as the program finds it: the menu
    // sphere first, then the groups in their order, the dragged one left out.
    HWND sphereAt(POINT p, HWND leaveOut) const {
        auto inside = [&](HWND w) {
            const RECT r = windowRect(w);
            return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
        };
        if (seen_.menu && inside(seen_.menu))
            return seen_.menu;
        // A group whose dialog is open is disabled and takes no drop.
        for (const GroupModel& g : model_.groups)
            if (g.hwnd != leaveOut && seen_.hasGroup(g.hwnd) && IsWindowEnabled(g.hwnd) &&
                inside(g.hwnd))
                return g.hwnd;
        return nullptr;
    }

    // Every sphere that may take a drop at `p`, the menu sphere first.
    std::vector<HWND> dropTargetsAt(POINT p) const {
        std::vector<HWND> found;
        auto inside = [&](HWND w) {
            const RECT r = windowRect(w);
            return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
        };
        if (seen_.menu && inside(seen_.menu))
            found.push_back(seen_.menu);
        for (const GroupModel& g : model_.groups)
            if (seen_.hasGroup(g.hwnd) && IsWindowEnabled(g.hwnd) && inside(g.hwnd))
                found.push_back(g.hwnd);
        return found;
    }

    std::vector<HWND>* listIn(HWND sphere) {
        if (sphere == seen_.menu)
            return &model_.ungrouped;
        GroupModel* g = model_.group(sphere);
        return g ? &g->launchers : nullptr;
    }

    // Holds the step's windows to the model and brings the model's lists up
    // to them: which launchers and groups came and went, and where a moved
    // launcher went. Launchers made and lost are counted apart; a merge is
    // allowed only where a group was dropped on a sphere.
    void reconcile(const Allowance& allow, const WindowsSeen& before) {
        // A locked sphere stays where it is.
        const std::map<HWND, Place>& places = history_.back().second.places;
        auto was = places.find(allow.dragged);
        const bool vanished = allow.dragged && !seen_.hasGroup(allow.dragged) &&
                              allow.dragged != seen_.menu && !IsWindow(allow.dragged);
        const bool moved =
            vanished || (was != places.end() && was->second != placeOf(allow.dragged));
        // A launcher that stood on others, whose records differ, is the one
        // of them that its moving says it is.
        if (moved && model_.uncertain.count(allow.dragged) && !model_.flags[kLockAll])
            model_.takeUnlocked(allow.dragged, places);
        if (allow.dragged && model_.locked(allow.dragged, seen_.menu)) {
            if (vanished)
                return fault("the locked " +
                             std::string(before.hasGroup(allow.dragged) ? "group" : "launcher") +
                             " was dragged into another sphere");
            if (was != places.end() && was->second != placeOf(allow.dragged))
                return fault("the locked sphere dragged from " + std::to_string(was->second[0]) +
                             "," + std::to_string(was->second[1]) + " moved");
        }
        // Launcher windows now, and the new ones in each sphere, topmost first.
        std::set<HWND> present(seen_.ungrouped.begin(), seen_.ungrouped.end());
        std::map<HWND, std::vector<HWND>> appeared;
        for (HWND l : seen_.ungrouped)
            if (!model_.isLauncher(l))
                appeared[seen_.menu].push_back(l);
        for (size_t i = 0; i < seen_.groups.size(); ++i)
            for (HWND l : seen_.groupMembers[i]) {
                present.insert(l);
                if (!model_.isLauncher(l))
                    appeared[seen_.groups[i]].push_back(l);
            }

        // Groups: a new one only from "New group", at the end of the list.
        int groupsAdded = 0;
        for (HWND g : seen_.groups) {
            if (model_.group(g))
                continue;
            if (!allow.groupAdded || ++groupsAdded > 1)
                return fault("a group appeared at " + at(centreOf(g)));
            GroupModel made;
            made.hwnd = g;
            model_.groups.push_back(made);
            newGroups_.insert(g);
        }
        // Gone only as allowed: deleted with its launchers, cancelled when
        // new, or merged into the sphere it was dropped on.
        const std::vector<GroupModel> groups = model_.groups;
        for (const GroupModel& g : groups) {
            if (seen_.hasGroup(g.hwnd))
                continue;
            auto v = vanishing_.find(g.hwnd);
            newGroups_.erase(g.hwnd);
            HWND target = nullptr;
            if (v != vanishing_.end()) {
                const bool launchersGo = v->second.launchersGo;
                vanishing_.erase(v);
                if (launchersGo || g.launchers.empty()) {
                    for (HWND l : g.launchers) {
                        if (present.count(l))
                            return fault("the deleted group \"" + g.name + "\" left its launchers");
                        model_.removeLauncher(l);
                    }
                    model_.removeGroup(g.hwnd);
                    continue;
                }
                // A new group given up hands what reached it meanwhile to
                // the menu sphere.
                target = seen_.menu;
            } else {
                if (g.hwnd != allow.dragged)
                    return fault("the group \"" + g.name + "\" vanished");
                target = sphereAt(allow.dropPoint, g.hwnd);
                if (!target)
                    return fault("the group \"" + g.name + "\" dropped at " + at(allow.dropPoint) +
                                 ", where no sphere stands, vanished");
            }
            std::vector<HWND>& came = appeared[target];
            const size_t n = g.launchers.size();
            if (came.size() < n)
                return fault("of the " + std::to_string(n) + " launchers of the group \"" + g.name +
                             "\", " + std::to_string(came.size()) + " reached the " +
                             nameOf(target) + " that was to take them");
            // Made again in their order, each above the one before.
            for (size_t k = 0; k < n; ++k)
                model_.relink(g.launchers[k], came[n - 1 - k], *listIn(target));
            // Their order is taken from how the windows are stacked; the file
            // has the last word on it.
            if (n > 1)
                for (size_t k = 0; k < n; ++k)
                    model_.uncertain.insert(came[k]);
            came.erase(came.begin(), came.begin() + static_cast<std::ptrdiff_t>(n));
            model_.removeGroup(g.hwnd);
        }

        // Launchers: one dragged onto a sphere is made again there.
        std::vector<HWND> gone;
        for (const auto& l : model_.launchers)
            if (!present.count(l.first))
                gone.push_back(l.first);
        if (gone.size() == 1 && gone[0] == allow.dragged) {
            // Where spheres overlap, the drop may reach any of them that
            // stands under its point: the one the launcher came to.
            HWND target = sphereAt(allow.dropPoint, nullptr);
            for (HWND other : dropTargetsAt(allow.dropPoint))
                if (appeared[other].size() == 1)
                    target = other;
            if (!target || appeared[target].size() != 1)
                return fault("the launcher dropped at " + at(allow.dropPoint) +
                             (target ? " on the " + nameOf(target) + " did not arrive there"
                                     : ", where no sphere stands, vanished"));
            model_.relink(gone[0], appeared[target][0], *listIn(target));
            appeared[target].clear();
            gone.clear();
        }
        if (static_cast<int>(gone.size()) > allow.launchersDeleted)
            return fault(std::to_string(gone.size()) + " launcher(s) vanished");
        for (HWND l : gone)
            model_.removeLauncher(l);
        int added = 0;
        for (const auto& a : appeared)
            added += static_cast<int>(a.second.size());
        if (added > allow.launchersAdded)
            return fault(std::to_string(added) + " launcher(s) appeared");
        for (const auto& a : appeared)
            for (HWND l : a.second) {
                // Groups at one place cannot be told apart by where a press lands.
                const RECT r = windowRect(a.first);
                const POINT p = allow.pressPoint;
                const bool besideIt =
                    allow.newIn && a.first != seen_.menu && allow.newIn != seen_.menu &&
                    (placeOf(a.first) == placeOf(allow.newIn) ||
                     (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom));
                if (allow.newIn && a.first != allow.newIn && !besideIt)
                    return fault("the new launcher went into the " + nameOf(a.first) +
                                 ", not the " + nameOf(allow.newIn));
                listIn(a.first)->push_back(l);
                model_.launchers[l] = allow.newLauncher;
            }
        if (allow.linedUp)
            takeLineUp();
        // Every launcher where the model has it.
        std::map<HWND, HWND> ownerOf;
        for (HWND l : seen_.ungrouped)
            ownerOf[l] = seen_.menu;
        for (size_t i = 0; i < seen_.groups.size(); ++i)
            for (HWND l : seen_.groupMembers[i])
                ownerOf[l] = seen_.groups[i];
        auto inList = [&](const std::vector<HWND>& list, HWND sphere) -> std::string {
            for (HWND l : list)
                if (ownerOf[l] != sphere)
                    return "the launcher " + nameOf(l) + " is in the " + nameOf(ownerOf[l]) +
                           ", not the " + nameOf(sphere) + " where the user put it";
            return "";
        };
        std::string wrong = inList(model_.ungrouped, seen_.menu);
        for (const GroupModel& g : model_.groups)
            if (wrong.empty())
                wrong = inList(g.launchers, g.hwnd);
        if (!wrong.empty())
            return fault(wrong);
    }

    // "Line spheres" puts the ungrouped launchers on diagonals in the order
    // of their list: down each diagonal, and the diagonals left to right.
    // Which window holds which record is then known by its place.
    void takeLineUp() {
        std::vector<HWND> lined = model_.ungrouped;
        auto along = [](HWND w) {
            const Place p = placeOf(w);
            return std::make_pair(p[0] - p[1], p[1]);
        };
        std::stable_sort(lined.begin(), lined.end(),
                         [&](HWND a, HWND b) { return along(a) < along(b); });
        std::map<HWND, LauncherModel> records;
        for (size_t i = 0; i < lined.size(); ++i) {
            records[lined[i]] = model_.launchers[model_.ungrouped[i]];
            model_.uncertain.erase(lined[i]);
        }
        for (const auto& r : records)
            model_.launchers[r.first] = r.second;
        model_.ungrouped = lined;
    }

    // Waits until a write must have happened, then holds the file to the
    // model field by field, with the places the windows show.
    void settleAndCompare() {
        log("wait for the write and hold the file to the model");
        Sleep(1500);
        if (!running())
            return fault(endedByItself());
        seen_ = seeWindows(pid_);
        FileSeen file;
        bool exists = false;
        const std::string wrong = readFileSeen(dataPath(), file, exists);
        if (!wrong.empty())
            return fault("the data file: " + wrong);
        if (!exists) {
            if (writeDue())
                fault(
                    "there is no data file 1.5 s after the user changed the arrangement\nthe "
                    "model: " +
                    model_.describe());
            return;
        }
        Stood now = stoodNow();
        std::string differs = fileHolds(file, now, true);
        if (!differs.empty() && tellApart(file, now))
            differs = fileHolds(file, now, true);
        if (!differs.empty())
            return fault("the file does not hold what the user did: " + differs +
                         "\nthe model: " + model_.describe() + "\nits windows: " + modelWindows() +
                         "\nthe windows: " + seen_.describe() + "\nthe file: " + describe(file));
        learnStyles(now.model);
        if (model_.uncertain.empty())
            return;
        // The file told them apart by their places, or held the model's
        // guess: of the ungrouped ones, only windows that still stand on one
        // another stay alike. The file keeps no place of a group's launchers
        // that tells which window holds which record: those whose records
        // differ stay alike.
        model_ = now.model;
        std::set<HWND> alike;
        for (HWND a : model_.ungrouped)
            for (HWND b : model_.ungrouped)
                if (a != b && placeOf(a) == placeOf(b) && model_.uncertain.count(a))
                    alike.insert(a);
        for (const GroupModel& g : model_.groups)
            for (HWND a : g.launchers)
                for (HWND b : g.launchers) {
                    const LauncherModel &ra = model_.launchers[a], &rb = model_.launchers[b];
                    if (model_.uncertain.count(a) && model_.uncertain.count(b) &&
                        (ra.name != rb.name || ra.path != rb.path || ra.locked != rb.locked))
                        alike.insert(a);
                }
        model_.uncertain = alike;
    }

    // The model of a start from `file` (its windows just seen), or of a
    // fresh start when there is none. Spheres are told apart by their places
    // where these differ, otherwise by the order of their making.
    bool startFrom(const FileSeen* file) {
        loaded_ = Model{};
        loaded_.flags = fresh_;
        model_ = loaded_;
        moved_ = false;
        if (!file)
            return true;
        Model m;
        m.flags = file->flags;
        m.menuLocked = file->menuLocked;
        m.menuHue = file->menuHue;
        m.menuStyleKnown = true;
        m.menuStyle = file->menuStyle;
        // Each record to a window at its place with as many launchers, then
        // at its place, then to any left: only where places tell nothing
        // (alike ones, see `tellApartByLineUp`) does the order of making
        // decide.
        auto match = [](std::vector<HWND> windows, const std::vector<Place>& places,
                        const std::function<bool(HWND, size_t)>& alike) {
            std::reverse(windows.begin(), windows.end());  // made first, lowest
            std::vector<HWND> out(places.size(), nullptr);
            if (windows.size() != places.size())
                return std::vector<HWND>{};
            for (int pass = 0; pass < 3; ++pass)
                for (size_t i = 0; i < places.size(); ++i)
                    for (HWND& w : windows)
                        if (!out[i] && w &&
                            (pass == 2 ||
                             (placeOf(w) == places[i] && (pass == 1 || alike(w, i))))) {
                            out[i] = w;
                            w = nullptr;
                        }
            return out;
        };
        std::vector<Place> places;
        for (const LauncherSeen& l : file->launchers)
            places.push_back(l.place);
        m.ungrouped = match(seen_.ungrouped, places, [](HWND, size_t) { return true; });
        places.clear();
        for (const GroupSeen& g : file->groups)
            places.push_back(g.place);
        const std::vector<HWND> groups = match(seen_.groups, places, [&](HWND w, size_t i) {
            return seen_.launchersOf(w) == static_cast<int>(file->groups[i].launchers.size());
        });
        if (m.ungrouped.size() != file->launchers.size() || groups.size() != file->groups.size())
            return false;
        for (size_t i = 0; i < m.ungrouped.size(); ++i)
            m.launchers[m.ungrouped[i]] = {file->launchers[i].name, file->launchers[i].path,
                                           file->launchers[i].locked};
        for (size_t i = 0; i < groups.size(); ++i) {
            const GroupSeen& f = file->groups[i];
            GroupModel g;
            g.hwnd = groups[i];
            g.name = f.name;
            g.hue = f.hue;
            g.locked = f.locked;
            g.styleKnown = true;
            g.style = f.style;
            const size_t at =
                static_cast<size_t>(std::find(seen_.groups.begin(), seen_.groups.end(), groups[i]) -
                                    seen_.groups.begin());
            std::vector<HWND> members = seen_.groupMembers[at];
            if (members.size() != f.launchers.size())
                return false;
            std::reverse(members.begin(), members.end());
            for (size_t k = 0; k < members.size(); ++k) {
                g.launchers.push_back(members[k]);
                m.launchers[members[k]] = {f.launchers[k].name, f.launchers[k].path,
                                           f.launchers[k].locked};
            }
            m.groups.push_back(g);
        }
        // Windows alike: ungrouped ones at one place (their places part
        // later), grouped ones whose records differ.
        auto alike = [&](const std::vector<HWND>& list, bool byPlace) {
            for (HWND a : list)
                for (HWND b : list) {
                    const LauncherModel &ra = m.launchers[a], &rb = m.launchers[b];
                    const bool differ =
                        ra.name != rb.name || ra.path != rb.path || ra.locked != rb.locked;
                    if (a != b && (byPlace ? placeOf(a) == placeOf(b) : differ))
                        m.uncertain.insert(a);
                }
        };
        alike(m.ungrouped, true);
        for (const GroupModel& g : m.groups)
            alike(g.launchers, false);
        model_ = loaded_ = m;
        return true;
    }

    // After the end of the process: the file is whole and holds, field by
    // field, one of the models that stood in the last 2 s (the last one when
    // the end came after a settle or by Quit); the next start shows it.
    void checkRestart(const char* how, Clock::time_point end, bool exact, bool quit = false) {
        FileSeen file;
        bool exists = false;
        const std::string wrong = readFileSeen(dataPath(), file, exists);
        if (!wrong.empty())
            return fault(std::string("after the ") + how + ", the data file: " + wrong);
        std::vector<Stood> candidates;
        for (auto h = history_.rbegin(); h != history_.rend(); ++h) {
            candidates.push_back(h->second);
            if (exact || end - h->first > std::chrono::seconds(2))
                break;
        }
        if (!exists) {
            const bool excused = !quit && std::any_of(candidates.begin(), candidates.end(),
                                                      [](const Stood& s) { return !s.due; });
            if (!excused)
                return fault(
                    std::string("after the ") + how +
                    ", there is no data file\nthe model: " + candidates.front().model.describe());
        } else {
            std::string differs;
            for (Stood& s : candidates) {
                std::string d = fileHolds(file, s, false);
                if (!d.empty() && tellApart(file, s))
                    d = fileHolds(file, s, false);
                if (d.empty()) {
                    differs.clear();
                    break;
                }
                if (differs.empty())
                    differs = d;
            }
            if (!differs.empty())
                return fault(std::string("after the ") + how +
                             ", the file does not hold what the user did: " + differs +
                             "\nthe model: " + candidates.front().model.describe() +
                             "\nthe file: " + describe(file));
        }
        log("restart");
        closeLeftoverTrayTooltips();
        if (!startMine())
            return fault(std::string("after the ") + how + ", Kelo did not start again");
        // The spheres come after the menu sphere shows: they are taken once
        // they stand still where the file puts them, or after 5 s.
        seen_ = seeWindows(pid_);
        Arrangement shown = arrangementOf(seen_);
        for (int i = 0; i < 50; ++i) {
            Sleep(100);
            seen_ = seeWindows(pid_);
            const Arrangement now = arrangementOf(seen_);
            const bool still = now == shown;
            shown = now;
            if (still &&
                (!exists || holds(arrangementOf(file), shown, screenWidth(), screenHeight())))
                break;
        }
        if (exists && !holds(arrangementOf(file), shown, screenWidth(), screenHeight()))
            return fault(std::string("after the ") + how + ", the restart shows " +
                         shown.describe() + "\nbut the file holds " +
                         arrangementOf(file).describe());
        dialogs_.clear();
        newGroups_.clear();
        vanishing_.clear();
        sheets_.clear();
        history_.clear();
        if (exists && placesTellNothing(file)) {
            const std::string wrong = tellApartByLineUp(file);
            if (!wrong.empty())
                return fault(std::string("after the ") + how + ", " + wrong);
        }
        if (!startFrom(exists ? &file : nullptr))
            return fault(std::string("after the ") + how +
                         ", the restart's spheres are not the file's: the windows show " +
                         seen_.describe() + "\nthe file: " + describe(file));
        remember();
    }

    // Whether some of the file's groups, or of its ungrouped launchers with
    // records that differ, have no window of their own at their place: at
    // one place, or shown elsewhere than saved. Which window holds which of
    // them a start does not show.
    bool placesTellNothing(const FileSeen& file) const {
        std::vector<Place> shown;
        for (HWND g : seen_.groups)
            shown.push_back(placeOf(g));
        std::map<Place, int> saved;
        for (const GroupSeen& g : file.groups)
            if (++saved[g.place] > 1 || std::count(shown.begin(), shown.end(), g.place) != 1)
                return true;
        shown.clear();
        for (HWND l : seen_.ungrouped)
            shown.push_back(placeOf(l));
        for (size_t i = 0; i < file.launchers.size(); ++i) {
            const LauncherSeen& l = file.launchers[i];
            if (std::find(shown.begin(), shown.end(), l.place) == shown.end())
                return true;
            for (size_t k = 0; k < i; ++k) {
                const LauncherSeen& o = file.launchers[k];
                if (o.place == l.place &&
                    (o.name != l.name || o.path != l.path || o.locked != l.locked))
                    return true;
            }
        }
        return false;
    }

    // "Line spheres" puts the menu sphere, the groups and the ungrouped
    // launchers each at a place of its own, in the order of their lists; the
    // file written after it says which record stands where. Empty when that
    // file came and holds the one before it but for the places; `file` is
    // then the new one and `seen_` its windows.
    std::string tellApartByLineUp(FileSeen& file) {
        log("line the spheres up: which window holds which record, only their places tell");
        const std::vector<std::uint8_t> before = fileBytes(dataPath());
        mouseMove(screenWidth() - 100, screenHeight() - 30);  // where the tray's menu opens
        PostMessageA(ownerWindow_, kTrayMessage, 1, WM_RBUTTONDOWN);
        if (!waitPopupMenu(3000))
            return "the tray opened no menu for \"Line spheres\"";
        chooseOpenMenuItem(3);
        if (!quiet())
            return "kelo.exe did not answer after \"Line spheres\"";
        if (!waitUntil([&] { return fileBytes(dataPath()) != before; }, 5000))
            return "no file was written within 5 s of \"Line spheres\"";
        FileSeen lined;
        bool exists = false;
        const std::string wrong = readFileSeen(dataPath(), lined, exists);
        if (!wrong.empty())
            return "after \"Line spheres\", the data file: " + wrong;
        FileSeen unplaced = lined;
        auto samePlaces = [](FileSeen& to, const FileSeen& from) {
            to.menuPlace = from.menuPlace;
            for (size_t i = 0; i < to.launchers.size() && i < from.launchers.size(); ++i)
                to.launchers[i].place = from.launchers[i].place;
            for (size_t i = 0; i < to.groups.size() && i < from.groups.size(); ++i) {
                to.groups[i].place = from.groups[i].place;
                // The ring, not the file, places a group's launchers.
                std::vector<LauncherSeen>& inside = to.groups[i].launchers;
                for (size_t k = 0; k < inside.size() && k < from.groups[i].launchers.size(); ++k)
                    inside[k].place = from.groups[i].launchers[k].place;
            }
        };
        samePlaces(unplaced, file);
        if (describe(unplaced) != describe(file))
            return "\"Line spheres\" changed more than places: before it, the file held " +
                   describe(file) + "\nafter it " + describe(lined);
        seen_ = seeWindows(pid_);
        file = lined;
        if (placesTellNothing(file))
            return "after \"Line spheres\", spheres still stand on one another or apart from "
                   "their saved places: the windows show " +
                   seen_.describe() + "\nthe file: " + describe(file);
        return "";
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
            return checkRestart("quit", Clock::now(), true, true);
        }
        if (!running())
            return fault(endedByItself());
        if (!answered)
            return fault("kelo.exe did not answer a message for 13 s");
        seen_ = seeWindows(pid_);
        if (allow.groupAdded)  // before its dialog is told apart
            for (HWND g : seen_.groups)
                if (!before.hasGroup(g))
                    newGroups_.insert(g);
        classifyDialogs();
        checkStep(allow, before);
        // A sphere the user moved is a change to write; one the program
        // brought onto a smaller screen is not.
        if (kind != 7 && !history_.empty())
            for (const auto& p : history_.back().second.places)
                if (IsWindow(p.first) && placeOf(p.first) != p.second)
                    moved_ = true;
        if (live_)  // what the step left, for reading a run as it goes
            std::printf("    seen: %s\n    model: %s\n", seen_.describe().c_str(),
                        modelWindows().c_str());
        remember();
    }

    // A fresh directory with the files to drop and launch (copies of a
    // program that notes its start and ends at once), and Kelo started there.
    void beginAfresh() {
        closeLeftoverTrayTooltips();
        dir_ = makeTempDir();
        ASSERT_FALSE(dir_.empty());
        targets_.clear();
        // The third name only the block of full names keeps.
        for (const wchar_t* name : {L"a.exe", L"b.exe", L"\u4e2d.exe"}) {
            ASSERT_TRUE(CopyFileW(wide(besideMe("recorder.exe")).c_str(),
                                  (wide(dir_) + L"\\" + name).c_str(), FALSE));
            targets_.push_back(name);
        }
        newWineReports();  // what came before is not this Kelo's
        ASSERT_TRUE(startMine()) << "kelo.exe did not start in " << dir_;
        dialogs_.clear();
        endings_.clear();
        typedNames_.clear();
        typedLaunchers_.clear();
        sheets_.clear();
        newGroups_.clear();
        vanishing_.clear();
        history_.clear();
        steps_.clear();
        fault_.clear();
        seen_ = seeWindows(pid_);
        startFrom(nullptr);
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
            std::printf("FAULT %d of seed %u: %s", static_cast<int>(faults.size()), seed,
                        faults.back().c_str());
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

    int crashAt_ = -1;    // the step before which Kelo is made to crash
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
    std::vector<std::wstring> targets_;
    int stepNumber_ = 0;
    std::vector<std::string> steps_;
    std::string fault_;
    std::array<int, 2> lastChoice_{-1, -1};

    WindowsSeen seen_;
    std::map<HWND, OpenDialog> dialogs_;
    std::map<HWND, int> endings_;
    std::map<HWND, std::string> typedNames_;        // what a group dialog held at OK
    std::map<HWND, LauncherModel> typedLaunchers_;  // what a launcher dialog held at OK
    std::map<HWND, SheetState> sheets_;
    std::set<HWND> newGroups_;
    std::map<HWND, Vanishing> vanishing_;

    // What the user made of the arrangement, and what the program started
    // with: from a file it loaded, or its defaults.
    Model model_;
    Model loaded_;
    bool moved_ = false;  // a sphere was moved since then
    // The switches of a start without a file.
    const std::array<bool, kSwitches> fresh_{true, false, true, true, false, false};
    std::deque<std::pair<Clock::time_point, Stood>> history_;
};

TEST_P(RandomRun, EverythingHoldsAfterEveryStep) {
    // The long run counts every fault, not only the first.
    const bool keepGoing = std::getenv("KELO_RANDOM_KEEP_GOING") != nullptr;
    const std::vector<std::string> faults = run(GetParam(), actionsPerSeed(), keepGoing);
    if (keepGoing && !faults.empty())
        ADD_FAILURE() << faults.size() << " fault(s) in seed " << GetParam()
                      << ", each printed above";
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
