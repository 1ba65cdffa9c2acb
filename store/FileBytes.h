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

// At most `most` bytes from the start of `path`. The file is opened sharing
// read, write and delete, and a sharing violation or a lock (another program
// that holds it open for a moment) is waited out for about two seconds.
// False when the file cannot be opened or read; `error`, when given, then
// holds Windows' code of the failure (ERROR_FILE_NOT_FOUND or
// ERROR_PATH_NOT_FOUND when there is no such file).
bool readFileStart(const wchar_t* path, std::size_t most, FileBytes& out, DWORD* error = nullptr);

// Writes `bytes` to `temporary`, flushes it to the disk and puts it in the
// place of `path` at once. On any failure `path` is untouched and
// `temporary` is gone.
bool replaceFile(const wchar_t* path, const wchar_t* temporary, const std::uint8_t* bytes,
                 std::size_t size);

// What a write into a folder would meet, found by making and removing the
// temporary file `temporary` there with the open the write uses.
enum class FolderAccess {
    kWritable,
    // Windows refuses the write: no rights, a read-only medium or share.
    kRefused,
    // Any other failure, such as a full disk: no reason to keep the file
    // elsewhere.
    kFailed,
};
FolderAccess probeFolderAccess(const wchar_t* temporary);

}  // namespace kelo
