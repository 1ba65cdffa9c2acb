// The "Configuration" sheet: the menu sphere's page (hue preview, INITIALIZE,
// the choosers, the lock) and the program's page (the blind's picture and
// the global options), as a user works them and as the data file keeps them.
#include "res/WindowClasses.h"
#include "tests/driver/Screen.h"
#include "tests/steps/GroupSteps.h"
#include "tests/steps/SpherePixels.h"
#include "tests/steps/StretchedPicture.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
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
RECT colourBox(const RECT& area, COLORREF colour) {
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

RECT labelArea(HWND sphere, const RECT& label) {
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
        return sheetPage(sheet, index, id);
    }
    // Focuses the slider with a click on its thumb at `atPos` and presses `key`.
    static void slideWith(HWND menuPage, WORD key) {
        HWND slider = GetDlgItem(menuPage, kMenuHue);
        SetForegroundWindow(GetParent(menuPage));
        const RECT r = windowRect(slider);
        const int pos = sliderPos(menuPage, kMenuHue);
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
        const std::vector<std::uint8_t> bytes = fileBytes(kelo_.workDir() + "\\kelo.dat");
        if (bytes.size() < 9)
            return {};
        return std::vector<int>(bytes.begin() + 3, bytes.begin() + 9);
    }
};

TEST_F(ConfigSheet, OpensCentredAndTheSliderRecoloursEverySphereOfTheMenuAtOnce) {
    startKelo();
    // The orbit circles the menu sphere some 100 pixels out: from the menu
    // sphere's first place by the screen's right edge it may stop partly off
    // the screen. Here it stands wholly on it, left of the dialogs.
    dragSphere(menu_, centreOf(menu_), {130, 400});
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
    EXPECT_EQ(sliderPos(menuPage, kMenuHue), 0);

    slideWith(menuPage, VK_END);
    ASSERT_TRUE(waitUntil([&] { return sliderPos(menuPage, kMenuHue) == 180; }));
    expectMenuHue(180, launchers, "slider at 180");
    EXPECT_TRUE(waitUntil([&] { return controlEnabled(sheet, kApply); }))
        << "a new hue left \"Apply\" off";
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
    ASSERT_TRUE(waitUntil([&] { return sliderPos(menuPage, kMenuHue) == 1; }));
    expectMenuHue(1, launchers, "slider at 1");
    const SpherePixels shared = waitSpherePixels(group, SphereBitmap::MSphere, 1, kMenuLabel);
    EXPECT_TRUE(shared.matches()) << "a group under shared looks: " << shared;
    ASSERT_TRUE(close(sheet, IDOK));
    expectMenuHue(1, launchers, "after OK");

    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sliderPos(page(sheet, kMenuHue), kMenuHue), 1);
    ASSERT_TRUE(close(sheet, IDCANCEL));
    expectMenuHue(1, launchers, "after Cancel of an unchanged sheet");
}

TEST_F(ConfigSheet, WhileHiddenTheSheetHasNoOwnerAndTheHueWaitsForTheSpheres) {
    startKelo();
    runMenuCommand(kOpenClose);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(menu_); }));
    HWND sheet = openSheetFromTray();
    ASSERT_NE(sheet, nullptr) << "\"Configure\" from the tray opened no sheet";
    EXPECT_EQ(windowInfo(sheet).owner, nullptr);
    HWND menuPage = page(sheet, kMenuHue);
    slideWith(menuPage, VK_END);
    ASSERT_TRUE(waitUntil([&] { return sliderPos(menuPage, kMenuHue) == 180; }));
    EXPECT_FALSE(IsWindowVisible(menu_)) << "the slider showed a hidden sphere";
    ASSERT_TRUE(close(sheet, IDOK));
    EXPECT_FALSE(IsWindowVisible(menu_));
    // Rendered while hidden: shown again, the spheres wear the new hue.
    POINT tray;
    ASSERT_TRUE(trayIconPoint(tray));
    click(tray.x, tray.y, Button::Right);
    ASSERT_NE(waitPopupMenu(), nullptr);
    chooseOpenMenuItem(kOpenClose);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(menu_); }));
    const SpherePixels menu = waitSpherePixels(menu_, SphereBitmap::MSphere, 180, kMenuLabel);
    EXPECT_TRUE(menu.matches()) << menu;
}

