#include "Driver.h"

#include <commctrl.h>
#include <prsht.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Leaks.h"
#include "Png.h"
#include "Screen.h"
#include "res/WindowClasses.h"

namespace kelo::driver {

namespace {

// Long enough for the target's thread to take each input event off its queue
// before the next one comes: a drag whose button-down the target has not seen
// yet would send the moves to whatever lies under the cursor.
const int kMouseSettleMs = 15;
const int kButtonSettleMs = 40;
const int kKeySettleMs = 25;

std::string className(HWND hwnd) {
    char name[256] = "";
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// GetWindowText reads another process's caption without sending it a
// message, so a hung program cannot hang the test.
std::string captionText(HWND hwnd) {
    char text[512] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// Controls keep their text themselves (an edit box's typing never reaches its
// caption): ask them, with a timeout. False when a message timed out.
bool askText(HWND control, std::string& text) {
    text.clear();
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return false;
    std::string buffer(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(control, WM_GETTEXT, buffer.size(),
                             reinterpret_cast<LPARAM>(&buffer[0]), SMTO_ABORTIFHUNG, 2000, &copied))
        return false;
    buffer.resize(copied);
    text = buffer;
    return true;
}

DWORD processOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

struct WindowSearch {
    const std::function<bool(HWND)>* wanted;
    HWND found;
};

BOOL CALLBACK visitTopLevel(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    if (!(*search->wanted)(hwnd))
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

// The first top-level window, in z-order, for which `wanted` holds.
HWND findTopLevel(const std::function<bool(HWND)>& wanted) {
    WindowSearch search{&wanted, nullptr};
    EnumWindows(visitTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK collectStaticText(HWND child, LPARAM param) {
    if (className(child) != "Static")
        return TRUE;
    std::string text;
    askText(child, text);
    // The icon of a message box is a Static too, without text.
    if (!text.empty())
        reinterpret_cast<std::vector<std::string>*>(param)->push_back(text);
    return TRUE;
}

DWORD g_lastAction = GetTickCount();

void sendInput(INPUT& input) {
    SendInput(1, &input, sizeof input);
    noteAction();
}

// Absolute input maps 0..65535 onto the primary screen as pixel = value *
// size / 65536, rounded down (on Windows and on Wine alike), so the smallest
// value for a pixel is the quotient rounded up; x * 65535 / (size - 1) misses
// some pixels by one.
LONG normalised(int pixel, int size) {
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + size - 1) / size);
}

POINT clampedToScreen(int x, int y) {
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    return POINT{x < 0 ? 0 : x >= width ? width - 1 : x, y < 0 ? 0 : y >= height ? height - 1 : y};
}

// Every event carries the point it is meant for, buttons included: under Wine
// a button event without one may land where the cursor was a move earlier.
void sendMouseAt(POINT at, DWORD buttonFlags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = normalised(at.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = normalised(at.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlags;
    sendInput(input);
}

// Under Wine the cursor often bounces back to where it was a moment after a
// move (the window under the X pointer reports its stale position) and comes
// back about 100 ms later. Input sent meanwhile would act at the old point, so
// wait until the cursor has stayed on the target for `stableMs`. A cursor that
// never settles fails the step, since the input that follows would act
// elsewhere; all but one that stays a pixel off. During a drag the sphere that
// follows the cursor moves under it, and the bench may report the cursor's
// previous point, a pixel away, for seconds after each move.
void settleAt(POINT at, DWORD stableMs = 25) {
    const DWORD resendMs = 300, giveUpMs = 2000;
    DWORD start = GetTickCount(), lastSent = start, stableSince = start;
    for (;;) {
        DWORD now = GetTickCount();
        POINT cursor{};
        GetCursorPos(&cursor);
        if (cursor.x != at.x || cursor.y != at.y) {
            stableSince = now;
            if (now - lastSent >= resendMs) {
                // By way of a neighbouring point: a move to where the system
                // already puts the cursor may not reach the screen again.
                sendMouseAt(POINT{at.x > 0 ? at.x - 1 : at.x + 1, at.y}, 0);
                sendMouseAt(at, 0);
                lastSent = now;
            }
        } else if (now - stableSince >= stableMs) {
            return;
        }
        if (now - start >= giveUpMs) {
            if (std::abs(cursor.x - at.x) <= 1 && std::abs(cursor.y - at.y) <= 1)
                return;
            stepFailed("the cursor did not settle at " + std::to_string(at.x) + "," +
                       std::to_string(at.y) + " within " + std::to_string(giveUpMs) +
                       " ms: it stands at " + std::to_string(cursor.x) + "," +
                       std::to_string(cursor.y));
            return;
        }
        Sleep(2);
    }
}

POINT g_mouseTarget{};
bool g_mouseMoved = false;

POINT mouseTarget() {
    if (!g_mouseMoved) {
        GetCursorPos(&g_mouseTarget);
        g_mouseMoved = true;
    }
    return g_mouseTarget;
}

void sendButton(DWORD flags) {
    POINT at = mouseTarget();
    sendMouseAt(at, flags);
    settleAt(at);
    Sleep(kButtonSettleMs);
}

struct LastPress {
    bool valid = false;
    Button button = Button::Left;
    POINT at{};
    DWORD time = 0;
};
LastPress g_lastPress;

void waitOutDoubleClick(Button b, POINT at) {
    if (!g_lastPress.valid || g_lastPress.button != b)
        return;
    if (std::abs(at.x - g_lastPress.at.x) > GetSystemMetrics(SM_CXDOUBLECLK) / 2 ||
        std::abs(at.y - g_lastPress.at.y) > GetSystemMetrics(SM_CYDOUBLECLK) / 2)
        return;
    DWORD since = GetTickCount() - g_lastPress.time;
    DWORD needed = GetDoubleClickTime() + 50;
    if (since < needed)
        Sleep(needed - since);
}

void press(Button b, bool mayDoubleClick) {
    POINT at = mouseTarget();
    if (!mayDoubleClick)
        waitOutDoubleClick(b, at);
    // A bounce while the button is down drags the pressed sphere to the old
    // point and back: the click becomes a drag that drops where it began,
    // onto whatever lies beneath (a first click after a long jump of the
    // mouse was lost so one time in two). The press waits out the bounce.
    settleAt(at, 150);
    g_lastPress = LastPress{true, b, at, GetTickCount()};
    sendButton(b == Button::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN);
}

bool isExtendedKey(WORD vk) {
    switch (vk) {
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_INSERT:
        case VK_DELETE:
        case VK_RMENU:
        case VK_RCONTROL: return true;
        default: return false;
    }
}

void sendKey(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, 0));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (isExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    sendInput(input);
    Sleep(kKeySettleMs);
}

std::string hex(const void* value) {
    char text[32];
    snprintf(text, sizeof text, "0x%08lx",
             static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(value)));
    return text;
}

std::string describe(const WindowInfo& w) {
    char line[1024];
    snprintf(line, sizeof line,
             "%s class=\"%s\" text=\"%s\" rect=(%ld,%ld)-(%ld,%ld) visible=%d owner=%s "
             "style=0x%08lx exstyle=0x%08lx pid=%lu",
             hex(w.hwnd).c_str(), w.className.c_str(), w.text.c_str(), w.rect.left, w.rect.top,
             w.rect.right, w.rect.bottom, w.visible ? 1 : 0, hex(w.owner).c_str(),
             static_cast<unsigned long>(w.style), static_cast<unsigned long>(w.exStyle),
             static_cast<unsigned long>(w.pid));
    return line;
}

std::string artifactPath(const std::string& testName) {
    std::string file;
    for (char c : testName)
        file += (isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') ? c : '_';
    char dir[MAX_PATH] = "";
    DWORD length = GetEnvironmentVariableA("KELO_ARTIFACTS", dir, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return file + ".png";
    return windowsPath(dir) + "\\" + file + ".png";
}

}  // namespace

void noteAction() {
    g_lastAction = GetTickCount();
}

DWORD msSinceLastAction() {
    return GetTickCount() - g_lastAction;
}

void waitOutLastAction() {
    const DWORD since = msSinceLastAction();
    if (since < DWORD(kProgramStartMs))
        Sleep(kProgramStartMs - since);
}

namespace {
StepFailureHandler stepFailureHandler = nullptr;
}  // namespace

StepFailureHandler setStepFailureHandler(StepFailureHandler handler) {
    const StepFailureHandler replaced = stepFailureHandler;
    stepFailureHandler = handler;
    return replaced;
}

void stepFailed(const std::string& what) {
    if (stepFailureHandler)
        stepFailureHandler(what);
    else
        std::fprintf(stderr, "%s\n", what.c_str());
}

namespace {

std::string dialogName(HWND dialog) {
    return IsWindow(dialog) ? "\"" + captionText(dialog) + "\"" : "no dialog";
}

// The control `id` of the dialog; null, and a failed step naming `step`,
// when there is none. A missing control must not read as its default state.
HWND controlOf(HWND dialog, int id, const char* step) {
    HWND control = IsWindow(dialog) ? GetDlgItem(dialog, id) : nullptr;
    if (!control)
        stepFailed(std::string(step) + ": no control " + std::to_string(id) + " in the dialog (" +
                   dialogName(dialog) + ")");
    return control;
}

// Sends to a control with a timeout; false, and a failed step, when the
// message timed out or the control went meanwhile.
bool askControl(HWND dialog, int id, const char* step, UINT message, WPARAM wParam, LPARAM lParam,
                DWORD_PTR& result) {
    result = 0;
    HWND control = controlOf(dialog, id, step);
    if (!control)
        return false;
    if (SendMessageTimeoutA(control, message, wParam, lParam, SMTO_ABORTIFHUNG, 2000, &result))
        return true;
    stepFailed(std::string(step) + ": control " + std::to_string(id) + " of the dialog (" +
               dialogName(dialog) + ") did not answer within 2 s");
    return false;
}

}  // namespace

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (done())
            return true;
        if (static_cast<int>(GetTickCount() - start) >= timeoutMs)
            return false;
        Sleep(20);
    }
}

std::string makeTempDir() {
    static unsigned counter = 0;
    char temp[MAX_PATH];
    DWORD length = GetTempPathA(MAX_PATH, temp);
    if (length == 0 || length >= MAX_PATH)
        return "";
    // A name that is a short name itself. Wine makes the short name of a
    // longer one from its first four characters and a 15-bit hash, which
    // directories of the same pattern side by side in the temporary folder
    // share often enough: the short form of a file's path in one of them
    // then names the other, and a test of short names fails now and then.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long id =
            ((static_cast<unsigned long>(GetCurrentProcessId()) << 16) ^ GetTickCount()) +
            ++counter * 40503ul;
        char dir[MAX_PATH];
        snprintf(dir, sizeof dir, "%sK%07lX", temp, id & 0xFFFFFFFul);
        if (CreateDirectoryA(dir, nullptr))
            return dir;
    }
    return "";
}

std::string besideMe(const std::string& fileName) {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return fileName;
    std::string dir(path, length);
    size_t slash = dir.find_last_of("\\/");
    return dir.substr(0, slash + 1) + fileName;
}

std::string windowsPath(const std::string& path) {
    if (path.empty() || path[0] != '/')
        return path;
    // Wine maps drive Z: onto the Unix root in every prefix it makes.
    std::string result = "Z:" + path;
    for (char& c : result)
        if (c == '/')
            c = '\\';
    return result;
}

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

// ---- processes -------------------------------------------------------------

KeloProcess::~KeloProcess() {
    forget();
}

void KeloProcess::forget() {
    if (running())
        kill();
    if (process_)
        CloseHandle(process_);
    process_ = nullptr;
    pid_ = 0;
}

bool KeloProcess::adopt(const PROCESS_INFORMATION& info) {
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    pid_ = info.dwProcessId;
    return true;
}

bool KeloProcess::start(const std::string& workDir) {
    return startProgram(besideMe("kelo.exe"), workDir);
}

bool KeloProcess::startProgram(const std::string& exePath, const std::string& workDir,
                               const std::string& arguments) {
    forget();
    dir_ = workDir.empty() ? makeTempDir() : windowsPath(workDir);
    if (dir_.empty())
        return false;

    std::string exe = windowsPath(exePath);
    std::string commandLine = "\"" + exe + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        dir_.c_str(), &startup, &info))
        return false;
    return adopt(info);
}

bool KeloProcess::startInFolder(const std::wstring& workDir) {
    forget();
    auto wide = [](const std::string& text) {
        std::wstring out(text.size() + 1, L'\0');
        const int chars =
            MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &out[0], static_cast<int>(out.size()));
        out.resize(chars > 0 ? static_cast<size_t>(chars - 1) : 0);
        return out;
    };
    char local[MAX_PATH] = "";
    WideCharToMultiByte(CP_ACP, 0, workDir.c_str(), -1, local, MAX_PATH, nullptr, nullptr);
    dir_ = local;
    const std::wstring exe = wide(windowsPath(besideMe("kelo.exe")));
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        workDir.c_str(), &startup, &info))
        return false;
    return adopt(info);
}

