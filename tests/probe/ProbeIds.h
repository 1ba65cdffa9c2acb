#pragma once
// What the probe program and the driver's selftest agree on.

// The same resource number as kelo's tray icon, so the driver finds both alike.
#define PROBE_ICON_ID 113

#ifndef RC_INVOKED
#include <windows.h>

namespace probe {

constexpr int kIconId = PROBE_ICON_ID;
constexpr const char* kWindowClass = "KeloProbe";
constexpr const char* kTrayTip = "Kelo probe";
constexpr const char* kQuestionCaption = "Probe question";
constexpr const char* kDialogCaption = "Probe dialog";
constexpr const char* kInnerCaption = "Probe inner";
constexpr int kOpenInnerButton = 1001;
constexpr int kLeft = 200;
constexpr int kTop = 150;
constexpr int kSize = 100;
constexpr int kCornerSize = 10;
constexpr COLORREF kBodyColour = RGB(32, 192, 64);
constexpr COLORREF kCornerColour = RGB(200, 40, 160);
constexpr int kCommandFirst = 101;
constexpr int kCommandSecond = 102;
constexpr int kCommandAsk = 103;
constexpr int kCommandDialog = 104;
constexpr int kClosedExitCode = 3;
// Posted to the probe's window: make wParam GDI objects and lParam windows
// (logs "made G W"), or free everything made so far (logs "freed").
constexpr UINT kMakeObjectsMessage = WM_APP + 2;
constexpr UINT kFreeObjectsMessage = WM_APP + 3;

}  // namespace probe
#endif
