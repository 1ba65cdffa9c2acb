#pragma once
// The "Configuration" property sheet and what its two pages share.
// Application::showConfiguration opens it; each page lives in a file of its
// own (MenuOptionsPage, KeloOptionsPage).
#include <windows.h>

namespace kelo {

class Application;
class Blind;
class GroupRing;
class MenuSphere;

// What the pages preview on and apply to, kept in each page's state.
struct SheetObjects {
    Application* app = nullptr;
    MenuSphere* menu = nullptr;
    GroupRing* ring = nullptr;
    Blind* blind = nullptr;
};

// The sheet measures its pages in the dialog units of its own font and
// would cut them off: grows the sheet until `page` fits.
void fitSheetToPages(HWND sheet, HWND page);

// Small helpers of the pages' controls.
inline bool isChecked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}
inline void check(HWND page, int id, bool on) {
    CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED);
}
inline void enable(HWND page, int id, bool on) {
    EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE);
}
// Lights the sheet's Apply button for `page`.
void markChanged(HWND page);

// A page's state for one opening of the sheet, handed to the page in its
// PROPSHEETPAGE and kept with the page's window from WM_INITDIALOG on.
template <typename State>
State* pageState(HWND page) {
    return reinterpret_cast<State*>(GetWindowLongPtrA(page, DWLP_USER));
}
void keepPageState(HWND page, LPARAM initParam);

}  // namespace kelo
