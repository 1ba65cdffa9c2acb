// Kelo's key from anywhere: the find box over the spheres, the launchers it
// lists and opens, the stacking it leaves; a second start that shows the
// spheres; and the key when another program holds it.
#include "res/WindowClasses.h"
#include "tests/steps/DataFileSession.h"
#include "tests/steps/Holder.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

// Starts Kelo on a written arrangement of six launchers, brings up the find box with the hotkey's
// message and checks what the box lists, opens and leaves behind. Most tests go through startWith,
// which puts recorder copies and the data file into dir_, starts Kelo and waits until it is idle;
// results are then read from the windows, from recorder.log and, after Kelo has quit, from the
// data file. The table of launchers feeds the file, the names of the copies and the expected
// lists, so a change to it reaches all of these.
constexpr const char* kFindCaption = "Find a launcher";
constexpr int kFindText = 1100;
constexpr int kFindList = 1101;
constexpr int kKeloHotkey = 1102;
// The default key's modifiers as RegisterHotKey takes them.
constexpr UINT kControlShift = MOD_CONTROL | MOD_SHIFT;
// The block's entry of Kelo's key.
constexpr std::uint16_t kHotkeyKind = 8;

// Launchers of both kinds; each opens a copy of the recorder named after it.
struct Named {
    const char* name;
    const char* group;  // null: ungrouped
};
// The order counts: it gives the order of the unfiltered list and the places in arrangement().
// Notepad, being first, stands at 300,200, where a later test looks for it.
const Named kLaunchers[] = {
    {"Notepad", nullptr},   {"Paint", nullptr},         {"Spotify", nullptr},
    {"paint.net", "Tools"}, {"Snipping Tool", "Tools"}, {"Word", "Office"},
};

// Names the recorder's copy for a launcher: "Snipping Tool" gives "Snipping-Tool.exe" and
// "paint.net" gives "paint.net.exe". The stored path, the copying and the check of the runs all go
// through here, so they agree.
std::string exeFor(const std::string& name) {
    std::string file = name;
    std::replace(file.begin(), file.end(), ' ', '-');
    return file + ".exe";
}

class FindBox : public DataFileSession {
protected:
    // Builds the data file's content from kLaunchers, four places to a row, 60 pixels apart.
    // Notepad gets 300,200, paint.net 480,200 and Snipping Tool, the fifth, 300,260.
    CurrentFile arrangement(bool hidden, bool onTop) const {
        CurrentFile file;
        file.hidden = hidden ? 1 : 0;
        file.alwaysOnTop = onTop ? 1 : 0;
        int place = 0;
        for (const Named& l : kLaunchers) {
            StoredLauncher launcher;
            launcher.name = l.name;
            launcher.path = dir_ + "\\" + exeFor(l.name);
            launcher.sphere = {300 + 60 * (place % 4), 200 + 60 * (place / 4), 0};
            ++place;
            if (!l.group) {
                file.launchers.push_back(launcher);
                continue;
            }
            auto group = std::find_if(file.groups.begin(), file.groups.end(),
                                      [&](const StoredGroup& g) { return g.name == l.group; });
            if (group == file.groups.end()) {
                StoredGroup g;
                g.name = l.group;
                // The place has already moved on by one here: Tools is made at place 4 and stands
                // at 300,400, Office at place 6 and stands at 420,400.
                g.sphere = {300 + 60 * (place % 4), 400, 0};
                file.groups.push_back(g);
                // Adding to the vector may move its elements, so the iterator is taken afresh from
                // the end.
                group = file.groups.end() - 1;
            }
            group->launchers.push_back(launcher);
        }
        return file;
    }

    // Copies and data file must be in dir_ before Kelo starts, as it is started on that directory.
    // A failed ASSERT here returns to the test without ending it.
    void startWith(const CurrentFile& file) {
        for (const Named& l : kLaunchers)
            ASSERT_TRUE(CopyFileA(besideMe("recorder.exe").c_str(),
                                  (dir_ + "\\" + exeFor(l.name)).c_str(), FALSE));
        writeData(currentFileBytes(file).bytes);
        ASSERT_EQ(startAnswering({}), "");
        ASSERT_TRUE(waitRunning(!file.hidden));
        // Kelo takes its key before it first waits for input.
        waitIdle();
    }

