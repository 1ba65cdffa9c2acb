#include "base/FileChooser.h"

#include "base/DialogLibraries.h"
#include "base/WideFileNames.h"

#include <commdlg.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace kelo {

namespace {

// The chooser itself; `file` holds the name it opens on and gets the chosen one.
bool showChooser(HWND owner, const wchar_t* filter, const wchar_t* title,
                 wchar_t (&file)[MAX_PATH]) {
    OPENFILENAMEW ofn;
    std::memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = 76;  // the original layout, understood by every Windows version
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = title;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    return chooseFileToOpen(ofn);
}

}  // namespace

bool chooseFileName(HWND owner, const WideFileChoice& choice, std::wstring& chosen) {
    wchar_t file[MAX_PATH] = {};
    if (std::wcslen(choice.start) < MAX_PATH)
        std::wcscpy(file, choice.start);
    if (!showChooser(owner, choice.filter, choice.title, file))
        return false;
    const std::wstring name(file);
    if (name.empty())
        return false;
    if (name.size() > choice.capacity) {
        sayNameTooLong(owner, name, choice.capacity);
        return false;
    }
    chosen = name;
    return true;
}

}  // namespace kelo
