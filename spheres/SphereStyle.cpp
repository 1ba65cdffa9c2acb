/*
 * Fills a label style with its start values, turns its font description into a GDI font, and
 * copies the style to and from the stored block. Only makeFont touches the live font, so it has to
 * run after defaults or restore before the described font exists.
 */
#include "spheres/SphereStyle.h"

#include "spheres/ScreenGeometry.h"

#include <cstdint>
#include <cstring>

namespace kelo {

SphereStyle SphereStyle::defaults() {
    SphereStyle s;
    // Zeroing leaves font null, so the first makeFont has nothing to delete.
    std::memset(&s, 0, sizeof s);
    s.logFont.lfHeight = 18;
    s.logFont.lfWidth = 9;
    s.logFont.lfWeight = 700;
    s.logFont.lfItalic = 1;
    s.logFont.lfCharSet = 1;
    s.logFont.lfPitchAndFamily = 0x30;
    std::strcpy(s.logFont.lfFaceName, "Arial");
    // Blue comes first in TextColor: this is RGB(150, 150, 255), the same as the custom colour
    // below.
    s.textColor = {255, 150, 150, 0};
    s.customColors[0] = RGB(150, 150, 255);
    return s;
}

bool SphereStyle::makeFont() {
    if (font)
        DeleteObject(font);
    // The stored size is that of a 96 DPI screen, so that a file looks the
    // same on every screen; the font is made for this one.
    LOGFONTA shown = logFont;
    shown.lfHeight = screenGeometry().scale(logFont.lfHeight);
    shown.lfWidth = screenGeometry().scale(logFont.lfWidth);
    // On failure font becomes null, not the deleted handle, so a later call can try again.
    font = CreateFontIndirectA(&shown);
    return font != nullptr;
}

void SphereStyle::store(store::StoredStyle& stored) const {
    stored.fontHandle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(font));
    std::memcpy(stored.logFont, &logFont, sizeof stored.logFont);
    std::memcpy(stored.textColor, &textColor, sizeof stored.textColor);
    std::memcpy(stored.customColors, customColors, sizeof stored.customColors);
}

void SphereStyle::restore(const store::StoredStyle& stored) {
    std::memcpy(&logFont, stored.logFont, sizeof stored.logFont);
    std::memcpy(&textColor, stored.textColor, sizeof stored.textColor);
    std::memcpy(customColors, stored.customColors, sizeof stored.customColors);
}

}  // namespace kelo
