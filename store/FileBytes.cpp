#include "store/FileBytes.h"

#include <new>

namespace kelo {

bool readFileStart(const char* path, std::size_t most, FileBytes& out) {
    out = FileBytes();
    HANDLE file =
        CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    bool ok = !(low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR);
    const std::size_t wanted = high != 0 || low > most ? most : low;
    if (ok && wanted > 0) {
        out.data.reset(new (std::nothrow) std::uint8_t[wanted]);
        DWORD got = 0;
        ok = out.data && ReadFile(file, out.data.get(), static_cast<DWORD>(wanted), &got, nullptr);
        // A file that shrank since its size was read counts for what it held.
        out.size = ok ? got : 0;
    }
    CloseHandle(file);
    return ok;
}

namespace {

// Another program that merely reads the old file (a backup, an indexer, a
// virus scanner) keeps it from being replaced for as long as it holds it
// open, and such readers hold it briefly: the replacement waits for them a
// little before it counts as failed.
constexpr int kReaderWaitMs = 2000;
constexpr int kReaderWaitStepMs = 20;

bool moveOver(const char* temporary, const char* path) {
    for (int waited = 0;; waited += kReaderWaitStepMs) {
        if (MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) ||
            waited >= kReaderWaitMs)
            return false;
        Sleep(kReaderWaitStepMs);
    }
}

}  // namespace

bool replaceFile(const char* path, const char* temporary, const std::uint8_t* bytes,
                 std::size_t size) {
    HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD put = 0;
    bool ok = WriteFile(file, bytes, static_cast<DWORD>(size), &put, nullptr) && put == size;
    // Only what reached the disk may take the old file's place.
    ok = ok && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    ok = ok && moveOver(temporary, path);
    if (!ok)
        DeleteFileA(temporary);
    return ok;
}

}  // namespace kelo
