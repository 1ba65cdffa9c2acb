#pragma once
// A small library with which the GUI tests drive the real kelo.exe the way a
// user does: start it in a fresh directory, find its windows, move and press
// the mouse, read pixels, answer dialogs and quit it.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelo::driver {

struct WindowInfo {
    HWND hwnd = nullptr;
    std::string className;
    std::string text;
    RECT rect{};  // screen coordinates
    bool visible = false;
    HWND owner = nullptr;  // GetWindow(GW_OWNER)
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD pid = 0;
};

// Polls `done` every few milliseconds until it holds or `timeoutMs` passes.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Milliseconds since the test last gave the program input, a click on a
// dialog's button or a drop: what can have it open another program, which
// then has kProgramStartMs to show.
DWORD msSinceLastAction();
void noteAction();

// The longest the bench takes from a ShellExecute to the opened program's
// first step, with room for a busy machine (ProgramStart measures it): the
// slowest effect an action of a test has.
constexpr int kProgramStartMs = 1500;
// Sleeps until kProgramStartMs have passed since the last action. A check
// that nothing happened, or that something happened exactly once, waits so
// first: a shorter wait passes on a program that does it late.
void waitOutLastAction();

// A step of the driver that could not be done, such as a press of a button
// that is not there: the GUI tests' main() makes it fail the running test,
// so that the test fails where the step failed and not at a later check
// with a misleading message. Without a handler it is printed on stderr.
using StepFailureHandler = void (*)(const std::string& what);
// Returns the handler it replaces.
StepFailureHandler setStepFailureHandler(StepFailureHandler handler);
void stepFailed(const std::string& what);

// A directory under %TEMP% that did not exist before.
std::string makeTempDir();

// The path of a file beside the running test executable (kelo.exe lives there).
std::string besideMe(const std::string& fileName);

// A path as a Windows program takes it: a Unix path ("/tmp/x") becomes its
// Wine drive form ("Z:\tmp\x"); any other path is returned as it is.
std::string windowsPath(const std::string& path);

// The whole of a file; empty when it cannot be read.
std::vector<std::uint8_t> fileBytes(const std::string& path);

class KeloProcess {
public:
    KeloProcess() = default;
    KeloProcess(const KeloProcess&) = delete;
    KeloProcess& operator=(const KeloProcess&) = delete;
    ~KeloProcess();  // ends a process that still runs

    // Starts kelo.exe (from beside the test) with `workDir` as its current
    // directory; an empty `workDir` means a fresh one from makeTempDir().
    bool start(const std::string& workDir = "");
    // Starts any program the same way; `arguments` follow its quoted path on
    // the command line.
    bool startProgram(const std::string& exePath, const std::string& workDir = "",
                      const std::string& arguments = "");
    // Starts kelo.exe (from beside the test) in `workDir`, a folder whose
    // name the ANSI code page need not hold; workDir() then gives its code
    // page form, which may name nothing.
    bool startInFolder(const std::wstring& workDir);
    // Starts and waits until the menu sphere's window is visible. A start in
    // a directory without a data file first answers the message that says
    // so, as a user at a first start does.
    bool startAndWait(const std::string& workDir = "", int timeoutMs = 10000);
    // The same for any build of the program, such as an unpacked release.
    bool startProgramAndWait(const std::string& exePath, const std::string& workDir = "",
                             int timeoutMs = 10000);
    const std::string& workDir() const { return dir_; }
    DWORD pid() const { return pid_; }
    bool running() const;
    // The exit code, or -1 when the process still runs after `timeoutMs`.
    int waitExit(int timeoutMs = 10000);
    void kill();

private:
    // Ends the process this one started, if it still runs, and forgets it.
    void forget();
    // Takes the process that CreateProcess just made.
    bool adopt(const PROCESS_INFORMATION& info);

    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
    std::string dir_;
};

// Ends every process that has a window of one of kelo's classes and returns
// how many it ended. A test killed on its timeout leaves its kelo running,
// which would hold the single-instance mutex against every later test.
int endStrayKelo();

// Wine's explorer makes a tooltip window for each tray icon it shows and
// keeps it when the icon goes, so every start of kelo leaves one behind, and
// hundreds of them slow every later window operation. Closes those of them
// that no icon uses: call it with no icon in the tray.
void closeLeftoverTrayTooltips();

