// "Show icons": each launcher shows the shell's icon for its target above a
// line of its name, at the screen's scale, and the find box's rows show it
// before the name; the switch of the configuration sheet takes effect at once
// and is kept by the data file. The icons are compared with the shell's own,
// which a small program of the tests draws.
#include "tests/driver/Leaks.h"
#include "tests/driver/Screen.h"
#include "tests/steps/DataFileSession.h"
#include "tests/steps/ScreenDpi.h"
#include "tests/steps/SpherePixels.h"

#include <objbase.h>
#include <shlobj.h>

#include <fstream>

namespace kelo::test {
namespace {

using namespace driver;

constexpr const char* kSheetCaption = "Configuration";
constexpr int kShowIconsBox = 1034;
constexpr int kBlindOnBox = 1023;  // a control of the program's page
constexpr std::uint16_t kShowIconsKind = 7;

// Where the icon stands in a launcher, and the line of its name, written out
// for each scale: 32 pixels at 100 %, 48 at 150 %, 64 at 200 %, centred.
struct IconPlace {
    int dpi;
    int side;
    int left;
    int top;
};
const IconPlace kAt96 = {96, 32, 18, 9};
const IconPlace kAt144 = {144, 48, 27, 14};
const IconPlace kAt192 = {192, 64, 36, 18};
constexpr RECT kNameUnderIcon = {8, 41, 60, 61};

std::wstring wide(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

// The shell's icon for `path` drawn at `place` on the picture selected in
// `dc`, by shellicon.exe, which is started on the screen's scale of the
// program under test (this process keeps the one it started at). A file that
// is not there is drawn as the shell draws a file of no type.
void drawShellIcon(HDC dc, const std::string& path, bool missing, const IconPlace& place) {
    DIBSECTION canvas{};
    if (!GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof canvas, &canvas) ||
        !canvas.dsBm.bmBits) {
        ADD_FAILURE() << "the picture is no DIB";
        return;
    }
    GdiFlush();
    const std::size_t count = static_cast<std::size_t>(canvas.dsBm.bmWidth) * canvas.dsBm.bmHeight;
    auto* pixels = static_cast<std::uint32_t*>(canvas.dsBm.bmBits);
    const std::string folder = makeTempDir();
    const std::string file = folder + "\\picture.raw";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(pixels), static_cast<std::streamsize>(count * 4));
    std::string command = "\"" + windowsPath(besideMe("shellicon.exe")) + "\" \"" + file + "\" " +
                          std::to_string(canvas.dsBm.bmWidth) + " " + std::to_string(place.side) +
                          " " + std::to_string(place.left) + " " + std::to_string(place.top);
    if (!missing)
        command += " \"" + path + "\"";
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                        &process)) {
        ADD_FAILURE() << "shellicon.exe does not start";
        return;
    }
    WaitForSingleObject(process.hProcess, 20000);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(code, 0u) << "shellicon.exe for " << path;
    std::ifstream(file, std::ios::binary)
        .read(reinterpret_cast<char*>(pixels), static_cast<std::streamsize>(count * 4));
    DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
}

SphereLabel faceWithIcon(const std::string& name, const std::string& path, bool missing,
                         const IconPlace& place) {
    SphereLabel face = {name, defaultLabelFont(), RGB(150, 150, 255), kNameUnderIcon,
                        DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS};
    face.drawBefore = [=](HDC dc) { drawShellIcon(dc, path, missing, place); };
    return face;
}

bool makeShortcut(const std::string& link, const std::string& target) {
    IShellLinkW* shell = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shell))))
        return false;
    IPersistFile* file = nullptr;
    bool saved =
        SUCCEEDED(shell->SetPath(wide(target).c_str())) &&
        SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    if (file) {
        saved = saved && SUCCEEDED(file->Save(wide(link).c_str(), TRUE));
        file->Release();
    }
    shell->Release();
    return saved;
}

// A file type with its own icon, as a program's setup registers one, for as
// long as it lives.
class DocumentType {
public:
    DocumentType(const std::string& extension, const std::string& icon) : extension_(extension) {
        made_ = setDefault(extension, "Kelo.TestDocument", REG_SZ) &&
                setDefault("Kelo.TestDocument\\DefaultIcon", icon, REG_EXPAND_SZ);
        SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    }
    ~DocumentType() {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, extension_.c_str());
        RegDeleteTreeA(HKEY_CLASSES_ROOT, "Kelo.TestDocument");
        SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    }
    DocumentType(const DocumentType&) = delete;
    DocumentType& operator=(const DocumentType&) = delete;
    bool made() const { return made_; }

