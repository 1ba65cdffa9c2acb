// The launcher's "Configure" dialog: its name, linked file and lock.
#include "spheres/LauncherDialog.h"

#include "base/DialogCentre.h"
#include "base/FileChooser.h"
#include "base/ShellLaunch.h"
#include "desk/Desk.h"
#include "res/Captions.h"
#include "res/resource.h"
#include "spheres/LauncherSphere.h"

#include <string>
#include <type_traits>

namespace kelo {
namespace {

// The launcher a dialog edits is kept with the dialog's window: several
// launchers' dialogs may be open at once.
LauncherSphere* configuredBy(HWND dialog) {
    return reinterpret_cast<LauncherSphere*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

BOOL onInitDialog(const Desk& app, HWND dialog, LPARAM param) {
    SetWindowLongPtrW(dialog, DWLP_USER, param);
    LauncherSphere* configured = configuredBy(dialog);
    SetDlgItemTextW(dialog, IDC_LAUNCHER_NAME, configured->name);
    SetDlgItemTextW(dialog, IDC_LAUNCHER_PATH, configured->path);
    CheckDlgButton(dialog, IDC_LAUNCHER_LOCK, configured->locked ? BST_CHECKED : BST_UNCHECKED);
    // A grouped launcher has its place in the ring; the global lock wins.
    if (app.flags.lockAll || configured->group)
        EnableWindow(GetDlgItem(dialog, IDC_LAUNCHER_LOCK), FALSE);
    centreOnScreen(dialog, app.screenWidth, app.screenHeight);
    SetFocus(GetDlgItem(dialog, IDC_LAUNCHER_NAME));
    return FALSE;
}

void onOk(HWND dialog) {
    LauncherSphere* configured = configuredBy(dialog);
    if (!configured)
        return;
    const std::wstring name = dialogItemText(dialog, IDC_LAUNCHER_NAME);
    const std::wstring path = dialogItemText(dialog, IDC_LAUNCHER_PATH);
    if (name.empty() || path.empty()) {
        EndDialog(dialog, kLauncherDialogRefused);
        return;
    }
    configured->setTarget(path, name);
    // The third state of the box means nothing more than unlocked.
    configured->locked =
        SendDlgItemMessageA(dialog, IDC_LAUNCHER_LOCK, BM_GETCHECK, 0, 0) == BST_CHECKED;
    EndDialog(dialog, IDOK);
}

void onOpenFile(HWND dialog) {
    const WideFileChoice choice = {L"EXE files(*.exe)\0*.exe\0All files(*.*)\0*.*\0", L"OPEN FILE",
                                   L"", std::extent_v<decltype(LauncherSphere::path)> - 1, true};
    std::wstring file;
    if (!chooseFileName(dialog, choice, file))
        return;
    SetDlgItemTextW(dialog, IDC_LAUNCHER_PATH, file.c_str());
    SetDlgItemTextW(dialog, IDC_LAUNCHER_NAME, shellLabel(file).c_str());
}

}  // namespace

INT_PTR CALLBACK launcherDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return onInitDialog(*theDesk, dialog, lParam);
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK: onOk(dialog); break;
                case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
                case IDC_LAUNCHER_OPEN_FILE: onOpenFile(dialog); break;
                default: break;
            }
            return TRUE;
        default: return FALSE;
    }
}

bool LauncherSphere::configure(Desk& app, const MenuSphere& menu) {
    if (dialogOpen()) {
        showOpenDialog();
        return false;
    }
    DialogScope open(*this);
    INT_PTR result;
    for (;;) {
        // A dialog of the W functions: its edit fields are Unicode windows,
        // which keep whatever the user types or pastes.
        result = DialogBoxParamW(app.hInstance, L"IDD_ROPTION", hwnd, launcherDialogProc,
                                 reinterpret_cast<LPARAM>(this));
        if (result != kLauncherDialogRefused)
            break;
        MessageBoxA(hwnd, "error", WarningCaption, MB_OK);
    }
    if (result != IDOK)
        return false;
    paint(app, menu, nullptr);
    return true;
}

}  // namespace kelo