TEST_F(ConfigSheet, InitializeAndTheChoosersEditOnlyWhatOkApplies) {
    startKelo();
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    placeSphere(launcher, 60, 100);
    ASSERT_TRUE(configure(launcher, "WWWW", "C:\\x"));
    const COLORREF original = RGB(150, 150, 255), yellow = RGB(255, 255, 0);
    const RECT menuLabel = labelArea(menu_, kMenuLabel);
    const RECT launcherLabel = labelArea(launcher, kLauncherLabel);
    ASSERT_TRUE(waitUntil([&] { return colourBox(launcherLabel, original).bottom > 0; }));
    const RECT menuBefore = colourBox(menuLabel, original);
    const RECT launcherBefore = colourBox(launcherLabel, original);

    // A bigger size and another colour, chosen and confirmed.
    HWND sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    HWND menuPage = page(sheet, kMenuHue);
    clickControl(menuPage, kMenuFont);
    HWND chooser = waitDialog("Font", kelo_.pid());
    ASSERT_NE(chooser, nullptr) << "no font chooser";
    setControlText(chooser, kFontSize, "20");
    pressButton(chooser, IDOK);
    ASSERT_TRUE(waitGone(chooser));
    clickControl(menuPage, kMenuFontColour);
    chooser = waitDialog("Color", kelo_.pid());
    ASSERT_NE(chooser, nullptr) << "no colour chooser";
    setControlText(chooser, kChooserRed, "255");
    setControlText(chooser, kChooserGreen, "255");
    setControlText(chooser, kChooserBlue, "0");
    pressButton(chooser, IDOK);
    ASSERT_TRUE(waitGone(chooser));
    ASSERT_TRUE(close(sheet, IDOK));
    ASSERT_TRUE(waitUntil([&] { return colourBox(menuLabel, yellow).bottom > 0; }))
        << "OK did not apply the chosen colour";
    EXPECT_EQ(colourBox(menuLabel, original).bottom, 0);
    const RECT menuAfter = colourBox(menuLabel, yellow);
    EXPECT_EQ(menuAfter.bottom - menuAfter.top, menuBefore.bottom - menuBefore.top)
        << "the label \"Menu\" changed its size";
    EXPECT_EQ(menuAfter.right - menuAfter.left, menuBefore.right - menuBefore.left);
    ASSERT_TRUE(waitUntil([&] { return colourBox(launcherLabel, yellow).bottom > 0; }));
    const RECT launcherAfter = colourBox(launcherLabel, yellow);
    EXPECT_GT(launcherAfter.bottom - launcherAfter.top, launcherBefore.bottom - launcherBefore.top)
        << "the launcher's name did not take the chosen size";

    // INITIALIZE shows hue 0 at once; Cancel brings the hue back and never
    // applied the style.
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    menuPage = page(sheet, kMenuHue);
    slideWith(menuPage, VK_END);
    // The key is input, OK a message that may overtake it: a key handled
    // late would move the next sheet's slider.
    ASSERT_TRUE(waitUntil([&] { return sliderPos(menuPage, kMenuHue) == 180; }));
    ASSERT_TRUE(close(sheet, IDOK));
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    menuPage = page(sheet, kMenuHue);
    clickControl(menuPage, kMenuInitialize);
    EXPECT_EQ(sliderPos(menuPage, kMenuHue), 0);
    EXPECT_EQ(controlText(menuPage, kMenuFontName), "Arial");
    const SpherePixels reset = waitSpherePixels(menu_, SphereBitmap::MSphere, 0, kMenuLabel);
    EXPECT_TRUE(reset.matches()) << "INITIALIZE: " << reset;
    ASSERT_TRUE(close(sheet, IDCANCEL));
    const SpherePixels back = waitSpherePixels(menu_, SphereBitmap::MSphere, 180, kMenuLabel);
    EXPECT_TRUE(back.matches()) << "Cancel after INITIALIZE: " << back;
    EXPECT_GT(colourBox(menuLabel, yellow).bottom, 0) << "Cancel applied INITIALIZE's colour";

    // INITIALIZE, then both choosers cancelled: OK applies the defaults, not
    // the colour the choosers opened with.
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    menuPage = page(sheet, kMenuHue);
    clickControl(menuPage, kMenuInitialize);
    clickControl(menuPage, kMenuFont);
    chooser = waitDialog("Font", kelo_.pid());
    ASSERT_NE(chooser, nullptr);
    pressButton(chooser, IDCANCEL);
    ASSERT_TRUE(waitGone(chooser));
    clickControl(menuPage, kMenuFontColour);
    chooser = waitDialog("Color", kelo_.pid());
    ASSERT_NE(chooser, nullptr);
    pressButton(chooser, IDCANCEL);
    ASSERT_TRUE(waitGone(chooser));
    ASSERT_TRUE(close(sheet, IDOK));
    EXPECT_TRUE(waitUntil([&] { return colourBox(menuLabel, original).bottom > 0; }))
        << "a cancelled chooser brought back an older colour";
    EXPECT_EQ(colourBox(menuLabel, yellow).bottom, 0);
    const RECT launcherReset = colourBox(launcherLabel, original);
    EXPECT_EQ(launcherReset.bottom - launcherReset.top, launcherBefore.bottom - launcherBefore.top)
        << "INITIALIZE did not bring back the font size";
}

