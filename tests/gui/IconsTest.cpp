// "Show icons": each launcher shows the shell's icon for its target above a
// line of its name, at the screen's scale; the switch of the configuration
// sheet takes effect at once and is kept by the data file. The icons are
// compared with the shell's own, which a small program of the tests draws.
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

// The launchers' label font of a file that keeps the default looks.
LOGFONTA defaultLabelFont() {
    LOGFONTA font{};
    font.lfHeight = 18;
    font.lfWidth = 9;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = 1;
    font.lfPitchAndFamily = 0x30;
    lstrcpyA(font.lfFaceName, "Arial");
    return font;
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

}  // namespace
}  // namespace kelo::test