    // Until the start's last window has come up and Kelo waits for input.
    void waitIdle() const {
        // WaitForInputIdle needs a handle with the right to query the process, which a bare
        // process id does not give.
        HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, kelo_.pid());
        ASSERT_NE(process, nullptr);
        WaitForInputIdle(process, 5000);
        CloseHandle(process);
    }

    // Kelo's key as the system hands it over: WM_HOTKEY posted to the window
    // that registered it. A key pressed on the bench's keyboard reaches Kelo
    // so too, but only while the foreground window is not the taskbar's,
    // which it is after each "Quit" from the tray.
    HWND pressKeloKey() {
        // WM_HOTKEY carries the modifiers in the low word of its lParam and the virtual key in the
        // high word. It is posted, not sent, so the test does not wait inside the call while Kelo
        // opens the box.
        PostMessageA(owner_, WM_HOTKEY, 1, MAKELPARAM(kControlShift, VK_SPACE));
        return waitDialog(kFindCaption, kelo_.pid());
    }

    // Read in UTF-16: the list is a Unicode window, and another process's
    // ANSI read of it is not converted.
    static std::vector<std::string> listed(HWND box) {
        std::vector<std::string> out;
        HWND list = GetDlgItem(box, kFindList);
        const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[512] = {};
            // The length leaves out the terminator, so up to 511 characters fit. A longer entry is
            // not fetched and comes out as an empty string, which still keeps its place in the
            // list.
            if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < 512)
                SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            char ansi[1024] = {};
            // The length of -1 makes the call convert the terminator too. The ANSI text can then
            // be compared with the tests' plain literals.
            WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi, nullptr, nullptr);
            out.push_back(ansi);
        }
        return out;
    }

    // What the list shows once it has taken the typing.
    static std::vector<std::string> listedFor(HWND box, const std::string& typed) {
        std::vector<std::string> got;
        waitUntil(
            [&] {
                got = listed(box);
                return controlText(box, kFindText) == typed;
            },
            3000);
        // The field can show the last character before the list has been filtered for it, so the
        // list gets a moment more and is read once again.
        Sleep(100);
        return listed(box);
    }

    static void type(const std::string& text) {
        for (char c : text) {
            // VkKeyScan gives the virtual key in the low byte and sets 0x100 when Shift is needed:
            // 'P' gives 0x150, so Shift is held around key 0x50.
            const SHORT key = VkKeyScanA(c);
            const bool shift = (key & 0x100) != 0;
            if (shift)
                keyDown(VK_SHIFT);
            keyTap(static_cast<WORD>(key & 0xFF));
            if (shift)
                keyUp(VK_SHIFT);
        }
    }

    static void clearTyping(HWND box) {
        // Taps are handled in Kelo's process, so the field may still show text that is about to
        // go. A tap too many finds the field empty and deletes nothing.
        while (!controlText(box, kFindText).empty())
            keyTap(VK_BACK);
    }

    // Kelo's windows and `other` in the order they stand, the top first; the
    // find box and the blind, which keeps to the bottom, left out.
    std::vector<HWND> stacking(HWND other) const {
        std::vector<HWND> order;
        // "#32770" is the system's class for dialogs, so the find box drops out here unless it is
        // itself passed as `other`.
        for (const WindowInfo& w : topWindows())
            if ((w.pid == kelo_.pid() && w.className != "#32770" && w.className != BlindClass) ||
                w.hwnd == other)
                order.push_back(w.hwnd);
        return order;
    }

    // For a failure's message: the classes in that order.
    static std::string named(const std::vector<HWND>& order) {
        std::string out;
        for (HWND w : order)
            out += windowInfo(w).className +
                   ((windowInfo(w).exStyle & WS_EX_TOPMOST) ? "(topmost) " : " ");
        return out;
    }

    // A smaller index means higher up. If either window is missing from the order the answer is
    // false, so a closed or hidden window cannot pass for one lying underneath.
    static bool above(const std::vector<HWND>& order, HWND upper, HWND lower) {
        const auto u = std::find(order.begin(), order.end(), upper);
        const auto l = std::find(order.begin(), order.end(), lower);
        return u != order.end() && l != order.end() && u < l;
    }

    // One line of the log is one run. Before the first run there may be no file, which reads as an
    // empty list.
    std::vector<std::string> recorderRuns() const {
        std::vector<std::string> lines;
        std::ifstream log(dir_ + "\\recorder.log");
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }

    // Gives the content of the first entry of that kind, or nothing if the file cannot be read or
    // has no such entry; a comparison with the expected bytes fails in both cases.
    std::vector<std::uint8_t> hotkeyEntry() const {
        CurrentFile read;
        CurrentRead how;
        if (readCurrentFile(dataOnDisk(), read, how))
            for (const BlockEntry& e : read.otherEntries)
                if (e.kind == kHotkeyKind)
                    return e.content;
        return {};
    }
};

