// Kelo among the other programs of the desktop: the shortcut in the Startup
// folder that "Start with Windows" makes, and the spheres stepping aside for
// a program that fills the screen.
#include "res/WindowClasses.h"
#include "tests/steps/KeloSession.h"
#include "tests/model/DataFileModel.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <functional>
#include <string>

namespace kelo::test {
namespace {

using namespace driver;

constexpr const char* kSheetCaption = "Configuration";
constexpr int kApply = 0x3021;  // the sheet's Apply button
constexpr int kStartWithWindows = 1060;
constexpr int kFullScreenAside = 1061;
constexpr std::uint16_t kFullScreenKind = 9;

void clickControl(HWND dialog, int id) {
    const RECT r = windowRect(GetDlgItem(dialog, id));
    click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// The same folder or file, whatever the case and a trailing backslash.
bool samePath(std::wstring a, std::wstring b) {
    for (std::wstring* s : {&a, &b})
        while (!s->empty() && s->back() == L'\\')
            s->pop_back();
    return lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

std::wstring startupShortcut() {
    wchar_t folder[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::wstring(folder) + L"\\Kelo.lnk";
}

bool shortcutExists() {
    return GetFileAttributesW(startupShortcut().c_str()) != INVALID_FILE_ATTRIBUTES;
}

// What the shell's own link object reads from the shortcut.
struct Shortcut {
    std::wstring target;
    std::wstring startFolder;
};

bool readShortcut(Shortcut& out) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    IPersistFile* file = nullptr;
    wchar_t target[MAX_PATH] = {}, folder[MAX_PATH] = {};
    const bool read =
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(startupShortcut().c_str(), STGM_READ)) &&
        SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0)) &&
        SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH));
    if (file)
        file->Release();
    link->Release();
    out = {target, folder};
    return read;
}

// A shortcut of that name that another program made, as another copy of
// Kelo in another folder would.
bool writeShortcutTo(const std::wstring& target) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    IPersistFile* file = nullptr;
    const bool written =
        SUCCEEDED(link->SetPath(target.c_str())) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Save(startupShortcut().c_str(), TRUE));
    if (file)
        file->Release();
    link->Release();
    return written;
}

class Desktop : public KeloSession {
protected:
    void SetUp() override {
        KeloSession::SetUp();
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // The bench's shell would copy a shortcut in the Start menu's
        // folders into the menus of the machine that runs it.
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\DllOverrides", 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
            RegSetValueExA(key, "winemenubuilder.exe", 0, REG_SZ, reinterpret_cast<const BYTE*>(""),
                           1);
            RegCloseKey(key);
        }
        DeleteFileW(startupShortcut().c_str());
        RemoveDirectoryW(startupShortcut().c_str());
    }
    void TearDown() override {
        DeleteFileW(startupShortcut().c_str());
        RemoveDirectoryW(startupShortcut().c_str());
        CoUninitialize();
        KeloSession::TearDown();
    }

    // The program's page of a sheet opened from the menu sphere; null
    // without one.
    HWND openKeloPage(HWND& sheet) {
        runMenuCommand(kOptions, kConfigure);
        sheet = waitDialog(kSheetCaption, kelo_.pid());
        return sheet ? sheetPage(sheet, 1, kStartWithWindows) : nullptr;
    }
    // The state of one switch as a newly opened page shows it.
    int switchShown(int id) {
        HWND sheet = nullptr;
        HWND page = openKeloPage(sheet);
        const int state = page ? checkState(page, id) : -1;
        if (sheet) {
            pressButton(sheet, IDCANCEL);
            waitGone(sheet);
        }
        return state;
    }
    // Turns the switch over and closes the sheet with OK.
    bool turnSwitch(int id) {
        HWND sheet = nullptr;
        HWND page = openKeloPage(sheet);
        if (!page)
            return false;
        clickControl(page, id);
        pressButton(sheet, IDOK);
        return waitGone(sheet);
    }

    bool topmost(HWND window) const { return (windowInfo(window).exStyle & WS_EX_TOPMOST) != 0; }
    bool orbitTurns() const {
        const int from = orbitStep(orbit_, menu_);
        pumpFor(400);
        return orbitStep(orbit_, menu_) != from;
    }
    // This thread's windows paint and answer while the test waits.
    static void pumpFor(int ms) {
        const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
        do {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            Sleep(10);
        } while (static_cast<int>(end - GetTickCount()) > 0);
    }
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        return waitUntil(
            [&] {
                pumpFor(0);
                return done();
            },
            timeoutMs);
    }

    // A window of another program in front, at `place`.
    HWND windowInFront(const RECT& place) {
        static const ATOM atom = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.hbrBackground = CreateSolidBrush(kCover);
            wc.lpszClassName = "KeloTestFullScreen";
            return RegisterClassA(&wc);
        }();
        HWND window =
            CreateWindowExA(0, MAKEINTATOM(atom), "in front", WS_POPUP | WS_VISIBLE, place.left,
                            place.top, place.right - place.left, place.bottom - place.top, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
        SetForegroundWindow(window);
        pumpFor(50);
        return window;
    }
    static RECT wholeScreen() {
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    HWND coverScreen() { return windowInFront(wholeScreen()); }

    static constexpr COLORREF kCover = RGB(20, 160, 90);
};

