// Kelo on screens of 96, 144 and 192 DPI: the spheres at the size of the
// screen's scale in that scale's pictures, the orbit and the ring at scaled
// distances, labels in scaled fonts, and the data file in 96 DPI units
// whatever the screen.
#include "tests/steps/DataFileSession.h"
#include "tests/steps/ScreenDpi.h"
#include "tests/steps/SpherePixels.h"

#include <cmath>
#include <set>
#include <utility>

namespace kelo::test {
namespace {

using namespace driver;

constexpr int kMenuFontButton = 1016;  // "FONT" of the menu sphere's page
constexpr int kChooserSize = 1138;     // the font chooser's size box

struct Scale {
    int dpi;
    int menuSide;  // the menu sphere's window, as a user measures it
    int launcherSide;
    int orbitSide;
    int labelHeight;  // the default label font's 18 x 9 on this screen
    int labelWidth;
};

void PrintTo(const Scale& s, std::ostream* out) {
    *out << s.dpi << " DPI";
}

// The sizes written out rather than computed: 92, 68 and 30 pixels and the
// 18 x 9 font times 1.5 and 2, halves rounded up.
const Scale kScales[] = {
    {96, 92, 68, 30, 18, 9},
    {144, 138, 102, 45, 27, 14},
    {192, 184, 136, 60, 36, 18},
};

// `v` 96 DPI pixels on a screen of `dpi`, halves away from zero.
int scaled(double v, int dpi) {
    const double x = v * dpi / 96.0;
    return static_cast<int>(x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5));
}

// `v` pixels of a screen of `dpi` in 96 DPI pixels, the same rounding.
int unscaled(double v, int dpi) {
    return scaled(v * 96.0 / dpi, 96);
}

RECT scaledRect(const RECT& r, int dpi) {
    return {scaled(r.left, dpi), scaled(r.top, dpi), scaled(r.right, dpi), scaled(r.bottom, dpi)};
}

// Offsets of a 96 DPI screen from a sphere's corner to the windows around it:
// the orbit on its circle of 100 pixels, 9 degrees a step, the ring's slots
// at 150 pixels, 60 degrees apart from the top.
std::pair<int, int> orbitOffset(int step) {
    const double a = 9.0 * step * 3.14159265358979323846 / 180.0;
    return {static_cast<int>(std::lround(100 * std::cos(a))) + 31,
            static_cast<int>(std::lround(100 * std::sin(a))) + 31};
}

std::pair<int, int> ringOffset(int slot) {
    const double angle = (60 * slot + 90) * 0.017453292222222222;
    return {12 - static_cast<int>(std::cos(angle) * -150),
            12 - static_cast<int>(std::sin(angle) * 150)};
}

// The arrangement, in the file's units. Everything stays on the 1024 x 768
// screen at 200 %, the ring's outer slots apart.
CurrentFile arrangement(const std::string& dir) {
    CurrentFile f;
    f.menu = {330, 80, 0};
    StoredLauncher notes;
    notes.sphere = {61, 251, 0};  // odd, so that halves are rounded on the way
    notes.name = "Notes";
    notes.path = dir + "\\notes.txt";
    f.launchers.push_back(notes);
    StoredGroup group;
    group.sphere = {251, 249, 0};
    group.name = "Tools";
    for (int i = 0; i < 5; ++i) {
        StoredLauncher l;
        l.sphere = {10, 10, 0};
        l.name = "T" + std::to_string(i);
        l.path = dir + "\\t" + std::to_string(i) + ".txt";
        group.launchers.push_back(l);
    }
    f.groups.push_back(group);
    return f;
}

// `f` with every place as a screen of `dpi` shows it.
CurrentFile shownAt(CurrentFile f, int dpi) {
    auto show = [dpi](StoredSphere& s) {
        s.x = scaled(s.x, dpi);
        s.y = scaled(s.y, dpi);
    };
    show(f.menu);
    for (StoredLauncher& l : f.launchers)
        show(l.sphere);
    for (StoredGroup& g : f.groups)
        show(g.sphere);
    return f;
}

class ScaledScreen : public DataFileSession, public ::testing::WithParamInterface<Scale> {
protected:
    bool sizeIs(HWND window, int side) const {
        const RECT r = windowRect(window);
        return r.right - r.left == side && r.bottom - r.top == side;
    }
};

TEST_P(ScaledScreen, SpheresOrbitRingAndLabelsAtTheScreensScale) {
    const Scale s = GetParam();
    ScreenDpi dpi(s.dpi);
    ASSERT_TRUE(dpi.set()) << "the screen's DPI could not be set";
    const CurrentFile f = arrangement(dir_);
    writeData(currentFileBytes(f).bytes);
    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());

