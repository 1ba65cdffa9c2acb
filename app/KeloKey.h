#pragma once
// The key that brings Kelo up from any program, and the message with which
// a second start asks the running copy to show itself.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

namespace kelo {

// Ctrl+Shift+Space, in the hotkey control's form (the virtual key in the low
// byte, HOTKEYF_ modifiers in the high one): no shortcut of Windows itself,
// which keeps the Windows key's combinations for its own, and no Alt, so
// that no AltGr character of any layout is lost to it.
constexpr std::uint16_t kDefaultHotkey = ((HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 8) | VK_SPACE;

// The id of the owner window's one hotkey.
constexpr int kKeloHotkeyId = 1;

// What a second start posts to the running copy's owner window.
UINT showKeloMessage();

// Asks the copy that runs already to show its spheres, for a second start.
void showRunningCopy();

// "Ctrl+Shift+Space", as the keyboard names the key.
std::wstring hotkeyName(std::uint16_t hotkey);

}  // namespace kelo
