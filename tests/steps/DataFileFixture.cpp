/*
 * Reads and writes whole files through Win32 handles, in narrow and wide path forms. Each public
 * read or write opens the file and passes the handle straight to readAll or writeAll, which test
 * it, move the bytes and close it, so no handle outlives a call.
 */
#include "tests/steps/DataFileFixture.h"

#include <windows.h>

namespace kelo::test {
namespace {

// Takes over the handle, failed opens included. Empty input counts as written without a WriteFile
// call, because CREATE_ALWAYS has already emptied the file.
bool writeAll(HANDLE file, const std::vector<std::uint8_t>& bytes) {
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok =
        bytes.empty() ||
        (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size());
    // CloseHandle comes first in the expression so that it runs even when the write failed.
    return CloseHandle(file) && ok;
}

bool readAll(HANDLE file, std::vector<std::uint8_t>& bytes) {
    // Cleared before the handle is tested, so a failed open leaves no old bytes behind.
    bytes.clear();
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::uint8_t chunk[4096];
    DWORD got = 0;
    // A read of 0 bytes is the end of the file: 5000 bytes arrive as 4096, then 904, then 0.
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    CloseHandle(file);
    return true;
}

}  // namespace

bool writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return writeAll(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr),
                    bytes);
}

bool writeWholeFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    return writeAll(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr),
                    bytes);
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    return readAll(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr),
                   bytes);
}

bool readWholeFile(const std::wstring& path, std::vector<std::uint8_t>& bytes) {
    return readAll(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr),
                   bytes);
}

bool fileExists(const std::string& path) {
    // A directory has attributes too, so it also counts as existing.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace kelo::test