TEST_F(Desktop, StartWithWindowsMakesTheShortcutAndShowsWhatTheStartupFolderHolds) {
    startKelo();
    EXPECT_EQ(switchShown(kStartWithWindows), BST_UNCHECKED) << "on with no shortcut";

    ASSERT_TRUE(turnSwitch(kStartWithWindows));
    Shortcut made;
    ASSERT_TRUE(readShortcut(made)) << "no shortcut in the Startup folder";
    EXPECT_TRUE(samePath(made.target, wide(windowsPath(besideMe("kelo.exe")))))
        << "it starts another program";
    EXPECT_TRUE(samePath(made.startFolder, wide(kelo_.workDir())))
        << "it starts Kelo in another folder than the one its file is in";
    EXPECT_EQ(switchShown(kStartWithWindows), BST_CHECKED);

    // Deleted outside Kelo, or made by another program: the switch shows off,
    // and a sheet closed without touching it leaves the other one alone.
    ASSERT_TRUE(DeleteFileW(startupShortcut().c_str()));
    EXPECT_EQ(switchShown(kStartWithWindows), BST_UNCHECKED) << "on after the shortcut went";
    wchar_t other[MAX_PATH] = {};
    GetSystemDirectoryW(other, MAX_PATH);
    ASSERT_TRUE(writeShortcutTo(std::wstring(other) + L"\\notepad.exe"));
    HWND sheet = nullptr;
    HWND page = openKeloPage(sheet);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(checkState(page, kStartWithWindows), BST_UNCHECKED)
        << "on for a shortcut to another program";
    clickControl(page, kFullScreenAside);  // another change, so that OK applies the page
    pressButton(sheet, IDOK);
    ASSERT_TRUE(waitGone(sheet));
    Shortcut kept;
    ASSERT_TRUE(readShortcut(kept)) << "another program's shortcut was removed";
    EXPECT_TRUE(samePath(kept.target, std::wstring(other) + L"\\notepad.exe"));

    // On writes over it; off removes Kelo's.
    ASSERT_TRUE(turnSwitch(kStartWithWindows));
    ASSERT_TRUE(readShortcut(made));
    EXPECT_TRUE(samePath(made.target, wide(windowsPath(besideMe("kelo.exe")))));
    ASSERT_TRUE(turnSwitch(kStartWithWindows));
    EXPECT_FALSE(shortcutExists()) << "off left the shortcut";
    EXPECT_EQ(switchShown(kStartWithWindows), BST_UNCHECKED);
}

// A folder where the shortcut belongs can be neither written over nor
// removed as a file: the user is told where, and the switch shows off.
TEST_F(Desktop, AShortcutThatCannotBeMadeIsNamedInAMessage) {
    ASSERT_TRUE(CreateDirectoryW(startupShortcut().c_str(), nullptr));
    startKelo();
    HWND sheet = nullptr;
    HWND page = openKeloPage(sheet);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(checkState(page, kStartWithWindows), BST_UNCHECKED);
    clickControl(page, kStartWithWindows);
    pressButton(sheet, kApply);
    HWND box = waitDialog("worning", kelo_.pid());
    ASSERT_NE(box, nullptr) << "no message";
    const std::wstring path = startupShortcut();
    const std::string where(path.begin(), path.end());
    EXPECT_EQ(messageText(box),
              "Can not make the shortcut that starts Kelo with Windows:\n" + where);
    pressButton(box, IDOK);
    ASSERT_TRUE(waitGone(box));
    EXPECT_EQ(checkState(page, kStartWithWindows), BST_UNCHECKED) << "on without a shortcut";
    pressButton(sheet, IDOK);
    EXPECT_TRUE(waitGone(sheet));
    EXPECT_TRUE(GetFileAttributesW(startupShortcut().c_str()) & FILE_ATTRIBUTE_DIRECTORY)
        << "the folder in its place went";
}

