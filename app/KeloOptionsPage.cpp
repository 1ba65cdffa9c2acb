// The program's page: its switches and the blind's picture, which reach the
// program only when the sheet applies.
#include "app/KeloOptionsPage.h"

#include "app/Application.h"
#include "app/ConfigSheet.h"
#include "app/KeloKey.h"
#include "app/StartupShortcut.h"
#include "base/FileChooser.h"
#include "blind/Blind.h"
#include "res/Captions.h"
#include "res/resource.h"
#include "spheres/MenuSphere.h"

#include <commdlg.h>
#include <prsht.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <optional>
#include <string>

namespace kelo {
namespace {

// The page's own writes of the path box are not the user's changes.
void showPath(HWND page, KeloPageState& state) {
    state.editTracking = false;
    SetDlgItemTextW(page, IDC_BLIND_PATH, state.pathBuffer);
    state.editTracking = true;
}

// Runs at start, on a click on "Blind ON" and at each WM_CTLCOLORDLG, so it must be repeatable: it
// works from the state alone and rewrites the path box from pathBuffer.
void refreshPictureControls(HWND page, KeloPageState& state) {
    const PictureEnables e = pictureEnables(state.pictureMode);
    enable(page, IDC_BLIND_GROUP, e.pictureGroup);
    enable(page, IDC_BLIND_ORIGINAL, e.pictureGroup);
    enable(page, IDC_BLIND_FILE, e.pictureGroup);
    if (e.fileControls)
        showPath(page, state);
    enable(page, IDC_BLIND_PATH, e.fileControls);
    enable(page, IDC_BLIND_OPEN_FILE, e.fileControls);
}

// A key without Ctrl or Alt would be lost to typing in every program: the
// control adds Ctrl+Shift to one.
void initHotkey(HWND page, const Application& app) {
    SendDlgItemMessageW(page, IDC_KELO_HOTKEY, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S,
                        MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_SHIFT, 0));
    SendDlgItemMessageW(page, IDC_KELO_HOTKEY, HKM_SETHOTKEY,
                        app.settings.hotkey.value_or(kDefaultHotkey), 0);
}

void applyHotkey(HWND page, Application& app) {
    const auto chosen =
        static_cast<std::uint16_t>(SendDlgItemMessageW(page, IDC_KELO_HOTKEY, HKM_GETHOTKEY, 0, 0));
    if (chosen == app.settings.hotkey.value_or(kDefaultHotkey))
        return;
    if (chosen == kDefaultHotkey)
        app.settings.hotkey = std::nullopt;
    else
        app.settings.hotkey = chosen;
    app.applyHotkey();
}

BOOL onInit(HWND page, LPARAM param) {
    keepPageState(page, param);
    KeloPageState& state = *pageState<KeloPageState>(page);
    const Application& app = *state.app;
    const Blind& blind = *state.blind;
    state.pageChanged = false;
    check(page, IDC_ANIMATION, app.flags.animateOrbit);
    check(page, IDC_TOPMOST, app.flags.alwaysOnTop);
    check(page, IDC_SHARE_STYLE, app.flags.shareStyle);
    check(page, IDC_LOCK_ALL, app.flags.lockAll);
    check(page, IDC_SHOW_ICONS, app.settings.showIcons.value_or(false));
    check(page, blind.useBuiltIn ? IDC_BLIND_ORIGINAL : IDC_BLIND_FILE, true);
    check(page, IDC_BLIND_ON, app.flags.blindOn);
    state.startsWithWindows = startsWithWindows();
    check(page, IDC_START_WITH_WINDOWS, state.startsWithWindows);
    check(page, IDC_FULL_SCREEN_ASIDE, app.settings.fullScreenAside.value_or(true));
    state.pictureMode = pictureMode(app.flags.blindOn, blind.useBuiltIn);
    constexpr std::size_t units = sizeof state.pathBuffer / sizeof state.pathBuffer[0];
    std::wmemcpy(state.pathBuffer, blind.picturePath, units);
    state.pathBuffer[units - 1] = L'\0';
    showPath(page, state);
    refreshPictureControls(page, state);
    initHotkey(page, app);
    return TRUE;
}

void onOpenFile(HWND page, KeloPageState& state) {
    constexpr std::size_t units = sizeof state.pathBuffer / sizeof state.pathBuffer[0];
    const WideFileChoice choice = {L"BMP files(*.bmp)\0*.bmp\0JPG files(*.jpg)\0*.jpg\0",
                                   L"Open file", state.pathBuffer, units - 1};
    std::wstring file;
    if (!chooseFileName(page, choice, file))
        return;
    std::wmemcpy(state.pathBuffer, file.c_str(), file.size() + 1);
    showPath(page, state);
}

// The controls whose every command changes the page.
constexpr int kChangingControls[] = {
    IDC_SHARE_STYLE,        IDC_ANIMATION,         IDC_BLIND_ON,   IDC_TOPMOST,
    IDC_LOCK_ALL,           IDC_BLIND_ORIGINAL,    IDC_BLIND_FILE, IDC_BLIND_OPEN_FILE,
    IDC_START_WITH_WINDOWS, IDC_FULL_SCREEN_ASIDE, IDC_SHOW_ICONS};

// The path box changes the page by the user's typing only; the key's
// control tells each change of its own.
bool changesPage(int id, int code, bool editTracking) {
    if (id == IDC_BLIND_PATH)
        return code == EN_CHANGE && editTracking;
    if (id == IDC_KELO_HOTKEY)
        return code == EN_CHANGE;
    return std::find(std::begin(kChangingControls), std::end(kChangingControls), id) !=
           std::end(kChangingControls);
}

void onCommand(HWND page, WPARAM wParam) {
    KeloPageState* found = pageState<KeloPageState>(page);
    if (!found)
        return;
    KeloPageState& state = *found;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
        case IDC_BLIND_ON:
            state.pictureMode =
                pictureMode(isChecked(page, IDC_BLIND_ON), isChecked(page, IDC_BLIND_ORIGINAL));
            // A repaint without erasing need not draw the page's background,
            // so the controls are brought up to date here and not left to it.
            refreshPictureControls(page, state);
            InvalidateRect(GetParent(page), nullptr, FALSE);
            break;
        case IDC_BLIND_ORIGINAL:
            state.pictureMode = PictureMode::Original;
            enable(page, IDC_BLIND_PATH, false);
            enable(page, IDC_BLIND_OPEN_FILE, false);
            break;
        case IDC_BLIND_FILE:
            state.pictureMode = PictureMode::File;
            enable(page, IDC_BLIND_PATH, true);
            enable(page, IDC_BLIND_OPEN_FILE, true);
            break;
        case IDC_BLIND_PATH:
            if (code == EN_CHANGE)
                GetDlgItemTextW(
                    page, IDC_BLIND_PATH, state.pathBuffer,
                    static_cast<int>(sizeof state.pathBuffer / sizeof state.pathBuffer[0]));
            break;
        case IDC_BLIND_OPEN_FILE: onOpenFile(page, state); break;
        default: break;
    }
    if (!changesPage(id, code, state.editTracking))
        return;
    state.pageChanged = true;
    markChanged(page);
}

