#pragma once
// The appearance of the menu sphere and of each group: label font, text
// colour and the custom colours offered by the colour chooser. Stored in the
// data file as one block, font handle included; the font's face is kept in
// full, and the block's face field holds what the code page can of it.
#include "store/DataFormat.h"

#include <windows.h>

#include <cstdint>

namespace kelo {

struct TextColor {  // the byte order of the stored block
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
    std::uint8_t spare;
};

struct SphereStyle {
    HFONT font;
    LOGFONTW logFont;
    TextColor textColor;
    COLORREF customColors[16];

    COLORREF textRgb() const { return RGB(textColor.red, textColor.green, textColor.blue); }

    // Bold italic Arial 18 x 9 in light blue; the first custom colour is the
    // text colour. No font is made.
    static SphereStyle defaults();
    // Replaces `font` with one made from `logFont`.
    bool makeFont();

    // The stored block. A stored font handle meant something only in the
    // run that wrote it: `restore` keeps the live one. A face the code page
    // cannot hold exactly goes to the block's `fullFaceName`, its field
    // keeping the code page's reading of it.
    void store(store::StoredStyle& stored) const;
    void restore(const store::StoredStyle& stored);
};

static_assert(sizeof(LOGFONTA) == store::kLogFontSize, "the data file holds the SDK's LOGFONTA");
static_assert(sizeof(TextColor) == 4 && sizeof(COLORREF) == 4, "the data file's colours");

}  // namespace kelo