bool KeloProcess::startAndWait(const std::string& workDir, int timeoutMs) {
    return startProgramAndWait(besideMe("kelo.exe"), workDir, timeoutMs);
}

bool KeloProcess::startProgramAndWait(const std::string& exePath, const std::string& workDir,
                                      int timeoutMs) {
    if (!startProgram(exePath, workDir))
        return false;
    if (GetFileAttributesA((dir_ + "\\kelo.dat").c_str()) == INVALID_FILE_ATTRIBUTES) {
        HWND box = waitDialog("worning", pid_, timeoutMs);
        if (!box || messageText(box).find("Can not load save data certainly") == std::string::npos)
            return false;
        pressButton(box, IDOK);
    }
    return waitWindow(MenuSphereClass, pid_, true, timeoutMs) != nullptr;
}

bool KeloProcess::running() const {
    return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

int KeloProcess::waitExit(int timeoutMs) {
    if (!process_ || WaitForSingleObject(process_, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    if (!GetExitCodeProcess(process_, &code))
        return -1;
    return static_cast<int>(code);
}

void KeloProcess::kill() {
    if (!process_)
        return;
    TerminateProcess(process_, 255);
    WaitForSingleObject(process_, 5000);
}

int endStrayKelo() {
    static const char* const keloClasses[] = {OwnerWindowClass, MenuSphereClass, OrbitSphereClass,
                                              LauncherSphereClass};
    std::vector<DWORD> pids;
    for (const WindowInfo& w : topWindows())
        for (const char* c : keloClasses)
            if (w.className == c && w.pid != GetCurrentProcessId())
                pids.push_back(w.pid);
    int ended = 0;
    for (size_t i = 0; i < pids.size(); ++i) {
        bool seen = false;
        for (size_t j = 0; j < i; ++j)
            seen = seen || pids[j] == pids[i];
        if (seen)
            continue;
        if (endProcess(pids[i]))
            ++ended;
    }
    return ended;
}

void closeLeftoverTrayTooltips() {
    HWND tray = findWindow("Shell_TrayWnd");
    for (const WindowInfo& w : topWindows())
        if (w.className == "tooltips_class32" && w.owner == tray && !w.visible)
            PostMessageA(w.hwnd, WM_CLOSE, 0, 0);
}

// ---- windows ---------------------------------------------------------------

WindowInfo windowInfo(HWND hwnd) {
    WindowInfo info;
    info.hwnd = hwnd;
    info.className = className(hwnd);
    info.text = captionText(hwnd);
    GetWindowRect(hwnd, &info.rect);
    info.visible = IsWindowVisible(hwnd) != FALSE;
    info.owner = GetWindow(hwnd, GW_OWNER);
    info.style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    info.exStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
    info.pid = processOf(hwnd);
    return info;
}

std::vector<WindowInfo> topWindows(DWORD pid) {
    std::vector<WindowInfo> windows;
    findTopLevel([&](HWND hwnd) {
        if (pid == 0 || processOf(hwnd) == pid)
            windows.push_back(windowInfo(hwnd));
        return false;  // to visit them all
    });
    return windows;
}

HWND findWindow(const char* wantedClass, DWORD pid, bool visibleOnly) {
    // Only the windows of that class are asked about, one call each: a
    // program with thousands of windows is looked at often while it loads,
    // and a walk over every window would slow it.
    for (HWND w = FindWindowExA(nullptr, nullptr, wantedClass, nullptr); w;
         w = FindWindowExA(nullptr, w, wantedClass, nullptr))
        if ((pid == 0 || processOf(w) == pid) && (!visibleOnly || IsWindowVisible(w)))
            return w;
    return nullptr;
}

HWND waitWindow(const char* wantedClass, DWORD pid, bool visibleOnly, int timeoutMs) {
    HWND found = nullptr;
    waitUntil([&] { return (found = findWindow(wantedClass, pid, visibleOnly)) != nullptr; },
              timeoutMs);
    return found;
}

bool waitGone(HWND hwnd, int timeoutMs) {
    return waitUntil([&] { return !IsWindow(hwnd); }, timeoutMs);
}

RECT windowRect(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

// ---- input -----------------------------------------------------------------

void mouseMove(int x, int y) {
    g_mouseTarget = clampedToScreen(x, y);
    g_mouseMoved = true;
    sendMouseAt(g_mouseTarget, 0);
    settleAt(g_mouseTarget);
    Sleep(kMouseSettleMs);
}

void mouseDown(Button b) {
    press(b, false);
}

void mouseUp(Button b) {
    sendButton(b == Button::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP);
}

void click(int x, int y, Button b) {
    mouseMove(x, y);
    mouseDown(b);
    mouseUp(b);
}

void doubleClick(int x, int y, Button b) {
    mouseMove(x, y);
    press(b, false);
    mouseUp(b);
    press(b, true);
    mouseUp(b);
}

void drag(int x0, int y0, int x1, int y1, int steps, Button b) {
    if (steps < 1)
        steps = 1;
    mouseMove(x0, y0);
    mouseDown(b);
    for (int i = 1; i <= steps; ++i)
        mouseMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    mouseUp(b);
}

void keyDown(WORD vk) {
    sendKey(vk, false);
}
void keyUp(WORD vk) {
    sendKey(vk, true);
}
void keyTap(WORD vk) {
    keyDown(vk);
    keyUp(vk);
}

void typeUnicode(const std::wstring& text) {
    for (wchar_t unit : text) {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = unit;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
        Sleep(10);
    }
    noteAction();
}

// ---- the screen ------------------------------------------------------------

bool setScreenSize(int width, int height) {
    // On the bench, a cursor that the smaller screen leaves outside stays
    // there: every later move bounces back to it, and each press and drag
    // acts there. It is brought inside first, as Windows does.
    POINT cursor{};
    GetCursorPos(&cursor);
    const POINT inside{cursor.x < width ? cursor.x : width - 1,
                       cursor.y < height ? cursor.y : height - 1};
    if (inside.x != cursor.x || inside.y != cursor.y)
        mouseMove(inside.x, inside.y);
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    return ChangeDisplaySettingsA(&mode, 0) == DISP_CHANGE_SUCCESSFUL;
}

COLORREF screenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

bool saveScreenshot(const std::string& path, const RECT* area) {
    ScreenImage image;
    RECT all{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (!captureScreen(area ? *area : all, image))
        return false;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (std::uint32_t p : image.pixels) {
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
    }
    std::vector<std::uint8_t> file = png::encodeRgb(image.width, image.height, rgb);
    if (file.empty())
        return false;

    HANDLE out = CreateFileA(windowsPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(out, file.data(), static_cast<DWORD>(file.size()), &written, nullptr) &&
              written == file.size();
    CloseHandle(out);
    return ok;
}

// ---- dialogs ---------------------------------------------------------------

HWND waitDialog(const char* caption, DWORD pid, int timeoutMs) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            found = findTopLevel([&](HWND hwnd) {
                return IsWindowVisible(hwnd) && (pid == 0 || processOf(hwnd) == pid) &&
                       className(hwnd) == "#32770" && captionText(hwnd) == caption;
            });
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

std::string messageText(HWND dialog) {
    std::vector<std::string> texts;
    EnumChildWindows(dialog, collectStaticText, reinterpret_cast<LPARAM>(&texts));
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : "\n") + text;
    return joined;
}

std::wstring wideText(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR got = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        2000, &got);
    return text;
}

std::string controlText(HWND dialog, int id) {
    HWND control = controlOf(dialog, id, "controlText");
    std::string text;
    if (control && !askText(control, text))
        stepFailed("controlText: control " + std::to_string(id) + " of the dialog (" +
                   dialogName(dialog) + ") did not answer within 2 s");
    return text;
}

bool setControlText(HWND dialog, int id, const std::string& text) {
    DWORD_PTR result = 0;
    if (!askControl(dialog, id, "setControlText", WM_SETTEXT, 0,
                    reinterpret_cast<LPARAM>(text.c_str()), result))
        return false;
    if (result != TRUE) {
        stepFailed("setControlText: control " + std::to_string(id) + " of the dialog (" +
                   dialogName(dialog) + ") refused the text \"" + text + "\"");
        return false;
    }
    return true;
}

LRESULT controlMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    askControl(dialog, id, "controlMessage", message, wParam, lParam, result);
    return static_cast<LRESULT>(result);
}

bool pressButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (!button || !IsWindowEnabled(button)) {
        stepFailed("pressButton: " + std::string(button ? "the button " : "no button ") +
                   std::to_string(id) + (button ? " is disabled" : " in the dialog") + " (" +
                   dialogName(dialog) + ")");
        return false;
    }
    // Sent, so that the caller sees the click's effect (a message posted
    // instead would be handled after any message the caller sends next). A
    // click that opens another modal dialog holds the sent message until that
    // one closes: the timeout lets the caller go on to answer it.
    DWORD_PTR result = 0;
    SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 1000, &result);
    noteAction();
    return true;
}

int checkState(HWND dialog, int id) {
    DWORD_PTR state = 0;
    if (!askControl(dialog, id, "checkState", BM_GETCHECK, 0, 0, state))
        return -1;
    return static_cast<int>(state);
}

int sliderPos(HWND dialog, int id) {
    DWORD_PTR pos = 0;
    if (!askControl(dialog, id, "sliderPos", TBM_GETPOS, 0, 0, pos))
        return kNoSliderPos;
    return static_cast<int>(static_cast<LONG>(pos));
}

bool controlEnabled(HWND dialog, int id) {
    HWND control = controlOf(dialog, id, "controlEnabled");
    return control && IsWindowEnabled(control);
}

HWND sheetPage(HWND sheet, int index, int id, int timeoutMs) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(sheet, PSM_SETCURSEL, index, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    HWND found = nullptr;
    // A sheet makes each page when it is first shown, and keeps the pages it
    // made as hidden children: the one shown is the one a user sees.
    waitUntil(
        [&] {
            for (HWND child = FindWindowExA(sheet, nullptr, "#32770", nullptr); child;
                 child = FindWindowExA(sheet, child, "#32770", nullptr))
                if (GetDlgItem(child, id) && IsWindowVisible(child))
                    found = child;
            return found != nullptr;
        },
        timeoutMs);
    if (!found)
        stepFailed("sheetPage: the sheet (" + dialogName(sheet) + ") showed no page " +
                   std::to_string(index) + " holding control " + std::to_string(id) + " within " +
                   std::to_string(timeoutMs) + " ms");
    return found;
}

// ---- popup menus -----------------------------------------------------------

HWND waitPopupMenu(int timeoutMs) {
    return waitWindow("#32768", 0, true, timeoutMs);
}

bool waitNoPopupMenu(int timeoutMs) {
    return waitUntil([] { return findWindow("#32768", 0, true) == nullptr; }, timeoutMs);
}

bool noPopupMenuComes() {
    const DWORD since = msSinceLastAction();
    const int left = since < DWORD(kProgramStartMs) ? kProgramStartMs - static_cast<int>(since) : 0;
    return waitPopupMenu(left) == nullptr;
}

void chooseMenuItemByKeyboard(int selectableIndex) {
    // Home selects the first item whatever the cursor already highlighted
    // (the menu opens under it); Down then skips separators and grey items
    // as a user's arrow key does.
    keyTap(VK_HOME);
    for (int i = 0; i < selectableIndex; ++i)
        keyTap(VK_DOWN);
    keyTap(VK_RETURN);
}

// ---- the tray --------------------------------------------------------------

bool trayIconPoint(POINT& where, int timeoutMs) {
    return trayIconPoint(besideMe("kelo.exe"), 113, where, timeoutMs);
}

bool trayIconPoint(const std::string& exePath, int iconId, POINT& where, int timeoutMs) {
    std::vector<IconTemplate> templates = trayIconTemplates(windowsPath(exePath), iconId);
    if (templates.empty())
        return false;
    return waitUntil(
        [&] {
            HWND taskbar = findWindow("Shell_TrayWnd", 0, true);
            return taskbar && findIconOnScreen(templates, windowRect(taskbar), where);
        },
        timeoutMs);
}

// ---- failures --------------------------------------------------------------

void reportFailure(const std::string& testName) {
    printf("---- windows at the failure of %s ----\n", testName.c_str());
    for (const WindowInfo& w : topWindows())
        printf("%s\n", describe(w).c_str());
    HWND menu = findWindow("#32768", 0, true);
    if (menu)
        printf("a popup menu is open: %s\n", hex(menu).c_str());
    POINT cursor{};
    GetCursorPos(&cursor);
    printf("cursor at (%ld,%ld)\n", cursor.x, cursor.y);
    std::string shot = artifactPath(testName);
    printf(saveScreenshot(shot) ? "screenshot: %s\n" : "could not save the screenshot %s\n",
           shot.c_str());
    fflush(stdout);
}

}  // namespace kelo::driver
