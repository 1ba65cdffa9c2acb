// The "Configuration" sheet. The menu sphere's page previews the hue on the
// spheres while the slider moves and puts it back on Cancel; everything else
// of either page reaches the program only when the sheet applies.
#include "app/ConfigSheet.h"

#include "app/Application.h"
#include "app/ConfigRules.h"
#include "app/DialogLibraries.h"
#include "blind/Blind.h"
#include "res/resource.h"
#include "spheres/Gdi.h"
#include "spheres/MenuSphere.h"
#include "spheres/ScreenGeometry.h"

#include <commctrl.h>
#include <commdlg.h>
#include <prsht.h>

#include <algorithm>
#include <cstring>

namespace kelo {
namespace {

// The pages keep their state for the whole run, across openings of the sheet.
struct MenuPageState {
    SphereStyle workingStyle = SphereStyle::defaults();  // its font handle stays null
    HueShift savedHue = 0;
    CHOOSEFONTA fontChooser;
    CHOOSECOLORA colourChooser;
};

struct KeloPageState {
    bool pageChanged = false;
    // While set, a change of the path box is the user's and marks the page.
    bool editTracking = true;
    PictureMode pictureMode = PictureMode::BlindOff;
    char pathBuffer[256] = {};
};

constexpr int kApplyButton = 0x3021;  // the sheet's own id for Apply

MenuPageState menuPage;
KeloPageState keloPage;

TextColor fromColorRef(COLORREF c) {
    return {GetBValue(c), GetGValue(c), GetRValue(c), 0};
}

bool isChecked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

void check(HWND page, int id, bool on) {
    CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED);
}

void enable(HWND page, int id, bool on) {
    EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE);
}

void markChanged(HWND page) {
    PropSheet_Changed(GetParent(page), page);
}

// --- "Menu sphere configuration" -------------------------------------------

void showFaceName(HWND page) {
    SetDlgItemTextA(page, IDC_MENU_FONT_NAME, menuPage.workingStyle.logFont.lfFaceName);
}