    // Every sphere where a 96 DPI screen had it, in this screen's pixels.
    const CurrentFile shown = shownAt(f, s.dpi);
    EXPECT_EQ(arrangementDifferences(shown), "");
    EXPECT_TRUE(sizeIs(menu_, s.menuSide));
    EXPECT_TRUE(sizeIs(orbit_, s.orbitSide));
    const std::vector<HWND> loose = launchersOwnedBy(menu_);
    ASSERT_EQ(loose.size(), 1u);
    EXPECT_TRUE(sizeIs(loose[0], s.launcherSide));
    ASSERT_EQ(groupWindows().size(), 1u);
    HWND group = groupWindows()[0];
    EXPECT_TRUE(sizeIs(group, s.menuSide));

    // The orbit turns on the scaled circle: every place it takes is one of
    // its steps, and it takes several.
    std::set<int> steps;
    const RECT menu = windowRect(menu_);
    waitUntil(
        [&] {
            const RECT o = windowRect(orbit_);
            int found = -1;
            for (int step = 0; step < 40 && found < 0; ++step) {
                const auto off = orbitOffset(step);
                if (o.left == menu.left + scaled(off.first, s.dpi) &&
                    o.top == menu.top + scaled(off.second, s.dpi))
                    found = step;
            }
            EXPECT_GE(found, 0) << "the orbit at (" << o.left - menu.left << ", "
                                << o.top - menu.top << ") from the menu sphere's corner";
            steps.insert(found);
            return steps.size() >= 6;
        },
        4000);
    EXPECT_GE(steps.size(), 6u) << "the orbit sphere does not turn";

    // Round, and every pixel from this scale's pictures: the label drawn in
    // the scaled font, the rest of the sphere from the palette.
    const SphereShape menuShape = sphereShape(SphereBitmap::MSphere, s.dpi);
    EXPECT_EQ(menuShape.size, s.menuSide);
    const SpherePixels face =
        waitSpherePixels(menu_, menuShape, 0, scaledRect(kMenuLabel, s.dpi), 3000);
    EXPECT_TRUE(face.matches()) << "menu sphere: " << face;
    const SphereLabel notes = {"Notes", defaultLabelFont(s.labelHeight, s.labelWidth),
                               RGB(150, 150, 255), scaledRect(kLauncherLabel, s.dpi),
                               DT_SINGLELINE | DT_VCENTER | DT_CENTER};
    const SpherePixels label =
        waitSphereFace(loose[0], sphereShape(SphereBitmap::RSphere, s.dpi), 0, notes, 3000);
    EXPECT_TRUE(label.matches()) << "launcher with its label: " << label;

    runMenuCommand(kOptions, kAnimation);
    const RECT before = windowRect(orbit_);
    Sleep(300);
    const RECT after = windowRect(orbit_);
    ASSERT_TRUE(before.left == after.left && before.top == after.top)
        << "the orbit sphere still turns with its animation off";
    const SpherePixels orbit =
        waitSpherePixels(orbit_, sphereShape(SphereBitmap::SSphere, s.dpi), 0, kNoLabel, 3000);
    EXPECT_TRUE(orbit.matches()) << "orbit sphere: " << orbit;

