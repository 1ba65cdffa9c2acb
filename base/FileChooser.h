#pragma once
// The file chooser of the launcher dialog and of the blind's page.
#include <windows.h>

#include <cstddef>
#include <string>

namespace kelo {

struct WideFileChoice {
    const wchar_t* filter;  // pairs of a description and a pattern, then an empty string
    const wchar_t* title;
    const wchar_t* start;  // the file it opens on; empty for none
    std::size_t capacity;  // UTF-16 units the choice may have, without its null
};

// Shows the chooser for an existing file. True when one was chosen that fits
// `capacity`, in full in `chosen`; a longer one is refused with a message, as
// if nothing was chosen.
bool chooseFileName(HWND owner, const WideFileChoice& choice, std::wstring& chosen);

}  // namespace kelo