private:
    static bool setDefault(const std::string& key, const std::string& value, DWORD type) {
        HKEY k = nullptr;
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &k, nullptr) != ERROR_SUCCESS)
            return false;
        const bool set =
            RegSetValueExA(k, nullptr, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
        RegCloseKey(k);
        return set;
    }

    std::string extension_;
    bool made_ = false;
};

CurrentFile withIcons(CurrentFile f, bool on) {
    f.otherEntries.clear();
    if (on)
        f.otherEntries.push_back({kShowIconsKind, {1}});
    return f;
}

// The kind-7 entries of the file at `path`: "" when it reads as the program's
// file and holds none, "on" or "off" for one, or what is wrong.
std::string iconSetting(const std::vector<std::uint8_t>& bytes) {
    CurrentFile f;
    CurrentRead how;
    if (!readCurrentFile(bytes, f, how))
        return "the file does not read";
    std::string found;
    for (const BlockEntry& e : f.otherEntries)
        if (e.kind == kShowIconsKind)
            found += e.content == std::vector<std::uint8_t>{1} ? "on" : "other";
    return found;
}

class Icons : public DataFileSession {
protected:
    void SetUp() override {
        DataFileSession::SetUp();
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }
    void TearDown() override {
        DataFileSession::TearDown();
        CoUninitialize();
    }

    HWND launcherAt(int x) const {
        for (HWND w : launchersOwnedBy(menu_))
            if (windowRect(w).left == x)
                return w;
        return nullptr;
    }

    // Opens the sheet, clicks "Show icons" on the program's page, and closes
    // it with OK; the state the box was in before the click.
    int toggleShowIcons() {
        runMenuCommand(kOptions, kConfigure);
        HWND sheet = waitDialog(kSheetCaption, kelo_.pid());
        if (!sheet)
            return -1;
        HWND page = sheetPage(sheet, 1, kBlindOnBox);
        const int before = checkState(page, kShowIconsBox);
        pressButton(page, kShowIconsBox);
        pressButton(sheet, IDOK);
        waitGone(sheet);
        return before;
    }
};

struct Kind {
    const char* name;  // also the launcher's
    const char* file;  // in the test's folder, or "probe" for the program beside the tests
    bool missing;
};

TEST_F(Icons, EachKindOfTargetShowsTheShellsIconAboveItsName) {
    const std::string probe = windowsPath(besideMe("probe.exe"));
    const Kind kinds[] = {
        {"Prog", "probe", false}, {"Doc", "notes.keloicon", false}, {"Link", "Folder.lnk", false},
        {"Dir", "Folder", false}, {"Gone", "gone.exe", true},
    };
    CurrentFile f;
    std::vector<std::string> paths;
    for (const Kind& k : kinds) {
        const std::string path = std::string(k.file) == "probe" ? probe : dir_ + "\\" + k.file;
        paths.push_back(path);
        const int i = static_cast<int>(f.launchers.size());
        f.launchers.push_back({{100 + 90 * i, 300, 0}, k.name, path});
    }
    // A type of document whose icon is the shell's drive, unlike a file of no
    // type, so that the document's icon shows that its type was asked.
    DocumentType type(".keloicon", "%SystemRoot%\\system32\\shell32.dll,-8");
    ASSERT_TRUE(type.made());
    std::ofstream(dir_ + "\\notes.keloicon") << "notes";
    ASSERT_TRUE(CreateDirectoryA((dir_ + "\\Folder").c_str(), nullptr));
    ASSERT_TRUE(makeShortcut(dir_ + "\\Folder.lnk", dir_ + "\\Folder"));
    writeData(currentFileBytes(withIcons(f, true)).bytes);
    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());

    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        HWND launcher = launcherAt(100 + 90 * static_cast<int>(i));
        ASSERT_NE(launcher, nullptr) << kinds[i].name;
        const SpherePixels seen =
            waitSphereFace(launcher, SphereBitmap::RSphere, 0,
                           faceWithIcon(kinds[i].name, paths[i], kinds[i].missing, kAt96), 5000);
        EXPECT_TRUE(seen.matches()) << kinds[i].name << ": " << seen;
    }
}

