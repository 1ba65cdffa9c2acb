/*
 * Cuts and compares strings to get a label, a start folder or a Sysnative path from a path. The
 * drive root test comes before a trailing backslash is removed, since "C:\" must keep the one that
 * other paths lose. Backslash is the separator these rules look for, and an empty start folder or
 * Sysnative path tells the caller that the rule does not apply.
 */
#include "base/ShellNames.h"

#include "base/FileNameForms.h"

#include <cstddef>

namespace kelo {

namespace {

wchar_t lowered(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// Whether `text` begins with `prefix`, ignoring the case of ASCII letters as
// the file system does for the names these rules compare.
bool startsWithIgnoringCase(const std::wstring& text, std::size_t at, const std::wstring& prefix) {
    if (text.size() < at + prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lowered(text[at + i]) != lowered(prefix[i]))
            return false;
    return true;
}

// The size comparison must come first: sizes are unsigned, and a suffix longer than the text would
// wrap the subtraction.
bool endsWithIgnoringCase(const std::wstring& text, const std::wstring& suffix) {
    return text.size() >= suffix.size() &&
           startsWithIgnoringCase(text, text.size() - suffix.size(), suffix);
}

bool isLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// Takes off one backslash at most. A lone "\" stays, as does "C:\", which without it would mean
// the drive's current folder.
std::wstring withoutTrailingSlash(const std::wstring& path) {
    if (path.size() > 1 && path.back() == L'\\' && !isDriveRoot(path))
        return path.substr(0, path.size() - 1);
    return path;
}

std::wstring trimmed(const std::wstring& text) {
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return std::wstring();
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

}  // namespace

bool isDriveRoot(const std::wstring& path) {
    return (path.size() == 2 || (path.size() == 3 && path[2] == L'\\')) && isLetter(path[0]) &&
           path[1] == L':';
}

std::wstring shownLabel(const std::wstring& path, const std::wstring& driveDisplayName) {
    if (isDriveRoot(path)) {
        // A name of blanks alone trims to nothing, so "D:\" is then labelled "D:".
        const std::wstring shown = trimmed(driveDisplayName);
        return shown.empty() ? path.substr(0, 2) : shown;
    }
    const std::wstring name = fileNamePart(withoutTrailingSlash(path));
    // One extension at most comes off: "a.url.lnk" is shown as "a.url".
    for (const wchar_t* hidden : {L".lnk", L".url", L".pif"}) {
        const std::wstring extension(hidden);
        // A file named only ".lnk" keeps it: there is nothing else to show.
        if (name.size() > extension.size() && endsWithIgnoringCase(name, extension))
            return name.substr(0, name.size() - extension.size());
    }
    return name;
}

std::wstring startFolderOf(const std::wstring& path) {
    if (isDriveRoot(path))
        return path.substr(0, 2) + L"\\";
    // A folder's own trailing backslash goes first, so "D:\Tools\" starts in "D:\" and not in
    // itself.
    const std::wstring whole = withoutTrailingSlash(path);
    const std::size_t slash = whole.rfind(L'\\');
    if (slash == std::wstring::npos)
        return std::wstring();
    const std::wstring folder = whole.substr(0, slash);
    // "C:\x.exe" lies in "C:\", not in the drive's current folder "C:".
    if (isDriveRoot(folder))
        return folder + L"\\";
    // A share's name alone ("\\server") is no folder to start in.
    if (folder.size() >= 2 && folder[0] == L'\\' && folder[1] == L'\\' &&
        folder.find(L'\\', 2) == std::wstring::npos)
        return std::wstring();
    return folder;
}

std::wstring nativeSystemPath(const std::wstring& path, const std::wstring& windowsFolder) {
    const std::wstring windows = withoutTrailingSlash(windowsFolder);
    if (windows.empty() || !startsWithIgnoringCase(path, 0, windows))
        return std::wstring();
    // The backslashes at both ends make System32 match as a whole folder name. The size check
    // below leaves out that folder itself, with nothing after it.
    const std::wstring system = L"\\System32\\";
    if (!startsWithIgnoringCase(path, windows.size(), system) ||
        path.size() == windows.size() + system.size())
        return std::wstring();
    // Only the tail comes from the path: "c:\windows\system32\cmd.exe" with "C:\Windows" gives
    // "C:\Windows\Sysnative\cmd.exe".
    return windows + L"\\Sysnative\\" + path.substr(windows.size() + system.size());
}

}  // namespace kelo
