/*
 * Runs the wide-character file chooser from an ANSI start name, then reduces the chosen name to a
 * form that fits the caller's field.
 */
#include "app/FileChooser.h"

#include "app/DialogLibraries.h"
#include "app/WideFileNames.h"

#include <commdlg.h>

#include <cstring>
#include <string>

namespace kelo {

bool chooseFileToKeep(HWND owner, const FileChoice& choice, KeptName& chosen) {
    wchar_t file[MAX_PATH] = {};
    // A start name that fails to convert, or needs more than MAX_PATH units, only means opening
    // without a preset file.
    if (choice.start[0] != '\0' &&
        MultiByteToWideChar(CP_ACP, 0, choice.start, -1, file, MAX_PATH) == 0)
        file[0] = L'\0';
    OPENFILENAMEW ofn;
    std::memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = 76;  // the original layout, understood by every Windows version
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = choice.filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = choice.title;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!chooseFileToOpen(ofn))
        return false;
    const std::wstring name(file);
    KeptName kept = keepFileName(name, choice.capacity);
    if (!kept.kept) {
        sayNameCannotBeKept(owner, name);
        return false;
    }
    // Written only on success, so a cancelled or refused choice leaves the caller's value alone.
    chosen = kept;
    return true;
}

}  // namespace kelo
