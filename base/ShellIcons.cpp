#include "base/ShellIcons.h"

#include <commctrl.h>
#include <commoncontrols.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>

namespace kelo {
namespace {

// IID_IImageList, which not every import library carries.
const GUID kImageListInterface = {
    0x46eb5926, 0x582e, 0x4017, {0x9f, 0xdf, 0xe8, 0x99, 0x8d, 0xaa, 0x09, 0x50}};

// The system image list to draw `side` pixels from: the smallest at least as
// large, so that an icon is only ever shrunk, else the largest. Its
// reference is the caller's to release. Reached through its interface, so
// that the common controls are loaded by the shell only once icons are asked
// for, not by every start.
IImageList* systemListFor(int side) {
    const int lists[] = {SHIL_LARGE, SHIL_EXTRALARGE, SHIL_JUMBO};
    IImageList* chosen = nullptr;
    for (int which : lists) {
        IImageList* list = nullptr;
        if (FAILED(SHGetImageList(which, kImageListInterface, reinterpret_cast<void**>(&list))) ||
            !list)
            continue;
        if (chosen)
            chosen->Release();
        chosen = list;
        int cx = 0, cy = 0;
        if (SUCCEEDED(list->GetIconSize(&cx, &cy)) && cx >= side)
            break;
    }
    return chosen;
}

}  // namespace

HICON makeShellIcon(const std::wstring& path, int side) {
    SHFILEINFOW info = {};
    if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX)) {
        // Asked by attributes alone, the shell looks at no disk.
        info = SHFILEINFOW{};
        if (!SHGetFileInfoW(L"file", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                            SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES))
            return nullptr;
    }
    IImageList* list = systemListFor(side);
    if (!list)
        return nullptr;
    HICON icon = nullptr;
    if (FAILED(list->GetIcon(info.iIcon, ILD_TRANSPARENT, &icon)))
        icon = nullptr;
    list->Release();
    return icon;
}

bool pathMayBeSlow(const std::wstring& path) {
    if (path.size() >= 2 && (path[0] == L'\\' || path[0] == L'/') &&
        (path[1] == L'\\' || path[1] == L'/'))
        return true;
    if (path.size() < 2 || path[1] != L':')
        return false;  // relative to the start folder, which is local enough to run from
    const wchar_t root[] = {path[0], L':', L'\\', L'\0'};
    switch (GetDriveTypeW(root)) {
        case DRIVE_FIXED:
        case DRIVE_RAMDISK: return false;
        default: return true;
    }
}

IconWorker::IconWorker() : wake_(nullptr), thread_(nullptr), lastTicket_(0) {
    InitializeCriticalSection(&lock_);
}

bool IconWorker::startThread() {
    if (thread_)
        return true;
    wake_ = CreateSemaphoreW(nullptr, 0, 0x7FFFFFFF, nullptr);
    if (!wake_)
        return false;
    thread_ = CreateThread(nullptr, 0, threadMain, this, 0, nullptr);
    if (!thread_) {
        CloseHandle(wake_);
        wake_ = nullptr;
        return false;
    }
    return true;
}

unsigned IconWorker::request(const std::wstring& path, int side, HWND window, UINT message) {
    EnterCriticalSection(&lock_);
    unsigned ticket = 0;
    if (startThread()) {
        ticket = ++lastTicket_;
        if (ticket == 0)
            ticket = ++lastTicket_;
        jobs_.push_back({ticket, path, side, window, message, false, false, false, nullptr});
        ReleaseSemaphore(wake_, 1, nullptr);
    }
    LeaveCriticalSection(&lock_);
    return ticket;
}

HICON IconWorker::take(unsigned ticket) {
    HICON icon = nullptr;
    EnterCriticalSection(&lock_);
    const auto job = jobOf(ticket);
    if (job != jobs_.end() && job->done) {
        icon = job->icon;
        jobs_.erase(job);
    }
    LeaveCriticalSection(&lock_);
    return icon;
}

void IconWorker::cancel(unsigned ticket) {
    HICON drop = nullptr;
    EnterCriticalSection(&lock_);
    const auto job = jobOf(ticket);
    if (job != jobs_.end() && job->started && !job->done) {
        // The thread is making it: it destroys the icon when it is done.
        job->cancelled = true;
    } else if (job != jobs_.end()) {
        drop = job->icon;
        // A job not started leaves its count in the semaphore: the thread
        // finds no job for it and waits again.
        jobs_.erase(job);
    }
    LeaveCriticalSection(&lock_);
    if (drop)
        DestroyIcon(drop);
}

std::list<IconWorker::Job>::iterator IconWorker::jobOf(unsigned ticket) {
    return std::find_if(jobs_.begin(), jobs_.end(),
                        [ticket](const Job& job) { return job.ticket == ticket; });
}

DWORD WINAPI IconWorker::threadMain(void* self) {
    // The shell's file information asks COM objects of shell extensions.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    static_cast<IconWorker*>(self)->run();
    if (SUCCEEDED(com))
        CoUninitialize();
    return 0;
}

void IconWorker::run() {
    for (;;) {
        if (WaitForSingleObject(wake_, INFINITE) != WAIT_OBJECT_0)
            return;
        std::wstring path;
        int side = 0;
        unsigned ticket = 0;
        EnterCriticalSection(&lock_);
        for (Job& job : jobs_)
            if (!job.started) {
                job.started = true;
                path = job.path;
                side = job.side;
                ticket = job.ticket;
                break;
            }
        LeaveCriticalSection(&lock_);
        if (ticket == 0)
            continue;
        HICON icon = makeShellIcon(path, side);
        HICON drop = nullptr;
        EnterCriticalSection(&lock_);
        const auto job = jobOf(ticket);
        if (job != jobs_.end() && job->cancelled) {
            drop = icon;
            jobs_.erase(job);
        } else if (job != jobs_.end()) {
            job->icon = icon;
            job->done = true;
            // A window that is gone is no matter: the job waits for its
            // cancel.
            PostMessageW(job->window, job->message, ticket, 0);
        }
        LeaveCriticalSection(&lock_);
        if (drop)
            DestroyIcon(drop);
    }
}

}  // namespace kelo
