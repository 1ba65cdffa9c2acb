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
#include <string>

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

// A face goes into the record's 32-byte face field as the code page holds it,
// and in full only where the code page cannot: a face of the code page gives
// the block it always gave, and every face comes back whole.
TEST(StyleRecord, FacesRoundTripAndCodePageFacesKeepTheirBytes) {
    struct FaceCase {
        const wchar_t* face;
        const char* field;  // the face field's text on the bench's code page 1252
        const char* full;   // UTF-8, empty when the field says it all
    };
    const FaceCase cases[] = {
        {L"Arial", "Arial", ""},
        {L"Trebuchet MS", "Trebuchet MS", ""},
        {L"Caf\x00E9 Sans", "Caf\xE9 Sans", ""},
        {L"\xFF2D\xFF33 \x30B4\x30B7\x30C3\x30AF", "?? ????",
         "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"},
        {L"\x0410\x0440\x0438\x0430\x043B", "?????", "\xD0\x90\xD1\x80\xD0\xB8\xD0\xB0\xD0\xBB"},
        // One "?" for each of its two units, as the bench converts it.
        {L"\xD835\xDC00 Serif", "?? Serif", "\xF0\x9D\x90\x80 Serif"},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.field);
        SphereStyle style = SphereStyle::defaults();
        style.logFont.lfHeight = -13;
        style.logFont.lfWeight = 400;
        style.logFont.lfItalic = 0;
        style.logFont.lfCharSet = 128;
        std::memset(style.logFont.lfFaceName, 0, sizeof style.logFont.lfFaceName);
        std::wcscpy(style.logFont.lfFaceName, c.face);
        store::StoredStyle stored;
        style.store(stored);

        // The LOGFONTA the record has always held: the same fields, the face
        // in the code page, nothing after its end.
        LOGFONTA expected;
        std::memset(&expected, 0, sizeof expected);
        expected.lfHeight = -13;
        expected.lfWidth = 9;
        expected.lfWeight = 400;
        expected.lfCharSet = 128;
        expected.lfPitchAndFamily = 0x30;
        std::strcpy(expected.lfFaceName, c.field);
        EXPECT_EQ(std::memcmp(stored.logFont, &expected, sizeof expected), 0);
        EXPECT_EQ(stored.fullFaceName, c.full);

        SphereStyle back = SphereStyle::defaults();
        back.restore(stored);
        EXPECT_EQ(std::wstring(back.logFont.lfFaceName), c.face);
        EXPECT_EQ(std::memcmp(&back.logFont, &style.logFont, sizeof style.logFont), 0);
        ASSERT_TRUE(back.makeFont());
        LOGFONTW made;
        ASSERT_EQ(GetObjectW(back.font, sizeof made, &made), int(sizeof made));
        EXPECT_EQ(std::wstring(made.lfFaceName), c.face);
        DeleteObject(back.font);
    }
}

// A record of an older Kelo, or one whose full face was not kept, gives the
// field's face; a field of 32 bytes without its end is cut at 31.
TEST(StyleRecord, FieldAloneGivesItsFace) {
    store::StoredStyle stored;
    std::memcpy(stored.logFont + 28, "Tahoma", 6);
    SphereStyle style = SphereStyle::defaults();
    style.restore(stored);
    EXPECT_EQ(std::wstring(style.logFont.lfFaceName), L"Tahoma");
    std::memset(stored.logFont + 28, 'F', 32);
    style.restore(stored);
    EXPECT_EQ(std::wstring(style.logFont.lfFaceName), std::wstring(31, L'F'));
}

}  // namespace
}  // namespace kelo