// The sheet measures its pages in the dialog units of its own font, smaller
// than the pages' Arial 9, and would cut off their right and bottom edges:
// the sheet, its tabs and its buttons grow until the taller page fits.
void fitSheetToPages(HWND sheet, HWND page) {
    RECT need = {0, 0, 243, 169};
    MapDialogRect(page, &need);
    HWND tabs = PropSheet_GetTabControl(sheet);
    RECT have;
    GetClientRect(tabs, &have);
    TabCtrl_AdjustRect(tabs, FALSE, &have);
    const int dx = std::max(0L, need.right - (have.right - have.left));
    const int dy = std::max(0L, need.bottom - (have.bottom - have.top));
    if (dx == 0 && dy == 0)
        return;
    auto place = [sheet](HWND window, int moveX, int moveY, int growX, int growY) {
        RECT r;
        GetWindowRect(window, &r);
        if (window != sheet)
            MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(window, nullptr, r.left + moveX, r.top + moveY, r.right - r.left + growX,
                     r.bottom - r.top + growY, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(sheet, 0, 0, dx, dy);
    place(tabs, 0, 0, dx, dy);
    for (int id : {IDOK, IDCANCEL, kApplyButton, IDHELP})
        if (HWND button = GetDlgItem(sheet, id))
            place(button, dx, dy, 0, 0);
    // The page, and each page made later, fills the tabs' display area.
    GetClientRect(tabs, &have);
    TabCtrl_AdjustRect(tabs, FALSE, &have);
    MapWindowPoints(tabs, sheet, reinterpret_cast<POINT*>(&have), 2);
    SetWindowPos(page, nullptr, have.left, have.top, have.right - have.left,
                 have.bottom - have.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL onMenuPageInit(HWND page) {
    Application& app = *theApp;
    MenuSphere& menu = *theMenu;
    scaleHueScaleStatic(app.hInstance, page, IDC_MENU_HUE_SCALE);
    SphereStyle& working = menuPage.workingStyle;
    working.logFont = menu.style.logFont;
    working.textColor = menu.style.textColor;
    std::memcpy(working.customColors, menu.style.customColors, sizeof working.customColors);
    const COLORREF text = menu.style.textRgb();

    CHOOSEFONTA& font = menuPage.fontChooser;
    std::memset(&font, 0, sizeof font);
    font.lStructSize = 60;  // the original layout, understood everywhere
    font.hwndOwner = page;
    font.lpLogFont = &working.logFont;
    font.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    font.rgbColors = text;

    CHOOSECOLORA& colour = menuPage.colourChooser;
    std::memset(&colour, 0, sizeof colour);
    colour.lStructSize = 36;
    colour.hwndOwner = page;
    colour.rgbResult = text;
    colour.lpCustColors = working.customColors;
    colour.Flags = CC_RGBINIT | CC_FULLOPEN;

    menuPage.savedHue = menu.hueShift;
    SendDlgItemMessageA(page, IDC_MENU_HUE, TBM_SETRANGE, TRUE, MAKELPARAM(-180, 180));
    SendDlgItemMessageA(page, IDC_MENU_HUE, TBM_SETPOS, TRUE, menu.hueShift);
    SetDlgItemTextA(page, IDC_MENU_FONT_NAME, menu.style.logFont.lfFaceName);
    check(page, IDC_MENU_LOCK, menu.locked);
    fitSheetToPages(GetParent(page), page);
    centreOnScreen(GetParent(page), app);
    return TRUE;
}

// Both choosers start from the colour the page would apply, and a cancelled
// one leaves the page as it was.
void onMenuFont(HWND page) {
    menuPage.fontChooser.rgbColors = menuPage.workingStyle.textRgb();
    // The chooser edits the working font in place, and may do so even when
    // cancelled.
    const LOGFONTA before = menuPage.workingStyle.logFont;
    if (!chooseFont(menuPage.fontChooser)) {
        menuPage.workingStyle.logFont = before;
        return;
    }
    menuPage.workingStyle.textColor = fromColorRef(menuPage.fontChooser.rgbColors);
    showFaceName(page);
}

void onMenuFontColour() {
    menuPage.colourChooser.rgbResult = menuPage.workingStyle.textRgb();
    if (!chooseColour(menuPage.colourChooser))
        return;
    menuPage.fontChooser.rgbColors = menuPage.colourChooser.rgbResult;
    menuPage.workingStyle.textColor = fromColorRef(menuPage.colourChooser.rgbResult);
}

void onMenuInitialize(HWND page) {
    Application& app = *theApp;
    theMenu->hueShift = 0;
    SendDlgItemMessageA(page, IDC_MENU_HUE, TBM_SETPOS, TRUE, 0);
    theMenu->setHue(app, 0, !app.hidden);
    menuPage.workingStyle = SphereStyle::defaults();
    showFaceName(page);
}

void onMenuHueSlider(HWND page) {
    Application& app = *theApp;
    const auto hue =
        static_cast<HueShift>(SendDlgItemMessageA(page, IDC_MENU_HUE, TBM_GETPOS, 0, 0));
    theMenu->setHue(app, hue, !app.hidden);
    markChanged(page);
}

void onMenuPageCommand(HWND page, WPARAM wParam) {
    switch (LOWORD(wParam)) {
        case IDC_MENU_FONT: onMenuFont(page); break;
        case IDC_MENU_FONT_COLOR: onMenuFontColour(); break;
        case IDC_MENU_INITIALIZE: onMenuInitialize(page); break;
        case IDC_MENU_LOCK: break;
        default: return;
    }
    markChanged(page);
}

void onMenuPageReset() {
    Application& app = *theApp;
    if (theMenu->hueShift != menuPage.savedHue)
        theMenu->setHue(app, menuPage.savedHue, !app.hidden);
}

void onMenuPageApply(HWND page) {
    Application& app = *theApp;
    MenuSphere& menu = *theMenu;
    const SphereStyle& working = menuPage.workingStyle;
    menu.locked = isChecked(page, IDC_MENU_LOCK);
    menu.style.logFont = working.logFont;
    menu.style.textColor = working.textColor;
    std::memcpy(menu.style.customColors, working.customColors, sizeof working.customColors);
    menu.style.makeFont();  // releases the font it replaces
    menu.makeLabelFont();
    menuPage.savedHue = menu.hueShift;
    if (!app.hidden)
        app.redrawAll();
    if (app.blindOn) {
        theBlind->reloadPicture(app, page);
        InvalidateRect(theBlind->hwnd, nullptr, FALSE);
    }
    InvalidateRect(GetParent(page), nullptr, FALSE);
}

BOOL onMenuPageNotify(HWND page, const NMHDR& header) {
    switch (header.code) {
        // The other page's apply may have changed "lock all" meanwhile.
        case PSN_SETACTIVE: enable(page, IDC_MENU_LOCK, !theApp->lockAll); break;
        case PSN_RESET: onMenuPageReset(); break;
        case PSN_APPLY:
            onMenuPageApply(page);
            SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
            return TRUE;
        default: break;
    }
    return FALSE;
}

// --- "Kelo configuration" ---------------------------------------------------

// The page's own writes of the path box are not the user's changes.
void showPath(HWND page) {
    keloPage.editTracking = false;
    SetDlgItemTextA(page, IDC_BLIND_PATH, keloPage.pathBuffer);
    keloPage.editTracking = true;
}

void refreshPictureControls(HWND page) {
    const PictureEnables e = pictureEnables(keloPage.pictureMode);
    enable(page, IDC_BLIND_GROUP, e.pictureGroup);
    enable(page, IDC_BLIND_ORIGINAL, e.pictureGroup);
    enable(page, IDC_BLIND_FILE, e.pictureGroup);
    if (e.fileControls)
        showPath(page);
    enable(page, IDC_BLIND_PATH, e.fileControls);
    enable(page, IDC_BLIND_OPEN_FILE, e.fileControls);
}

BOOL onKeloPageInit(HWND page) {
    const Application& app = *theApp;
    const Blind& blind = *theBlind;
    keloPage.pageChanged = false;
    check(page, IDC_ANIMATION, app.animateOrbit);
    check(page, IDC_TOPMOST, app.alwaysOnTop);
    check(page, IDC_SHARE_STYLE, app.shareStyle);
    check(page, IDC_LOCK_ALL, app.lockAll);
    check(page, blind.useBuiltIn ? IDC_BLIND_ORIGINAL : IDC_BLIND_FILE, true);
    check(page, IDC_BLIND_ON, app.blindOn);
    keloPage.pictureMode = pictureMode(app.blindOn, blind.useBuiltIn);
    std::memcpy(keloPage.pathBuffer, blind.picturePath, sizeof keloPage.pathBuffer);
    keloPage.pathBuffer[sizeof keloPage.pathBuffer - 1] = '\0';
    showPath(page);
    refreshPictureControls(page);
    return TRUE;
}

void onOpenFile(HWND page) {
    OPENFILENAMEA ofn;
    std::memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = 76;  // the layout without the Windows 2000 additions
    ofn.hwndOwner = page;
    ofn.lpstrFilter = "BMP files(*.bmp)\0*.bmp\0JPG files(*.jpg)\0*.jpg\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = keloPage.pathBuffer;
    ofn.nMaxFile = sizeof keloPage.pathBuffer;
    ofn.lpstrTitle = "Open file";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (chooseFileToOpen(ofn))
        showPath(page);
}

void onKeloPageCommand(HWND page, WPARAM wParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
        case IDC_BLIND_ON:
            keloPage.pictureMode =
                pictureMode(isChecked(page, IDC_BLIND_ON), isChecked(page, IDC_BLIND_ORIGINAL));
            // A repaint without erasing need not draw the page's background,
            // so the controls are brought up to date here and not left to it.
            refreshPictureControls(page);
            InvalidateRect(GetParent(page), nullptr, FALSE);
            break;
        case IDC_BLIND_ORIGINAL:
            keloPage.pictureMode = PictureMode::Original;
            enable(page, IDC_BLIND_PATH, false);
            enable(page, IDC_BLIND_OPEN_FILE, false);
            break;
        case IDC_BLIND_FILE:
            keloPage.pictureMode = PictureMode::File;
            enable(page, IDC_BLIND_PATH, true);
            enable(page, IDC_BLIND_OPEN_FILE, true);
            break;
        case IDC_BLIND_PATH:
            if (code == EN_CHANGE)
                GetDlgItemTextA(page, IDC_BLIND_PATH, keloPage.pathBuffer,
                                sizeof keloPage.pathBuffer);
            break;
        case IDC_BLIND_OPEN_FILE: onOpenFile(page); break;
        default: break;
    }
    switch (id) {
        case IDC_SHARE_STYLE:
        case IDC_ANIMATION:
        case IDC_BLIND_ON:
        case IDC_TOPMOST:
        case IDC_LOCK_ALL:
        case IDC_BLIND_ORIGINAL:
        case IDC_BLIND_FILE:
        case IDC_BLIND_OPEN_FILE: break;
        case IDC_BLIND_PATH:
            if (code == EN_CHANGE && keloPage.editTracking)
                break;
            return;
        default: return;
    }
    keloPage.pageChanged = true;
    markChanged(page);
}

void onKeloPageApply(HWND page) {
    if (!keloPage.pageChanged)
        return;
    Application& app = *theApp;
    Blind& blind = *theBlind;
    keloPage.pageChanged = false;
    if (isChecked(page, IDC_BLIND_ON)) {
        app.blindOn = true;
        if (isChecked(page, IDC_BLIND_ORIGINAL)) {
            blind.useBuiltIn = true;
        } else {
            blind.useBuiltIn = false;
            GetDlgItemTextA(page, IDC_BLIND_PATH, blind.picturePath, sizeof blind.picturePath);
        }
    } else {
        app.blindOn = false;
    }
    app.animateOrbit = isChecked(page, IDC_ANIMATION);
    theMenu->orbit.applyAnimation(app);
    app.alwaysOnTop = isChecked(page, IDC_TOPMOST);
    app.applyTopmost();
    app.shareStyle = isChecked(page, IDC_SHARE_STYLE);
    app.lockAll = isChecked(page, IDC_LOCK_ALL);
    if (!app.hidden)
        app.redrawAll();
    blind.applyVisibility(app);
    if (app.blindOn) {
        blind.reloadPicture(app, page);
        InvalidateRect(blind.hwnd, nullptr, FALSE);
    }
    InvalidateRect(GetParent(page), nullptr, FALSE);
}

BOOL onKeloPageNotify(HWND page, const NMHDR& header) {
    if (header.code == PSN_APPLY) {
        onKeloPageApply(page);
        SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

// The pages take WM_CTLCOLORDLG only as the moment to bring their enabled
// controls up to date, and leave the background to the dialog manager.
INT_PTR CALLBACK menuOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return onMenuPageInit(page);
        case WM_COMMAND: onMenuPageCommand(page, wParam); return TRUE;
        case WM_HSCROLL: onMenuHueSlider(page); return TRUE;
        case WM_DESTROY: releaseStaticBitmap(page, IDC_MENU_HUE_SCALE); return FALSE;
        case WM_CTLCOLORDLG: enable(page, IDC_MENU_LOCK, !theApp->lockAll); return FALSE;
        case WM_NOTIFY: return onMenuPageNotify(page, *reinterpret_cast<NMHDR*>(lParam));
        default: return FALSE;
    }
}

INT_PTR CALLBACK keloOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return onKeloPageInit(page);
        case WM_COMMAND: onKeloPageCommand(page, wParam); return TRUE;
        case WM_CTLCOLORDLG: refreshPictureControls(page); return FALSE;
        case WM_NOTIFY: return onKeloPageNotify(page, *reinterpret_cast<NMHDR*>(lParam));
        default: return FALSE;
    }
}

bool Application::showConfiguration() {
    if (!loadCommonControls())
        return false;
    PROPSHEETPAGEA pages[2];
    std::memset(pages, 0, sizeof pages);
    const char* templates[2] = {"IDD_MOPTION1", "IDD_MOPTION2"};
    DLGPROC procs[2] = {menuOptionsPageProc, keloOptionsPageProc};
    HPROPSHEETPAGE handles[2];
    for (int i = 0; i < 2; ++i) {
        pages[i].dwSize = sizeof pages[i];
        pages[i].dwFlags = PSP_DEFAULT;
        pages[i].hInstance = hInstance;
        pages[i].pszTemplate = templates[i];
        pages[i].pfnDlgProc = procs[i];
        handles[i] = createPropertySheetPage(pages[i]);
    }
    PROPSHEETHEADERA header;
    std::memset(&header, 0, sizeof header);
    header.dwSize = sizeof header;
    header.dwFlags = PSH_DEFAULT;
    header.hwndParent = hidden ? nullptr : theMenu->hwnd;
    header.hInstance = hInstance;
    header.pszCaption = "Configuration";
    header.nPages = 2;
    header.nStartPage = 0;
    header.phpage = handles;
    return propertySheet(header) == 1;
}

}  // namespace kelo
