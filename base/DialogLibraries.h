#pragma once
// The libraries that only the dialogs need, loaded when a dialog first needs
// them: the common controls (the hue sliders, the configuration sheet) and
// the common dialogs (the file, font and colour choosers, which bring the
// common controls with them). An idle Kelo that nobody configures leaves
// their memory unused.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

namespace kelo {

// Loads the common controls once and registers the slider and tab classes;
// false when the library or its functions cannot be found.
bool loadCommonControls();
HPROPSHEETPAGE createPropertySheetPage(const PROPSHEETPAGEW& page);
// -1, as for a sheet that could not be made, without the library.
INT_PTR propertySheet(const PROPSHEETHEADERW& header);

// The choosers; FALSE, as for a cancelled choice, without the library.
BOOL chooseFont(CHOOSEFONTW& chooser);
BOOL chooseColour(CHOOSECOLORA& chooser);
BOOL chooseFileToOpen(OPENFILENAMEW& chooser);

}  // namespace kelo
