// Stands in for a program that kelo opens: appends the command line it was
// given to recorder.log beside itself, so a test can see what was launched and
// with which arguments, and the directory it was started in (kelo's current
// directory at that moment) to recorder.dir.
#include <windows.h>

#include <cstring>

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

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char directory[MAX_PATH] = "";
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, directory);
    const bool ok = appendBesideMe("recorder.log", GetCommandLineA()) && length > 0 &&
                    length < MAX_PATH && appendBesideMe("recorder.dir", directory);
    return ok ? 0 : 1;
}
