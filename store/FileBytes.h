#pragma once
// Whole files in and out of memory, for the data file: a read that takes no
// more than a bound, and a write that replaces a file in one step or leaves
// it as it was.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kelo {

struct FileBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
};

// At most `most` bytes from the start of `path`, opened without sharing.
// False when the file cannot be opened or read.
bool readFileStart(const char* path, std::size_t most, FileBytes& out);

// Writes `bytes` to `temporary`, flushes it to the disk and puts it in the
// place of `path` at once. On any failure `path` is untouched and
// `temporary` is gone.
bool replaceFile(const char* path, const char* temporary, const std::uint8_t* bytes,
                 std::size_t size);

}  // namespace kelo
