#include "base/WideText.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace kelo {

std::string utf8FromWide(const std::wstring& text) {
    if (text.empty())
        return std::string();
    const int chars = static_cast<int>(text.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), chars, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), chars, &out[0], bytes, nullptr, nullptr);
    return out;
}

std::wstring wideFromUtf8(const std::string& text) {
    if (text.empty())
        return std::wstring();
    const int bytes = static_cast<int>(text.size());
    const int chars =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), bytes, nullptr, 0);
    if (chars <= 0)
        return std::wstring();
    std::wstring out(static_cast<std::size_t>(chars), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), bytes, &out[0], chars);
    return out;
}

std::string codePageFromWide(const std::wstring& text, bool* exact) {
    if (exact)
        *exact = true;
    if (text.empty())
        return std::string();
    const int chars = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), chars, nullptr,
                                          0, nullptr, nullptr);
    if (bytes <= 0) {
        if (exact)
            *exact = false;
        return std::string();
    }
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), chars, &out[0], bytes, nullptr,
                        nullptr);
    if (exact)
        *exact = wideFromCodePage(out.c_str()) == text;
    return out;
}

std::wstring wideFromCodePage(const char* text) {
    const int chars = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (chars <= 1)
        return std::wstring();
    std::wstring out(static_cast<std::size_t>(chars), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &out[0], chars);
    out.resize(static_cast<std::size_t>(chars - 1));
    return out;
}

void storeText(const std::wstring& text, char* field, std::size_t width, std::string& full,
               const char* fallback) {
    bool exact = false;
    const std::string local = codePageFromWide(text, &exact);
    std::memset(field, 0, width);
    if (exact && local.size() < width) {
        std::memcpy(field, local.data(), local.size());
        full.clear();
        return;
    }
    const bool useFallback = fallback && fallback[0] != '\0' && std::strlen(fallback) < width;
    const char* kept = useFallback ? fallback : local.c_str();
    std::memcpy(field, kept, std::min(std::strlen(kept), width - 1));
    full = utf8FromWide(text);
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
