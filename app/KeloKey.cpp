// The key for Kelo and the second start: registering the key, and showing
// every sphere in front of the other windows.
#include "app/KeloKey.h"

#include "app/Application.h"
#include "app/OwnerWindow.h"
#include "blind/Blind.h"
#include "res/WindowClasses.h"

#include <vector>

namespace kelo {

UINT showKeloMessage() {
    static const UINT message = RegisterWindowMessageA("Kelo.ShowSpheres");
    return message;
}

void showRunningCopy() {
    HWND running = FindWindowA(OwnerWindowClass, nullptr);
    if (!running)
        return;
    DWORD process = 0;
    GetWindowThreadProcessId(running, &process);
    // The user started this copy, so it may hand its right to come to the
    // front on to the one that runs.
    AllowSetForegroundWindow(process);
    PostMessageA(running, showKeloMessage(), 0, 0);
}

std::wstring hotkeyName(std::uint16_t hotkey) {
    const BYTE modifiers = HIBYTE(hotkey);
    const UINT key = LOBYTE(hotkey);
    std::wstring name;
    if (modifiers & HOTKEYF_CONTROL)
        name += L"Ctrl+";
    if (modifiers & HOTKEYF_SHIFT)
        name += L"Shift+";
    if (modifiers & HOTKEYF_ALT)
        name += L"Alt+";
    LONG scanCode = static_cast<LONG>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    if (modifiers & HOTKEYF_EXT)
        scanCode |= 1 << 24;
    wchar_t keyName[64] = {};
    if (GetKeyNameTextW(scanCode, keyName, 64) > 0) {
        // Some keyboards name their keys in small letters ("space").
        CharUpperBuffW(keyName, 1);
        name += keyName;
    } else
        name += L"key " + std::to_wstring(key);
    return name;
}

namespace {

UINT registerModifiers(BYTE hotkeyModifiers) {
    UINT modifiers = MOD_NOREPEAT;
    if (hotkeyModifiers & HOTKEYF_CONTROL)
        modifiers |= MOD_CONTROL;
    if (hotkeyModifiers & HOTKEYF_SHIFT)
        modifiers |= MOD_SHIFT;
    if (hotkeyModifiers & HOTKEYF_ALT)
        modifiers |= MOD_ALT;
    return modifiers;
}

}  // namespace

bool Application::applyHotkey() {
    const std::uint16_t wanted = settings.hotkey.value_or(kDefaultHotkey);
    if (wanted == registeredHotkey)
        return wanted != 0;
    if (registeredHotkey != 0)
        UnregisterHotKey(owner_.hwnd, kKeloHotkeyId);
    registeredHotkey = 0;
    if (wanted == 0)
        return false;
    if (!RegisterHotKey(owner_.hwnd, kKeloHotkeyId, registerModifiers(HIBYTE(wanted)),
                        LOBYTE(wanted))) {
        const std::wstring text = L"Another program holds the key " + hotkeyName(wanted) +
                                  L".\n\nKelo works on without it. Choose another key on the "
                                  L"\"Kelo configuration\" page of Options, Configure.";
        MessageBoxW(nullptr, text.c_str(), L"Kelo", MB_OK | MB_ICONWARNING);
        return false;
    }
    registeredHotkey = wanted;
    return true;
}

namespace {

struct WindowSearch {
    DWORD process;
    HWND blind;
    std::vector<HWND> found;
};

BOOL CALLBACK addKeloWindow(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<WindowSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The blind keeps itself at the bottom.
    if (process == search.process && window != search.blind)
        search.found.push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> Application::keloWindowsInStack() const {
    WindowSearch search{GetCurrentProcessId(), blind_.hwnd, {}};
    EnumWindows(addKeloWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Application::raiseSpheres(HWND band) const {
    const std::vector<HWND> windows = keloWindowsInStack();
    // From the bottom up, each to the top: they keep their order among
    // themselves.
    for (auto w = windows.rbegin(); w != windows.rend(); ++w)
        if (IsWindowVisible(*w))
            SetWindowPos(*w, band, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Application::showAndRaise() {
    closePopup();
    if (flags.hidden)
        toggleHidden();
    raiseSpheres(flags.alwaysOnTop ? HWND_TOPMOST : HWND_TOP);
}

}  // namespace kelo
