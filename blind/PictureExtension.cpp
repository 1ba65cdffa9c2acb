#include "blind/PictureExtension.h"

#include <cstring>
#include <cwchar>

namespace kelo {

namespace {

// Only ASCII letters fold: a letter of another script never matches one of
// the ASCII extensions, whatever its case.
wchar_t lowerAscii(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool sameIgnoringCase(const wchar_t* piece, std::size_t length, const char* ext) {
    if (std::strlen(ext) != length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        const auto letter = static_cast<wchar_t>(static_cast<unsigned char>(ext[i]));
        if (lowerAscii(piece[i]) != lowerAscii(letter))
            return false;
    }
    return true;
}

}  // namespace

bool hasExtension(const wchar_t* path, const char* ext) {
    if (!path || !ext)
        return false;
    const wchar_t* end = path + std::wcslen(path);
    while (end > path && end[-1] == L'.')
        --end;
    const wchar_t* start = end;
    while (start > path && start[-1] != L'.')
        --start;
    if (start == end)
        return false;
    // A piece before the last one, not just the dots that end it.
    const wchar_t* before = path;
    while (before < start && *before == L'.')
        ++before;
    if (before == start)
        return false;
    return sameIgnoringCase(start, static_cast<std::size_t>(end - start), ext);
}

}  // namespace kelo
