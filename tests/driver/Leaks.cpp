#include "Leaks.h"

#include <winternl.h>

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

std::vector<DWORD> windowOwners() {
    std::vector<DWORD> pids;
    for (const WindowInfo& w : topWindows())
        if (w.pid != GetCurrentProcessId() &&
            std::find(pids.begin(), pids.end(), w.pid) == pids.end())
            pids.push_back(w.pid);
    return pids;
}

std::vector<NewProcess> newWindowProcesses(const std::vector<DWORD>& known, int graceMs) {
    std::vector<NewProcess> found;
    waitUntil(
        [&] {
            found.clear();
            for (const WindowInfo& w : topWindows()) {
                if (w.pid == GetCurrentProcessId() ||
                    std::find(known.begin(), known.end(), w.pid) != known.end())
                    continue;
                auto same = [&](const NewProcess& p) { return p.pid == w.pid; };
                auto process = std::find_if(found.begin(), found.end(), same);
                if (process == found.end())
                    process = found.insert(found.end(), NewProcess{w.pid, "", {}, ""});
                process->windows.push_back(w);
            }
            return found.empty();
        },
        graceMs);
    for (NewProcess& p : found) {
        p.exe = processName(p.pid);
        p.description = (p.exe.empty() ? "a process" : p.exe) + " (pid " + std::to_string(p.pid) +
                        ") with its windows";
        for (const WindowInfo& w : p.windows)
            p.description +=
                " [" + w.className + " \"" + w.text + "\"" + (w.visible ? "" : " hidden") + "]";
    }
    return found;
}

std::string processName(DWORD pid) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return "";
    std::string name;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && name.empty();
         more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID == pid)
            name = narrow(entry.szExeFile);
    CloseHandle(snapshot);
    return name;
}

bool endProcess(DWORD pid) {
    ProcessHandle process(PROCESS_TERMINATE | SYNCHRONIZE, pid);
    return process.get() && TerminateProcess(process.get(), 255) &&
           WaitForSingleObject(process.get(), 5000) == WAIT_OBJECT_0;
}

}  // namespace kelo::driver
