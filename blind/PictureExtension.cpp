/*
 * Walks back from the end of the path with pointers, so nothing is copied, and folds only A to Z
 * when comparing.
 */
#include "blind/PictureExtension.h"

#include <cstring>

namespace kelo {

namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(const char* piece, std::size_t length, const char* ext) {
    if (std::strlen(ext) != length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (lowerAscii(piece[i]) != lowerAscii(ext[i]))
            return false;
    }
    return true;
}

}  // namespace

bool hasExtension(const char* path, const char* ext) {
    if (!path || !ext)
        return false;
    const char* end = path + std::strlen(path);
    // Dots at the very end are skipped: "photo.jpg.." still ends in the piece "jpg".
    while (end > path && end[-1] == '.')
        --end;
    const char* start = end;
    while (start > path && start[-1] != '.')
        --start;
    if (start == end)
        return false;
    // A piece before the last one, not just the dots that end it.
    const char* before = path;
    // For "..jpg" this stops at the piece itself, so there is no extension; for "a.jpg" it stops
    // at "a".
    while (before < start && *before == '.')
        ++before;
    if (before == start)
        return false;
    return sameIgnoringCase(start, static_cast<std::size_t>(end - start), ext);
}

}  // namespace kelo
