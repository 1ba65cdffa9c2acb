// The group's configuration dialog: hue preview, the name it insists on,
// INITIALIZE, and the font and colour choosers it opens.
#include "tests/driver/Screen.h"
#include "tests/steps/GroupSteps.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace kelo::test {
namespace {

using namespace driver;

using GroupDialog = GroupSession;

// The blue of the sphere picture; a hue shift of s turns it to 240 + s.
constexpr double kPictureHue = 240;
// Controls of the colour chooser (ChooseColor's own template).
constexpr int kChooserRed = 706, kChooserGreen = 707, kChooserBlue = 708, kChooserAdd = 712,
              kChooserCustom = 721;

std::uint32_t rgbOf(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The hue of the group's picture in degrees: the median over the saturated
// pixels of its upper half, which no dialog of the bench covers.
double groupHue(HWND group) {
    const RECT r = windowRect(group);
    ScreenImage image;
    if (!captureScreen({r.left, r.top, r.right, r.top + 46}, image))
        return -1;
    std::vector<double> hues;
    for (int y = 6; y < 46; ++y)
        for (int x = 6; x < 86; ++x) {
            if ((x - 46) * (x - 46) + (y - 46) * (y - 46) > 38 * 38)
                continue;
            const std::uint32_t p = image.at(x, y);
            const double red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
            const double hi = std::max({red, green, blue}), lo = std::min({red, green, blue});
            if (hi < 60 || (hi - lo) / hi < 0.6)
                continue;
            double h = hi == red     ? (green - blue) / (hi - lo)
                       : hi == green ? 2 + (blue - red) / (hi - lo)
                                     : 4 + (red - green) / (hi - lo);
            h *= 60;
            hues.push_back(h < 0 ? h + 360 : h);
        }
    if (hues.empty())
        return -1;
    std::sort(hues.begin(), hues.end());
    return hues[hues.size() / 2];
}

// Whether the group shows its picture turned by `shift` degrees.
bool showsShift(HWND group, int shift) {
    const double wanted = std::fmod(kPictureHue + shift + 360, 360);
    auto turned = [&] {
        const double d = std::fabs(groupHue(group) - wanted);
        return std::min(d, 360 - d) < 6;
    };
    return waitUntil(turned, 1000);
}

// The slider's thumb while it stands at 0, in the middle of its track.
POINT thumbAtZero(HWND dialog) {
    const RECT r = windowRect(GetDlgItem(dialog, kGroupHue));
    return {(r.left + r.right) / 2, r.top + 13};
}

// A user's click on a control of a dialog.
void clickControl(HWND dialog, int id) {
    const RECT r = windowRect(GetDlgItem(dialog, id));
    click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Pixels of the label box drawn in `colour`.
int labelPixels(HWND group, COLORREF colour) {
    const RECT r = windowRect(group);
    ScreenImage image;
    if (!captureScreen({r.left + 10, r.top + 20, r.left + 84, r.top + 72}, image))
        return -1;
    return static_cast<int>(
        std::count_if(image.pixels.begin(), image.pixels.end(),
                      [&](std::uint32_t p) { return (p & 0xFFFFFF) == rgbOf(colour); }));
}

// The colour shown by custom colour swatch `index` (two rows of eight) of an
// open colour chooser.
COLORREF customSwatch(HWND chooser, int index) {
    HWND swatches = GetDlgItem(chooser, kChooserCustom);
    RECT client{};
    GetClientRect(swatches, &client);
    const int dx = client.right / 8, dy = client.bottom / 2;
    POINT p = {(index % 8) * dx + dx / 2 - 2, (index / 8) * dy + dy / 2 - 2};
    ClientToScreen(swatches, &p);
    return screenPixel(p.x, p.y);
}

// The swatches are read from the screen: a chooser not painted yet shows
// only its face there, so it paints first (a redraw that returns once the
// chooser's own thread has painted).
HWND openColourChooser(HWND dialog, DWORD pid) {
    clickControl(dialog, kGroupFontColour);
    HWND chooser = waitDialog("Color", pid);
    if (chooser)
        RedrawWindow(chooser, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return chooser;
}

void setChooserColour(HWND chooser, int red, int green, int blue) {
    setControlText(chooser, kChooserRed, std::to_string(red));
    setControlText(chooser, kChooserGreen, std::to_string(green));
    setControlText(chooser, kChooserBlue, std::to_string(blue));
}

TEST_F(GroupDialog, OpensCentredAndTheSliderRecoloursTheGroupAtOnce) {
    startKelo();
    HWND dialog = nullptr;
    HWND group = startNewGroup(dialog);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(dialog, nullptr);
    const RECT r = windowRect(dialog);
    const int w = r.right - r.left, h = r.bottom - r.top;
    EXPECT_EQ(r.left, 1024 / 2 - w / 2);
    EXPECT_EQ(r.top, 768 / 2 - h / 2);
    EXPECT_EQ(controlText(dialog, kGroupName), "");
    EXPECT_EQ(controlText(dialog, kGroupFontName), "Arial");
    EXPECT_EQ(checkState(dialog, kGroupLock), BST_UNCHECKED);
    EXPECT_EQ(sliderPos(dialog, kGroupHue), 0);
    EXPECT_TRUE(showsShift(group, 0)) << groupHue(group);

    // Dragged: the group follows while the button is still down.
    const POINT thumb = thumbAtZero(dialog);
    mouseMove(thumb.x, thumb.y);
    mouseDown(Button::Left);
    for (int i = 1; i <= 8; ++i)
        mouseMove(thumb.x + 10 * i, thumb.y);
    const int dragged = sliderPos(dialog, kGroupHue);
    EXPECT_GT(dragged, 60);
    EXPECT_TRUE(showsShift(group, dragged)) << dragged << " shows " << groupHue(group);
    mouseUp(Button::Left);
    // The keyboard on the focused slider.
    keyTap(VK_END);
    EXPECT_EQ(sliderPos(dialog, kGroupHue), 180);
    EXPECT_TRUE(showsShift(group, 180)) << groupHue(group);

    setControlText(dialog, kGroupName, "Hue");
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitGone(dialog));
    EXPECT_TRUE(showsShift(group, 180)) << "OK did not keep the hue: " << groupHue(group);

    // A later run starts at the kept hue, previews, and CANCEL puts it back.
    dialog = openGroupDialog(group);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(sliderPos(dialog, kGroupHue), 180);
    const RECT bar = windowRect(GetDlgItem(dialog, kGroupHue));
    click(bar.left + 20, thumb.y);  // on the track, left of the thumb
    const int paged = sliderPos(dialog, kGroupHue);
    EXPECT_LT(paged, 180);
    EXPECT_TRUE(showsShift(group, paged)) << paged << " shows " << groupHue(group);
    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(waitGone(dialog));
    EXPECT_TRUE(showsShift(group, 180)) << "CANCEL did not restore the hue: " << groupHue(group);
    dialog = openGroupDialog(group);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(sliderPos(dialog, kGroupHue), 180);
    pressButton(dialog, IDCANCEL);
}

TEST_F(GroupDialog, EmptyNameIsRefusedAndCancellingTheNewGroupRemovesIt) {
    startKelo();
    HWND dialog = nullptr;
    HWND group = startNewGroup(dialog);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(dialog, nullptr);
    pressButton(dialog, IDOK);
    HWND box = waitDialog("worning", kelo_.pid());
    ASSERT_NE(box, nullptr) << "an empty name was not refused";
    EXPECT_EQ(messageText(box), "Set group name");
    pressButton(box, IDOK);
    ASSERT_TRUE(waitGone(box));
    HWND again = waitDialog(kGroupDialogCaption, kelo_.pid());
    ASSERT_NE(again, nullptr) << "the dialog did not come back";
    EXPECT_TRUE(IsWindowVisible(group));
    pressButton(again, IDCANCEL);
    EXPECT_TRUE(waitGone(group)) << "cancelling the new group's dialog kept the group";
    EXPECT_TRUE(groupWindows().empty());

    // The next "New group" works as the first did.
    HWND next = newGroup("Next");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(IsWindowVisible(next));
    EXPECT_EQ(windowRect(next).left, kMenuX - 200);
    EXPECT_EQ(windowRect(next).top, kMenuY);
}

TEST_F(GroupDialog, InitializeResetsHueAndFontAtOnceAndCancelUndoesIt) {
    startKelo();
    HWND dialog = nullptr;
    HWND group = startNewGroup(dialog);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(dialog, nullptr);
    const POINT thumb = thumbAtZero(dialog);
    click(thumb.x, thumb.y);
    keyTap(VK_END);
    setControlText(dialog, kGroupName, "Init");
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitGone(dialog));
    ASSERT_TRUE(showsShift(group, 180));

    dialog = openGroupDialog(group);
    ASSERT_NE(dialog, nullptr);
    // Another face from the font chooser: the one after Arial in its list.
    clickControl(dialog, kGroupFont);
    HWND chooser = waitDialog("Font", kelo_.pid());
    ASSERT_NE(chooser, nullptr) << "no font chooser";
    keyTap(VK_DOWN);
    pressButton(chooser, IDOK);
    ASSERT_TRUE(waitGone(chooser));
    const std::string face = controlText(dialog, kGroupFontName);
    ASSERT_NE(face, "Arial") << "the font chooser did not change the face";

    clickControl(dialog, kGroupInitialize);
    EXPECT_EQ(sliderPos(dialog, kGroupHue), 0);
    EXPECT_TRUE(showsShift(group, 0)) << "INITIALIZE did not recolour: " << groupHue(group);
    EXPECT_EQ(controlText(dialog, kGroupFontName), "Arial");
    EXPECT_EQ(controlText(dialog, kGroupName), "Init") << "INITIALIZE touched the name";
    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(waitGone(dialog));
    EXPECT_TRUE(showsShift(group, 180)) << "CANCEL did not restore the hue: " << groupHue(group);
}

TEST_F(GroupDialog, ColourChosenBeforeACancelledFontChooserIsTheLabelColour) {
    startKelo();
    HWND dialog = nullptr;
    HWND group = startNewGroup(dialog);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(dialog, nullptr);
    const COLORREF chosen = RGB(255, 255, 0);
    HWND chooser = openColourChooser(dialog, kelo_.pid());
    ASSERT_NE(chooser, nullptr) << "no colour chooser";
    setChooserColour(chooser, 255, 255, 0);
    pressButton(chooser, IDOK);
    ASSERT_TRUE(waitGone(chooser));
    clickControl(dialog, kGroupFont);
    chooser = waitDialog("Font", kelo_.pid());
    ASSERT_NE(chooser, nullptr) << "no font chooser";
    pressButton(chooser, IDCANCEL);
    ASSERT_TRUE(waitGone(chooser));

    setControlText(dialog, kGroupName, "WWWW");
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitGone(dialog));
    EXPECT_TRUE(waitUntil([&] { return labelPixels(group, chosen) > 20; }, 2000))
        << "the name is not drawn in the chosen colour";
    EXPECT_EQ(labelPixels(group, RGB(150, 150, 255)), 0) << "the name kept the old colour";
}

TEST_F(GroupDialog, CustomColoursComeBackInTheNextGroupsDialog) {
    startKelo();
    HWND dialog = nullptr;
    HWND group = startNewGroup(dialog);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(dialog, nullptr);
    HWND chooser = openColourChooser(dialog, kelo_.pid());
    ASSERT_NE(chooser, nullptr) << "no colour chooser";
    // The dialog's own set at first: the label colour, then black.
    EXPECT_EQ(customSwatch(chooser, 0), RGB(150, 150, 255));
    EXPECT_EQ(customSwatch(chooser, 1), RGB(0, 0, 0));
    EXPECT_EQ(customSwatch(chooser, 8), RGB(0, 0, 0));
    const COLORREF defined = RGB(10, 200, 90);
    setChooserColour(chooser, 10, 200, 90);
    clickControl(chooser, kChooserAdd);
    ASSERT_TRUE(waitUntil([&] {
        for (int i = 0; i < 16; ++i)
            if (customSwatch(chooser, i) == defined)
                return true;
        return false;
    })) << "the colour chooser did not take the custom colour";
    pressButton(chooser, IDOK);
    ASSERT_TRUE(waitGone(chooser));
    setControlText(dialog, kGroupName, "First");
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitGone(dialog));

    HWND second = startNewGroup(dialog);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(dialog, nullptr);
    chooser = openColourChooser(dialog, kelo_.pid());
    ASSERT_NE(chooser, nullptr);
    int offered = 0;
    for (int i = 0; i < 16; ++i)
        offered += customSwatch(chooser, i) == defined;
    EXPECT_EQ(offered, 1) << "the next group's dialog does not offer the custom colour";
    pressButton(chooser, IDCANCEL);
    ASSERT_TRUE(waitGone(chooser));
    pressButton(dialog, IDCANCEL);
}

}  // namespace
}  // namespace kelo::test
