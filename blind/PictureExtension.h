#pragma once
// Which kind of picture a file is, from its name alone.

namespace kelo {

// The extension is the last of the non-empty pieces between dots, ignoring
// the letter case of ASCII letters, and only when some piece comes before
// it: ".jpg" has none. Dots in folder names count like any other, and the
// path is not changed. `ext` is ASCII; the path is the file's full name.
bool hasExtension(const wchar_t* path, const char* ext);

}  // namespace kelo
