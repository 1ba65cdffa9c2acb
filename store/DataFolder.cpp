#include "store/DataFolder.h"

#include "res/Captions.h"
#include "store/FileBytes.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <cwchar>
#include <string>

namespace kelo {

namespace {

const wchar_t kDataName[] = L"kelo.dat";
const wchar_t kTemporaryName[] = L"kelo.dat.new";

void tell(const std::wstring& text) {
    MessageBoxW(nullptr, text.c_str(), WarningCaptionW, MB_OK);
}

std::wstring cannotSaveIn(const wchar_t* startDir) {
    return std::wstring(
               L"Kelo cannot save its data file (kelo.dat) in the folder it started "
               L"in:\n\n") +
           startDir + L"\n\n";
}

// Only "no such file" says that there is none: a file that cannot even be
// looked at may still hold the user's arrangement.
bool fileMayExist(const wchar_t* path) {
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES)
        return true;
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

bool folderRefusesWrites(const wchar_t* dir) {
    wchar_t temporary[MAX_PATH];
    return pathInFolder(dir, kTemporaryName, temporary) &&
           probeFolderAccess(temporary) == FolderAccess::kRefused;
}

// "Kelo" in the user's local application data, made when missing; false
// when there is no such folder that Kelo can write.
bool userDataFolder(wchar_t (&dir)[MAX_PATH]) {
    PWSTR base = nullptr;
    const bool found =
        SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &base));
    const bool fits = found && pathInFolder(base, L"Kelo", dir);
    CoTaskMemFree(base);
    if (!fits)
        return false;
    if (!CreateDirectoryW(dir, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    wchar_t temporary[MAX_PATH];
    return pathInFolder(dir, kTemporaryName, temporary) &&
           probeFolderAccess(temporary) == FolderAccess::kWritable;
}

}  // namespace

bool pathInFolder(const wchar_t* dir, const wchar_t* name, wchar_t (&path)[MAX_PATH]) {
    const std::size_t length = std::wcslen(dir);
    const std::size_t separator = length > 0 && dir[length - 1] == L'\\' ? 0 : 1;
    const std::size_t nameLength = std::wcslen(name);
    if (length + separator + nameLength >= MAX_PATH)
        return false;
    std::wmemcpy(path, dir, length);
    if (separator)
        path[length] = L'\\';
    std::wmemcpy(path + length + separator, name, nameLength + 1);
    return true;
}

DataFolder chooseDataFolder(const wchar_t* startDir) {
    DataFolder folder;
    std::wcsncpy(folder.dir, startDir, MAX_PATH - 1);
    // A folder that takes the probe, or fails it for another reason than
    // Windows' refusal (a full disk), keeps the file as it always has.
    if (!folderRefusesWrites(startDir))
        return folder;

    // The user's arrangement there is read, and never replaced by one that
    // cannot be saved back.
    wchar_t path[MAX_PATH];
    if (pathInFolder(startDir, kDataName, path) && fileMayExist(path)) {
        folder.writable = false;
        tell(cannotSaveIn(startDir) +
             L"It reads the file there, but changes made in this run will not be saved.");
        return folder;
    }

    wchar_t elsewhere[MAX_PATH];
    if (!userDataFolder(elsewhere)) {
        folder.writable = false;
        tell(cannotSaveIn(startDir) +
             L"Nor can it keep the file in a folder of its own: changes made in this run will "
             L"not be saved.");
        return folder;
    }
    std::wcsncpy(folder.dir, elsewhere, MAX_PATH - 1);
    // Said when the file is first kept there; later starts find it there.
    if (pathInFolder(elsewhere, kDataName, path) && !fileMayExist(path))
        tell(cannotSaveIn(startDir) + L"It keeps the file in this folder instead:\n\n" + elsewhere);
    return folder;
}

}  // namespace kelo