// A window of another program over the menu sphere, in Kelo's band.
struct Cover {
    // Reaches 20 pixels beyond `over` on each side, hence the 40 added to width and height.
    // `topmost` must match the spheres' band, because a window outside the topmost band cannot be
    // raised above one inside it.
    explicit Cover(const RECT& over, bool topmost) {
        // A plain window, which a click activates (a static lets it through).
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        wc.lpszClassName = "KeloTestCover";
        // The class stays registered for the life of the test process. A later Cover's call fails
        // for that reason and its window uses the class already there, so the result is not looked
        // at.
        RegisterClassA(&wc);
        hwnd = CreateWindowExA(topmost ? WS_EX_TOPMOST : 0, "KeloTestCover", "cover",
                               WS_POPUP | WS_VISIBLE | WS_BORDER, over.left - 20, over.top - 20,
                               over.right - over.left + 40, over.bottom - over.top + 40, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
        // The two flags make the zeros for place and size be ignored; only the stacking changes.
        SetWindowPos(hwnd, topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    // Windows lets only the thread that created a window destroy it, so a Cover must end on the
    // thread that made it.
    ~Cover() { DestroyWindow(hwnd); }
    HWND hwnd;
};

TEST_F(FindBox, TheKeyShowsHiddenSpheresAndOpensTheBoxAtTheMenuSphere) {
    startWith(arrangement(true, true));
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(menu_); })) << "Kelo did not start hidden";
    HWND box = pressKeloKey();
    ASSERT_NE(box, nullptr) << "Kelo's key opened no find box";
    EXPECT_TRUE(IsWindowVisible(menu_)) << "the hidden menu sphere stayed hidden";
    for (HWND l : launcherWindows())
        if (windowInfo(l).rect.left >= 300 && windowInfo(l).rect.top < 400) {
            EXPECT_TRUE(IsWindowVisible(l)) << "an ungrouped launcher stayed hidden";
        }
    const RECT b = windowRect(box);
    const RECT m = menuRect();
    // The box may stand on either side of the menu sphere, but their edges must touch.
    EXPECT_TRUE(b.right == m.left || b.left == m.right)
        << "the box stands at " << b.left << "," << b.top << ", the menu sphere at " << m.left
        << "," << m.top;
    EXPECT_EQ(GetForegroundWindow(), box) << "the box does not have the keyboard";
    // Every launcher with its group, the ungrouped first.
    EXPECT_EQ(listed(box),
              (std::vector<std::string>{"Notepad", "Paint", "Spotify", "paint.net\tTools",
                                        "Snipping Tool\tTools", "Word\tOffice"}));
    keyTap(VK_ESCAPE);
    EXPECT_TRUE(waitGone(box)) << "Escape left the box open";
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(menu_); }))
        << "the spheres stayed shown after the box closed";
    // Kelo is ended before the file is read, so that anything it saves on the way out is seen too.
    EXPECT_EQ(quitFromTray(), 0);
    CurrentFile read;
    CurrentRead how;
    ASSERT_TRUE(readCurrentFile(dataOnDisk(), read, how));
    EXPECT_EQ(read.hidden, 1) << "the box's showing reached the file";
}

