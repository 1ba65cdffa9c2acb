// The find box and what its opening does to the spheres: shown if hidden,
// above every other window while the box is open, and put back as they
// stood when it closes.
#include "app/FindBox.h"

#include "app/Application.h"
#include "app/OwnerWindow.h"
#include "base/Gdi.h"
#include "base/NameFilter.h"
#include "res/resource.h"
#include "spheres/GroupRing.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"

#include <algorithm>

namespace kelo {

StackingRecord::StackingRecord(std::vector<HWND> windows) {
    for (HWND window : windows)
        entries_.push_back({window, GetWindow(window, GW_HWNDNEXT),
                            (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0});
}

void StackingRecord::restore() const {
    constexpr UINT kOnlyOrder = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    auto isTopmost = [](HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    for (const Entry& e : entries_)
        if (IsWindow(e.window) && !e.topmost && isTopmost(e.window))
            SetWindowPos(e.window, HWND_NOTOPMOST, 0, 0, 0, 0, kOnlyOrder);
    // From the bottom up, each right above the window that stood below it,
    // which stands again already when it is one of these. An owner thus
    // finds its place before the windows it owns, which Windows keeps above
    // it and would otherwise hold up.
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
        if (!IsWindow(e->window) || (e->below && !IsWindow(e->below)))
            continue;
        if (!e->below) {
            SetWindowPos(e->window, HWND_BOTTOM, 0, 0, 0, 0, kOnlyOrder);
            continue;
        }
        HWND over = GetWindow(e->below, GW_HWNDPREV);
        if (over == e->window)
            continue;
        if (!over)
            over = e->topmost ? HWND_TOPMOST : HWND_TOP;
        SetWindowPos(e->window, over, 0, 0, 0, 0, kOnlyOrder);
    }
}

namespace {

FindBoxState* boxState(HWND box) {
    return reinterpret_cast<FindBoxState*>(GetWindowLongPtrW(box, DWLP_USER));
}

// The list's text for one launcher: its name, and its group's after a tab.
// With "Show icons" on, the list draws the launcher's icon before it; the
// text stays the list's own, which screen readers read.
std::wstring entryText(const LauncherSphere& launcher, const std::wstring& name) {
    if (!launcher.group)
        return name;
    return name + L"\t" + launcher.group->name;
}

void fillList(HWND box, const FindBoxState& state) {
    HWND list = GetDlgItem(box, IDC_FIND_LIST);
    wchar_t typed[256] = {};
    GetDlgItemTextW(box, IDC_FIND_TEXT, typed, 256);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (std::size_t i : filterNames(state.names, typed)) {
        const std::wstring text = entryText(*state.launchers[i], state.names[i]);
        const LRESULT at =
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (at >= 0)
            SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
    }
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// The keys that choose in the list are taken from the line, where the
// typing goes on.
LRESULT CALLBACK findTextProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto former = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_USERDATA));
    const bool choosing =
        wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR || wParam == VK_NEXT;
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && choosing) {
        SendMessageW(GetDlgItem(GetParent(edit), IDC_FIND_LIST), message, wParam, lParam);
        return 0;
    }
    return CallWindowProcW(former, edit, message, wParam, lParam);
}

// Beside the menu sphere, on the side with room, kept on its monitor.
void placeBox(HWND box, const RECT& anchor) {
    RECT r;
    GetWindowRect(box, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    MONITORINFO info;
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&anchor, MONITOR_DEFAULTTONEAREST), &info))
        return;
    const RECT& work = info.rcWork;
    int x = anchor.left - width;
    if (x < work.left)
        x = anchor.right;
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
    const int y =
        std::max(static_cast<int>(work.top),
                 std::min(static_cast<int>(anchor.top), static_cast<int>(work.bottom) - height));
    // Above the spheres, which stand at the top of the topmost band now.
    SetWindowPos(box, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
}

// Where the group's name stands, from the row's left: far enough right for
// most names, in dialog units.
constexpr int kGroupStop = 120;

