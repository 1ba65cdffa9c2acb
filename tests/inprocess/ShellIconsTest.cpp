// The icon worker hands each icon to one owner: the window's owner that takes
// it, or the worker itself when the request is cancelled before or after the
// answer, also when the window it would tell is already gone.
#include "base/ShellIcons.h"
#include "tests/driver/Leaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelo {
namespace {

constexpr UINT kReady = WM_APP + 1;

std::wstring systemFile() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\kernel32.dll";
}

// Pumps `window`'s messages until `kReady` came for `ticket`.
bool waitAnswer(HWND window, unsigned ticket, int timeoutMs = 10000) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < static_cast<DWORD>(timeoutMs)) {
        MSG msg;
        while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE))
            if (msg.message == kReady && msg.wParam == ticket)
                return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLPOSTMESSAGE);
    }
    return false;
}

HWND messageWindow() {
    return CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                           nullptr);
}

TEST(ShellIcons, EachIconHasOneOwnerWhetherTakenOrCancelled) {
    IconWorker& worker = *new IconWorker;  // lives as long as the process, as the program's
    HWND window = messageWindow();
    ASSERT_NE(window, nullptr);
    const std::wstring file = systemFile();

    // The first answer warms up the shell's image lists, which it keeps.
    unsigned ticket = worker.request(file, 32, window, kReady);
    ASSERT_NE(ticket, 0u);
    ASSERT_TRUE(waitAnswer(window, ticket));
    HICON icon = worker.take(ticket);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof colour, &colour);
    EXPECT_GE(colour.bmWidth, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(worker.take(ticket), nullptr) << "taken twice";
    DestroyIcon(icon);
    const int before = driver::gdiObjectCount(GetCurrentProcessId());

    for (int round = 0; round < 20; ++round) {
        // Taken by its owner.
        ticket = worker.request(file, 48, window, kReady);
        ASSERT_TRUE(waitAnswer(window, ticket));
        DestroyIcon(worker.take(ticket));
        // Answered, never taken, then cancelled.
        ticket = worker.request(file, 32, window, kReady);
        ASSERT_TRUE(waitAnswer(window, ticket));
        worker.cancel(ticket);
        EXPECT_EQ(worker.take(ticket), nullptr) << "taken after its cancel";
        // Cancelled before or while it is made, a gone file among them.
        for (const std::wstring& path : {file, file + L".gone", file})
            worker.cancel(worker.request(path, 32, window, kReady));
        // Told to a window that is gone, then cancelled.
        HWND gone = messageWindow();
        ticket = worker.request(file, 32, gone, kReady);
        DestroyWindow(gone);
        Sleep(20);
        worker.cancel(ticket);
    }
    // The worker is idle once a last request is answered: requests are made
    // in order.
    ticket = worker.request(file, 32, window, kReady);
    ASSERT_TRUE(waitAnswer(window, ticket));
    DestroyIcon(worker.take(ticket));
    EXPECT_EQ(driver::gdiObjectCount(GetCurrentProcessId()), before);
    DestroyWindow(window);
}

TEST(ShellIcons, NetworkAndRemovablePathsMayBeSlow) {
    // A drive letter that no drive has: Windows cannot say it answers soon.
    wchar_t unused = 0;
    const DWORD drives = GetLogicalDrives();
    for (wchar_t letter = L'Z'; letter >= L'D' && !unused; --letter)
        if (!(drives & (1u << (letter - L'A'))))
            unused = letter;
    ASSERT_NE(unused, 0);
    struct Case {
        std::wstring path;
        bool slow;
    };
    const Case cases[] = {
        {L"\\\\server\\share\\tool.exe", true},
        {L"//server/share/tool.exe", true},
        {L"\\\\?\\UNC\\server\\share\\tool.exe", true},
        {systemFile(), false},
        {L"notes.txt", false},
        {std::wstring(1, unused) + L":\\tool.exe", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathMayBeSlow(c.path), c.slow) << std::string(c.path.begin(), c.path.end());
}

}  // namespace
}  // namespace kelo