// Top-level windows (of one process when pid != 0), hidden ones included.
std::vector<WindowInfo> topWindows(DWORD pid = 0);
WindowInfo windowInfo(HWND hwnd);
// The first top-level window of `className` (of `pid` when not 0); with
// `visibleOnly` it must also be visible.
HWND findWindow(const char* className, DWORD pid = 0, bool visibleOnly = false);
HWND waitWindow(const char* className, DWORD pid = 0, bool visibleOnly = false,
                int timeoutMs = 5000);
bool waitGone(HWND hwnd, int timeoutMs = 5000);
RECT windowRect(HWND hwnd);

// Mouse input through SendInput at absolute screen points. Each move and
// press waits until the cursor stands at its point, and fails the step when
// it is more than a pixel off after 2 s.
enum class Button { Left, Right };
void mouseMove(int x, int y);
// A press waits, when needed, until it can no longer make a double click with
// the press before it (same button, same spot, within the double-click time):
// two click() calls are two single clicks, as a test means them.
void mouseDown(Button b);
void mouseUp(Button b);
void click(int x, int y, Button b = Button::Left);
void doubleClick(int x, int y, Button b = Button::Left);
// Press at (x0, y0), move in `steps` steps to (x1, y1), release.
void drag(int x0, int y0, int x1, int y1, int steps = 10, Button b = Button::Left);
// Keyboard input through SendInput.
void keyDown(WORD vk);
void keyUp(WORD vk);
void keyTap(WORD vk);
// Types `text` where the keyboard's focus is, one UTF-16 unit at a time, as
// an input method or the on-screen keyboard hands a program its characters:
// the code page need not hold them.
void typeUnicode(const std::wstring& text);

// The colour of a screen pixel, as GetPixel on the screen DC gives it.
COLORREF screenPixel(int x, int y);
// Changes the screen's size, as a user's change of resolution does.
bool setScreenSize(int width, int height);
// Saves the whole screen, or the part `area` when given, as a PNG file (path
// in Windows or Unix form).
bool saveScreenshot(const std::string& path, const RECT* area = nullptr);

// Dialogs and message boxes (class "#32770").
HWND waitDialog(const char* caption, DWORD pid = 0, int timeoutMs = 5000);
// The texts of a message box's static controls, joined by '\n'.
std::string messageText(HWND dialog);
// A window's text in full, as the W message gives it ("" when it does not
// answer within 2 s): the narrow one would give the code page's form.
std::wstring wideText(HWND window);
// The helpers on a dialog's control `id` fail the step when the dialog has no
// such control or it does not answer within 2 s, so that a missing control
// never reads as its default state: controlText then gives "", checkState -1,
// sliderPos kNoSliderPos, controlEnabled false and setControlText false (also
// when the control refuses the text).
std::string controlText(HWND dialog, int id);
bool setControlText(HWND dialog, int id, const std::string& text);
// BM_CLICK, as a user's click; false, and a failed step, when the dialog has
// no such button or it is disabled.
bool pressButton(HWND dialog, int id);
int checkState(HWND dialog, int id);  // BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
bool controlEnabled(HWND dialog, int id);
// A trackbar's position (TBM_GETPOS).
constexpr int kNoSliderPos = -100000;
int sliderPos(HWND dialog, int id);
// Any message to the control, with the same timeout and failures; 0 when it
// fails.
LRESULT controlMessage(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Shows the page `index` of a property sheet, as a click on its tab does, and
// waits for the shown page that holds control `id`; null, and a failed step,
// when none comes.
HWND sheetPage(HWND sheet, int index, int id, int timeoutMs = 3000);

// An open popup menu (class "#32768"), as a user sees it.
HWND waitPopupMenu(int timeoutMs = 3000);
bool waitNoPopupMenu(int timeoutMs = 3000);
// True when no popup menu shows before kProgramStartMs have passed since the
// last action: the check that an action opened no menu.
bool noPopupMenuComes();
// Chooses the item `index` (0-based, separators counted like the keyboard
// skips them: index counts selectable items) with Down arrows and Enter.
void chooseMenuItemByKeyboard(int selectableIndex);

// The screen point of Kelo's tray icon in the taskbar, found on screen.
bool trayIconPoint(POINT& where, int timeoutMs = 5000);
// The same for the icon resource `iconId` of another program.
bool trayIconPoint(const std::string& exePath, int iconId, POINT& where, int timeoutMs = 5000);

// Prints every top-level window and saves a screenshot beside the test log.
// Installed as a GoogleTest listener by the driver's main(): runs on failure.
void reportFailure(const std::string& testName);

}  // namespace kelo::driver
