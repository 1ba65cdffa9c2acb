#include "base/ShellLaunch.h"

#include "base/ShellNames.h"

#include <shellapi.h>

#include <cstring>

namespace kelo {

namespace {

// The path to hand the shell: a file of the 64-bit system folder through
// its alias when only that alias reaches it; the path as given otherwise,
// also where the alias names no file (a folder, or a program that exists
// only as a 32-bit copy).
std::wstring pathToOpen(const std::wstring& file) {
    if (!runsUnderWow64())
        return file;
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return file;
    const std::wstring native = nativeSystemPath(file, windows);
    if (native.empty())
        return file;
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return file;
    return native;
}

}  // namespace

bool runsUnderWow64() {
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

bool openLikeTheShell(const std::wstring& file, const wchar_t* parameters) {
    const std::wstring opened = pathToOpen(file);
    // The folder of the path as given: a 64-bit program started through the
    // alias would find no folder of that name, while System32 itself is its
    // own system folder.
    std::wstring folder = startFolderOf(file);
    // A directory that is no folder (a path typed in quotes, a folder since
    // removed) would fail the start that it used to allow: the program then
    // starts in Kelo's own directory, as before.
    const DWORD attributes = folder.empty() ? 0 : GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        folder.clear();
    SHELLEXECUTEINFOW info;
    std::memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    info.lpVerb = L"open";
    info.lpFile = opened.c_str();
    info.lpParameters = parameters;
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}

std::wstring shellLabel(const std::wstring& path) {
    std::wstring display;
    if (isDriveRoot(path)) {
        const std::wstring root = path.substr(0, 2) + L"\\";
        SHFILEINFOW info;
        std::memset(&info, 0, sizeof info);
        if (SHGetFileInfoW(root.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME))
            display = info.szDisplayName;
    }
    return shownLabel(path, display);
}

}  // namespace kelo
