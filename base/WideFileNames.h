#pragma once
// File names as the shell and the chooser give them, in UTF-16, and the
// forms of them that Kelo keeps beside the full name.
#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <string>
#include <vector>

namespace kelo {

// Every name of `drop`, in order, an empty one where the shell gives none;
// the drop is finished.
std::vector<std::wstring> takeDroppedFiles(HDROP drop);

// Tells the user that the path `name` is longer than the `most` UTF-16
// units that Kelo keeps of a path.
void sayNameTooLong(HWND owner, const std::wstring& name, std::size_t most);

// The short form of the existing file `path` in the code page, when the
// volume gives one that the code page holds exactly; else empty. What an
// older Kelo, which knows no full names, can still open.
std::string shortFormInCodePage(const std::wstring& path);

}  // namespace kelo