TEST_F(Icons, TheSwitchShowsAndHidesThemAtOnceAndComesBackAfterQuit) {
    const std::string probe = windowsPath(besideMe("probe.exe"));
    CurrentFile f;
    f.launchers.push_back({{200, 300, 0}, "Prog", probe});
    writeData(currentFileBytes(f).bytes);
    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());
    HWND launcher = launcherAt(200);
    ASSERT_NE(launcher, nullptr);
    const SphereLabel plain = {"Prog", defaultLabelFont(), RGB(150, 150, 255), kLauncherLabel,
                               DT_SINGLELINE | DT_VCENTER | DT_CENTER};
    SpherePixels seen = waitSphereFace(launcher, SphereBitmap::RSphere, 0, plain);
    EXPECT_TRUE(seen.matches()) << "off by default: " << seen;

    ASSERT_EQ(toggleShowIcons(), BST_UNCHECKED);
    seen = waitSphereFace(launcher, SphereBitmap::RSphere, 0,
                          faceWithIcon("Prog", probe, false, kAt96), 5000);
    EXPECT_TRUE(seen.matches()) << "after OK: " << seen;
    ASSERT_EQ(quitFromTray(), 0);
    EXPECT_EQ(iconSetting(dataOnDisk()), "on");

    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());
    launcher = launcherAt(200);
    ASSERT_NE(launcher, nullptr);
    seen = waitSphereFace(launcher, SphereBitmap::RSphere, 0,
                          faceWithIcon("Prog", probe, false, kAt96), 5000);
    EXPECT_TRUE(seen.matches()) << "after a start: " << seen;
    // Off again is the default, which leaves the file as it was before.
    ASSERT_EQ(toggleShowIcons(), BST_CHECKED);
    seen = waitSphereFace(launcher, SphereBitmap::RSphere, 0, plain);
    EXPECT_TRUE(seen.matches()) << "switched off: " << seen;
    ASSERT_EQ(quitFromTray(), 0);
    EXPECT_EQ(iconSetting(dataOnDisk()), "");
}

class ScaledIcons : public Icons, public ::testing::WithParamInterface<IconPlace> {};

void PrintTo(const IconPlace& p, std::ostream* out) {
    *out << p.dpi << " DPI";
}

TEST_P(ScaledIcons, AreDrawnAtTheScreensScale) {
    const IconPlace place = GetParam();
    ScreenDpi dpi(place.dpi);
    ASSERT_TRUE(dpi.set()) << "the screen's DPI could not be set";
    const std::string probe = windowsPath(besideMe("probe.exe"));
    CurrentFile f;
    // Nameless, so that the whole face is the sphere and its icon.
    f.launchers.push_back({{100, 300, 0}, "", probe});
    f.launchers.push_back({{250, 300, 0}, "", dir_});
    writeData(currentFileBytes(withIcons(f, true)).bytes);
    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());
    const SphereShape shape = sphereShape(SphereBitmap::RSphere, place.dpi);
    const int at[] = {100, 250};
    const std::string targets[] = {probe, dir_};
    for (int i = 0; i < 2; ++i) {
        const int x = MulDiv(at[i], place.dpi, 96);
        HWND launcher = launcherAt(x);
        ASSERT_NE(launcher, nullptr) << targets[i];
        SphereLabel face = {"", defaultLabelFont(), 0, kNoLabel, 0};
        face.drawBefore = [&](HDC dc) { drawShellIcon(dc, targets[i], false, place); };
        const SpherePixels seen = waitSphereFace(launcher, shape, 0, face, 5000);
        EXPECT_TRUE(seen.matches()) << targets[i] << ": " << seen;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledIcons, ::testing::Values(kAt144, kAt192));

constexpr const char* kFindCaption = "Find a launcher";
constexpr int kFindList = 1101;

// The shell's icon for `path`, `side` pixels wide over `background`, as
// 0x00RRGGBB rows from the top.
std::vector<std::uint32_t> shellIconOver(const std::string& path, COLORREF background, int side) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture);
    const std::uint32_t fill =
        (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    std::fill(pixels, pixels + side * side, fill);
    drawShellIcon(dc, path, false, {96, side, 0, 0});
    GdiFlush();
    std::vector<std::uint32_t> icon(pixels, pixels + side * side);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(picture);
    for (std::uint32_t& p : icon)
        p &= 0xFFFFFF;
    return icon;
}

// Whether the row `index` of the list shows `icon` near its left end, at any
// height within the row.
bool rowShows(HWND list, int index, const std::vector<std::uint32_t>& icon, int side) {
    const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    POINT origin = {0, height * index};
    ClientToScreen(list, &origin);
    ScreenImage seen;
    if (height < side ||
        !captureScreen({origin.x, origin.y, origin.x + 2 * side, origin.y + height}, seen))
        return false;
    for (int top = 0; top + side <= height; ++top)
        for (int left = 0; left <= side; ++left) {
            bool same = true;
            for (int y = 0; same && y < side; ++y)
                for (int x = 0; same && x < side; ++x)
                    same = (seen.at(left + x, top + y) & 0xFFFFFF) ==
                           icon[static_cast<std::size_t>(y) * side + x];
            if (same)
                return true;
        }
    return false;
}

