#include "store/FileBytes.h"

#include <new>
#include <string>

namespace kelo {

namespace {

// Another program that merely reads the file (a backup, an indexer, a virus
// scanner) keeps it from being opened without sharing, or from being
// replaced, for as long as it holds it open, and such readers hold it
// briefly: the read and the replacement wait for them a little before they
// count as failed.
constexpr DWORD kReaderWaitMs = 2000;
constexpr DWORD kReaderWaitStepMs = 20;

// A path in the ANSI code page as the W functions take it; empty when it
// does not convert.

bool heldByAnother(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// One attempt at the whole read; false with `error` set when it failed.
bool readOnce(const wchar_t* path, std::size_t most, FileBytes& out, DWORD& error) {
    out = FileBytes();
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    bool ok = !(low == INVALID_FILE_SIZE && (error = GetLastError()) != NO_ERROR);
    const std::size_t wanted = high != 0 || low > most ? most : low;
    if (ok && wanted > 0) {
        out.data.reset(new (std::nothrow) std::uint8_t[wanted]);
        DWORD got = 0;
        if (!out.data) {
            ok = false;
            error = ERROR_NOT_ENOUGH_MEMORY;
        } else if (!ReadFile(file, out.data.get(), static_cast<DWORD>(wanted), &got, nullptr)) {
            ok = false;
            error = GetLastError();
        }
        // A file that shrank since its size was read counts for what it held.
        out.size = ok ? got : 0;
    }
    CloseHandle(file);
    if (!ok)
        out = FileBytes();
    return ok;
}

bool moveOver(const wchar_t* temporary, const wchar_t* path) {
    for (DWORD waited = 0;; waited += kReaderWaitStepMs) {
        if (MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) ||
            waited >= kReaderWaitMs)
            return false;
        Sleep(kReaderWaitStepMs);
    }
}

// The temporary file as the write makes it.
HANDLE createTemporary(const wchar_t* temporary) {
    return CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

}  // namespace

bool readFileStart(const wchar_t* path, std::size_t most, FileBytes& out, DWORD* error) {
    DWORD failure = NO_ERROR;
    for (DWORD waited = 0;; waited += kReaderWaitStepMs) {
        if (readOnce(path, most, out, failure))
            return true;
        if (!heldByAnother(failure) || waited >= kReaderWaitMs)
            break;
        Sleep(kReaderWaitStepMs);
    }
    if (error)
        *error = failure;
    return false;
}

bool replaceFile(const wchar_t* path, const wchar_t* temporary, const std::uint8_t* bytes,
                 std::size_t size) {
    HANDLE file = createTemporary(temporary);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD put = 0;
    bool ok = WriteFile(file, bytes, static_cast<DWORD>(size), &put, nullptr) && put == size;
    // Only what reached the disk may take the old file's place.
    ok = ok && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    ok = ok && moveOver(temporary, path);
    if (!ok)
        DeleteFileW(temporary);
    return ok;
}

FolderAccess probeFolderAccess(const wchar_t* temporary) {
    HANDLE file = createTemporary(temporary);
    if (file == INVALID_HANDLE_VALUE) {
        switch (GetLastError()) {
            case ERROR_ACCESS_DENIED:
            case ERROR_WRITE_PROTECT:
            case ERROR_NETWORK_ACCESS_DENIED: return FolderAccess::kRefused;
            default: return FolderAccess::kFailed;
        }
    }
    CloseHandle(file);
    DeleteFileW(temporary);
    return FolderAccess::kWritable;
}

}  // namespace kelo
