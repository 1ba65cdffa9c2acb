/*
 * Fetches names from Windows in two calls, the first for the length and the second for the text,
 * with an empty string where there is none. Dropped names are copied out before the drop is freed,
 * and a short path is kept only if the code page holds it exactly.
 */
#include "base/WideFileNames.h"

#include "base/FileNameForms.h"
#include "base/WideText.h"

#include <vector>

namespace kelo {
namespace {

std::wstring shortPathOf(const std::wstring& name) {
    const DWORD needed = GetShortPathNameW(name.c_str(), nullptr, 0);
    if (needed == 0)
        return std::wstring();
    std::vector<wchar_t> buffer(needed + 1, L'\0');
    const DWORD got = GetShortPathNameW(name.c_str(), buffer.data(), needed + 1);
    // On success the count leaves out the NUL that the first call included: 12 characters give
    // needed 13 and got 12. A count above needed means the buffer was too small.
    if (got == 0 || got > needed)
        return std::wstring();
    return std::wstring(buffer.data(), got);
}

std::wstring droppedFile(HDROP drop, UINT index) {
    const UINT chars = DragQueryFileW(drop, index, nullptr, 0);
    if (chars == 0)
        return std::wstring();
    // This length came without its NUL, so the buffer needs one more.
    std::vector<wchar_t> buffer(chars + 1, L'\0');
    const UINT got = DragQueryFileW(drop, index, buffer.data(), chars + 1);
    return std::wstring(buffer.data(), got);
}

}  // namespace

std::vector<std::wstring> takeDroppedFiles(HDROP drop) {
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::wstring> files;
    for (UINT i = 0; i < count; ++i)
        files.push_back(droppedFile(drop, i));
    // Frees the drop, so the caller must not query the handle again.
    DragFinish(drop);
    return files;
}

void sayNameTooLong(HWND owner, const std::wstring& name, std::size_t most) {
    // The file's own name only: the user just dropped or chose it, and a
    // whole path, which has no blank to break at, can be wider than the screen.
    const std::wstring text =
        L"This file's path is too long to be kept: Kelo keeps paths of at most " +
        std::to_wstring(most) + L" characters.\n\n" + fileNamePart(name);
    MessageBoxW(owner, text.c_str(), L"Kelo", MB_OK | MB_ICONWARNING);
}

std::string shortFormInCodePage(const std::wstring& path) {
    const std::wstring shortPath = shortPathOf(path);
    // Where a volume has no short name for the file, the path can come back unchanged, which
    // offers nothing new.
    if (shortPath.empty() || shortPath == path)
        return std::string();
    bool exact = false;
    std::string local = codePageFromWide(shortPath, &exact);
    return exact ? local : std::string();
}

}  // namespace kelo
