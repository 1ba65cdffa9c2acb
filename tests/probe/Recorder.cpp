// Stands in for a program that kelo opens: appends the command line it was
// given to recorder.log beside itself, so a test can see what was launched and
// with which arguments, and the directory it was started in (kelo's current
// directory at that moment) to recorder.dir. Names beyond the code page reach
// those two only as '?': recorder.wlog beside it gets, in UTF-8, its own full
// path, a tab and the command line in full, wherever it lies.
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Appends `line` and a line end to `name` beside this program.
bool appendBesideMe(const char* name, const char* line) {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    char* slash = strrchr(path, '\\');
    if (!slash || (slash - path) + 1 + strlen(name) >= MAX_PATH)
        return false;
    lstrcpyA(slash + 1, name);

    HANDLE log = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(log, line, static_cast<DWORD>(strlen(line)), &written, nullptr) &&
              WriteFile(log, "\n", 1, &written, nullptr);
    CloseHandle(log);
    return ok;
}

std::string utf8(const wchar_t* text) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1)
        return std::string();
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], bytes, nullptr, nullptr);
    out.resize(static_cast<size_t>(bytes - 1));
    return out;
}

bool appendWideRecord() {
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, 32768);
    if (length == 0 || length >= 32768)
        return false;
    const std::string line = utf8(path) + "\t" + utf8(GetCommandLineW()) + "\n";
    wchar_t* slash = wcsrchr(path, L'\\');
    if (!slash || (slash - path) + 12 >= 32768)
        return false;
    lstrcpyW(slash + 1, L"recorder.wlog");
    HANDLE log = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(log);
    return ok;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    appendWideRecord();
    char directory[MAX_PATH] = "";
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, directory);
    const bool ok = appendBesideMe("recorder.log", GetCommandLineA()) && length > 0 &&
                    length < MAX_PATH && appendBesideMe("recorder.dir", directory);
    return ok ? 0 : 1;
}