class FindBoxIcons : public Icons {
protected:
    void startWithIcons() {
        CurrentFile f;
        f.launchers.push_back({{200, 300, 0}, "Prog", probe_});
        // A grouped launcher, whose sphere is never shown: the box alone asks
        // for its icon.
        StoredGroup group;
        group.name = "Stuff";
        group.sphere = {300, 300, 0};
        group.launchers.push_back({{0, 0, 0}, "Dir", folder()});
        f.groups.push_back(group);
        ASSERT_TRUE(CreateDirectoryA(folder().c_str(), nullptr));
        writeData(currentFileBytes(withIcons(f, true)).bytes);
        ASSERT_EQ(startAnswering({}), "");
        ASSERT_TRUE(waitRunning());
        HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, kelo_.pid());
        ASSERT_NE(process, nullptr);
        WaitForInputIdle(process, 5000);
        CloseHandle(process);
    }

    // Kelo's key as the system hands it over.
    HWND pressKeloKey() {
        PostMessageA(owner_, WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL | MOD_SHIFT, VK_SPACE));
        return waitDialog(kFindCaption, kelo_.pid());
    }

    std::string folder() const { return dir_ + "\\Folder"; }

    const std::string probe_ = windowsPath(besideMe("probe.exe"));
};

// The system's small icon at each scale, which the rows show.
struct RowIcon {
    int dpi;
    int side;
};

class ScaledFindBoxIcons : public FindBoxIcons, public ::testing::WithParamInterface<RowIcon> {};

void PrintTo(const RowIcon& r, std::ostream* out) {
    *out << r.dpi << " DPI";
}

TEST_P(ScaledFindBoxIcons, EachRowShowsItsLaunchersIconBeforeTheText) {
    const RowIcon row = GetParam();
    ScreenDpi dpi(row.dpi);
    ASSERT_TRUE(dpi.set()) << "the screen's DPI could not be set";
    startWithIcons();
    HWND box = pressKeloKey();
    ASSERT_NE(box, nullptr);
    HWND list = GetDlgItem(box, kFindList);
    // The text stays the list's own, for screen readers to read.
    wchar_t text[64] = {};
    SendMessageW(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::wstring(text), L"Dir\tStuff");
    // The first row is chosen, on the highlight.
    const auto prog = shellIconOver(probe_, GetSysColor(COLOR_HIGHLIGHT), row.side);
    const auto dir = shellIconOver(folder(), GetSysColor(COLOR_WINDOW), row.side);
    EXPECT_TRUE(waitUntil([&] { return rowShows(list, 0, prog, row.side); }))
        << "the program's row";
    EXPECT_TRUE(waitUntil([&] { return rowShows(list, 1, dir, row.side); })) << "the folder's row";
    keyTap(VK_ESCAPE);
    EXPECT_TRUE(waitGone(box));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledFindBoxIcons,
                         ::testing::Values(RowIcon{96, 16}, RowIcon{144, 24}));

TEST_F(FindBoxIcons, OpenedAndClosedManyTimesKeepsObjectsFlat) {
    startWithIcons();
    int gdi = 0, user = 0;
    constexpr int kWarmUp = 5;
    for (int i = 0; i <= kWarmUp + 30; ++i) {
        HWND box = pressKeloKey();
        ASSERT_NE(box, nullptr) << "opening " << i;
        // Every other box stays until its icons are made; the rest close
        // while they may still be on their way.
        if (i % 2 == 1)
            Sleep(300);
        keyTap(VK_ESCAPE);
        ASSERT_TRUE(waitGone(box)) << "opening " << i;
        // The first few openings make objects that the system keeps for the
        // process, with icons or without: counted after them.
        if (i == kWarmUp) {
            Sleep(300);
            gdi = gdiObjectCount(kelo_.pid());
            user = userObjectCount(kelo_.pid());
            ASSERT_GT(gdi, 0);
        }
    }
    Sleep(300);
    EXPECT_EQ(gdiObjectCount(kelo_.pid()), gdi);
    EXPECT_EQ(userObjectCount(kelo_.pid()), user);
}

}  // namespace
}  // namespace kelo::test
