#pragma once
// The parts of a Windows path that need no window.
#include <string>

namespace kelo {

// The text after the last backslash, or the whole path without one.
std::string fileNamePart(const std::string& path);
std::wstring fileNamePart(const std::wstring& path);

}  // namespace kelo
