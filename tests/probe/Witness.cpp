// Stands in for a program that kelo starts where the start folder and the
// kind of process count: appends one line, its bitness (32 or 64), a tab and
// its current directory, to the file that KELO_WITNESS_LOG names, or to
// witness.log beside itself when that is not set. Built both as a 32-bit and
// as a 64-bit program, so a test can tell which of two copies ran.
#include <windows.h>

namespace {

bool appendLine(const wchar_t* file, const char* line, DWORD length) {
    HANDLE log = CreateFileW(file, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(log, line, length, &written, nullptr) && written == length;
    CloseHandle(log);
    return ok;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wchar_t file[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"KELO_WITNESS_LOG", file, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) {
        n = GetModuleFileNameW(nullptr, file, MAX_PATH);
        wchar_t* slash = n > 0 && n < MAX_PATH ? wcsrchr(file, L'\\') : nullptr;
        if (!slash || (slash - file) + 12 >= MAX_PATH)
            return 1;
        lstrcpyW(slash + 1, L"witness.log");
    }
    wchar_t directory[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, directory);
    if (length == 0 || length >= MAX_PATH)
        return 1;
    char line[3 * MAX_PATH + 8];
    const int bits = static_cast<int>(sizeof(void*) * 8);
    int used = wsprintfA(line, "%d\t", bits);
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, directory, -1, line + used,
                            static_cast<int>(sizeof line) - used - 1, nullptr, nullptr);
    if (bytes <= 0)
        return 1;
    used += bytes - 1;
    line[used++] = '\n';
    return appendLine(file, line, static_cast<DWORD>(used)) ? 0 : 1;
}