// The side of a row's icon: the system's small icon at the screen's scale,
// the size it draws beside a line of text in its own lists, captions and
// menus, so that an icon fits a row of the list's font at every scale.
int rowIconSide() {
    return GetSystemMetrics(SM_CXSMICON);
}

int rowMargin() {
    return MulDiv(2, rowIconSide(), 16);
}

// Each row holds its icon with a margin above and below, or the font's
// line where that is taller.
void setRowHeight(HWND list) {
    HDC dc = GetDC(list);
    if (!dc)
        return;
    TEXTMETRICW metrics = {};
    {
        SelectGuard font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
        GetTextMetricsW(dc, &metrics);
    }
    ReleaseDC(list, dc);
    const int height =
        std::max(static_cast<int>(metrics.tmHeight), rowIconSide()) + 2 * rowMargin();
    SendMessageW(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(std::min(height, 255), 0));
}

void drawRow(HWND box, FindBoxState& state, const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const RECT& row = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &row, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const std::size_t i = item.itemData;
    if (item.itemID != static_cast<UINT>(-1) && i < state.launchers.size()) {
        const int side = rowIconSide();
        const int margin = rowMargin();
        const int iconTop = row.top + (row.bottom - row.top - side) / 2;
        state.icons[i].draw(dc, state.launchers[i]->path, box, row.left + margin, iconTop, side);
        const LRESULT length = SendMessageW(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
        std::wstring text(length > 0 ? static_cast<std::size_t>(length) : 0, L'\0');
        if (length > 0)
            SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID,
                         reinterpret_cast<LPARAM>(&text[0]));
        SelectGuard font(dc,
                         reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc, &metrics);
        RECT stop = {0, 0, kGroupStop, 0};
        MapDialogRect(box, &stop);
        const int tab = stop.right;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        TabbedTextOutW(dc, row.left + 3 * margin + side,
                       row.top + (row.bottom - row.top - metrics.tmHeight) / 2, text.c_str(),
                       static_cast<int>(text.size()), 1, &tab, row.left);
    }
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(dc, &row);
}

BOOL onDrawItem(HWND box, LPARAM lParam) {
    FindBoxState* state = boxState(box);
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (!state || !state->icons || item.CtlID != IDC_FIND_LIST)
        return FALSE;
    drawRow(box, *state, item);
    return TRUE;
}

// An icon the rows wait for is made. Where a launcher sphere was told in the
// box's place, the cache paints the box again, which reaches the list too:
// the box does not clip its children.
void onIconReady(HWND box, WPARAM ticket) {
    LauncherIcon::onReady(static_cast<unsigned>(ticket));
    InvalidateRect(GetDlgItem(box, IDC_FIND_LIST), nullptr, FALSE);
}

BOOL onInit(HWND box, LPARAM param) {
    SetWindowLongPtrW(box, DWLP_USER, param);
    FindBoxState& state = *reinterpret_cast<FindBoxState*>(param);
    state.app->findBox = box;
    HWND edit = GetDlgItem(box, IDC_FIND_TEXT);
    SendMessageW(edit, EM_LIMITTEXT, 255, 0);
    SetWindowLongPtrW(edit, GWLP_USERDATA, GetWindowLongPtrW(edit, GWLP_WNDPROC));
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(findTextProc));
    const int stop = kGroupStop;
    SendDlgItemMessageW(box, IDC_FIND_LIST, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    if (state.icons)
        setRowHeight(GetDlgItem(box, IDC_FIND_LIST));
    fillList(box, state);
    placeBox(box, state.anchor);
    SetForegroundWindow(box);
    SetFocus(edit);
    return FALSE;
}

void endBox(HWND box, FindBoxState& state, INT_PTR result) {
    if (state.ending)
        return;
    state.ending = true;
    EndDialog(box, result);
}

void choose(HWND box, FindBoxState& state) {
    HWND list = GetDlgItem(box, IDC_FIND_LIST);
    const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR)
        return;
    const LRESULT i = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0);
    if (i < 0 || static_cast<std::size_t>(i) >= state.launchers.size())
        return;
    state.chosen = state.launchers[static_cast<std::size_t>(i)];
    endBox(box, state, IDOK);
}