TEST_F(ConfigSheet, PictureControlsFollowTheBlindAndTheChoiceOfPicture) {
    startKelo();
    HWND sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    HWND p = page(sheet, kBlindOn);
    ASSERT_NE(p, nullptr);
    struct State {
        bool group, file;
    };
    auto expectState = [&](State want, const char* when) {
        EXPECT_TRUE(waitUntil([&] { return controlEnabled(p, kOriginal) == want.group; }, 2000))
            << when;
        for (int id : {kPictureGroup, kOriginal, kFile})
            EXPECT_EQ(controlEnabled(p, id), want.group) << when << ", control " << id;
        for (int id : {kPath, kOpenFile})
            EXPECT_EQ(controlEnabled(p, id), want.file) << when << ", control " << id;
    };
    // A fresh start: the blind on, its own picture.
    EXPECT_EQ(checkState(p, kBlindOn), BST_CHECKED);
    EXPECT_EQ(checkState(p, kOriginal), BST_CHECKED);
    expectState({true, false}, "at open");
    clickControl(p, kFile);
    expectState({true, true}, "file chosen");
    clickControl(p, kBlindOn);
    expectState({false, false}, "blind off");
    clickControl(p, kBlindOn);
    expectState({true, true}, "blind on again with the file");
    clickControl(p, kOriginal);
    expectState({true, false}, "original chosen");
    clickControl(p, kBlindOn);
    ASSERT_TRUE(close(sheet, IDOK));

    // Opened again with the blind off, then with a file.
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    p = page(sheet, kBlindOn);
    EXPECT_EQ(checkState(p, kBlindOn), BST_UNCHECKED);
    expectState({false, false}, "opened with the blind off");
    clickControl(p, kBlindOn);
    clickControl(p, kFile);
    pressButton(sheet, IDOK);
    HWND box = waitDialog("worning", kelo_.pid());  // the empty path is no picture
    ASSERT_NE(box, nullptr);
    pressButton(box, IDOK);
    ASSERT_TRUE(waitGone(box));
    EXPECT_TRUE(waitGone(sheet));

    // Opened with the blind on and a picture of the user's: its path and
    // "OPEN FILE" are there to change it.
    std::string picture = std::string(KELO_JPEG_VARIANTS) + "/chosen.bmp";
    std::replace(picture.begin(), picture.end(), '/', '\\');
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    p = page(sheet, kBlindOn);
    clickControl(p, kFile);
    ASSERT_TRUE(setControlText(p, kPath, picture));
    ASSERT_TRUE(close(sheet, IDOK));
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    p = page(sheet, kBlindOn);
    EXPECT_EQ(checkState(p, kFile), BST_CHECKED);
    EXPECT_EQ(controlText(p, kPath), picture);
    expectState({true, true}, "opened with a picture of the user's");
    ASSERT_TRUE(close(sheet, IDCANCEL));
}

TEST_F(ConfigSheet, OkWithoutTouchingTheProgramsPageChangesNoFlag) {
    startKelo();
    HWND sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(close(sheet, IDOK));
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(page(sheet, kBlindOn), nullptr);
    EXPECT_FALSE(controlEnabled(sheet, kApply)) << "opening the page marked it changed";
    ASSERT_TRUE(close(sheet, IDOK));
    EXPECT_EQ(quitFromTray(), 0);
    EXPECT_EQ(savedFlags(), (std::vector<int>{1, 0, 1, 1, 0, 0}));
}