// Shown over the whole screen at once, as a game or a slide show starts, or
// grown to it in front, as a video player's full-screen view does without
// another window coming to the front.
TEST_F(Desktop, AWindowOverTheWholeScreenTakesTheSpheresOutOfTheTopmostBandTillItEnds) {
    startKelo();
    ASSERT_TRUE(topmost(menu_) && topmost(orbit_)) << "not always on top at a fresh start";
    ASSERT_TRUE(orbitTurns());
    const POINT centre = menuCentre();

    for (bool grown : {false, true}) {
        SCOPED_TRACE(grown ? "grown in front" : "shown over the screen");
        HWND cover = nullptr;
        if (grown) {
            cover = windowInFront({100, 100, 400, 300});
            ASSERT_NE(cover, nullptr);
            pumpFor(1500);
            EXPECT_TRUE(topmost(menu_) && orbitTurns())
                << "the spheres stepped aside for a small window";
            MoveWindow(cover, 0, 0, wholeScreen().right, wholeScreen().bottom, TRUE);
        } else {
            cover = coverScreen();
            ASSERT_NE(cover, nullptr);
        }
        EXPECT_TRUE(pumpUntil([&] { return !topmost(menu_) && !topmost(orbit_); }))
            << "the spheres stayed in the topmost band";
        EXPECT_TRUE(pumpUntil([&] { return screenPixel(centre.x, centre.y) == kCover; }))
            << "the menu sphere shows over the full-screen window";
        EXPECT_FALSE(orbitTurns()) << "the orbit turns behind the full-screen window";

        DestroyWindow(cover);
        EXPECT_TRUE(pumpUntil([&] { return topmost(menu_) && topmost(orbit_); }))
            << "the spheres did not come back on top";
        EXPECT_TRUE(orbitTurns()) << "the orbit did not turn again";
        EXPECT_NE(screenPixel(centre.x, centre.y), kCover);
    }
}

TEST_F(Desktop, WithTheSwitchOffTheSpheresStayOnTopAndTheSwitchComesBackAfterQuit) {
    startKelo();
    EXPECT_EQ(switchShown(kFullScreenAside), BST_CHECKED) << "off at a fresh start";
    ASSERT_TRUE(turnSwitch(kFullScreenAside));

    HWND cover = coverScreen();
    ASSERT_NE(cover, nullptr);
    // Beyond the watch's look every second.
    pumpFor(1500);
    EXPECT_TRUE(topmost(menu_)) << "the spheres stepped aside with the switch off";
    EXPECT_TRUE(orbitTurns());
    DestroyWindow(cover);

    const std::string dir = kelo_.workDir();
    ASSERT_EQ(quitFromTray(), 0);
    CurrentFile file;
    ASSERT_EQ(readWrittenFile(fileBytes(dir + "\\kelo.dat"), file), "");
    const auto entry = std::find_if(file.otherEntries.begin(), file.otherEntries.end(),
                                    [](const BlockEntry& e) { return e.kind == kFullScreenKind; });
    ASSERT_NE(entry, file.otherEntries.end()) << "the switch was not written";
    EXPECT_EQ(entry->content, std::vector<std::uint8_t>{0});

    startKelo(besideMe("kelo.exe"), dir);
    EXPECT_EQ(switchShown(kFullScreenAside), BST_UNCHECKED) << "the switch came back on";
    // Back at its default, the file loses the entry again.
    ASSERT_TRUE(turnSwitch(kFullScreenAside));
    ASSERT_EQ(quitFromTray(), 0);
    CurrentFile again;
    ASSERT_EQ(readWrittenFile(fileBytes(dir + "\\kelo.dat"), again), "");
    EXPECT_TRUE(std::none_of(again.otherEntries.begin(), again.otherEntries.end(),
                             [](const BlockEntry& e) { return e.kind == kFullScreenKind; }));
}

}  // namespace
}  // namespace kelo::test
