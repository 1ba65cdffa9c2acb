// The dialogs and menus at every scale Kelo has pictures for: the system
// lays them out for the screen's DPI, and nothing of them may fall outside
// its window; the hue scale beside the sliders comes in the scale's size.
#include "tests/steps/GroupSteps.h"
#include "tests/steps/ScreenDpi.h"

#include <commctrl.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

constexpr int kMenuHueScale = 1032;
constexpr int kGroupHueScale = 1033;

BOOL CALLBACK collectChild(HWND child, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
}

// The visible controls of `window`, at any depth, that reach outside the
// client area of their parent; "" when there are none.
std::string controlsOutside(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(window, collectChild, reinterpret_cast<LPARAM>(&children));
    std::ostringstream out;
    for (HWND child : children) {
        if (!IsWindowVisible(child))
            continue;
        HWND parent = GetParent(child);
        RECT area, r;
        GetClientRect(parent, &area);
        MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&area), 2);
        GetWindowRect(child, &r);
        if (r.left >= area.left && r.top >= area.top && r.right <= area.right &&
            r.bottom <= area.bottom)
            continue;
        char cls[64] = "", text[64] = "";
        GetClassNameA(child, cls, sizeof cls);
        GetWindowTextA(child, text, sizeof text);
        out << cls << " \"" << text << "\" at (" << r.left - area.left << ", " << r.top - area.top
            << ") - (" << r.right - area.left << ", " << r.bottom - area.top << ") in "
            << area.right - area.left << " x " << area.bottom - area.top << "; ";
    }
    return out.str();
}

int widthOf(HWND window) {
    const RECT r = windowRect(window);
    return r.right - r.left;
}

class ScaledDialogs : public GroupSession, public ::testing::WithParamInterface<int> {
protected:
    void shoot(const std::string& what) {
        Sleep(200);
        saveScreenshot(artifactFile(what + "-" + std::to_string(GetParam()) + ".png"));
    }
};

TEST_P(ScaledDialogs, MenusSheetAndDialogsHoldAllTheirControls) {
    const int dpi = GetParam();
    ScreenDpi screenDpi(dpi);
    ASSERT_TRUE(screenDpi.set());
    startKelo();
    // The hue scale is 250 x 9 pixels at 96 DPI.
    const int hueScaleWidth = static_cast<int>(std::floor(250.0 * dpi / 96 + 0.5));

    openMenuFromSphere();
    HWND menu = waitPopupMenu();
    ASSERT_NE(menu, nullptr);
    const RECT m = windowRect(menu);
    EXPECT_TRUE(m.left >= 0 && m.top >= 0 && m.right <= 1024 && m.bottom <= 768)
        << "the menu at (" << m.left << ", " << m.top << ") - (" << m.right << ", " << m.bottom
        << ")";
    shoot("menu");
    // On from the menu as it stands: a menu closed with Escape leaves the
    // next click on the sphere to do nothing but close it.
    chooseOpenMenuItem(kOptions, kConfigure);
    HWND sheet = waitDialog("Configuration", kelo_.pid());
    ASSERT_NE(sheet, nullptr);
    HWND menuPage = sheetPage(sheet, 0, kMenuHueScale);
    ASSERT_NE(menuPage, nullptr);
    EXPECT_EQ(controlsOutside(sheet), "");
    EXPECT_EQ(widthOf(GetDlgItem(menuPage, kMenuHueScale)), hueScaleWidth);
    shoot("sheet-menu-page");
    ASSERT_NE(sheetPage(sheet, 1, 1021), nullptr);
    EXPECT_EQ(controlsOutside(sheet), "");
    shoot("sheet-kelo-page");
    pressButton(sheet, IDCANCEL);
    ASSERT_TRUE(waitGone(sheet));

    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    HWND launcherDialog = openLauncherDialog(launcher);
    ASSERT_NE(launcherDialog, nullptr);
    EXPECT_EQ(controlsOutside(launcherDialog), "");
    shoot("launcher-dialog");
    pressButton(launcherDialog, IDCANCEL);
    ASSERT_TRUE(waitGone(launcherDialog));

    HWND groupDialog = nullptr;
    ASSERT_NE(startNewGroup(groupDialog), nullptr);
    ASSERT_NE(groupDialog, nullptr);
    EXPECT_EQ(controlsOutside(groupDialog), "");
    EXPECT_EQ(widthOf(GetDlgItem(groupDialog, kGroupHueScale)), hueScaleWidth);
    shoot("group-dialog");
    pressButton(groupDialog, IDCANCEL);
    ASSERT_TRUE(waitGone(groupDialog));
}

INSTANTIATE_TEST_SUITE_P(Dpi, ScaledDialogs, ::testing::Values(96, 120, 144, 168, 192, 240, 288),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param);
                         });

}  // namespace
}  // namespace kelo::test
