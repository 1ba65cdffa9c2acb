// How groups and their launchers choose their looks: their own picture,
// font and colour, or the menu sphere's while every sphere shares them.
// Painted in-process into memory, with hidden windows, so nothing shows on
// the desktop the GUI tests use.
#include "app/Application.h"
#include "app/OwnerWindow.h"
#include "blind/Blind.h"
#include "spheres/GroupRing.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

namespace kelo {
namespace {

class SharedStyle : public ::testing::Test {
protected:
    void SetUp() override {
        app.hInstance = GetModuleHandleA(nullptr);
        app.loadFlashImage();
        // A second fixture in the same process finds the classes registered.
        app.registerWindowClasses();
        ASSERT_TRUE(menu.renderImages(app));
        menu.style.textColor = {0, 255, 0, 0};  // green
        group = new GroupSphere(menu, nullptr);
        menu.groups = group;
        menu.groupCount = 1;
        ASSERT_TRUE(group->createWindow(app, menu, ring, false));
        ASSERT_TRUE(group->setHue(app, menu, ring, 120));
        group->style.textColor = {0, 0, 255, 0};  // red
        std::wcscpy(group->name, L"MMM");
        ASSERT_TRUE(group->addLauncher(app, menu, ring, L"C:\\x\\MMM", false));
        screen = GetDC(nullptr);
        canvas = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, 92, 92);
        old = SelectObject(canvas, bitmap);
    }
    void TearDown() override {
        SelectObject(canvas, old);
        DeleteObject(bitmap);
        DeleteDC(canvas);
        ReleaseDC(nullptr, screen);
        if (group)
            DestroyWindow(group->hwnd);
    }

    // Pixels of `colour` in the label area of the canvas.
    int textPixels(COLORREF colour) const {
        int n = 0;
        for (int y = 15; y < 72; ++y)
            for (int x = 8; x < 84; ++x)
                n += GetPixel(canvas, x, y) == colour;
        return n;
    }
    // Whether the canvas shows `image` at a point of the sphere away from the label.
    bool shows(HDC image) const {
        return GetPixel(canvas, 46, 8) == GetPixel(image, 46, 8) &&
               GetPixel(canvas, 46, 80) == GetPixel(image, 46, 80);
    }

    OwnerWindow owner;
    Blind blind;
    MenuSphere menu;
    GroupRing ring;
    Application app{owner, blind, menu, ring};
    GroupSphere* group = nullptr;
    HDC screen = nullptr;
    HDC canvas = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

TEST_F(SharedStyle, GroupUsesItsOwnLooksUnlessSharing) {
    ASSERT_NE(GetPixel(group->imageDC, 46, 8), GetPixel(menu.imageDC, 46, 8))
        << "the hues must differ for this test";
    group->paint(app, menu, ring, canvas, true);
    EXPECT_TRUE(shows(group->imageDC));
    EXPECT_GT(textPixels(RGB(255, 0, 0)), 0) << "the group's own colour";
    EXPECT_EQ(textPixels(RGB(0, 255, 0)), 0);

    app.flags.shareStyle = true;
    group->paint(app, menu, ring, canvas, true);
    EXPECT_TRUE(shows(menu.imageDC)) << "shared: the menu sphere's picture";
    EXPECT_GT(textPixels(RGB(0, 255, 0)), 0) << "shared: the menu sphere's colour";
    EXPECT_EQ(textPixels(RGB(255, 0, 0)), 0);

    // The dialog's hue preview draws the group's own picture, in the shared
    // colour.
    group->paint(app, menu, ring, canvas, false);
    EXPECT_TRUE(shows(group->imageDC));
    EXPECT_GT(textPixels(RGB(0, 255, 0)), 0);
}

TEST_F(SharedStyle, GroupedLauncherFollowsItsGroupUnlessSharing) {
    LauncherSphere* launcher = group->launchers;
    ASSERT_NE(launcher, nullptr);
    launcher->paint(app, menu, canvas);
    EXPECT_EQ(GetPixel(canvas, 34, 4), GetPixel(group->launcherImageDC, 34, 4));
    EXPECT_GT(textPixels(RGB(255, 0, 0)), 0);

    app.flags.shareStyle = true;
    launcher->paint(app, menu, canvas);
    EXPECT_EQ(GetPixel(canvas, 34, 4), GetPixel(menu.launcherImageDC, 34, 4));
    EXPECT_GT(textPixels(RGB(0, 255, 0)), 0);
    EXPECT_EQ(textPixels(RGB(255, 0, 0)), 0);
}

TEST_F(SharedStyle, LabelKeepsItsSizeWhateverTheStyleFont) {
    // The menu sphere's label font is always 18 x 9; the style's own font
    // serves the launchers at the chosen size.
    menu.style.logFont.lfHeight = -30;
    menu.style.logFont.lfWidth = 0;
    menu.makeLabelFont();
    LOGFONTA label;
    ASSERT_TRUE(GetObjectA(menu.labelFont, sizeof label, &label));
    EXPECT_EQ(label.lfHeight, 18);
    EXPECT_EQ(label.lfWidth, 9);
    EXPECT_STREQ(label.lfFaceName, "Arial");
}

}  // namespace
}  // namespace kelo
