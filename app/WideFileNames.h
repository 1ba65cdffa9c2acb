#pragma once
// File names as the shell and the chooser give them, in UTF-16, turned into
// what Kelo keeps (see FileNameForms.h).
#include "app/FileNameForms.h"

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <string>

namespace kelo {

// What a field of `capacity` bytes can keep of the existing file `name`.
KeptName keepFileName(const std::wstring& name, std::size_t capacity);

// The dropped file at `index`; empty when the drop has none there.
std::wstring droppedFile(HDROP drop, UINT index);

// Tells the user that the file `name` cannot be kept.
void sayNameCannotBeKept(HWND owner, const std::wstring& name);

// Tells the user that the path `name` is longer than the `most` UTF-16
// units that Kelo keeps of a path.
void sayNameTooLong(HWND owner, const std::wstring& name, std::size_t most);

// The short form of the existing file `path` in the code page, when the
// volume gives one that the code page holds exactly; else empty. What an
// older Kelo, which knows no full names, can still open.
std::string shortFormInCodePage(const std::wstring& path);

}  // namespace kelo