TEST_F(ConfigSheet, EveryFlagTakesEffectAtApplyAndIsSavedAtQuit) {
    startKelo();
    HWND group = newGroup("G");
    ASSERT_NE(group, nullptr);
    placeSphere(group, 60, 560);
    HWND blind = findWindow(BlindClass, kelo_.pid());
    ASSERT_TRUE(IsWindowVisible(blind));
    HWND sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    HWND menuPage = page(sheet, kMenuHue);
    slideWith(menuPage, VK_END);  // the menu sphere's hue, which the group does not share yet
    HWND p = page(sheet, kBlindOn);
    for (int id : {kBlindOn, kAnimationBox, kTopmostBox, kShareStyle, kLockAll})
        clickControl(p, id);
    EXPECT_TRUE(controlEnabled(sheet, kApply));
    pressButton(sheet, kApply);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(blind); })) << "the blind stayed";
    const SpherePixels shared = waitSpherePixels(group, SphereBitmap::MSphere, 180, kMenuLabel);
    EXPECT_TRUE(shared.matches()) << "the group was not redrawn in the shared looks: " << shared;
    const RECT before = windowRect(orbit_);
    Sleep(300);
    const RECT after = windowRect(orbit_);
    EXPECT_TRUE(before.left == after.left && before.top == after.top) << "the orbit still turns";
    menuPage = page(sheet, kMenuHue);
    EXPECT_FALSE(controlEnabled(menuPage, kMenuLock)) << "the menu's lock with every sphere locked";
    ASSERT_TRUE(close(sheet, IDOK));
    EXPECT_TRUE(waitUntil([&] { return !(windowInfo(owner_).exStyle & WS_EX_TOPMOST); }))
        << "still always on top";

    EXPECT_EQ(quitFromTray(), 0);
    EXPECT_EQ(savedFlags(), (std::vector<int>{0, 0, 0, 0, 1, 1}));
}

TEST_F(ConfigSheet, FileChooserOffersBmpThenJpegAndAMissingFileGivesTheBuiltInPicture) {
    startKelo();
    const RECT corner = {0, 0, 200, 100};  // of the blind, clear of every window
    ScreenImage builtIn;
    ASSERT_TRUE(captureScreen(corner, builtIn));
    HWND sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    HWND p = page(sheet, kBlindOn);
    clickControl(p, kFile);
    clickControl(p, kOpenFile);
    HWND chooser = waitDialog("Open file", kelo_.pid());
    ASSERT_NE(chooser, nullptr) << "no file chooser";
    HWND types = GetDlgItem(chooser, kFileTypes);
    EXPECT_EQ(sendTo(types, CB_GETCOUNT), 2);
    EXPECT_EQ(controlText(chooser, kFileTypes), "BMP files(*.bmp)");
    sendTo(types, CB_SETCURSEL, 1);
    EXPECT_EQ(controlText(chooser, kFileTypes), "JPG files(*.jpg)");
    pressButton(chooser, IDCANCEL);
    ASSERT_TRUE(waitGone(chooser));

    const std::string missing = windowsPath(kelo_.workDir()) + "\\missing.bmp";
    setControlText(p, kPath, missing);
    pressButton(sheet, IDOK);
    HWND box = waitDialog("worning", kelo_.pid());
    ASSERT_NE(box, nullptr) << "no message for the missing picture";
    EXPECT_EQ(messageText(box), "Can not find blind picture file.");
    pressButton(box, IDOK);
    ASSERT_TRUE(waitGone(box));
    ASSERT_TRUE(waitGone(sheet));
    ScreenImage shown;
    ASSERT_TRUE(waitUntil([&] {
        return captureScreen(corner, shown) && shown.pixels == builtIn.pixels;
    })) << "the blind does not show its built-in picture";
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    p = page(sheet, kBlindOn);
    EXPECT_EQ(checkState(p, kOriginal), BST_CHECKED);
    ASSERT_TRUE(close(sheet, IDCANCEL));
}

// Types `text` where the keyboard's focus is, one character at a time.
void typeText(const std::string& text) {
    for (char c : text) {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = static_cast<unsigned char>(c);
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
    }
}

