// Proves the bench and the driver on the probe program before they are
// trusted with kelo.exe: real mouse and keyboard input, pixels, the tray, a
// popup menu, a message box, and the counts a leak check reads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Driver.h"
#include "Leaks.h"
#include "ProbeIds.h"

namespace kd = kelo::driver;

namespace {

// Each test drives a freshly started probe.exe through real input and judges the outcome by what
// the probe writes to probe.log in its work directory. The log is written by another process, so
// the helpers poll it; reading it once right after a click could come too early.
class ProbeTest : public testing::Test {
protected:
    void SetUp() override {
        // Must come before the probe starts: programsLeftRunning() compares against this list, so
        // a snapshot taken later would count the probe as having been there all along.
        before_ = kd::runningProcesses();
        startProbe();
    }

    // The probe is a program of the test's own: nothing of it, or of anything
    // it opened, may stay on the desktop for the next test.
    void TearDown() override {
        // Kill first, so that the probe itself is not among the leftovers reported below; other
        // programs get 2000 ms to end by themselves.
        probe_.kill();
        for (const kd::LeftProcess& p : kd::programsLeftRunning(before_, 2000)) {
            ADD_FAILURE() << "left running after the test: " << p.description;
            kd::endProcess(p.pid);
        }
    }

    // Starts the probe (again, ending the one that runs) and waits until it
    // is up.
    void startProbe(const std::string& arguments = "") {
        // The empty work directory means a fresh one, so each start gets an empty log and a
        // "ready" from an earlier run cannot satisfy the wait below. An ASSERT here leaves only
        // this function; a test that calls it must wrap it in ASSERT_NO_FATAL_FAILURE to stop as
        // well.
        ASSERT_TRUE(probe_.startProgram(kd::besideMe("probe.exe"), "", arguments));
        window_ = kd::waitWindow(probe::kWindowClass, probe_.pid(), true);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(waitLogLine("ready"));
    }

