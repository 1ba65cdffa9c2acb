// The arrangement kept in "kelo.dat": a file the test wrote comes back on
// screen as it describes it and is written back field for field, the
// stored font handle means nothing, everything saved hidden starts hidden,
// and the file stays in the directory Kelo started in.
#include "tests/steps/DataFileSession.h"
#include "tests/steps/SpherePixels.h"

#include <commctrl.h>

#include <cstdio>
#include <fstream>

namespace kelo::test {
namespace {

using namespace driver;

// Faces the bench has, which draw unlike the default Arial.
constexpr const char* kMenuFace = "Liberation Serif";
constexpr const char* kGroupFace = "DejaVu Sans Mono";

// The group at (500, 400) has its ring places here; launchers stored at them
// keep their places when the ring shows them.
constexpr StoredSphere kRingPlace0 = {383, 337, 0};
constexpr StoredSphere kRingPlace1 = {383, 486, 1};

// A colour nothing else on the bench shows, for the blind's picture.
constexpr COLORREF kSea = RGB(20, 120, 60);

LOGFONTA logFontOf(const StoredFont& f) {
    LOGFONTA lf{};
    lf.lfHeight = f.height;
    lf.lfWidth = f.width;
    lf.lfEscapement = f.escapement;
    lf.lfOrientation = f.orientation;
    lf.lfWeight = f.weight;
    lf.lfItalic = f.italic;
    lf.lfUnderline = f.underline;
    lf.lfStrikeOut = f.strikeOut;
    lf.lfCharSet = f.charSet;
    lf.lfOutPrecision = f.outPrecision;
    lf.lfClipPrecision = f.clipPrecision;
    lf.lfQuality = f.quality;
    lf.lfPitchAndFamily = f.pitchAndFamily;
    lstrcpynA(lf.lfFaceName, f.face.c_str(), LF_FACESIZE);
    return lf;
}

COLORREF textColour(const StoredStyle& s) {
    return RGB(s.red, s.green, s.blue);
}

// The face GDI picks for `f` on this desktop.
std::string faceUsedFor(const StoredFont& f) {
    const LOGFONTA lf = logFontOf(f);
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return face;
}

// A 24-bit BMP of 4 x 4 pixels in one colour.
bool writeOneColourBmp(const std::string& path, COLORREF colour) {
    std::vector<std::uint8_t> b = {'B', 'M'};
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    u32(54 + 48);
    u32(0);
    u32(54);
    u32(40);
    u32(4);
    u32(4);
    u16(1);
    u16(24);
    u32(0);
    u32(48);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int i = 0; i < 16; ++i) {
        b.push_back(GetBValue(colour));
        b.push_back(GetGValue(colour));
        b.push_back(GetRValue(colour));
    }
    return writeWholeFile(path, b);
}

StoredStyle menuStyle() {
    StoredStyle s;
    s.font = {16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x12, kMenuFace};
    s.red = 250;
    s.green = 230;
    s.blue = 40;
    s.spare = 0x5A;
    for (std::uint32_t i = 0; i < 16; ++i)
        s.customColors[i] = 0x030201 * (i + 1);
    return s;
}

StoredStyle groupStyle() {
    StoredStyle s;
    s.font = {20, 0, 0, 0, 700, 0, 1, 0, 0, 0, 0, 0, 0x31, kGroupFace};
    s.red = 40;
    s.green = 250;
    s.blue = 200;
    s.customColors[0] = RGB(40, 250, 200);
    s.customColors[15] = 0x00ABCDEF;
    return s;
}

// Two ungrouped launchers, a locked group holding two launchers at its ring
// places, a second group whose launcher was never shown, hues, styles, locks
// and the blind showing a picture of `dir`.
CurrentFile arrangement(const std::string& dir) {
    CurrentFile f;
    f.menu = {700, 120, 1};
    f.menuHue = 90;
    f.menuStyle = menuStyle();
    f.launchers = {{{100, 100, 0}, "Notes", "C:\\Tools\\notes.exe"},
                   {{250, 600, 1}, "Calc", "C:\\Windows\\calc.exe"}};
    StoredGroup tools;
    tools.sphere = {500, 400, 1};
    tools.hueShift = -120;
    tools.style = groupStyle();
    tools.name = "Tools";
    tools.launchers = {{kRingPlace0, "Edit", "C:\\Tools\\edit.exe"},
                       {kRingPlace1, "Mail", "C:\\Tools\\mail.exe"}};
    StoredGroup web;
    web.sphere = {800, 450, 0};
    web.hueShift = 120;
    web.name = "Web";
    web.launchers = {{{760, 300, 0}, "Feed", "C:\\feed.exe"}};
    f.groups = {tools, web};
    f.blind = {0, dir + "\\sea.bmp"};
    return f;
}

constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

SphereLabel menuLabel(const StoredStyle& s) {
    LOGFONTA lf = logFontOf(s.font);
    // The menu sphere's label keeps its size whatever the style's font.
    lf.lfHeight = 18;
    lf.lfWidth = 9;
    return {"Menu", lf, textColour(s), kMenuLabel, kOneLine};
}

SphereLabel launcherLabel(const std::string& name, const StoredStyle& s) {
    return {name, logFontOf(s.font), textColour(s), kLauncherLabel, kOneLine};
}

SphereLabel groupLabel(const StoredGroup& g) {
    return {g.name, logFontOf(g.style.font), textColour(g.style), kMenuLabel, kOneLine};
}

class DataFile : public DataFileSession {
protected:
    HWND windowAt(const std::vector<HWND>& windows, const StoredSphere& place) const {
        for (HWND h : windows) {
            const RECT r = windowRect(h);
            if (r.left == place.x && r.top == place.y)
                return h;
        }
        return nullptr;
    }

