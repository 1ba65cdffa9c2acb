// Stands in for another program that holds a file open (an indexer, a virus
// scanner, a backup or sync client) or a named mutex (another program's
// instance) or a global hotkey (another program's key), for a given time or
// until it is killed.
//
//   holder.exe --file PATH --share NONE|ALL [--ms N] [--ready EVENT]
//   holder.exe --mutex NAME [--ms N] [--ready EVENT]
//   holder.exe --hotkey MODIFIERS,KEY [--ms N] [--ready EVENT]
//
// --hotkey takes RegisterHotKey's MOD_ modifiers and virtual key, in decimal.
//
// --share ALL opens the file sharing read, write and delete, NONE shares
// nothing. --ms ends the hold after N milliseconds (exit code 0); without
// it the holder waits until it is killed. --ready names an event, made by
// the test, that the holder sets once it holds. Exit code 2 for a bad
// command line, 1 when the file, the mutex or the key could not be taken.
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

namespace {

struct Options {
    std::wstring file;
    std::wstring mutex;
    std::wstring hotkey;
    DWORD share = 0;
    DWORD ms = INFINITE;
    std::wstring ready;
};

bool parse(int count, wchar_t** args, Options& out) {
    bool shareGiven = false;
    for (int i = 1; i < count; ++i) {
        const std::wstring arg = args[i];
        if (i + 1 >= count)
            return false;
        const std::wstring value = args[++i];
        if (arg == L"--file") {
            out.file = value;
        } else if (arg == L"--mutex") {
            out.mutex = value;
        } else if (arg == L"--hotkey") {
            out.hotkey = value;
        } else if (arg == L"--share") {
            if (value == L"ALL")
                out.share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
            else if (value != L"NONE")
                return false;
            shareGiven = true;
        } else if (arg == L"--ms") {
            out.ms = static_cast<DWORD>(std::wcstoul(value.c_str(), nullptr, 10));
        } else if (arg == L"--ready") {
            out.ready = value;
        } else {
            return false;
        }
    }
    const int held = !out.file.empty() + !out.mutex.empty() + !out.hotkey.empty();
    return held == 1 && (out.file.empty() || shareGiven);
}

void signalReady(const std::wstring& name) {
    if (name.empty())
        return;
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str());
    if (event) {
        SetEvent(event);
        CloseHandle(event);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    Options options;
    if (!args || !parse(count, args, options))
        return 2;
    LocalFree(args);

    HANDLE held = nullptr;
    if (!options.file.empty()) {
        held = CreateFileW(options.file.c_str(), GENERIC_READ | GENERIC_WRITE, options.share,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held == INVALID_HANDLE_VALUE)
            return 1;
    } else if (!options.mutex.empty()) {
        held = CreateMutexW(nullptr, FALSE, options.mutex.c_str());
        if (!held)
            return 1;
    } else {
        wchar_t* rest = nullptr;
        const auto modifiers = static_cast<UINT>(std::wcstoul(options.hotkey.c_str(), &rest, 10));
        if (*rest != L',')
            return 2;
        const auto key = static_cast<UINT>(std::wcstoul(rest + 1, nullptr, 10));
        // The thread's own key: it needs no window, and no message comes
        // that must be answered.
        if (!RegisterHotKey(nullptr, 1, modifiers, key))
            return 1;
    }
    signalReady(options.ready);
    Sleep(options.ms);
    if (held)
        CloseHandle(held);
    return 0;
}