    // Reads the whole log anew on each call, from the directory of the latest start. A log that
    // does not exist yet gives no lines, which a poll simply takes as "not yet".
    std::vector<std::string> logLines() const {
        std::ifstream in(probe_.workDir() + "\\probe.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Compares whole lines, so "down 3 7" is not met by "down 3 70". Any matching line since the
    // probe's start counts, even one from before the call; use countLogLines() where a repeated
    // event matters.
    bool waitLogLine(const std::string& wanted, int timeoutMs = 3000) const {
        return kd::waitUntil(
            [&] {
                for (const std::string& line : logLines())
                    if (line == wanted)
                        return true;
                return false;
            },
            timeoutMs);
    }

    int countLogLines(const std::string& wanted) const {
        int count = 0;
        for (const std::string& line : logLines())
            count += line == wanted ? 1 : 0;
        return count;
    }

    // Streamed into assertions, where it is evaluated only after a failure and so shows the log as
    // it stood then.
    std::string logText() const {
        std::string all;
        for (const std::string& line : logLines())
            all += line + "\n";
        return all;
    }

    // Right-clicks the probe's tray icon, which opens the probe's menu.
    void openTrayMenu() {
        POINT icon{};
        ASSERT_TRUE(kd::trayIconPoint(kd::besideMe("probe.exe"), probe::kIconId, icon));
        RECT taskbar = kd::windowRect(kd::findWindow("Shell_TrayWnd"));
        // The icon is found by its picture on the screen, so this makes sure that the match lies
        // in the taskbar and not in some other window.
        ASSERT_TRUE(PtInRect(&taskbar, icon)) << icon.x << "," << icon.y;
        kd::click(icon.x, icon.y, kd::Button::Right);
        ASSERT_TRUE(waitLogLine("tray " + std::to_string(WM_RBUTTONDOWN))) << logText();
        ASSERT_TRUE(waitLogLine("tray " + std::to_string(WM_RBUTTONUP))) << logText();
        // The menu must be open before a test sends arrows or Enter, or the keys would go to
        // whatever has the focus.
        ASSERT_NE(kd::waitPopupMenu(), nullptr);
    }

    kd::KeloProcess probe_;
    HWND window_ = nullptr;
    std::vector<kd::ProcessEntry> before_;  // the processes before the probe started
};

TEST_F(ProbeTest, PaintsWhereItSaysAndClicksLandOnTheExactPixel) {
    // The probe logs positions within its window, so the tests add the window's corner to get
    // screen points and expect the bare offset back: a click at (left + 3, top + 7) must log "down
    // 3 7".
    RECT r = kd::windowRect(window_);
    EXPECT_EQ(r.left, probe::kLeft);
    EXPECT_EQ(r.top, probe::kTop);
    EXPECT_EQ(r.right - r.left, probe::kSize);
    EXPECT_EQ(kd::screenPixel(r.left + 2, r.top + 2), probe::kCornerColour);
    EXPECT_EQ(kd::screenPixel(r.left + 50, r.top + 50), probe::kBodyColour);

    // The corners test the rounding of absolute coordinates at both ends.
    const POINT points[] = {{0, 0}, {3, 7}, {57, 31}, {probe::kSize - 1, probe::kSize - 1}};
    for (POINT p : points) {
        kd::click(r.left + p.x, r.top + p.y);
        std::string at = std::to_string(p.x) + " " + std::to_string(p.y);
        EXPECT_TRUE(waitLogLine("down " + at)) << logText();
        EXPECT_TRUE(waitLogLine("up " + at)) << logText();
    }
}

TEST_F(ProbeTest, DragMovesTheWindowByTheMouseOffset) {
    // One move right and down, then one left and up. The second starts where the first ended, so
    // the rectangle is read again each time; together they shift the window by 47, 21.
    const POINT offsets[] = {{137, 61}, {-90, -40}};
    for (POINT d : offsets) {
        RECT before = kd::windowRect(window_);
        int x = before.left + 50, y = before.top + 50;
        kd::drag(x, y, x + d.x, y + d.y);
        ASSERT_TRUE(
            kd::waitUntil([&] { return kd::windowRect(window_).left == before.left + d.x; }, 2000));
        RECT after = kd::windowRect(window_);
        EXPECT_EQ(after.left - before.left, d.x);
        EXPECT_EQ(after.top - before.top, d.y);
    }
}

TEST_F(ProbeTest, TrayMenuItemsAreChosenByKeyboardSkippingSeparators) {
    openTrayMenu();
    kd::chooseMenuItemByKeyboard(1);  // "Second", after the separator
    EXPECT_TRUE(kd::waitNoPopupMenu());
    EXPECT_TRUE(waitLogLine("command " + std::to_string(probe::kCommandSecond))) << logText();
}

TEST_F(ProbeTest, MessageBoxIsReadAndAnswered) {
    openTrayMenu();
    kd::chooseMenuItemByKeyboard(2);  // "Ask"
    HWND box = kd::waitDialog(probe::kQuestionCaption, probe_.pid());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(kd::messageText(box), "Shall we go on?");
    EXPECT_TRUE(kd::controlEnabled(box, IDNO));
    // IDYES is 6, so the probe must log "answer 6" once the box has returned.
    ASSERT_TRUE(kd::pressButton(box, IDYES));
    EXPECT_TRUE(kd::waitGone(box));
    EXPECT_TRUE(waitLogLine("answer " + std::to_string(IDYES))) << logText();
}

// The failed steps reported while it is installed, in place of failing the
// test, so that a test can require them.
class StepFailures {
public:
    StepFailures() : replaced_(kd::setStepFailureHandler(record)) { all().clear(); }
    ~StepFailures() { kd::setStepFailureHandler(replaced_); }
    StepFailures(const StepFailures&) = delete;
    StepFailures& operator=(const StepFailures&) = delete;
    // The reports since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(all());
        return taken;
    }

private:
    static std::vector<std::string>& all() {
        static std::vector<std::string> reports;
        return reports;
    }
    static void record(const std::string& what) { all().push_back(what); }
    kd::StepFailureHandler replaced_;
};

// A control that is not there, or a dialog that has gone, must fail the
// step: a helper that answered a default instead would let a check of a
// default state pass on a dialog that lacks the control.
TEST_F(ProbeTest, HelpersOnAMissingControlFailTheStepInsteadOfReadingADefault) {
    openTrayMenu();
    kd::chooseMenuItemByKeyboard(2);  // "Ask"
    HWND box = kd::waitDialog(probe::kQuestionCaption, probe_.pid());
    ASSERT_NE(box, nullptr);
    const int kMissing = 4242;
    struct Case {
        const char* helper;
        std::function<bool(HWND, int)> answeredDefault;  // what it gave on failure
    };
    const Case cases[] = {
        {"controlText", [](HWND d, int id) { return kd::controlText(d, id).empty(); }},
        {"setControlText", [](HWND d, int id) { return !kd::setControlText(d, id, "x"); }},
        {"checkState", [](HWND d, int id) { return kd::checkState(d, id) == -1; }},
        {"sliderPos", [](HWND d, int id) { return kd::sliderPos(d, id) == kd::kNoSliderPos; }},
        {"controlEnabled", [](HWND d, int id) { return !kd::controlEnabled(d, id); }},
        {"controlMessage", [](HWND d, int id) { return kd::controlMessage(d, id, WM_NULL) == 0; }},
    };
    {
        StepFailures failures;
        for (const Case& c : cases) {
            EXPECT_TRUE(c.answeredDefault(box, kMissing)) << c.helper;
            const std::vector<std::string> reports = failures.take();
            ASSERT_EQ(reports.size(), 1u) << c.helper;
            EXPECT_EQ(reports[0].rfind(c.helper, 0), 0u) << reports[0];
            EXPECT_NE(reports[0].find(std::to_string(kMissing)), std::string::npos) << reports[0];
        }
        // The same controls that are there fail nothing.
        EXPECT_EQ(kd::controlText(box, IDYES), "&Yes");
        EXPECT_EQ(kd::checkState(box, IDYES), BST_UNCHECKED);
        EXPECT_TRUE(kd::controlEnabled(box, IDNO));
        EXPECT_EQ(failures.take(), std::vector<std::string>{});
    }
    ASSERT_TRUE(kd::pressButton(box, IDYES));
    ASSERT_TRUE(kd::waitGone(box));
    StepFailures failures;
    for (const Case& c : cases) {
        EXPECT_TRUE(c.answeredDefault(box, IDYES)) << c.helper << " on a dialog that has gone";
        EXPECT_EQ(failures.take().size(), 1u) << c.helper << " on a dialog that has gone";
    }
}

// A cursor that something else keeps taking away makes the input that
// follows act elsewhere: the move fails the step.
TEST_F(ProbeTest, AMoveWhoseCursorNeverSettlesFailsTheStep) {
    const RECT r = kd::windowRect(window_);
    std::atomic<bool> holding{true};
    std::thread holder([&] {
        while (holding) {
            SetCursorPos(r.left + 10, r.top + 10);
            Sleep(1);
        }
    });
    std::vector<std::string> reports;
    {
        StepFailures failures;
        kd::mouseMove(r.right + 100, r.bottom + 100);
        reports = failures.take();
    }
    holding = false;
    holder.join();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("did not settle"), std::string::npos) << reports[0];
}

TEST_F(ProbeTest, ButtonThatOpensAModalDialogLetsTheTestAnswerIt) {
    openTrayMenu();
    kd::chooseMenuItemByKeyboard(3);  // "Dialog"
    HWND outer = kd::waitDialog(probe::kDialogCaption, probe_.pid());
    ASSERT_NE(outer, nullptr);
    // The press has to return while the inner dialog is still open. If it waited for the button's
    // handler to finish, the test could never reach the press of OK that lets the handler go on.
    ASSERT_TRUE(kd::pressButton(outer, probe::kOpenInnerButton));
    HWND inner = kd::waitDialog(probe::kInnerCaption, probe_.pid());
    ASSERT_NE(inner, nullptr);
    ASSERT_TRUE(kd::pressButton(inner, IDOK));
    EXPECT_TRUE(kd::waitGone(inner));
    // Waits until the outer dialog's handler is through with the inner one before closing the
    // outer. A dialog closed by WM_CLOSE ends as if cancelled, and IDCANCEL is 2: "dialog 2".
    EXPECT_TRUE(waitLogLine("inner closed")) << logText();
    PostMessageA(outer, WM_CLOSE, 0, 0);
    EXPECT_TRUE(kd::waitGone(outer));
    EXPECT_TRUE(waitLogLine("dialog " + std::to_string(IDCANCEL))) << logText();
}

TEST_F(ProbeTest, TrayIconIsFoundWhicheverImageTheProgramHandsOver) {
    // The tray shrinks a large image to the small icon size.
    for (int size : {16, 32}) {
        // The restart also brings a new log, so the tray lines of the 16 pixel pass cannot stand
        // in for those of the 32 pixel pass.
        ASSERT_NO_FATAL_FAILURE(startProbe("--tray-icon-size " + std::to_string(size)));
        ASSERT_NO_FATAL_FAILURE(openTrayMenu()) << "icon size " << size;
        // Closes the menu without a choice, so that the next pass cannot take it for its own.
        kd::keyTap(VK_ESCAPE);
        EXPECT_TRUE(kd::waitNoPopupMenu());
    }
}

TEST_F(ProbeTest, TwoClicksStayTwoClicksUnlessADoubleClickIsMeant) {
    // The tray reports double clicks, which makes it a fair judge.
    POINT icon{};
    ASSERT_TRUE(kd::trayIconPoint(kd::besideMe("probe.exe"), probe::kIconId, icon));
    const std::string down = "tray " + std::to_string(WM_LBUTTONDOWN);
    const std::string doubled = "tray " + std::to_string(WM_LBUTTONDBLCLK);
    kd::click(icon.x, icon.y);
    kd::click(icon.x, icon.y);
    // Windows reports the second press of a double click as WM_LBUTTONDBLCLK instead of
    // WM_LBUTTONDOWN. Two single clicks therefore give "tray 513" twice and no "tray 515"; clicks
    // that merged would leave the first count at 1.
    EXPECT_TRUE(kd::waitUntil([&] { return countLogLines(down) == 2; }, 2000)) << logText();
    EXPECT_EQ(countLogLines(doubled), 0) << logText();
    kd::doubleClick(icon.x, icon.y);
    EXPECT_TRUE(waitLogLine(doubled)) << logText();
}

TEST_F(ProbeTest, ClosingEndsTheProcessWithItsCodeAndRemovesTheTrayIcon) {
    POINT icon{};
    // Finding the icon while the probe runs gives the last check its meaning: not found then means
    // removed, not merely unrecognised.
    ASSERT_TRUE(kd::trayIconPoint(kd::besideMe("probe.exe"), probe::kIconId, icon));
    PostMessageA(window_, WM_CLOSE, 0, 0);
    EXPECT_EQ(probe_.waitExit(), probe::kClosedExitCode);
    EXPECT_FALSE(probe_.running());
    EXPECT_FALSE(kd::trayIconPoint(kd::besideMe("probe.exe"), probe::kIconId, icon, 1000));
}

TEST_F(ProbeTest, ObjectCountsRiseAndFallWithWhatTheProgramHolds) {
    const DWORD pid = probe_.pid();
    // Counts are compared with these starting values, since a running program holds objects of its
    // own before any batch.
    const int gdiAtStart = kd::gdiObjectCount(pid), userAtStart = kd::userObjectCount(pid);
    ASSERT_GT(gdiAtStart, 0);
    ASSERT_GE(userAtStart, 1) << "the probe's own window";

    // The second batch puts windows deeper into the chain of children.
    struct Batch {
        int gdi, windows;
    };
    int gdiMade = 0, windowsMade = 0;
    // The batches add up: 13 and 5 above the start after the first, 16 and 7 after the second.
    // Their sizes differ, so the second "made" line cannot be mistaken for the first.
    for (Batch b : {Batch{13, 5}, Batch{3, 2}}) {
        PostMessageA(window_, probe::kMakeObjectsMessage, static_cast<WPARAM>(b.gdi),
                     static_cast<LPARAM>(b.windows));
        const std::string made = "made " + std::to_string(b.gdi) + " " + std::to_string(b.windows);
        ASSERT_TRUE(waitLogLine(made)) << logText();
        gdiMade += b.gdi;
        windowsMade += b.windows;
        EXPECT_EQ(kd::gdiObjectCount(pid), gdiAtStart + gdiMade);
        EXPECT_EQ(kd::userObjectCount(pid), userAtStart + windowsMade);
    }
    PostMessageA(window_, probe::kFreeObjectsMessage, 0, 0);
    ASSERT_TRUE(waitLogLine("freed")) << logText();
    EXPECT_EQ(kd::gdiObjectCount(pid), gdiAtStart);
    EXPECT_EQ(kd::userObjectCount(pid), userAtStart);

    PostMessageA(window_, WM_CLOSE, 0, 0);
    ASSERT_EQ(probe_.waitExit(), probe::kClosedExitCode);
    // The two counts differ for an ended process: -1 for GDI objects, 0 for user objects.
    EXPECT_EQ(kd::gdiObjectCount(pid), -1) << "an ended process holds nothing to read";
    EXPECT_EQ(kd::userObjectCount(pid), 0);
}

TEST_F(ProbeTest, ProgramsLeftRunningAreNamedWithOrWithoutAWindowAndEnded) {
    // Local objects, so their destructors end both programs even when an assertion leaves the test
    // early.
    kd::KeloProcess windowless, leaving;
    ASSERT_TRUE(windowless.startProgram(kd::besideMe("probe.exe"), "", "--sleep 60000"));
    // Ends after 300 ms, well within the 2000 ms grace below, while the other sleeper outlasts the
    // test. With the fixture's probe that leaves two.
    ASSERT_TRUE(leaving.startProgram(kd::besideMe("probe.exe"), "", "--sleep 300"));

    const std::vector<kd::LeftProcess> left = kd::programsLeftRunning(before_, 2000);
    ASSERT_EQ(left.size(), 2u) << "the one that ended within the grace is no leak";
    for (const kd::LeftProcess& p : left) {
        EXPECT_EQ(p.exe, "probe.exe");
        if (p.pid == probe_.pid())
            EXPECT_NE(p.description.find(probe::kWindowClass), std::string::npos) << p.description;
        else
            EXPECT_TRUE(p.pid == windowless.pid() && p.windows.empty()) << p.description;
        // Ended here, because TearDown() fails the test for any program that is still left.
        EXPECT_TRUE(kd::endProcess(p.pid));
    }
    EXPECT_FALSE(probe_.running());
    EXPECT_FALSE(windowless.running());
    EXPECT_TRUE(kd::programsLeftRunning(before_).empty());
}

// Undoes the stored deflate blocks of the driver's own PNG files.
bool readStoredPng(const std::string& path, int& width, int& height,
                   std::vector<std::uint8_t>& raw) {
    const std::vector<std::uint8_t> bytes = kd::fileBytes(path);
    const std::string file(bytes.begin(), bytes.end());
    auto u8 = [&](size_t at) { return static_cast<std::uint8_t>(file[at]); };
    auto be32 = [&](size_t at) {
        // The top byte is widened to unsigned before its shift; as a plain int, a value of 128 or
        // more shifted by 24 would run into the sign bit.
        return static_cast<std::uint32_t>(u8(at)) << 24 | u8(at + 1) << 16 | u8(at + 2) << 8 |
               u8(at + 3);
    };
    // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk, so the width at 16 and the
    // height at 20 can be read.
    if (file.size() < 33 || file.compare(1, 3, "PNG") != 0)
        return false;
    width = static_cast<int>(be32(16));
    height = static_cast<int>(be32(20));
    std::string zlib;
    for (size_t at = 8; at + 8 <= file.size();) {
        std::uint32_t length = be32(at);
        if (file.compare(at + 4, 4, "IDAT") == 0)
            zlib += file.substr(at + 8, length);
        // A chunk is its length, type, data and checksum, 4 + 4 + length + 4 bytes. IHDR at 8
        // holds 13 bytes, so the next chunk is at 33.
        at += 12 + length;
    }
    raw.clear();
    // Starts behind the 2-byte zlib header. A stored block has a flag byte, its length and the
    // length's complement, 5 bytes in all, then the plain data. The length is little-endian,
    // unlike the numbers in PNG chunks.
    for (size_t at = 2; at + 5 <= zlib.size();) {
        size_t length =
            static_cast<std::uint8_t>(zlib[at + 1]) | static_cast<std::uint8_t>(zlib[at + 2]) << 8;
        bool last = zlib[at] & 1;
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   zlib.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
        at += 5 + length;
        if (last)
            break;
    }
    // Each row is a filter byte and three bytes per pixel: a 1024 x 768 screen gives 3073 * 768 =
    // 2360064 bytes.
    return raw.size() == static_cast<size_t>(width * 3 + 1) * height;
}

TEST_F(ProbeTest, ScreenshotShowsTheScreenAsItIs) {
    std::string path = probe_.workDir() + "\\shot.png";
    ASSERT_TRUE(kd::saveScreenshot(path));
    int width = 0, height = 0;
    std::vector<std::uint8_t> raw;
    ASSERT_TRUE(readStoredPng(path, width, height, raw));
    EXPECT_EQ(width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(height, GetSystemMetrics(SM_CYSCREEN));
    auto pixel = [&](int x, int y) {
        // Skips y whole rows, then the row's filter byte: at a width of 1024, pixel (2, 1) starts
        // at 3073 + 1 + 6 = 3080. The bytes are taken as colours directly, which holds only for
        // unfiltered rows.
        const std::uint8_t* p = &raw[static_cast<size_t>(y) * (width * 3 + 1) + 1 + x * 3];
        return RGB(p[0], p[1], p[2]);
    };
    // Both colours of the probe, to catch swapped channels or flipped rows.
    EXPECT_EQ(pixel(probe::kLeft + 2, probe::kTop + 2), probe::kCornerColour);
    EXPECT_EQ(pixel(probe::kLeft + 50, probe::kTop + 50), probe::kBodyColour);
}

// A smaller screen than the cursor's place: the moves that follow land
// where they are sent, not at the place the cursor had outside it.
TEST(ScreenSize, MovesAfterAShrinkBeyondTheCursorLandWhereTheyAreSent) {
    // Inside a 1024 x 768 screen but outside the 800 x 600 one set next.
    kd::mouseMove(1014, 758);
    ASSERT_TRUE(kd::setScreenSize(800, 600));
    const POINT targets[] = {{296, 96}, {500, 300}, {700, 500}};
    // Misses are collected, not asserted in the loop, so that the screen size is restored before
    // the test can fail on them.
    std::string missed;
    for (const POINT& t : targets) {
        kd::mouseMove(t.x, t.y);
        Sleep(150);
        POINT c{};
        GetCursorPos(&c);
        if (c.x != t.x || c.y != t.y)
            missed += " " + std::to_string(t.x) + "," + std::to_string(t.y) + " gave " + std::to_string(c.x) +
                      "," + std::to_string(c.y);
    }
    // Later tests share this desktop, so the larger size comes back whether or not a move missed.
    EXPECT_TRUE(kd::setScreenSize(1024, 768));
    EXPECT_EQ(missed, "") << "moves on the smaller screen missed their points";
}

// Tests of short names compare a path's short form with the file it must
// name: a fresh directory's own short form is itself, so that no other
// directory can ever share it.
TEST(TempDirs, AreTheirOwnShortNames) {
    for (int i = 0; i < 3; ++i) {
        const std::string dir = kd::makeTempDir();
        ASSERT_FALSE(dir.empty());
        char shortForm[MAX_PATH] = "";
        // Windows may give a long name a short alias such as LONGNA~1; a directory whose path has
        // one would come back changed here. The comparison below ignores case, as Windows paths
        // do.
        ASSERT_NE(GetShortPathNameA(dir.c_str(), shortForm, MAX_PATH), 0u);
        EXPECT_EQ(lstrcmpiA(shortForm, dir.c_str()), 0) << dir << " is " << shortForm;
        // Removes only an empty directory, which this one still is.
        RemoveDirectoryA(dir.c_str());
    }
}

}  // namespace
