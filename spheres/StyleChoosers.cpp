/*
 * Shows the font and colour dialogs and turns their results into the style being edited. Call
 * `prepare` first: it fills two dialog records that live on between choices, and both picks work
 * through the style pointer it keeps. The cancel mode given there decides whether a pick reloads
 * its record from the style beforehand and drops a cancelled result.
 */
#include "spheres/StyleChoosers.h"

#include "base/DialogLibraries.h"
#include "spheres/ScreenGeometry.h"

#include <cstring>

namespace kelo {
namespace {

TextColor fromColorRef(COLORREF c) {
    // Blue comes first in TextColor but last in RGB(): RGB(150, 150, 255) becomes {255, 150, 150,
    // 0}.
    return {GetBValue(c), GetGValue(c), GetRValue(c), 0};
}

}  // namespace

void StyleChoosers::prepare(HWND owner, SphereStyle& working, COLORREF* customColours,
                            CancelledChoice cancelled) {
    working_ = &working;
    cancelled_ = cancelled;
    const COLORREF text = working.textRgb();

    std::memset(&font_, 0, sizeof font_);
    font_.lStructSize = 60;  // the original layout, understood everywhere
    font_.hwndOwner = owner;
    font_.lpLogFont = &working.logFont;
    font_.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    font_.rgbColors = text;

    std::memset(&colour_, 0, sizeof colour_);
    colour_.lStructSize = 36;
    colour_.hwndOwner = owner;
    colour_.rgbResult = text;
    colour_.lpCustColors = customColours;
    colour_.Flags = CC_RGBINIT | CC_FULLOPEN;
}

bool StyleChoosers::pickFont() {
    const bool undo = cancelled_ == CancelledChoice::Undone;
    if (undo)
        font_.rgbColors = working_->textRgb();
    // The chooser edits the working font in place, and may do so even when
    // cancelled.
    const LOGFONTW before = working_->logFont;
    // The chooser reads and writes sizes of this screen, the program keeps
    // those of a 96 DPI one.
    LOGFONTW& font = working_->logFont;
    const SphereGeometry& g = screenGeometry();
    font.lfHeight = g.scale(font.lfHeight);
    font.lfWidth = g.scale(font.lfWidth);
    const bool chosen = chooseFont(font_) != FALSE;
    // Scaled back even after a cancel, since `Stands` keeps this font: at 144 DPI a height of 18
    // goes in as 27 and returns as 18.
    font.lfHeight = g.unscale(font.lfHeight);
    font.lfWidth = g.unscale(font.lfWidth);
    if (!chosen && undo) {
        working_->logFont = before;
        return false;
    }
    working_->textColor = fromColorRef(font_.rgbColors);
    return chosen;
}

bool StyleChoosers::pickColour() {
    const bool undo = cancelled_ == CancelledChoice::Undone;
    if (undo)
        colour_.rgbResult = working_->textRgb();
    const bool chosen = chooseColour(colour_) != FALSE;
    if (!chosen && undo)
        return false;
    // Under `Stands`, `pickFont` doesn't reload its colour, so without this it would bring the old
    // one back.
    font_.rgbColors = colour_.rgbResult;
    working_->textColor = fromColorRef(colour_.rgbResult);
    return chosen;
}

}  // namespace kelo
