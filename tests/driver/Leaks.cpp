#include "Leaks.h"

#include <winternl.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace kelo::driver {

namespace {

DWORD processOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

class ProcessHandle {
public:
    ProcessHandle(DWORD access, DWORD pid) : handle_(OpenProcess(access, FALSE, pid)) {}
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    ~ProcessHandle() {
        if (handle_)
            CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

bool readFrom(HANDLE process, std::uintptr_t address, void* into, size_t size) {
    SIZE_T read = 0;
    return ReadProcessMemory(process, reinterpret_cast<const void*>(address), into, size, &read) &&
           read == size;
}

// The process's own GDI handle table, which its PEB points to (a 32-bit
// PEB, as this 32-bit driver reads it). An entry is live while its object
// type, byte 14 of the entry, is not 0.
int countGdiHandleTable(HANDLE process) {
    const std::uintptr_t kPebTablePointer = 0x94;
    const size_t kEntries = 65536, kEntrySize = 24, kTypeByte = 14;

    // Resolved at run time: MSVC links no ntdll import library by default.
    using AnyFunction = void (*)();
    using QueryInformation = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    auto query = ntdll ? reinterpret_cast<QueryInformation>(reinterpret_cast<AnyFunction>(
                             GetProcAddress(ntdll, "NtQueryInformationProcess")))
                       : nullptr;
    PROCESS_BASIC_INFORMATION basic{};
    if (!query || query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) < 0 ||
        !basic.PebBaseAddress)
        return -1;
    const std::uintptr_t peb = reinterpret_cast<std::uintptr_t>(basic.PebBaseAddress);
    std::uint32_t table = 0;
    if (!readFrom(process, peb + kPebTablePointer, &table, sizeof table) || table == 0)
        return -1;
    std::vector<std::uint8_t> entries(kEntries * kEntrySize);
    if (!readFrom(process, table, entries.data(), entries.size()))
        return -1;
    int live = 0;
    for (size_t at = kTypeByte; at < entries.size(); at += kEntrySize)
        live += entries[at] != 0 ? 1 : 0;
    return live;
}

struct WindowTally {
    DWORD pid;
    int windows;
};

BOOL CALLBACK tallyChild(HWND hwnd, LPARAM param) {
    auto* tally = reinterpret_cast<WindowTally*>(param);
    tally->windows += processOf(hwnd) == tally->pid ? 1 : 0;
    return TRUE;
}

// Owned windows are top-level windows themselves; EnumChildWindows goes down
// through every level, and a process may have children in another's window.
BOOL CALLBACK tallyTopLevel(HWND hwnd, LPARAM param) {
    tallyChild(hwnd, param);
    EnumChildWindows(hwnd, tallyChild, param);
    return TRUE;
}

std::string narrow(const wchar_t* text) {
    char buffer[MAX_PATH * 2] = "";
    WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
    return buffer;
}

}  // namespace

int gdiObjectCount(DWORD pid) {
    ProcessHandle process(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, pid);
    if (!process.get())
        return -1;
    // GetGuiResources answers 0 where the system does not keep the figure;
    // every process that has a window holds some GDI objects.
    const DWORD counted = GetGuiResources(process.get(), GR_GDIOBJECTS);
    return counted > 0 ? static_cast<int>(counted) : countGdiHandleTable(process.get());
}

long long privateBytes(DWORD pid) {
    ProcessHandle process(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, pid);
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!process.get() ||
        !GetProcessMemoryInfo(process.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return -1;
    // The commit charge is the same figure by another name, and the one that
    // every system fills in.
    return static_cast<long long>(counters.PrivateUsage > 0 ? counters.PrivateUsage
                                                            : counters.PagefileUsage);
}

int userObjectCount(DWORD pid) {
    ProcessHandle process(PROCESS_QUERY_INFORMATION, pid);
    if (!process.get())
        return -1;
    const DWORD counted = GetGuiResources(process.get(), GR_USEROBJECTS);
    if (counted > 0)
        return static_cast<int>(counted);
    WindowTally tally{pid, 0};
    EnumWindows(tallyTopLevel, reinterpret_cast<LPARAM>(&tally));
    // Message-only windows are on no list that EnumWindows walks.
    for (HWND hwnd = nullptr; (hwnd = FindWindowExA(HWND_MESSAGE, hwnd, nullptr, nullptr));)
        tallyTopLevel(hwnd, reinterpret_cast<LPARAM>(&tally));
    return tally.windows;
}

std::vector<ProcessEntry> runningProcesses() {
    std::vector<ProcessEntry> processes;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return processes;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry))
        processes.push_back(
            {entry.th32ProcessID, entry.th32ParentProcessID, narrow(entry.szExeFile)});
    CloseHandle(snapshot);
    return processes;
}

std::vector<LeftProcess> programsLeftRunning(const std::vector<ProcessEntry>& before, int graceMs) {
    const DWORD me = GetCurrentProcessId();
    auto find = [](const std::vector<ProcessEntry>& list, DWORD pid) {
        return std::find_if(list.begin(), list.end(),
                            [&](const ProcessEntry& p) { return p.pid == pid; });
    };
    auto existedBefore = [&](DWORD pid) { return find(before, pid) != before.end(); };
    // Up the chain of parents to this process. A parent that has gone and was
    // not there before was started during the test too (a Kelo that the test
    // ended); a parent of 0 is a program started from outside Windows, as the
    // test runner starts the other tests.
    auto startedByMe = [&](const ProcessEntry& p, const std::vector<ProcessEntry>& now) {
        DWORD parent = p.parent;
        // Bounded, since a parent's id may have been given to a later process.
        for (size_t depth = 0; depth <= now.size(); ++depth) {
            if (parent == me)
                return true;
            if (parent == 0 || existedBefore(parent))
                return false;
            auto up = find(now, parent);
            if (up == now.end())
                return true;
            parent = up->parent;
        }
        return false;
    };

    std::vector<LeftProcess> left;
    waitUntil(
        [&] {
            left.clear();
            const std::vector<ProcessEntry> now = runningProcesses();
            for (const ProcessEntry& p : now)
                if (p.pid != me && !existedBefore(p.pid) && startedByMe(p, now))
                    left.push_back({p.pid, p.exe, topWindows(p.pid), ""});
            return left.empty();
        },
        graceMs);
    for (LeftProcess& p : left) {
        p.description = p.exe + " (pid " + std::to_string(p.pid) + ")";
        if (p.windows.empty())
            p.description += " without a window";
        for (const WindowInfo& w : p.windows)
            p.description +=
                " [" + w.className + " \"" + w.text + "\"" + (w.visible ? "" : " hidden") + "]";
    }
    return left;
}

bool endProcess(DWORD pid) {
    ProcessHandle process(PROCESS_TERMINATE | SYNCHRONIZE, pid);
    return process.get() && TerminateProcess(process.get(), 255) &&
           WaitForSingleObject(process.get(), 5000) == WAIT_OBJECT_0;
}

}  // namespace kelo::driver
