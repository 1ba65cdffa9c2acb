#pragma once
// File names as the shell and the chooser give them, in UTF-16, turned into
// what Kelo keeps (see FileNameForms.h).
#include "app/FileNameForms.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace kelo {

// What a field of `capacity` bytes can keep of the existing file `name`.
KeptName keepFileName(const std::wstring& name, std::size_t capacity);

// The dropped file at `index`; empty when the drop has none there.
std::wstring droppedFile(HDROP drop, UINT index);

// Tells the user that the file `name` cannot be kept.
void sayNameCannotBeKept(HWND owner, const std::wstring& name);

}  // namespace kelo