TEST_F(FindBox, TypedTextListsTheLaunchersInOrder) {
    startWith(arrangement(false, true));
    HWND box = pressKeloKey();
    ASSERT_NE(box, nullptr);
    struct Case {
        const char* typed;
        std::vector<std::string> listed;
    };
    // Case does not matter, and names that begin with the text come before those that only contain
    // it. For "p" that puts Paint and paint.net first, then Notepad, Spotify and Snipping Tool in
    // the order of the full list. "ing t" matches across the blank between two words.
    const Case cases[] = {
        {"p", {"Paint", "paint.net\tTools", "Notepad", "Spotify", "Snipping Tool\tTools"}},
        {"PAINT", {"Paint", "paint.net\tTools"}},
        {"pad", {"Notepad"}},
        {"ing t", {"Snipping Tool\tTools"}},
        {"o", {"Notepad", "Spotify", "Snipping Tool\tTools", "Word\tOffice"}},
        // A group's name is not the launcher's.
        {"tools", {}},
        {"wordx", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // One box serves all the cases, so the text of the case before must go first.
        clearTyping(box);
        type(c.typed);
        EXPECT_EQ(listedFor(box, c.typed), c.listed);
    }
    keyTap(VK_ESCAPE);
    EXPECT_TRUE(waitGone(box));
    EXPECT_EQ(recorderRuns().size(), 0u) << "closing the box opened a launcher";
}

TEST_F(FindBox, EnterOpensTheChosenLauncherOnce) {
    startWith(arrangement(false, true));
    struct Case {
        const char* typed;
        int downs;
        const char* opened;
    };
    // The first listed, one chosen with Down, and a grouped one.
    const Case cases[] = {{"pai", 0, "Paint"}, {"pai", 1, "paint.net"}, {"ol", 0, "Snipping Tool"}};
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + std::string(" and ") + std::to_string(c.downs) + " downs");
        HWND box = pressKeloKey();
        ASSERT_NE(box, nullptr);
        type(c.typed);
        // Called for its wait alone: Down and Enter must meet the filtered list, not the one from
        // before the typing.
        listedFor(box, c.typed);
        for (int i = 0; i < c.downs; ++i)
            keyTap(VK_DOWN);
        keyTap(VK_RETURN);
        EXPECT_TRUE(waitGone(box)) << "Enter left the box open";
        noteAction();
        expected.push_back(dir_ + "\\" + exeFor(c.opened));
        // This waits for the run to appear, and the next wait leaves time for an unwanted second
        // one. The log grows over the cases, so after the third it must hold exactly three lines.
        waitUntil([&] { return recorderRuns().size() >= expected.size(); });
        waitOutLastAction();
        const std::vector<std::string> runs = recorderRuns();
        ASSERT_EQ(runs.size(), expected.size()) << "not one start for one Enter " << dir_;
        EXPECT_NE(runs.back().find(expected.back()), std::string::npos) << runs.back();
    }
}

