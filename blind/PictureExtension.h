#pragma once
// Which kind of picture a file is, from its name alone.

namespace kelo {

// The extension is the last of the non-empty pieces between dots, ignoring
// letter case, and only when some piece comes before it: ".jpg" has none.
// Dots in folder names count like any other, and the path is not changed.
bool hasExtension(const char* path, const char* ext);

}  // namespace kelo