void onCommand(HWND box, WPARAM wParam) {
    FindBoxState* state = boxState(box);
    if (!state)
        return;
    switch (LOWORD(wParam)) {
        case IDC_FIND_TEXT:
            if (HIWORD(wParam) == EN_CHANGE)
                fillList(box, *state);
            break;
        case IDC_FIND_LIST:
            if (HIWORD(wParam) == LBN_DBLCLK)
                choose(box, *state);
            break;
        case IDOK: choose(box, *state); break;
        case IDCANCEL: endBox(box, *state, IDCANCEL); break;
        default: break;
    }
}

// A click anywhere else closes the box, as Escape does.
void onActivate(HWND box, WPARAM wParam) {
    FindBoxState* state = boxState(box);
    if (state && LOWORD(wParam) == WA_INACTIVE)
        endBox(box, *state, IDCANCEL);
}

// Another program coming to the front closes it too, whichever of the two
// messages its thread hears first.
void onActivateApp(HWND box, WPARAM wParam) {
    FindBoxState* state = boxState(box);
    if (state && !wParam)
        endBox(box, *state, IDCANCEL);
}

bool stillListed(const MenuSphere& menu, const LauncherSphere* wanted) {
    for (const LauncherSphere* l = menu.launchers; l; l = l->next)
        if (l == wanted)
            return true;
    for (const GroupSphere* g = menu.groups; g; g = g->next)
        for (const LauncherSphere* l = g->launchers; l; l = l->next)
            if (l == wanted)
                return true;
    return false;
}

}  // namespace

INT_PTR CALLBACK findBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return onInit(box, lParam);
        case WM_COMMAND: onCommand(box, wParam); return TRUE;
        case WM_ACTIVATE: onActivate(box, wParam); return FALSE;
        case WM_ACTIVATEAPP: onActivateApp(box, wParam); return FALSE;
        case WM_DRAWITEM: return onDrawItem(box, lParam);
        case IconReadyMessage: onIconReady(box, wParam); return TRUE;
        default: return FALSE;
    }
}

bool Application::openFindBox() {
    if (findBox) {
        SetForegroundWindow(findBox);
        return true;
    }
    closePopup();
    ring_.close(*this, menu_);
    FindBoxState state;
    state.app = this;
    auto add = [&state](LauncherSphere* l) {
        if (l->path[0] == L'\0')
            return;
        state.launchers.push_back(l);
        state.names.push_back(l->name[0] != L'\0' ? l->name : l->path);
    };
    for (LauncherSphere* l = menu_.launchers; l; l = l->next)
        add(l);
    for (GroupSphere* g = menu_.groups; g; g = g->next)
        for (LauncherSphere* l = g->launchers; l; l = l->next)
            add(l);
    GetWindowRect(menu_.hwnd, &state.anchor);
    const bool icons = settings.showIcons.value_or(false);
    if (icons)
        state.icons.reset(new LauncherIcon[state.launchers.size()]);

    const StackingRecord before(keloWindowsInStack());
    // Shown for the box's time only: the hidden state the file keeps stays.
    const bool wasHidden = flags.hidden;
    if (wasHidden)
        showSpheres(SW_SHOWNA);
    raiseSpheres(HWND_TOPMOST);
    const INT_PTR result =
        DialogBoxParamW(hInstance, icons ? L"IDD_FIND_ICONS" : L"IDD_FIND", owner_.hwnd,
                        findBoxProc, reinterpret_cast<LPARAM>(&state));
    findBox = nullptr;
    state.icons.reset();
    // Opened while the spheres still stand in front, so that its flash shows.
    if (result == IDOK && state.chosen && stillListed(menu_, state.chosen))
        state.chosen->run(*this);
    if (wasHidden && flags.hidden)
        showSpheres(SW_HIDE);
    before.restore();
    return result == IDOK;
}

}  // namespace kelo