TEST_F(FindBox, ClosingPutsTheWindowsBackAsTheyStood) {
    struct Case {
        bool onTop;
        bool byClick;  // elsewhere, in place of Escape
    };
    const Case cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.onTop ? "always on top" : "not on top") +
                     (c.byClick ? ", a click elsewhere" : ", Escape"));
        // Each case gets a directory of its own, so it does not start on the file that the Kelo
        // before it left behind.
        dir_ = makeTempDir();
        // The orbit's steps bring the spheres up by themselves.
        CurrentFile file = arrangement(false, true);
        file.animateOrbit = 0;
        startWith(file);
        // Kelo starts on top in every case; for the other cases the option is switched off through
        // the menu.
        if (!c.onTop) {
            runMenuCommand(kOptions, kAlwaysOnTop);
            // Wine keeps an owned window above its owner, and so in the band
            // (the View tests show it): there the case says nothing.
            if (!waitUntil([&] { return (windowInfo(menu_).exStyle & WS_EX_TOPMOST) == 0; },
                           2000)) {
                std::printf("left out: this desktop keeps the spheres in the topmost band\n");
                EXPECT_EQ(quitFromTray(), 0);
                continue;
            }
        }
        // Windows still coming up would change the order after it has been noted as the one to
        // return to.
        waitIdle();
        Cover cover(menuRect(), c.onTop);
        const std::vector<HWND> before = stacking(cover.hwnd);
        ASSERT_TRUE(above(before, cover.hwnd, menu_))
            << "the cover is not over the menu sphere: " << named(before);
        HWND box = pressKeloKey();
        ASSERT_NE(box, nullptr);
        const std::vector<HWND> during = stacking(cover.hwnd);
        EXPECT_TRUE(above(during, menu_, cover.hwnd)) << "the spheres stayed under the cover";
        // The box is passed as the extra window here, since stacking() otherwise leaves dialogs
        // out.
        EXPECT_TRUE(above(stacking(box), box, menu_)) << "the box is under the spheres";
        if (c.byClick) {
            const RECT r = windowRect(cover.hwnd);
            // The cover reaches 20 pixels past the menu sphere, so a point 3 pixels inside its
            // corner misses the sphere.
            click(r.left + 3, r.top + 3);
        } else {
            keyTap(VK_ESCAPE);
        }
        // The cover's messages answered meanwhile, as its program would.
        EXPECT_TRUE(waitUntil([&] {
            for (MSG m; PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);)
                DispatchMessageA(&m);
            return !IsWindow(box);
        })) << "the box stayed open";
        // The whole order is compared, so the cover, the menu sphere and Kelo's other listed
        // windows must each be back in their place.
        EXPECT_TRUE(waitUntil([&] { return stacking(cover.hwnd) == before; }))
            << "the windows do not stand as before:\n"
            << named(before) << "\n"
            << named(stacking(cover.hwnd));
        // The order alone could match with the sphere left in the wrong band, so the topmost style
        // is checked as well.
        EXPECT_EQ((GetWindowLongA(menu_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.onTop);
        EXPECT_EQ(quitFromTray(), 0);
    }
}

TEST_F(FindBox, ASecondStartWhileHiddenShowsTheSpheresInFrontAndEnds) {
    startWith(arrangement(true, false));
    RECT over = {0, 0, 0, 0};
    // A hidden window keeps its rectangle, so the cover can be placed before the spheres show.
    GetWindowRect(menu_, &over);
    Cover cover(over, false);
    KeloProcess second;
    ASSERT_TRUE(second.start(dir_));
    EXPECT_EQ(second.waitExit(10000), 0) << "the second start did not end with 0";
    EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(menu_) != FALSE; }))
        << "the second start did not show the spheres";
    // Polled apart from the showing, since the sphere may be visible before it has been brought in
    // front.
    EXPECT_TRUE(waitUntil([&] { return above(stacking(cover.hwnd), menu_, cover.hwnd); }))
        << "the spheres stayed behind another program's window";
    EXPECT_EQ(findWindow(kFindCaption, kelo_.pid()), nullptr) << "a second start opened the box";
    EXPECT_EQ(quitFromTray(), 0);
    CurrentFile read;
    CurrentRead how;
    ASSERT_TRUE(readCurrentFile(dataOnDisk(), read, how));
    // Unlike the showing for the find box, which leaves the stored value at 1, this one is kept in
    // the file.
    EXPECT_EQ(read.hidden, 0) << "shown by the second start, the spheres were kept hidden";
}

