// Stands in for a program that kelo opens: appends the command line it was
// given to recorder.log beside itself, so a test can see what was launched and
// with which arguments.
#include <windows.h>

#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return 1;
    char* slash = strrchr(path, '\\');
    if (!slash)
        return 1;
    lstrcpyA(slash + 1, "recorder.log");

    HANDLE log = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        return 1;
    const char* line = GetCommandLineA();
    DWORD written = 0;
    bool ok = WriteFile(log, line, static_cast<DWORD>(strlen(line)), &written, nullptr) &&
              WriteFile(log, "\n", 1, &written, nullptr);
    CloseHandle(log);
    return ok ? 0 : 1;
}
