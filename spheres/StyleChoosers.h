#pragma once
// The font and colour choosers of a label style, set up alike wherever a
// style is edited (a group's dialog, the menu sphere's page): both start from
// the style's text colour and write into the style being edited.
#include "spheres/SphereStyle.h"

#include <windows.h>
#include <commdlg.h>

namespace kelo {

// What a chooser that the user cancels leaves behind.
enum class CancelledChoice {
    // Whatever the chooser wrote into its record counts: the face it was
    // showing, and the colour it holds becomes the text colour.
    Stands,
    // The style stays as it was, and each choice starts from its colour.
    Undone,
};

class StyleChoosers {
public:
    // `working` and the 16 `customColours` must outlive every choice.
    void prepare(HWND owner, SphereStyle& working, COLORREF* customColours,
                 CancelledChoice cancelled);
    // True when the user confirmed the choice.
    bool pickFont();
    bool pickColour();

private:
    CHOOSEFONTW font_{};
    CHOOSECOLORA colour_{};
    SphereStyle* working_ = nullptr;
    CancelledChoice cancelled_ = CancelledChoice::Undone;
};

}  // namespace kelo