// Only a switch the user turned acts on the shortcut: one that is another
// copy's, and shows off here, stays where it is until then.
void applyStartWithWindows(HWND page, KeloPageState& state) {
    const bool wanted = isChecked(page, IDC_START_WITH_WINDOWS);
    if (wanted == state.startsWithWindows)
        return;
    const bool done = wanted ? makeStartupShortcut(state.app->startDir) : removeStartupShortcut();
    if (!done) {
        std::wstring where;
        startupShortcutPath(where);
        const std::wstring text =
            std::wstring(wanted ? L"Can not make the shortcut that starts Kelo with Windows:\n"
                                : L"Can not remove the shortcut that starts Kelo with Windows:\n") +
            (where.empty() ? std::wstring(L"Windows names no Startup folder.") : where);
        MessageBoxW(page, text.c_str(), WarningCaptionW, MB_OK);
    }
    state.startsWithWindows = startsWithWindows();
    check(page, IDC_START_WITH_WINDOWS, state.startsWithWindows);
}

void onApply(HWND page, KeloPageState& state) {
    if (!state.pageChanged)
        return;
    Application& app = *state.app;
    Blind& blind = *state.blind;
    state.pageChanged = false;
    if (isChecked(page, IDC_BLIND_ON)) {
        app.flags.blindOn = true;
        if (isChecked(page, IDC_BLIND_ORIGINAL)) {
            blind.useBuiltIn = true;
        } else {
            blind.useBuiltIn = false;
            GetDlgItemTextW(
                page, IDC_BLIND_PATH, blind.picturePath,
                static_cast<int>(sizeof blind.picturePath / sizeof blind.picturePath[0]));
        }
    } else {
        app.flags.blindOn = false;
    }
    app.flags.animateOrbit = isChecked(page, IDC_ANIMATION);
    state.menu->orbit.applyAnimation(app);
    app.flags.alwaysOnTop = isChecked(page, IDC_TOPMOST);
    app.applyTopmost();
    app.flags.shareStyle = isChecked(page, IDC_SHARE_STYLE);
    app.flags.lockAll = isChecked(page, IDC_LOCK_ALL);
    // Off is the default, which the file keeps by saying nothing.
    app.settings.showIcons =
        isChecked(page, IDC_SHOW_ICONS) ? std::optional<bool>(true) : std::nullopt;
    applyStartWithWindows(page, state);
    // Unset at its default, so that the file keeps its bytes.
    if (isChecked(page, IDC_FULL_SCREEN_ASIDE))
        app.settings.fullScreenAside.reset();
    else
        app.settings.fullScreenAside = false;
    app.checkFullScreen();
    applyHotkey(page, app);
    if (!app.flags.hidden)
        app.redrawAll();
    blind.applyVisibility(app);
    if (app.flags.blindOn) {
        blind.requestPicture(app, page);
    }
    InvalidateRect(GetParent(page), nullptr, FALSE);
}

BOOL onNotify(HWND page, const NMHDR& header) {
    KeloPageState* state = pageState<KeloPageState>(page);
    if (header.code == PSN_APPLY && state) {
        onApply(page, *state);
        // A dialog procedure's return value only says that the message was handled; the sheet
        // reads the answer to PSN_APPLY from DWLP_MSGRESULT, so both are needed.
        SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
        return TRUE;
    }
    return FALSE;
}

BOOL onControlColour(HWND page) {
    // The dialog may be painted before its state is stored, hence the test.
    if (KeloPageState* state = pageState<KeloPageState>(page))
        refreshPictureControls(page, *state);
    return FALSE;
}

}  // namespace

// The page takes WM_CTLCOLORDLG only as the moment to bring its enabled
// controls up to date, and leaves the background to the dialog manager.
INT_PTR CALLBACK keloOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return onInit(page, lParam);
        case WM_COMMAND: onCommand(page, wParam); return TRUE;
        case WM_CTLCOLORDLG: return onControlColour(page);
        case WM_NOTIFY: return onNotify(page, *reinterpret_cast<NMHDR*>(lParam));
        default: return FALSE;
    }
}

}  // namespace kelo