    // The menu sphere, the orbit, the ungrouped launchers and the groups in
    // their hues, fonts and text colours, the style's own, not shared.
    void expectFaces(const CurrentFile& f) {
        SpherePixels seen =
            waitSphereFace(menu_, SphereBitmap::MSphere, f.menuHue, menuLabel(f.menuStyle));
        EXPECT_TRUE(seen.matches()) << "menu sphere: " << seen;
        seen = waitSpherePixels(orbit_, SphereBitmap::SSphere, f.menuHue, kNoLabel, 3000);
        EXPECT_TRUE(seen.matches()) << "orbit sphere: " << seen;
        for (const StoredLauncher& l : f.launchers) {
            HWND h = windowAt(launchersOwnedBy(menu_), l.sphere);
            ASSERT_NE(h, nullptr) << l.name;
            seen = waitSphereFace(h, SphereBitmap::RSphere, f.menuHue,
                                  launcherLabel(l.name, f.menuStyle));
            EXPECT_TRUE(seen.matches()) << "launcher " << l.name << ": " << seen;
        }
        for (const StoredGroup& g : f.groups) {
            HWND h = windowAt(groupWindows(), g.sphere);
            ASSERT_NE(h, nullptr) << g.name;
            seen = waitSphereFace(h, SphereBitmap::MSphere, g.hueShift, groupLabel(g));
            EXPECT_TRUE(seen.matches()) << "group " << g.name << ": " << seen;
        }
    }

    // The launcher dialog of `launcher` shows `l`; closed with CANCEL.
    void expectLauncherDialog(HWND launcher, const StoredLauncher& l) {
        HWND dialog = openLauncherDialog(launcher);
        ASSERT_NE(dialog, nullptr) << l.name;
        EXPECT_EQ(controlText(dialog, 1000), l.name);
        EXPECT_EQ(controlText(dialog, 1001), l.path);
        pressButton(dialog, IDCANCEL);
        ASSERT_TRUE(waitGone(dialog));
    }

    void trayMenuCommand(int item) {
        POINT tray;
        ASSERT_TRUE(trayIconPoint(tray));
        click(tray.x, tray.y, Button::Right);
        ASSERT_NE(waitPopupMenu(), nullptr) << "no menu from the tray icon";
        chooseOpenMenuItem(item);
    }
};

TEST_F(DataFile, ArrangementComesBackOnScreenAndIsWrittenBackFieldForField) {
    const CurrentFile f = arrangement(dir_);
    ASSERT_EQ(faceUsedFor(f.menuStyle.font), kMenuFace) << "the bench lacks the face";
    ASSERT_EQ(faceUsedFor(f.groups[0].style.font), kGroupFace) << "the bench lacks the face";
    ASSERT_TRUE(writeOneColourBmp(f.blind.picturePath, kSea));
    const FixtureBytes fixture = currentFileBytes(f);
    ASSERT_EQ(fixture.bytes.size(), 419u + 5 * 521u + 2 * 405u);
    writeData(fixture.bytes);

    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());
    EXPECT_FALSE(anotherMessage(0)) << "a message at the start";
    EXPECT_EQ(arrangementDifferences(f), "");
    expectFaces(f);
    // The blind's picture, wherever no sphere stands.
    for (POINT p : {POINT{30, 400}, POINT{600, 30}, POINT{950, 700}})
        EXPECT_EQ(screenPixel(p.x, p.y), kSea) << "the blind at " << p.x << ", " << p.y;