TEST_F(FindBox, AKeyAnotherProgramHoldsIsNamedAndKeloWorksOn) {
    Holder other;
    ASSERT_TRUE(
        other.hold("--hotkey " + std::to_string(kControlShift) + "," + std::to_string(VK_SPACE)));
    // startWith is not used here because the message about the key has to be answered before the
    // wait for Kelo to be running.
    for (const Named& l : kLaunchers)
        CopyFileA(besideMe("recorder.exe").c_str(), (dir_ + "\\" + exeFor(l.name)).c_str(), FALSE);
    writeData(currentFileBytes(arrangement(false, true)).bytes);
    ASSERT_TRUE(kelo_.start(dir_));
    HWND message = waitDialog("Kelo", kelo_.pid(), 10000);
    ASSERT_NE(message, nullptr) << "no message about the key";
    EXPECT_NE(messageText(message).find("Ctrl+Shift+Space"), std::string::npos)
        << messageText(message);
    pressButton(message, IDOK);
    ASSERT_TRUE(waitRunning());
    // Kelo works on: its menu opens and a launcher still opens with a click.
    openMenuFromSphere();
    keyTap(VK_ESCAPE);
    HWND notepad = launcherWindowAt(300, 200);
    ASSERT_NE(notepad, nullptr);
    const POINT c = centreOf(notepad);
    click(c.x, c.y);
    EXPECT_EQ(waitUntil([&] { return recorderRuns().size() == 1; }), true);
    EXPECT_EQ(quitFromTray(), 0);
}

TEST_F(FindBox, TheKeySetOnTheKeloPageIsTakenAndComesBack) {
    startWith(arrangement(false, true));
    // Kelo holds its default key: another program cannot take it.
    const std::string defaultKey =
        "--hotkey " + std::to_string(kControlShift) + "," + std::to_string(VK_SPACE);
    const std::string chosenKey =
        "--hotkey " + std::to_string(kControlShift) + "," + std::to_string(VK_F9);
    // The temporary Holder ends with this expression, so a probe does not last into the next step.
    EXPECT_FALSE(Holder().hold(defaultKey)) << "Kelo does not hold its key";

    runMenuCommand(kOptions, kConfigure);
    HWND sheet = waitDialog("Configuration", kelo_.pid());
    ASSERT_NE(sheet, nullptr);
    HWND page = sheetPage(sheet, 1, kKeloHotkey);
    ASSERT_NE(page, nullptr);
    HWND control = GetDlgItem(page, kKeloHotkey);
    // The control gives the virtual key in the low byte and its own flags in the next, Shift being
    // 1 and Control 2. The default reads 0x320, and F9 later 0x378; these flags are not the MOD_
    // values of RegisterHotKey.
    EXPECT_EQ(SendMessageA(control, HKM_GETHOTKEY, 0, 0),
              ((HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 8) | VK_SPACE);
    const POINT at = centreOf(control);
    // The click gives the control the keyboard, without which the keys below would go elsewhere.
    click(at.x, at.y);
    keyDown(VK_CONTROL);
    keyDown(VK_SHIFT);
    keyTap(VK_F9);
    keyUp(VK_SHIFT);
    keyUp(VK_CONTROL);
    EXPECT_TRUE(waitUntil([&] {
        return SendMessageA(control, HKM_GETHOTKEY, 0, 0) ==
               (((HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 8) | VK_F9);
    })) << "the control did not take the key";
    pressButton(sheet, IDOK);
    ASSERT_TRUE(waitGone(sheet));
    // Both probes come after OK has closed the sheet: the default key must be free again and the
    // chosen one taken.
    EXPECT_TRUE(Holder().hold(defaultKey)) << "Kelo kept its former key";
    EXPECT_FALSE(Holder().hold(chosenKey)) << "Kelo did not take the chosen key";

    EXPECT_EQ(quitFromTray(), 0);
    const std::vector<std::uint8_t> entry = hotkeyEntry();
    // The entry is two bytes, the virtual key and then the control's flags: 0x78 and 0x03.
    EXPECT_EQ(entry, (std::vector<std::uint8_t>{VK_F9, HOTKEYF_CONTROL | HOTKEYF_SHIFT}))
        << "the key is not in the file";
    // The second start uses the same directory, so the key can come back only from what was saved
    // there.
    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());
    waitIdle();
    EXPECT_FALSE(Holder().hold(chosenKey)) << "a start did not take the key back";
    EXPECT_EQ(quitFromTray(), 0);
}

}  // namespace
}  // namespace kelo::test
