/*
 * Picks the form of a file name to store, long before short, and prepares UTF-16 names so that a
 * surrogate pair shows as one '?'.
 */
#include "app/FileNameForms.h"

#include "spheres/LauncherRules.h"

namespace kelo {
namespace {

bool fits(const std::string& name, bool exact, std::size_t capacity) {
    // Capacity leaves out the null: 255 bytes fit a capacity of 255, 256 do not. An inexact name
    // would not lead back to its file.
    return exact && !name.empty() && name.size() <= capacity;
}

bool isHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

KeptName keepName(const NameForms& forms, std::size_t capacity) {
    KeptName result;
    result.label = fileNamePart(forms.longName);
    if (fits(forms.longName, forms.longExact, capacity))
        result.path = forms.longName;
    else if (fits(forms.shortName, forms.shortExact, capacity))
        result.path = forms.shortName;
    result.kept = !result.path.empty();
    return result;
}

std::wstring oneUnitPerCharacter(const std::wstring& name) {
    std::wstring shown;
    shown.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const wchar_t c = name[i];
        if (!isHighSurrogate(c) && !isLowSurrogate(c)) {
            shown += c;
            continue;
        }
        shown += L'?';
        // Skips the low half of a pair, so D83D DE00 gives one '?'; a stray half also gives one.
        if (isHighSurrogate(c) && i + 1 < name.size() && isLowSurrogate(name[i + 1]))
            ++i;
    }
    return shown;
}

}  // namespace kelo