    // Names and paths, and the group's own settings, as the dialogs show them.
    expectLauncherDialog(windowAt(launchersOwnedBy(menu_), f.launchers[0].sphere), f.launchers[0]);
    HWND tools = windowAt(groupWindows(), f.groups[0].sphere);
    ASSERT_NE(tools, nullptr);
    HWND dialog = openGroupDialog(tools);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(controlText(dialog, kGroupName), "Tools");
    EXPECT_EQ(controlText(dialog, kGroupFontName), kGroupFace);
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog, kGroupHue), TBM_GETPOS, 0, 0), -120);
    EXPECT_EQ(checkState(dialog, kGroupLock), BST_CHECKED);
    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(waitGone(dialog));

    // The flags and the locks in the menus.
    EXPECT_EQ(submenuDifferences(menu_, Button::Left, kOptions, optionsMenu(f)), "");
    EXPECT_EQ(submenuDifferences(tools, Button::Right, kGroupOptions,
                                 {{"Lock position", true}, {}, {"Configure"}}),
              "");
    EXPECT_EQ(
        submenuDifferences(windowAt(launchersOwnedBy(menu_), f.launchers[1].sphere), Button::Right,
                           kLauncherOptions, {{"Lock position", true}, {}, {"Configure"}}),
        "");

    // The ring shows the group's launchers in their order, in its hue and style.
    clickSphere(tools);
    const StoredGroup& g = f.groups[0];
    std::vector<HWND> ring;
    ASSERT_TRUE(waitUntil([&] {
        ring.clear();
        for (const StoredLauncher& l : g.launchers)
            if (HWND h = windowAt(launchersOwnedBy(tools), l.sphere); h && IsWindowVisible(h))
                ring.push_back(h);
        return ring.size() == g.launchers.size();
    })) << "the ring did not show the group's launchers at their places";
    for (size_t i = 0; i < ring.size(); ++i) {
        const SpherePixels seen = waitSphereFace(ring[i], SphereBitmap::RSphere, g.hueShift,
                                                 launcherLabel(g.launchers[i].name, g.style));
        EXPECT_TRUE(seen.matches()) << "grouped launcher " << g.launchers[i].name << ": " << seen;
    }
    expectLauncherDialog(ring[1], g.launchers[1]);
    clickSphere(tools);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(ring[0]); })) << "the ring stayed open";

    const std::vector<std::uint8_t> first = quitAndExpectFile(f);
    const std::vector<std::uint32_t> handles = fontHandles(fixture, first);

    // The file it wrote comes back as it was and is written again unchanged.
    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());
    EXPECT_EQ(arrangementDifferences(f), "");
    const std::vector<std::uint8_t> second = quitAndExpectFile(f);
    const std::vector<std::uint32_t> again = fontHandles(fixture, second);
    for (size_t i = 0; i < handles.size() && i < again.size(); ++i)
        std::printf("font handle %zu: 0x%08x at the first Quit, 0x%08x at the second\n", i,
                    static_cast<unsigned>(handles[i]), static_cast<unsigned>(again[i]));
    EXPECT_TRUE(first == second) << "the second file differs from the first";
}

TEST_F(DataFile, OtherValueOfEveryFlagComesBack) {
    CurrentFile f = arrangement(dir_);
    f.animateOrbit = 0;
    f.alwaysOnTop = 0;
    f.blindOn = 0;
    f.shareStyle = 1;
    f.lockAll = 1;
    f.blind = {1, ""};
    writeData(currentFileBytes(f).bytes);

    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());
    EXPECT_EQ(arrangementDifferences(f), "");
    // Wine keeps owned windows in the topmost band with their owner; the
    // owner window itself leaves it.
    EXPECT_FALSE(windowInfo(owner_).exStyle & WS_EX_TOPMOST) << "the owner window is on top";
    const RECT before = windowRect(orbit_);
    Sleep(300);
    const RECT after = windowRect(orbit_);
    EXPECT_TRUE(EqualRect(&before, &after)) << "the orbit sphere moves";
    EXPECT_EQ(submenuDifferences(menu_, Button::Left, kOptions, optionsMenu(f)), "");
    HWND tools = windowAt(groupWindows(), f.groups[0].sphere);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(submenuDifferences(tools, Button::Right, kGroupOptions,
                                 {{"Lock position", false, true}, {}, {"Configure", false, true}}),
              "");
    quitAndExpectFile(f);
}

// The stored handle of a style belonged to the run that wrote it: whatever
// it holds, the labels come from the stored LOGFONTA. A stock font is live
// in every process; so is, in a run that makes its fonts in the same order
// as the one before (as Wine numbers handles), the menu sphere's font by the
// time the group's record is read, which nothing but the menu sphere may
// delete.
enum class StoredHandle { kZero, kStockFont, kLiveFont };

