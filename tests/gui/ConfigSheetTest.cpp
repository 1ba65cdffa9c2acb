// The "Configuration" sheet: the menu sphere's page (hue preview, INITIALIZE,
// the choosers, the lock) and the program's page (the blind's picture and
// the global options), as a user works them and as the data file keeps them.
#include "tests/driver/Screen.h"
#include "tests/gui/GroupSteps.h"
#include "tests/gui/SpherePixels.h"

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

constexpr const char* kSheetCaption = "Configuration";
constexpr int kApply = 0x3021;  // the sheet's Apply button

// "Menu sphere configuration".
enum MenuPageControl {
    kMenuFont = 1016,
    kMenuFontColour = 1017,
    kMenuInitialize = 1018,
    kMenuHue = 1019,
    kMenuLock = 1020,
    kMenuFontName = 1026,
};
// "Kelo configuration".
enum KeloPageControl {
    kShareStyle = 1021,
    kAnimationBox = 1022,
    kBlindOn = 1023,
    kTopmostBox = 1024,
    kLockAll = 1025,
    kPictureGroup = 1027,
    kOriginal = 1028,
    kFile = 1029,
    kPath = 1030,
    kOpenFile = 1031,
};
// Controls of the common choosers' own templates.
constexpr int kChooserRed = 706, kChooserGreen = 707, kChooserBlue = 708;
constexpr int kFontSize = 1138, kFileTypes = 1136;