// A BMP and a JPEG chosen in the file chooser as a user does, by typing the
// name: each fills the work area right way up, stretched (the JPEG shrunk
// while decoded) as ImageMagick resizes the file to the screen's size, is
// written at Quit and comes back at the next start.
TEST_F(ConfigSheet, PictureChosenInTheFileChooserFillsTheBlindAndComesBack) {
    // The blind shows the top of the picture stretched to the screen, above
    // the taskbar; its bottom stays clear of the spheres.
    const RECT area = {0, 300, 1024, 748};
    auto shownLike = [&](const std::vector<std::uint32_t>& reference, PictureSteps& steps) {
        ScreenImage shown;
        return waitUntil(
            [&] {
                if (!captureScreen(area, shown))
                    return false;
                steps = stepsFrom(shown, area.top, reference, 1024, 768);
                return steps.likeTheReference();
            },
            5000);
    };
    for (const char* name : {"chosen.bmp", "chosen.jpg"}) {
        int width = 0, height = 0;
        const std::vector<std::uint32_t> reference =
            readPpm(std::string(KELO_JPEG_VARIANTS) + "/" + name + "-1024x768.ppm", width, height);
        ASSERT_EQ(width, 1024) << name;
        ASSERT_EQ(height, 768) << name;
        std::string path = std::string(KELO_JPEG_VARIANTS) + "/" + name;
        std::replace(path.begin(), path.end(), '/', '\\');

        startKelo();
        const std::string dir = kelo_.workDir();
        HWND sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        HWND p = page(sheet, kBlindOn);
        clickControl(p, kFile);
        clickControl(p, kOpenFile);
        HWND chooser = waitDialog("Open file", kelo_.pid());
        ASSERT_NE(chooser, nullptr) << "no file chooser";
        SetForegroundWindow(chooser);
        Sleep(200);
        typeText(path);
        keyTap(VK_RETURN);
        ASSERT_TRUE(waitGone(chooser)) << name << ": the chooser took no name";
        EXPECT_EQ(controlText(p, kPath), path) << name;
        ASSERT_TRUE(close(sheet, IDOK));
        PictureSteps steps;
        EXPECT_TRUE(shownLike(reference, steps))
            << name << ": mean step " << steps.upright << ", upside down " << steps.flipped
            << ", mean level off by " << steps.darker;
        ASSERT_EQ(quitFromTray(), 0);

        // Read whole and closed before the next start: Kelo opens its file
        // for itself alone.
        const std::vector<std::uint8_t> bytes = fileBytes(dir + "\\kelo.dat");
        const std::string saved(bytes.begin(), bytes.end());
        EXPECT_NE(saved.find(path + '\0'), std::string::npos) << name << " is not in kelo.dat";
        startKelo(besideMe("kelo.exe"), dir);
        EXPECT_TRUE(shownLike(reference, steps))
            << name << " at the next start: mean step " << steps.upright << ", upside down "
            << steps.flipped << ", mean level off by " << steps.darker;
        ASSERT_EQ(quitFromTray(), 0);
    }
}

// Pictures of both pages beside the tests, for a person to read every control.
// Pictures of both pages beside the tests, for a person to read every
// control: each shows the whole sheet, uncovered on the screen, with what the
// test put in it.
void expectSheetShownWhole(HWND sheet) {
    const RECT r = windowRect(sheet);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= GetSystemMetrics(SM_CXSCREEN) &&
                r.bottom <= GetSystemMetrics(SM_CYSCREEN))
        << "the sheet is not wholly on the screen";
    const POINT points[] = {{r.left + 5, r.top + 5},     {r.right - 6, r.top + 5},
                            {r.left + 5, r.bottom - 6},  {r.right - 6, r.bottom - 6},
                            {(r.left + r.right) / 2, (r.top + r.bottom) / 2}};
    for (const POINT& p : points)
        EXPECT_EQ(GetAncestor(WindowFromPoint(p), GA_ROOT), sheet)
            << "another window covers the sheet at " << p.x << "," << p.y;
}

TEST_F(ConfigSheet, BothPagesPhotographed) {
    startKelo();
    HWND sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    HWND menuPage = page(sheet, kMenuHue);
    ASSERT_NE(menuPage, nullptr);
    Sleep(300);
    EXPECT_TRUE(IsWindowVisible(menuPage));
    expectSheetShownWhole(sheet);
    EXPECT_TRUE(saveScreenshot(besideMe("config-menu-page.png")));
    HWND keloPage = page(sheet, kBlindOn);
    ASSERT_NE(keloPage, nullptr);
    clickControl(keloPage, kFile);
    setControlText(keloPage, kPath, "C:\\pictures\\desk.jpg");
    Sleep(300);
    EXPECT_TRUE(IsWindowVisible(keloPage));
    EXPECT_FALSE(IsWindowVisible(menuPage));
    EXPECT_EQ(checkState(keloPage, kFile), BST_CHECKED);
    EXPECT_EQ(controlText(keloPage, kPath), "C:\\pictures\\desk.jpg");
    EXPECT_TRUE(controlEnabled(keloPage, kPath));
    expectSheetShownWhole(sheet);
    EXPECT_TRUE(saveScreenshot(besideMe("config-kelo-page.png")));
    ASSERT_TRUE(close(sheet, IDCANCEL));
}

}  // namespace
}  // namespace kelo::test
