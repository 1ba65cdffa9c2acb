// The group's "Configure" dialog: name, label font and colour, hue with a
// live preview on the group, and lock. Only the hue reaches the group while
// the dialog is open; OK applies the rest at once, CANCEL undoes the hue.
#include "spheres/GroupDialog.h"

#include "app/Application.h"
#include "app/DialogLibraries.h"
#include "res/resource.h"
#include "spheres/Gdi.h"
#include "spheres/GroupSphere.h"
#include "spheres/ScreenGeometry.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cstring>

namespace kelo {
namespace {

// One dialog at a time, so its state is the process's. The custom colours
// in `workingStyle` are the dialog's own, carried from one group's dialog to
// the next for the whole run.
struct GroupDialogState {
    bool ready = false;
    SphereStyle workingStyle;
    GroupSphere* group = nullptr;
    HueShift savedHue = 0;
    CHOOSEFONTA fontChooser;
    CHOOSECOLORA colourChooser;

    ~GroupDialogState() {
        if (ready && workingStyle.font)
            DeleteObject(workingStyle.font);
    }
};

GroupDialogState state;

void resetWorkingStyle() {
    HFONT old = state.workingStyle.font;
    state.workingStyle = SphereStyle::defaults();
    state.workingStyle.font = old;
    state.workingStyle.makeFont();
}

TextColor fromColorRef(COLORREF c) {
    return {GetBValue(c), GetGValue(c), GetRValue(c), 0};
}

void showFaceName(HWND dialog) {
    SetDlgItemTextA(dialog, IDC_GROUP_FONT_NAME, state.workingStyle.logFont.lfFaceName);
}

BOOL onInitDialog(HWND dialog, LPARAM param) {
    Application& app = *theApp;
    GroupSphere& group = *reinterpret_cast<GroupSphere*>(param);
    state.group = &group;
    scaleHueScaleStatic(app.hInstance, dialog, IDC_GROUP_HUE_SCALE);
    const COLORREF text = group.style.textRgb();

    std::memset(&state.fontChooser, 0, sizeof state.fontChooser);
    state.fontChooser.lStructSize = 60;  // the original layout, understood everywhere
    state.fontChooser.hwndOwner = dialog;
    state.fontChooser.lpLogFont = &state.workingStyle.logFont;
    state.fontChooser.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    state.fontChooser.rgbColors = text;

    state.workingStyle.logFont = group.style.logFont;
    state.workingStyle.textColor = group.style.textColor;

    std::memset(&state.colourChooser, 0, sizeof state.colourChooser);
    state.colourChooser.lStructSize = 36;
    state.colourChooser.hwndOwner = dialog;
    state.colourChooser.rgbResult = text;
    state.colourChooser.lpCustColors = state.workingStyle.customColors;
    state.colourChooser.Flags = CC_RGBINIT | CC_FULLOPEN;

    state.savedHue = group.hueShift;
    SetDlgItemTextA(dialog, IDC_GROUP_NAME, group.name);
    SendDlgItemMessageA(dialog, IDC_GROUP_HUE, TBM_SETRANGE, TRUE, MAKELPARAM(-180, 180));
    SendDlgItemMessageA(dialog, IDC_GROUP_HUE, TBM_SETPOS, TRUE, group.hueShift);
    showFaceName(dialog);
    CheckDlgButton(dialog, IDC_GROUP_LOCK, group.locked ? BST_CHECKED : BST_UNCHECKED);
    if (app.lockAll)
        EnableWindow(GetDlgItem(dialog, IDC_GROUP_LOCK), FALSE);
    centreOnScreen(dialog, app);
    SetFocus(GetDlgItem(dialog, IDC_GROUP_NAME));
    return FALSE;
}

void onOk(HWND dialog) {
    char name[256] = {};
    GetDlgItemTextA(dialog, IDC_GROUP_NAME, name, sizeof name);
    if (name[0] == '\0') {
        EndDialog(dialog, kGroupDialogNoName);
        return;
    }
    GroupSphere& group = *state.group;
    std::memcpy(group.name, name, sizeof name);
    group.locked = IsDlgButtonChecked(dialog, IDC_GROUP_LOCK) == BST_CHECKED;
    // The group's old font is its own to release; the working font stays the
    // dialog's.
    HFONT old = group.style.font;
    group.style = state.workingStyle;
    group.style.font = nullptr;
    if (old)
        DeleteObject(old);
    group.style.makeFont();
    EndDialog(dialog, IDOK);
}

void onCancel(HWND dialog) {
    GroupSphere& group = *state.group;
    if (group.hueShift != state.savedHue)
        group.setHue(*theApp, state.savedHue);
    EndDialog(dialog, IDCANCEL);
}

void onInitialize(HWND dialog) {
    GroupSphere& group = *state.group;
    group.hueShift = 0;
    SendDlgItemMessageA(dialog, IDC_GROUP_HUE, TBM_SETPOS, TRUE, 0);
    group.setHue(*theApp, 0);
    resetWorkingStyle();
    showFaceName(dialog);
}

void onFont(HWND dialog) {
    chooseFont(state.fontChooser);
    // Confirmed or not, the label colour is what the chooser now holds.
    state.workingStyle.textColor = fromColorRef(state.fontChooser.rgbColors);
    showFaceName(dialog);
}

void onFontColour() {
    chooseColour(state.colourChooser);
    state.fontChooser.rgbColors = state.colourChooser.rgbResult;
    state.workingStyle.textColor = fromColorRef(state.colourChooser.rgbResult);
}

void onHueSlider(HWND dialog) {
    const auto hue =
        static_cast<HueShift>(SendDlgItemMessageA(dialog, IDC_GROUP_HUE, TBM_GETPOS, 0, 0));
    state.group->setHue(*theApp, hue);
}

}  // namespace

INT_PTR CALLBACK groupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!state.ready) {
        state.ready = true;
        state.workingStyle = SphereStyle::defaults();
        state.workingStyle.makeFont();
    }
    switch (message) {
        case WM_INITDIALOG: return onInitDialog(dialog, lParam);
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK: onOk(dialog); break;
                case IDCANCEL: onCancel(dialog); break;
                case IDC_GROUP_INITIALIZE: onInitialize(dialog); break;
                case IDC_GROUP_FONT: onFont(dialog); break;
                case IDC_GROUP_FONT_COLOR: onFontColour(); break;
                default: break;
            }
            return TRUE;
        case WM_HSCROLL: onHueSlider(dialog); return FALSE;
        case WM_DESTROY: releaseStaticBitmap(dialog, IDC_GROUP_HUE_SCALE); return FALSE;
        default: return FALSE;
    }
}

bool GroupSphere::configure(Application& app) {
    // The dialog's hue slider is a common control.
    if (!loadCommonControls())
        return false;
    INT_PTR result = DialogBoxParamA(app.hInstance, "IDD_GOPTION", hwnd, groupDialogProc,
                                     reinterpret_cast<LPARAM>(this));
    while (result == kGroupDialogNoName) {
        MessageBoxA(hwnd, "Set group name", "worning", MB_OK);
        result = DialogBoxParamA(app.hInstance, "IDD_GOPTION", hwnd, groupDialogProc,
                                 reinterpret_cast<LPARAM>(this));
    }
    if (result != IDOK)
        return false;
    paint(app, nullptr, true);
    return true;
}

}  // namespace kelo
