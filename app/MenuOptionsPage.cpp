// The menu sphere's page previews the hue on the spheres while the slider
// moves and puts it back on Cancel; the font, colour and lock reach the menu
// sphere only when the sheet applies.
#include "app/MenuOptionsPage.h"

#include "base/DialogCentre.h"
#include "app/Application.h"
#include "app/ConfigSheet.h"
#include "blind/Blind.h"
#include "res/resource.h"
#include "base/Gdi.h"
#include "spheres/MenuSphere.h"
#include "spheres/ScreenGeometry.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstring>

namespace kelo {
namespace {

// Enabling "Apply" repaints the button at once: posted, so that the first
// step of a drag shows its hue on the spheres without waiting for it.
constexpr UINT kMarkChanged = WM_APP;

void showFaceName(HWND page, const MenuPageState& state) {
    SetDlgItemTextW(page, IDC_MENU_FONT_NAME, state.workingStyle.logFont.lfFaceName);
}

BOOL onInit(HWND page, LPARAM param) {
    keepPageState(page, param);
    MenuPageState& state = *pageState<MenuPageState>(page);
    const Application& app = *state.app;
    scaleHueScaleStatic(app.hInstance, page, IDC_MENU_HUE_SCALE);
    const MenuSphere& menu = *state.menu;
    SphereStyle& working = state.workingStyle;
    working.logFont = menu.style.logFont;
    working.textColor = menu.style.textColor;
    std::memcpy(working.customColors, menu.style.customColors, sizeof working.customColors);
    // Both choosers start from the colour the page would apply, and a
    // cancelled one leaves the page as it was.
    state.choosers.prepare(page, working, working.customColors, CancelledChoice::Undone);

    state.savedHue = menu.hueShift;
    SendDlgItemMessageA(page, IDC_MENU_HUE, TBM_SETRANGE, TRUE, MAKELPARAM(-180, 180));
    SendDlgItemMessageA(page, IDC_MENU_HUE, TBM_SETPOS, TRUE, menu.hueShift);
    SetDlgItemTextW(page, IDC_MENU_FONT_NAME, menu.style.logFont.lfFaceName);
    check(page, IDC_MENU_LOCK, menu.locked);
    fitSheetToPages(GetParent(page), page);
    centreOnScreen(GetParent(page), app.screenWidth, app.screenHeight);
    return TRUE;
}

void onFont(HWND page, MenuPageState& state) {
    if (state.choosers.pickFont())
        showFaceName(page, state);
}

// Resets the hue at once, as a preview, but the style only in the working copy. savedHue is left
// alone, so Cancel still brings the earlier hue back. The lock box is not reset.
void onInitialize(HWND page, MenuPageState& state) {
    Application& app = *state.app;
    state.menu->hueShift = 0;
    // Setting the position by message sends no WM_HSCROLL, so onHueSlider does not run and the hue
    // has to be set here directly.
    SendDlgItemMessageA(page, IDC_MENU_HUE, TBM_SETPOS, TRUE, 0);
    state.menu->setHue(app, *state.ring, 0, !app.flags.hidden);
    state.workingStyle = SphereStyle::defaults();
    showFaceName(page, state);
}

void onHueSlider(HWND page) {
    MenuPageState* state = pageState<MenuPageState>(page);
    if (!state)
        return;
    Application& app = *state->app;
    const auto hue =
        static_cast<HueShift>(SendDlgItemMessageA(page, IDC_MENU_HUE, TBM_GETPOS, 0, 0));
    state->menu->setHue(app, *state->ring, hue, !app.flags.hidden);
    if (!state->hueMarked)
        PostMessageA(page, kMarkChanged, 0, 0);
    state->hueMarked = true;
}

void onCommand(HWND page, WPARAM wParam) {
    MenuPageState* state = pageState<MenuPageState>(page);
    if (!state)
        return;
    switch (LOWORD(wParam)) {
        case IDC_MENU_FONT: onFont(page, *state); break;
        case IDC_MENU_FONT_COLOR: state->choosers.pickColour(); break;
        case IDC_MENU_INITIALIZE: onInitialize(page, *state); break;
        // Nothing to do but mark the page: onApply reads the box itself.
        case IDC_MENU_LOCK: break;
        // Commands from other controls leave the page unmarked.
        default: return;
    }
    markChanged(page);
}

// Undoes only what came after the last apply: opened at hue 0, applied at 40 and then moved to 90,
// the sphere returns to 40. With the hue unchanged, nothing is set again.
void onReset(const MenuPageState& state) {
    Application& app = *state.app;
    if (state.menu->hueShift != state.savedHue)
        state.menu->setHue(app, *state.ring, state.savedHue, !app.flags.hidden);
}

void onApply(HWND page, MenuPageState& state) {
    Application& app = *state.app;
    MenuSphere& menu = *state.menu;
    const SphereStyle& working = state.workingStyle;
    menu.locked = isChecked(page, IDC_MENU_LOCK);
    menu.style.logFont = working.logFont;
    menu.style.textColor = working.textColor;
    std::memcpy(menu.style.customColors, working.customColors, sizeof working.customColors);
    menu.style.makeFont();  // releases the font it replaces
    menu.makeLabelFont();
    state.savedHue = menu.hueShift;
    state.hueMarked = false;
    if (!app.flags.hidden)
        app.redrawAll();
    if (app.flags.blindOn) {
        state.blind->requestPicture(app, page);
    }
    InvalidateRect(GetParent(page), nullptr, FALSE);
}

BOOL onNotify(HWND page, const NMHDR& header) {
    MenuPageState* state = pageState<MenuPageState>(page);
    if (!state)
        return FALSE;
    // PSN_SETACTIVE comes each time the user turns to this page, so the lock box follows a change
    // made on another one.
    switch (header.code) {
        // The other page's apply may have changed "lock all" meanwhile.
        case PSN_SETACTIVE: enable(page, IDC_MENU_LOCK, !state->app->flags.lockAll); break;
        case PSN_RESET: onReset(*state); break;
        case PSN_APPLY:
            onApply(page, *state);
            // A dialog procedure's return value only says that the message was handled; the sheet
            // reads the actual answer from DWLP_MSGRESULT. The other notifications return FALSE
            // and get the default treatment.
            SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
            return TRUE;
        default: break;
    }
    return FALSE;
}

}  // namespace

// The page takes WM_CTLCOLORDLG only as the moment to bring its enabled
// controls up to date, and leaves the background to the dialog manager.
INT_PTR CALLBACK menuOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return onInit(page, lParam);
        case WM_COMMAND: onCommand(page, wParam); return TRUE;
        case WM_HSCROLL: onHueSlider(page); return TRUE;
        case kMarkChanged: markChanged(page); return TRUE;
        case WM_DESTROY: releaseStaticBitmap(page, IDC_MENU_HUE_SCALE); return FALSE;
        case WM_CTLCOLORDLG: enable(page, IDC_MENU_LOCK, !theApp->flags.lockAll); return FALSE;
        case WM_NOTIFY: return onNotify(page, *reinterpret_cast<NMHDR*>(lParam));
        default: return FALSE;
    }
}

}  // namespace kelo
