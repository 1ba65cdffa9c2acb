#pragma once
// The data files of the tests of the real exe: the tests' own model of the
// file, and the whole file read and written on the bench.
#include "tests/model/DataFileModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelo::test {

// The wide forms for names the code page cannot hold.
bool writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool writeWholeFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes);
// False when the file cannot be opened.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);
bool readWholeFile(const std::wstring& path, std::vector<std::uint8_t>& bytes);
bool fileExists(const std::string& path);

}  // namespace kelo::test
