// The "Configuration" sheet: its two pages, each with its state for this
// opening, and the rule that only one sheet is open at a time.
#include "app/ConfigSheet.h"

#include "app/Application.h"
#include "app/KeloOptionsPage.h"
#include "app/MenuOptionsPage.h"
#include "base/DialogLibraries.h"
#include "spheres/MenuSphere.h"

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstring>

namespace kelo {
namespace {

constexpr int kApplyButton = 0x3021;  // the sheet's own id for Apply

// The open sheet: asking for it again brings it to the front instead of
// opening a second one over the same program.
bool sheetRunning = false;
HWND openSheet = nullptr;

int CALLBACK onSheetEvent(HWND sheet, UINT event, LPARAM) {
    if (event == PSCB_INITIALIZED)
        openSheet = sheet;
    return 0;
}

}  // namespace

void markChanged(HWND page) {
    PropSheet_Changed(GetParent(page), page);
}

void keepPageState(HWND page, LPARAM initParam) {
    const auto& sheetPage = *reinterpret_cast<const PROPSHEETPAGEW*>(initParam);
    SetWindowLongPtrA(page, DWLP_USER, sheetPage.lParam);
}

// The sheet measures its pages in the dialog units of its own font, smaller
// than the pages' Arial 9, and would cut off their right and bottom edges:
// the sheet, its tabs and its buttons grow until the taller page fits.
void fitSheetToPages(HWND sheet, HWND page) {
    RECT need = {0, 0, 243, 199};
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
    SetWindowPos(page, nullptr, have.left, have.top, have.right - have.left, have.bottom - have.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Application::showConfiguration() {
    if (sheetRunning) {
        if (openSheet)
            SetForegroundWindow(openSheet);
        return false;
    }
    if (!loadCommonControls())
        return false;
    const SheetObjects objects = {this, &menu_, &ring_, &blind_};
    MenuPageState menuPage;
    static_cast<SheetObjects&>(menuPage) = objects;
    KeloPageState keloPage;
    static_cast<SheetObjects&>(keloPage) = objects;
    // Unicode pages, so that the picture's path box holds any name.
    PROPSHEETPAGEW pages[2];
    std::memset(pages, 0, sizeof pages);
    const wchar_t* templates[2] = {L"IDD_MOPTION1", L"IDD_MOPTION2"};
    DLGPROC procs[2] = {menuOptionsPageProc, keloOptionsPageProc};
    const LPARAM states[2] = {reinterpret_cast<LPARAM>(&menuPage),
                              reinterpret_cast<LPARAM>(&keloPage)};
    HPROPSHEETPAGE handles[2];
    for (int i = 0; i < 2; ++i) {
        pages[i].dwSize = sizeof pages[i];
        pages[i].dwFlags = PSP_DEFAULT;
        pages[i].hInstance = hInstance;
        pages[i].pszTemplate = templates[i];
        pages[i].pfnDlgProc = procs[i];
        pages[i].lParam = states[i];
        handles[i] = createPropertySheetPage(pages[i]);
    }
    PROPSHEETHEADERW header;
    std::memset(&header, 0, sizeof header);
    header.dwSize = sizeof header;
    header.dwFlags = PSH_DEFAULT | PSH_USECALLBACK;
    header.hwndParent = flags.hidden ? nullptr : menu_.hwnd;
    header.hInstance = hInstance;
    header.pszCaption = L"Configuration";
    header.nPages = 2;
    header.nStartPage = 0;
    header.phpage = handles;
    header.pfnCallback = onSheetEvent;
    sheetRunning = true;
    const INT_PTR result = propertySheet(header);
    sheetRunning = false;
    openSheet = nullptr;
    return result == 1;
}

}  // namespace kelo
