#pragma once
// The sheet's "Kelo configuration" page: the program's switches and the
// blind's picture, applied only when the sheet applies.
#include "app/ConfigRules.h"
#include "app/ConfigSheet.h"

#include <windows.h>

namespace kelo {

struct KeloPageState : SheetObjects {
    bool pageChanged = false;
    // While set, a change of the path box is the user's and marks the page.
    bool editTracking = true;
    PictureMode pictureMode = PictureMode::BlindOff;
    // Whether the Startup shortcut started this exe when the page opened.
    bool startsWithWindows = false;
    wchar_t pathBuffer[256] = {};  // the picture's path in full
};

// The page's PROPSHEETPAGE carries its KeloPageState in lParam.
INT_PTR CALLBACK keloOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kelo
