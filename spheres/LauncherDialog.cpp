// The launcher's "Configure" dialog: its name, linked file and lock.
#include "spheres/LauncherDialog.h"

#include "base/DialogCentre.h"
#include "app/Application.h"
#include "app/FileChooser.h"
#include "res/resource.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"

#include <cstring>

namespace kelo {
namespace {

// The launcher a dialog edits is kept with the dialog's window: several
// launchers' dialogs may be open at once.
LauncherSphere* configuredBy(HWND dialog) {
    return reinterpret_cast<LauncherSphere*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// DialogBoxParamA passes the launcher as the creation parameter. It has to be stored first,
// because configuredBy() reads it back both here and later in onOk().
BOOL onInitDialog(const Application& app, HWND dialog, LPARAM param) {
    SetWindowLongPtrA(dialog, DWLP_USER, param);
    LauncherSphere* configured = configuredBy(dialog);
    SetDlgItemTextA(dialog, IDC_LAUNCHER_NAME, configured->name);
    SetDlgItemTextA(dialog, IDC_LAUNCHER_PATH, configured->path);
    CheckDlgButton(dialog, IDC_LAUNCHER_LOCK, configured->locked ? BST_CHECKED : BST_UNCHECKED);
    // A grouped launcher has its place in the ring; the global lock wins.
    if (app.flags.lockAll || configured->group)
        EnableWindow(GetDlgItem(dialog, IDC_LAUNCHER_LOCK), FALSE);
    centreOnScreen(dialog, app.screenWidth, app.screenHeight);
    SetFocus(GetDlgItem(dialog, IDC_LAUNCHER_NAME));
    // FALSE keeps the focus just set on the name field; TRUE would let the dialog manager choose
    // the control.
    return FALSE;
}

// Both texts are read into local buffers and checked before anything is copied, so a refused or
// cancelled dialog leaves the launcher as it was.
void onOk(HWND dialog) {
    LauncherSphere* configured = configuredBy(dialog);
    if (!configured)
        return;
    char name[256] = {};
    char path[256] = {};
    GetDlgItemTextA(dialog, IDC_LAUNCHER_NAME, name, sizeof name);
    GetDlgItemTextA(dialog, IDC_LAUNCHER_PATH, path, sizeof path);
    if (name[0] == '\0' || path[0] == '\0') {
        // configure() answers this result with a message and a new dialog, which is filled from
        // the launcher's stored fields again.
        EndDialog(dialog, kLauncherDialogRefused);
        return;
    }
    std::memcpy(configured->name, name, sizeof name);
    std::memcpy(configured->path, path, sizeof path);
    // The third state of the box means nothing more than unlocked.
    configured->locked =
        SendDlgItemMessageA(dialog, IDC_LAUNCHER_LOCK, BM_GETCHECK, 0, 0) == BST_CHECKED;
    EndDialog(dialog, IDOK);
}

void onOpenFile(HWND dialog) {
    // The length limit is 255, one less than the field, which leaves room for the terminating
    // zero.
    const FileChoice choice = {L"EXE files(*.exe)\0*.exe\0All files(*.*)\0*.*\0", L"OPEN FILE", "",
                               sizeof LauncherSphere::path - 1};
    KeptName file;
    if (!chooseFileToKeep(dialog, choice, file))
        return;
    // The choice goes into the two controls alone; the launcher itself changes when OK is pressed.
    SetDlgItemTextA(dialog, IDC_LAUNCHER_PATH, file.path.c_str());
    SetDlgItemTextA(dialog, IDC_LAUNCHER_NAME, file.label.c_str());
}

}  // namespace

INT_PTR CALLBACK launcherDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return onInitDialog(*theApp, dialog, lParam);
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

// One dialog per launcher: a second call brings up the open one and reports no change. The
// dialog's window holds a plain pointer to this launcher, so the launcher must outlive it;
// deleteSelf() therefore refuses while dialogOpen() is true.
bool LauncherSphere::configure(Application& app, const MenuSphere& menu) {
    if (dialogOpen()) {
        showOpenDialog();
        return false;
    }
    DialogScope open(*this);
    INT_PTR result;
    for (;;) {
        result = DialogBoxParamA(app.hInstance, "IDD_ROPTION", hwnd, launcherDialogProc,
                                 reinterpret_cast<LPARAM>(this));
        // Anything but a refusal ends the loop, including the -1 of a dialog that could not be
        // created; the IDOK test below then returns false.
        if (result != kLauncherDialogRefused)
            break;
        MessageBoxA(hwnd, "error", "worning", MB_OK);
    }
    if (result != IDOK)
        return false;
    paint(app, menu, nullptr);
    return true;
}

}  // namespace kelo