std::uint32_t rgbOf(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

void clickControl(HWND dialog, int id) {
    const RECT r = windowRect(GetDlgItem(dialog, id));
    click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

LRESULT sendTo(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 2000, &result);
    return static_cast<LRESULT>(result);
}

// The box of pixels drawn in `colour` inside `area` (screen coordinates); an
// empty box when there are none.
[[maybe_unused]] RECT colourBox(const RECT& area, COLORREF colour) {
    ScreenImage image;
    RECT box = {0, 0, 0, 0};
    if (!captureScreen(area, image))
        return box;
    bool any = false;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if ((image.at(x, y) & 0xFFFFFF) != rgbOf(colour))
                continue;
            if (!any)
                box = {x, y, x + 1, y + 1};
            any = true;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box;
}

[[maybe_unused]] RECT labelArea(HWND sphere, const RECT& label) {
    const RECT r = windowRect(sphere);
    return {r.left + label.left, r.top + label.top, r.left + label.right, r.top + label.bottom};
}

class ConfigSheet : public GroupSession {
protected:
    // "Configure" from the menu sphere's menu; the sheet, left open.
    HWND openSheet() {
        runMenuCommand(kOptions, kConfigure);
        return waitDialog(kSheetCaption, kelo_.pid());
    }
    // The same from the tray icon, for when the spheres are hidden.
    HWND openSheetFromTray() {
        POINT tray;
        if (!trayIconPoint(tray))
            return nullptr;
        click(tray.x, tray.y, Button::Right);
        if (!waitPopupMenu())
            return nullptr;
        chooseOpenMenuItem(kOptions, kConfigure);
        return waitDialog(kSheetCaption, kelo_.pid());
    }
    // The page of the open sheet that holds control `id`, made on demand by
    // showing it as a click on its tab would.
    static HWND page(HWND sheet, int id) {
        const int index = (id == kMenuHue || (id >= 1016 && id <= 1020) || id == kMenuFontName) ? 0 : 1;
        sendTo(sheet, PSM_SETCURSEL, index, 0);
        HWND found = nullptr;
        waitUntil([&] {
            for (HWND child = FindWindowExA(sheet, nullptr, "#32770", nullptr); child;
                 child = FindWindowExA(sheet, child, "#32770", nullptr))
                if (GetDlgItem(child, id) && IsWindowVisible(child))
                    found = child;
            return found != nullptr;
        }, 3000);
        return found;
    }
    static int sliderPos(HWND menuPage) {
        return static_cast<int>(static_cast<LONG>(sendTo(GetDlgItem(menuPage, kMenuHue), TBM_GETPOS)));
    }
    // Focuses the slider with a click on its thumb at `atPos` and presses `key`.
    static void slideWith(HWND menuPage, WORD key) {
        HWND slider = GetDlgItem(menuPage, kMenuHue);
        SetForegroundWindow(GetParent(menuPage));
        const RECT r = windowRect(slider);
        const int pos = sliderPos(menuPage);
        // The thumb travels the track less a few pixels at each end.
        const int x = r.left + 11 + (r.right - r.left - 22) * (pos + 180) / 360;
        click(x, r.top + 13);
        keyTap(key);
    }
    static bool close(HWND sheet, int button) {
        pressButton(sheet, button);
        return waitGone(sheet);
    }

    // Every sphere that takes the menu sphere's hue, held to the palette table.
    void expectMenuHue(HueShift shift, const std::vector<HWND>& launchers, const char* when) {
        const SpherePixels menu = waitSpherePixels(menu_, SphereBitmap::MSphere, shift, kMenuLabel);
        EXPECT_TRUE(menu.matches()) << when << ", menu sphere: " << menu;
        const SpherePixels orbit = waitSpherePixels(orbit_, SphereBitmap::SSphere, shift, kNoLabel);
        EXPECT_TRUE(orbit.matches()) << when << ", orbit sphere: " << orbit;
        for (HWND l : launchers) {
            const SpherePixels seen = waitSpherePixels(l, SphereBitmap::RSphere, shift, kNoLabel);
            EXPECT_TRUE(seen.matches()) << when << ", launcher: " << seen;
        }
    }

    // The six flags at the head of the data file written at the last Quit.
    std::vector<int> savedFlags() const {
        std::ifstream in(kelo_.workDir() + "\\kelo.dat", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() < 9)
            return {};
        return std::vector<int>(bytes.begin() + 3, bytes.begin() + 9);
    }
};

TEST_F(ConfigSheet, OpensCentredAndTheSliderRecoloursEverySphereOfTheMenuAtOnce) {
    startKelo();
    runMenuCommand(kOptions, kAnimation);  // a still orbit, compared without its motion
    // Off each other and off the sheet.
    std::vector<HWND> launchers;
    for (int x : {60, 160}) {
        launchers.push_back(newLauncher());
        ASSERT_NE(launchers.back(), nullptr);
        placeSphere(launchers.back(), x, 100);
    }
    HWND group = newGroup("G");
    ASSERT_NE(group, nullptr);
    placeSphere(group, 60, 560);

    HWND sheet = openSheet();
    ASSERT_NE(sheet, nullptr) << "\"Configure\" opened no sheet";
    const WindowInfo info = windowInfo(sheet);
    EXPECT_EQ(info.owner, menu_);
    const int w = info.rect.right - info.rect.left, h = info.rect.bottom - info.rect.top;
    EXPECT_EQ(info.rect.left, 1024 / 2 - w / 2);
    EXPECT_EQ(info.rect.top, 768 / 2 - h / 2);
    HWND tabs = FindWindowExA(sheet, nullptr, "SysTabControl32", nullptr);
    EXPECT_EQ(sendTo(tabs, TCM_GETITEMCOUNT), 2);
    HWND menuPage = page(sheet, kMenuHue);
    ASSERT_NE(menuPage, nullptr);
    EXPECT_EQ(controlText(menuPage, kMenuFontName), "Arial");
    EXPECT_EQ(sliderPos(menuPage), 0);

    slideWith(menuPage, VK_END);
    ASSERT_TRUE(waitUntil([&] { return sliderPos(menuPage) == 180; }));
    expectMenuHue(180, launchers, "slider at 180");
    const SpherePixels own = waitSpherePixels(group, SphereBitmap::MSphere, 0, kMenuLabel);
    EXPECT_TRUE(own.matches()) << "a group kept its own hue without sharing: " << own;
    slideWith(menuPage, VK_HOME);
    expectMenuHue(-180, launchers, "slider at -180");
    ASSERT_TRUE(close(sheet, IDCANCEL));
    expectMenuHue(0, launchers, "after Cancel");

    // Sharing applied from the other page: the groups follow the slider too.
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    HWND keloPage = page(sheet, kShareStyle);
    ASSERT_NE(keloPage, nullptr);
    clickControl(keloPage, kShareStyle);
    pressButton(sheet, kApply);
    menuPage = page(sheet, kMenuHue);
    slideWith(menuPage, VK_RIGHT);
    ASSERT_TRUE(waitUntil([&] { return sliderPos(menuPage) == 1; }));
    expectMenuHue(1, launchers, "slider at 1");
    const SpherePixels shared = waitSpherePixels(group, SphereBitmap::MSphere, 1, kMenuLabel);
    EXPECT_TRUE(shared.matches()) << "a group under shared looks: " << shared;
    ASSERT_TRUE(close(sheet, IDOK));
    expectMenuHue(1, launchers, "after OK");

    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sliderPos(page(sheet, kMenuHue)), 1);
    ASSERT_TRUE(close(sheet, IDCANCEL));
    expectMenuHue(1, launchers, "after Cancel of an unchanged sheet");
}

// Pictures of both pages beside the tests, for a person to read every control.
TEST_F(ConfigSheet, BothPagesPhotographed) {
    startKelo();
    HWND sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(page(sheet, kMenuHue), nullptr);
    Sleep(300);
    EXPECT_TRUE(saveScreenshot(besideMe("config-menu-page.png")));
    HWND keloPage = page(sheet, kBlindOn);
    ASSERT_NE(keloPage, nullptr);
    clickControl(keloPage, kFile);
    setControlText(keloPage, kPath, "C:\\pictures\\desk.jpg");
    Sleep(300);
    EXPECT_TRUE(saveScreenshot(besideMe("config-kelo-page.png")));
    ASSERT_TRUE(close(sheet, IDCANCEL));
}

}  // namespace
}  // namespace kelo::test
