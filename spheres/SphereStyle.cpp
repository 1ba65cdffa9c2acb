#include "spheres/SphereStyle.h"

#include "base/WideText.h"
#include "spheres/ScreenGeometry.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

namespace kelo {

SphereStyle SphereStyle::defaults() {
    SphereStyle s;
    std::memset(&s, 0, sizeof s);
    s.logFont.lfHeight = 18;
    s.logFont.lfWidth = 9;
    s.logFont.lfWeight = 700;
    s.logFont.lfItalic = 1;
    s.logFont.lfCharSet = 1;
    s.logFont.lfPitchAndFamily = 0x30;
    std::wcscpy(s.logFont.lfFaceName, L"Arial");
    s.textColor = {255, 150, 150, 0};
    s.customColors[0] = RGB(150, 150, 255);
    return s;
}

bool SphereStyle::makeFont() {
    if (font)
        DeleteObject(font);
    // The stored size is that of a 96 DPI screen, so that a file looks the
    // same on every screen; the font is made for this one.
    LOGFONTW shown = logFont;
    shown.lfHeight = screenGeometry().scale(logFont.lfHeight);
    shown.lfWidth = screenGeometry().scale(logFont.lfWidth);
    font = CreateFontIndirectW(&shown);
    return font != nullptr;
}

namespace {

// The two structures differ only in their face's characters, which close
// them: every field before the face is copied as it is.
constexpr std::size_t kFaceOffset = offsetof(LOGFONTA, lfFaceName);
static_assert(offsetof(LOGFONTW, lfFaceName) == kFaceOffset, "LOGFONTA and LOGFONTW agree");

}  // namespace

void SphereStyle::store(store::StoredStyle& stored) const {
    stored.fontHandle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(font));
    LOGFONTA kept;
    std::memcpy(&kept, &logFont, kFaceOffset);
    const std::size_t faceUnits = wcsnlen(logFont.lfFaceName, LF_FACESIZE);
    storeText(std::wstring(logFont.lfFaceName, faceUnits), kept.lfFaceName, sizeof kept.lfFaceName,
              stored.fullFaceName);
    std::memcpy(stored.logFont, &kept, sizeof stored.logFont);
    std::memcpy(stored.textColor, &textColor, sizeof stored.textColor);
    std::memcpy(stored.customColors, customColors, sizeof stored.customColors);
}

void SphereStyle::restore(const store::StoredStyle& stored) {
    LOGFONTA kept;
    std::memcpy(&kept, stored.logFont, sizeof kept);
    kept.lfFaceName[LF_FACESIZE - 1] = '\0';
    std::memcpy(&logFont, &kept, kFaceOffset);
    const std::wstring face = restoreText(kept.lfFaceName, stored.fullFaceName);
    // A face of more units than the structure holds was not written by us:
    // its end is cut, as the chooser would have cut it.
    const std::size_t units = face.size() < LF_FACESIZE ? face.size() : LF_FACESIZE - 1;
    std::wmemcpy(logFont.lfFaceName, face.data(), units);
    std::wmemset(logFont.lfFaceName + units, L'\0', LF_FACESIZE - units);
    std::memcpy(&textColor, stored.textColor, sizeof stored.textColor);
    std::memcpy(customColors, stored.customColors, sizeof stored.customColors);
}

}  // namespace kelo
