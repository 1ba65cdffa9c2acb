// Run by the installer before it removes or replaces the program: ends a
// running Kelo the way its "Quit" does, by closing its owner window, so that
// the arrangement is written before the program goes. Its argument is the
// installer's interface level; with a user to ask, a Kelo that does not end
// brings a question, retry or cancel; without one, a failure, which leaves
// the installed program as it was.
#include <windows.h>

#include <cstdlib>

#include "res/WindowClasses.h"

namespace {

// Long enough for a write of a large arrangement on a slow disk.
constexpr DWORD kQuitWaitMs = 20000;
// The installer's level when it runs silently, with nobody to answer; any
// higher one shows a user its progress at least.
constexpr int kNoInterface = 2;

// True once the process behind owner has ended, or its window has gone when
// the process cannot be waited on.
bool closeAndWait(HWND owner) {
    DWORD processId = 0;
    GetWindowThreadProcessId(owner, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    PostMessageA(owner, WM_CLOSE, 0, 0);
    bool ended = false;
    if (process) {
        ended = WaitForSingleObject(process, kQuitWaitMs) == WAIT_OBJECT_0;
        CloseHandle(process);
    } else {
        for (DWORD waited = 0; waited < kQuitWaitMs && IsWindow(owner); waited += 100)
            Sleep(100);
        ended = !IsWindow(owner);
    }
    return ended;
}

bool keloRunning() {
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, kelo::InstanceMutexName);
    if (!mutex)
        return false;
    CloseHandle(mutex);
    return true;
}

// True once no Kelo runs in this session. A Kelo that holds its mutex but has
// no owner window yet is starting, or asking about its data file before its
// windows exist: it is given the same time to show one or to end.
bool endEveryKelo() {
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND owner = FindWindowA(kelo::OwnerWindowClass, nullptr)) {
            if (!closeAndWait(owner))
                return false;
        } else if (!keloRunning()) {
            return true;
        } else if (GetTickCount() - start >= kQuitWaitMs) {
            return false;
        } else {
            Sleep(100);
        }
    }
}

bool askToRetry() {
    return MessageBoxA(nullptr,
                       "Kelo is still running and did not quit when asked.\n\n"
                       "Answer any question it shows, or quit it from its tray menu, "
                       "then choose Retry.",
                       "Kelo Setup", MB_RETRYCANCEL | MB_ICONWARNING | MB_SETFOREGROUND) == IDRETRY;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    const bool canAsk = std::atoi(commandLine) > kNoInterface;
    while (!endEveryKelo())
        if (!canAsk || !askToRetry())
            return 1;
    return 0;
}
