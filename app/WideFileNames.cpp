#include "app/WideFileNames.h"

#include "base/WideText.h"

#include <vector>

namespace kelo {
namespace {

// `wide` in the ANSI code page; `exact` when it converts back unchanged to
// `original`. No best fit: a character the code page lacks becomes '?', never
// a look-alike that names another file.
std::string toCodePage(const std::wstring& wide, const std::wstring& original, bool& exact) {
    exact = false;
    if (wide.empty())
        return std::string();
    const int wideChars = static_cast<int>(wide.size());
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideChars,
                                          nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideChars, &text[0], bytes,
                        nullptr, nullptr);
    const int backChars = MultiByteToWideChar(CP_ACP, 0, text.data(), bytes, nullptr, 0);
    if (backChars > 0) {
        std::wstring back(static_cast<std::size_t>(backChars), L'\0');
        MultiByteToWideChar(CP_ACP, 0, text.data(), bytes, &back[0], backChars);
        exact = back == original;
    }
    return text;
}

std::wstring shortPathOf(const std::wstring& name) {
    const DWORD needed = GetShortPathNameW(name.c_str(), nullptr, 0);
    if (needed == 0)
        return std::wstring();
    std::vector<wchar_t> buffer(needed + 1, L'\0');
    const DWORD got = GetShortPathNameW(name.c_str(), buffer.data(), needed + 1);
    if (got == 0 || got > needed)
        return std::wstring();
    return std::wstring(buffer.data(), got);
}

}  // namespace

KeptName keepFileName(const std::wstring& name, std::size_t capacity) {
    NameForms forms;
    forms.longName = toCodePage(oneUnitPerCharacter(name), name, forms.longExact);
    // A volume without short names answers with the long name itself, which
    // then fails the same test as before.
    const std::wstring shortPath = shortPathOf(name);
    forms.shortName = toCodePage(shortPath, shortPath, forms.shortExact);
    return keepName(forms, capacity);
}

std::wstring droppedFile(HDROP drop, UINT index) {
    const UINT chars = DragQueryFileW(drop, index, nullptr, 0);
    if (chars == 0)
        return std::wstring();
    std::vector<wchar_t> buffer(chars + 1, L'\0');
    const UINT got = DragQueryFileW(drop, index, buffer.data(), chars + 1);
    return std::wstring(buffer.data(), got);
}

void sayNameCannotBeKept(HWND owner, const std::wstring& name) {
    // The file's own name only: the user just dropped or chose it, and a
    // whole path, which has no blank to break at, can be wider than the screen.
    const std::size_t slash = name.rfind(L'\\');
    const std::wstring text =
        L"This file's name cannot be kept, neither in full nor in its short form:\n\n" +
        (slash == std::wstring::npos ? name : name.substr(slash + 1));
    MessageBoxW(owner, text.c_str(), L"Kelo", MB_OK | MB_ICONWARNING);
}

void sayNameTooLong(HWND owner, const std::wstring& name, std::size_t most) {
    // The file's own name only, as above.
    const std::size_t slash = name.rfind(L'\\');
    const std::wstring text =
        L"This file's path is too long to be kept: Kelo keeps paths of at most " +
        std::to_wstring(most) + L" characters.\n\n" +
        (slash == std::wstring::npos ? name : name.substr(slash + 1));
    MessageBoxW(owner, text.c_str(), L"Kelo", MB_OK | MB_ICONWARNING);
}

std::string shortFormInCodePage(const std::wstring& path) {
    const std::wstring shortPath = shortPathOf(path);
    if (shortPath.empty() || shortPath == path)
        return std::string();
    bool exact = false;
    std::string local = codePageFromWide(shortPath, &exact);
    return exact ? local : std::string();
}

}  // namespace kelo