class DataFileFontHandle : public DataFile, public ::testing::WithParamInterface<StoredHandle> {
protected:
    // The handle of the menu sphere's font that a load of `f` writes.
    std::uint32_t menuFontOfARun(const CurrentFile& f) {
        writeData(currentFileBytes(f).bytes);
        EXPECT_EQ(startAnswering({}), "");
        EXPECT_TRUE(waitRunning());
        EXPECT_EQ(quitFromTray(), 0);
        const std::vector<std::uint32_t> handles = fontHandles(currentFileBytes(f), dataOnDisk());
        return handles.empty() ? 0 : handles[0];
    }
};

TEST_P(DataFileFontHandle, HasNoEffect) {
    CurrentFile f = arrangement(dir_);
    f.groups.pop_back();
    f.blind = {1, ""};
    std::uint32_t handle = 0;
    if (GetParam() == StoredHandle::kStockFont)
        handle = static_cast<std::uint32_t>(
            reinterpret_cast<std::uintptr_t>(GetStockObject(OEM_FIXED_FONT)));
    if (GetParam() == StoredHandle::kLiveFont)
        handle = menuFontOfARun(f);
    f.menuStyle.fontHandle = handle;
    f.groups[0].style.fontHandle = handle;
    writeData(currentFileBytes(f).bytes);

    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());
    EXPECT_EQ(arrangementDifferences(f), "");
    // Painted again after the whole file was read, with the fonts they hold
    // by then.
    runMenuCommand(kOpenClose);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(menu_); }));
    trayMenuCommand(kOpenClose);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(menu_) != FALSE; }));
    expectFaces(f);
    quitAndExpectFile(f);
}

INSTANTIATE_TEST_SUITE_P(Stored, DataFileFontHandle,
                         ::testing::Values(StoredHandle::kZero, StoredHandle::kStockFont,
                                           StoredHandle::kLiveFont),
                         [](const ::testing::TestParamInfo<StoredHandle>& info) {
                             switch (info.param) {
                                 case StoredHandle::kZero: return "Zero";
                                 case StoredHandle::kStockFont: return "StockFont";
                                 case StoredHandle::kLiveFont: break;
                             }
                             return "LiveFont";
                         });

TEST_F(DataFile, SavedHiddenStartsHiddenAndOpenShowsEverything) {
    CurrentFile f = arrangement(dir_);
    f.hidden = 1;
    f.blind = {1, ""};
    writeData(currentFileBytes(f).bytes);

    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning(false));
    EXPECT_TRUE(waitUntil([&] { return arrangementDifferences(f).empty(); }))
        << arrangementDifferences(f);
    EXPECT_FALSE(IsWindowVisible(orbit_)) << "the orbit sphere is shown";

    trayMenuCommand(kOpenClose);
    f.hidden = 0;
    EXPECT_TRUE(waitUntil([&] { return arrangementDifferences(f).empty(); }))
        << arrangementDifferences(f);
    EXPECT_TRUE(IsWindowVisible(orbit_));
    quitAndExpectFile(f);
}

TEST_F(DataFile, IsWrittenWhereKeloStartedAfterTheFileChooserChangedDirectory) {
    ASSERT_EQ(startAnswering({kCannotLoad}), "");
    ASSERT_TRUE(waitRunning());
    const std::string other = makeTempDir();
    const std::string chosen = other + "\\edit.exe";
    ASSERT_TRUE(CopyFileA(besideMe("recorder.exe").c_str(), chosen.c_str(), FALSE));

    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    HWND dialog = openLauncherDialog(launcher);
    ASSERT_NE(dialog, nullptr);
    // Into the other folder first, as a user goes there, then the file.
    ASSERT_NO_FATAL_FAILURE(chooseInOpenFile(dialog, other, "edit.exe"));
    ASSERT_EQ(controlText(dialog, 1001), chosen);
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitGone(dialog));

    // What the launcher opens starts in its own folder.
    clickSphere(launcher);
    ASSERT_TRUE(waitUntil([&] { return fileExists(other + "\\recorder.dir"); }))
        << "the launcher did not open its file";
    std::string current;
    waitUntil([&] {
        std::ifstream in(other + "\\recorder.dir");
        return static_cast<bool>(std::getline(in, current));
    });
    ASSERT_EQ(current, other) << "the program did not start in its own folder";

    CurrentFile expected;
    expected.launchers = {{ungroupedLauncherPlace(expected.menu), "edit.exe", chosen}};
    quitAndExpectFile(expected);
    EXPECT_FALSE(fileExists(other + "\\kelo.dat")) << "written where the chooser left off";
}

}  // namespace
}  // namespace kelo::test
