/*
 * Converts text between UTF-16, UTF-8 and the ANSI code page, and splits it between a fixed field
 * and a full UTF-8 copy. ASCII is copied unit by unit, and other text goes through one Windows
 * call whose failure shows as an empty string. storeText fills the full copy only when the field
 * cannot hold the text exactly, and restoreText prefers that copy when reading back.
 * StoredTextCache repeats the last result while its input stays the same.
 */
#include "base/WideText.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace kelo {

namespace {

// Every ANSI code page of Windows, and UTF-8, holds the ASCII characters as
// themselves. Most names are ASCII, and the file's image is made after
// every input: such text converts without a call.
template <typename Char>
bool isAscii(const Char* text, std::size_t size) {
    // The cast matters where char is signed: byte 0xE9 is then -23, which would pass a plain
    // comparison with 0x80 but becomes a huge unsigned number.
    for (std::size_t i = 0; i < size; ++i)
        if (static_cast<unsigned>(text[i]) >= 0x80)
            return false;
    // Empty text counts as ASCII, so the public functions return before a Windows call, which
    // would fail on a length of zero.
    return true;
}

template <typename To, typename From>
std::basic_string<To> copyAscii(const From* text, std::size_t size) {
    std::basic_string<To> out(size, To());
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<To>(text[i]);
    return out;
}

// One call each way, into room for the longest result: a UTF-16 unit gives
// at most three bytes in any code page, and a byte at most one unit.
std::string narrowed(UINT codePage, DWORD flags, const std::wstring& text) {
    // A surrogate pair fits too: its two units take four UTF-8 bytes of the six reserved.
    std::string out(3 * text.size(), '\0');
    const int bytes =
        WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), &out[0],
                            static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
    return out;
}

std::wstring widened(UINT codePage, DWORD flags, const char* text, std::size_t size) {
    std::wstring out(size, L'\0');
    const int chars = MultiByteToWideChar(codePage, flags, text, static_cast<int>(size), &out[0],
                                          static_cast<int>(out.size()));
    out.resize(chars > 0 ? static_cast<std::size_t>(chars) : 0);
    return out;
}

}  // namespace

std::string utf8FromWide(const std::wstring& text) {
    if (isAscii(text.data(), text.size()))
        return copyAscii<char>(text.data(), text.size());
    return narrowed(CP_UTF8, 0, text);
}

std::wstring wideFromUtf8(const std::string& text) {
    if (isAscii(text.data(), text.size()))
        return copyAscii<wchar_t>(text.data(), text.size());
    // The flag makes the call fail on malformed bytes instead of replacing them. restoreText
    // relies on the empty result to turn to the field.
    return widened(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), text.size());
}

std::string codePageFromWide(const std::wstring& text, bool* exact) {
    if (exact)
        *exact = true;
    if (isAscii(text.data(), text.size()))
        return copyAscii<char>(text.data(), text.size());
    const std::string out = narrowed(CP_ACP, WC_NO_BEST_FIT_CHARS, text);
    // Converting back tells a '?' typed in the text from one put in for a lacking character: only
    // the first compares equal. A failed conversion is empty and counts as not exact.
    if (exact)
        *exact = !out.empty() && widened(CP_ACP, 0, out.data(), out.size()) == text;
    return out;
}

std::wstring wideFromCodePage(const char* text) {
    const std::size_t size = std::strlen(text);
    if (isAscii(text, size))
        return copyAscii<wchar_t>(text, size);
    return widened(CP_ACP, 0, text, size);
}

void storeText(const std::wstring& text, char* field, std::size_t width, std::string& full,
               const char* fallback) {
    bool exact = false;
    const std::string local = codePageFromWide(text, &exact);
    // Clears the whole field, so that no bytes of a longer old text stay behind the new one. The
    // fallback must not lie in the field, as it is read after this.
    std::memset(field, 0, width);
    // Strictly less, to leave room for the NUL: a field of 8 bytes takes 7.
    if (exact && local.size() < width) {
        std::memcpy(field, local.data(), local.size());
        // A full text left over from before would win over the field in restoreText.
        full.clear();
        return;
    }
    // A fallback is used whole or not at all, since a path cut short would name something else.
    const bool useFallback = fallback && fallback[0] != '\0' && std::strlen(fallback) < width;
    const char* kept = useFallback ? fallback : local.c_str();
    std::memcpy(field, kept, std::min(std::strlen(kept), width - 1));
    full = utf8FromWide(text);
}

// The width is not compared with the last call's, so one cache should serve fields of one width.
void StoredTextCache::store(const wchar_t* text, char* field, std::size_t width, std::string& full,
                            const char* fallback) {
    const char* given = fallback ? fallback : "";
    if (!valid_ || text_ != text || fallback_ != given) {
        std::string kept(width, '\0');
        storeText(text, &kept[0], width, full_, fallback);
        // Assigning from c_str stops at the first NUL and drops the padding.
        field_.assign(kept.c_str());
        text_ = text;
        fallback_ = given;
        valid_ = true;
    }
    // The field and the full text are written on every call, so a fresh image is filled even when
    // nothing was converted.
    std::memset(field, 0, width);
    std::memcpy(field, field_.data(), std::min(field_.size(), width - 1));
    full = full_;
}

std::wstring restoreText(const char* field, const std::string& full) {
    if (!full.empty()) {
        const std::wstring wide = wideFromUtf8(full);
        if (!wide.empty())
            return wide;
    }
    return wideFromCodePage(field);
}

}  // namespace kelo