    // The ring: its launchers in the four side slots, Next at the bottom,
    // each at the scaled offset from the group's corner.
    clickSphere(group);
    HWND next = nextButton();
    ASSERT_TRUE(waitUntil([&] { return next && IsWindowVisible(next); }))
        << "no Next button in a ring of five";
    const RECT g = windowRect(group);
    const std::vector<HWND> members = launchersOwnedBy(group);
    ASSERT_EQ(members.size(), 5u);
    const int launcherSlots[] = {1, 2, 4, 5};
    std::set<std::pair<int, int>> wantSlots, seenSlots;
    for (int slot : launcherSlots) {
        const auto off = ringOffset(slot);
        wantSlots.insert({scaled(off.first, s.dpi), scaled(off.second, s.dpi)});
    }
    for (HWND h : members) {
        if (!IsWindowVisible(h))
            continue;
        const RECT r = windowRect(h);
        seenSlots.insert({r.left - g.left, r.top - g.top});
        EXPECT_TRUE(sizeIs(h, s.launcherSide));
    }
    EXPECT_EQ(seenSlots, wantSlots) << "the ring's launchers stand elsewhere";
    const auto nextOff = ringOffset(3);
    const RECT n = windowRect(next);
    EXPECT_EQ(n.left - g.left, scaled(nextOff.first, s.dpi));
    EXPECT_EQ(n.top - g.top, scaled(nextOff.second, s.dpi));
    EXPECT_TRUE(sizeIs(next, s.launcherSide));
    Sleep(300);
    saveScreenshot(artifactFile("scaled-screen-" + std::to_string(s.dpi) + ".png"));
    clickSphere(group);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(next); }));

    // Written back in 96 DPI units: the file read is the file written, the
    // animation switch and the grouped launchers' ring places apart.
    CurrentFile expected = f;
    expected.animateOrbit = 0;
    for (int i = 0; i < 4; ++i) {
        const auto off = ringOffset(launcherSlots[i]);
        const int x = scaled(f.groups[0].sphere.x, s.dpi) + scaled(off.first, s.dpi);
        const int y = scaled(f.groups[0].sphere.y, s.dpi) + scaled(off.second, s.dpi);
        expected.groups[0].launchers[i].sphere = {unscaled(x, s.dpi), unscaled(y, s.dpi), 0};
    }
    const std::vector<std::uint8_t> written = quitAndExpectFile(expected);

    // A size chosen in the font chooser is stored as the same number on
    // every screen: 20 points are 27 pixels at 96 DPI (-27, a character
    // height), give or take the rounding of this screen's pixel.
    writeData(written);
    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());
    runMenuCommand(kOptions, kConfigure);
    HWND sheet = waitDialog("Configuration", kelo_.pid());
    ASSERT_NE(sheet, nullptr);
    HWND fontButton = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (HWND page = FindWindowExA(sheet, nullptr, "#32770", nullptr); page && !fontButton;
             page = FindWindowExA(sheet, page, "#32770", nullptr))
            if (IsWindowVisible(page))
                fontButton = GetDlgItem(page, kMenuFontButton);
        return fontButton != nullptr;
    }));
    const POINT b = centreOf(fontButton);
    click(b.x, b.y);
    HWND chooser = waitDialog("Font", kelo_.pid());
    ASSERT_NE(chooser, nullptr) << "no font chooser";
    // Picked from the list of sizes, as a click on "20" in it would.
    HWND sizes = GetDlgItem(chooser, kChooserSize);
    ASSERT_NE(SendMessageA(sizes, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("20")),
              CB_ERR);
    SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(kChooserSize, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(sizes));
    EXPECT_EQ(controlText(chooser, kChooserSize), "20");
    pressButton(chooser, IDOK);
    ASSERT_TRUE(waitGone(chooser));
    pressButton(sheet, IDOK);
    ASSERT_TRUE(waitGone(sheet));
    ASSERT_EQ(quitFromTray(), 0);
    const std::vector<std::uint8_t> chosen = dataOnDisk();
    const FixtureBytes layout = currentFileBytes(expected);
    std::int32_t height = 0;
    for (const FileField& field : layout.fields)
        if (field.name == "menu font height" && field.offset + 4 <= chosen.size())
            height = static_cast<std::int32_t>(
                chosen[field.offset] | chosen[field.offset + 1] << 8 |
                chosen[field.offset + 2] << 16 | std::uint32_t(chosen[field.offset + 3]) << 24);
    EXPECT_GE(height, -28) << "20 points stored as " << height;
    EXPECT_LE(height, -26) << "20 points stored as " << height;
}

INSTANTIATE_TEST_SUITE_P(Dpi, ScaledScreen, ::testing::ValuesIn(kScales),
                         [](const ::testing::TestParamInfo<Scale>& info) {
                             return std::to_string(info.param.dpi);
                         });

}  // namespace
}  // namespace kelo::test
