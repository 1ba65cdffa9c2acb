#pragma once
// The file chooser of the launcher dialog and of the blind's page.
#include "app/FileNameForms.h"

#include <windows.h>

namespace kelo {

struct FileChoice {
    const wchar_t* filter;  // pairs of a description and a pattern, then an empty string
    const wchar_t* title;
    const char* start;     // the file it opens on; empty for none
    std::size_t capacity;  // bytes of the field the choice goes into, without its null
};

// Shows the chooser for an existing file. True when one was chosen whose name
// can be kept, in `chosen`; a chosen name that cannot be kept is refused with
// a message, as if nothing was chosen.
bool chooseFileToKeep(HWND owner, const FileChoice& choice, KeptName& chosen);

}  // namespace kelo
