// The group's "Configure" dialog: name, label font and colour, hue with a
// live preview on the group, and lock. Only the hue reaches the group while
// the dialog is open; OK applies the rest at once, CANCEL undoes the hue.
#include "spheres/GroupDialog.h"

#include "base/DialogCentre.h"
#include "base/DialogLibraries.h"
#include "base/Gdi.h"
#include "desk/Desk.h"
#include "res/Captions.h"
#include "res/resource.h"
#include "spheres/GroupSphere.h"
#include "spheres/ScreenGeometry.h"
#include "spheres/StyleChoosers.h"

#include <commctrl.h>

#include <cstring>
#include <string>

namespace kelo {
namespace {

// The custom colours the colour chooser offers are the one thing every
// group's dialog shares, carried from one dialog to the next for the whole
// run; they become a group's custom colours when its dialog is confirmed.
struct SharedCustomColours {
    COLORREF colours[16];
    SharedCustomColours() { reset(); }
    void reset() {
        const SphereStyle defaults = SphereStyle::defaults();
        std::memcpy(colours, defaults.customColors, sizeof colours);
    }
};

SharedCustomColours customColours;

// One opening of the dialog, kept with its window: several groups' dialogs
// may be open at once.
struct GroupDialogState {
    Desk* app = nullptr;
    const MenuSphere* menu = nullptr;
    GroupRing* ring = nullptr;
    GroupSphere* group = nullptr;
    SphereStyle workingStyle = SphereStyle::defaults();  // its font handle stays null
    HueShift savedHue = 0;
    StyleChoosers choosers;
    bool confirmed = false;  // OK has stored the edits in the group
};

GroupDialogState* stateOf(HWND dialog) {
    return reinterpret_cast<GroupDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void showFaceName(HWND dialog, const GroupDialogState& state) {
    SetDlgItemTextW(dialog, IDC_GROUP_FONT_NAME, state.workingStyle.logFont.lfFaceName);
}

BOOL onInitDialog(HWND dialog, LPARAM param) {
    auto& state = *reinterpret_cast<GroupDialogState*>(param);
    const Desk& app = *state.app;
    SetWindowLongPtrW(dialog, DWLP_USER, param);
    GroupSphere& group = *state.group;
    scaleHueScaleStatic(app.hInstance, dialog, IDC_GROUP_HUE_SCALE);

    state.workingStyle.logFont = group.style.logFont;
    state.workingStyle.textColor = group.style.textColor;
    state.choosers.prepare(dialog, state.workingStyle, customColours.colours,
                           CancelledChoice::Stands);

    state.savedHue = group.hueShift;
    SetDlgItemTextW(dialog, IDC_GROUP_NAME, group.name);
    SendDlgItemMessageA(dialog, IDC_GROUP_HUE, TBM_SETRANGE, TRUE, MAKELPARAM(-180, 180));
    SendDlgItemMessageA(dialog, IDC_GROUP_HUE, TBM_SETPOS, TRUE, group.hueShift);
    showFaceName(dialog, state);
    CheckDlgButton(dialog, IDC_GROUP_LOCK, group.locked ? BST_CHECKED : BST_UNCHECKED);
    if (app.flags.lockAll)
        EnableWindow(GetDlgItem(dialog, IDC_GROUP_LOCK), FALSE);
    centreOnScreen(dialog, app.screenWidth, app.screenHeight);
    SetFocus(GetDlgItem(dialog, IDC_GROUP_NAME));
    return FALSE;
}

void onOk(HWND dialog, GroupDialogState& state) {
    const std::wstring name = dialogItemText(dialog, IDC_GROUP_NAME);
    if (name.empty()) {
        EndDialog(dialog, kGroupDialogNoName);
        return;
    }
    GroupSphere& group = *state.group;
    setFieldText(group.name, name);
    group.locked = IsDlgButtonChecked(dialog, IDC_GROUP_LOCK) == BST_CHECKED;
    // The group's old font is its own to release.
    HFONT old = group.style.font;
    group.style = state.workingStyle;
    std::memcpy(group.style.customColors, customColours.colours, sizeof customColours.colours);
    group.style.font = nullptr;
    if (old)
        DeleteObject(old);
    group.style.makeFont();
    state.confirmed = true;
    EndDialog(dialog, IDOK);
}

void onCancel(HWND dialog, GroupDialogState& state) {
    GroupSphere& group = *state.group;
    if (group.hueShift != state.savedHue)
        group.setHue(*state.app, *state.menu, *state.ring, state.savedHue);
    EndDialog(dialog, IDCANCEL);
}

void onInitialize(HWND dialog, GroupDialogState& state) {
    GroupSphere& group = *state.group;
    group.hueShift = 0;
    SendDlgItemMessageA(dialog, IDC_GROUP_HUE, TBM_SETPOS, TRUE, 0);
    group.setHue(*state.app, *state.menu, *state.ring, 0);
    state.workingStyle = SphereStyle::defaults();
    customColours.reset();
    showFaceName(dialog, state);
}

void onFont(HWND dialog, GroupDialogState& state) {
    // Confirmed or not, the label colour is what the chooser now holds.
    state.choosers.pickFont();
    showFaceName(dialog, state);
}

void onHueSlider(HWND dialog, GroupDialogState& state) {
    const auto hue =
        static_cast<HueShift>(SendDlgItemMessageA(dialog, IDC_GROUP_HUE, TBM_GETPOS, 0, 0));
    state.group->setHue(*state.app, *state.menu, *state.ring, hue);
}

void onCommand(HWND dialog, WPARAM wParam) {
    GroupDialogState* state = stateOf(dialog);
    if (!state)
        return;
    switch (LOWORD(wParam)) {
        case IDOK: onOk(dialog, *state); break;
        case IDCANCEL: onCancel(dialog, *state); break;
        case IDC_GROUP_INITIALIZE: onInitialize(dialog, *state); break;
        case IDC_GROUP_FONT: onFont(dialog, *state); break;
        case IDC_GROUP_FONT_COLOR: state->choosers.pickColour(); break;
        default: break;
    }
}

BOOL onHScroll(HWND dialog) {
    if (GroupDialogState* state = stateOf(dialog))
        onHueSlider(dialog, *state);
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK groupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return onInitDialog(dialog, lParam);
        case WM_COMMAND: onCommand(dialog, wParam); return TRUE;
        case WM_HSCROLL: return onHScroll(dialog);
        case WM_DESTROY: releaseStaticBitmap(dialog, IDC_GROUP_HUE_SCALE); return FALSE;
        default: return FALSE;
    }
}

bool GroupSphere::configure(Desk& app, const MenuSphere& menu, GroupRing& ring) {
    if (dialogOpen()) {
        showOpenDialog();
        return false;
    }
    // The dialog's hue slider is a common control.
    if (!loadCommonControls())
        return false;
    DialogScope open(*this);
    GroupDialogState state;
    state.app = &app;
    state.menu = &menu;
    state.ring = &ring;
    state.group = this;
    const LPARAM param = reinterpret_cast<LPARAM>(&state);
    // A dialog of the W functions: its name field is a Unicode window.
    INT_PTR result = DialogBoxParamW(app.hInstance, L"IDD_GOPTION", hwnd, groupDialogProc, param);
    while (result == kGroupDialogNoName) {
        MessageBoxA(hwnd, "Set group name", WarningCaption, MB_OK);
        result = DialogBoxParamW(app.hInstance, L"IDD_GOPTION", hwnd, groupDialogProc, param);
    }
    // A dialog opened over this one holds back its OK's return, and a Quit
    // meanwhile destroys it, which returns 0: the OK stands all the same.
    if (result != IDOK && !state.confirmed)
        return false;
    paint(app, menu, ring, nullptr, true);
    return true;
}

}  // namespace kelo
