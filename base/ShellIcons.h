#pragma once
// The icon the shell shows for a file, made at the side asked for, and a
// worker thread that makes such icons where asking the file system may take
// long (a share that does not answer, a drive that spins up).
#include <windows.h>

#include <list>
#include <string>

namespace kelo {

// The shell's icon for `path` at `side` pixels, from the smallest of its
// system image lists that is at least that large; for a path that is gone,
// the shell's icon of a file it knows no type of (the blank page). Null when
// the shell gives none. The caller destroys it. Call on a thread that
// initialised COM.
// The system image lists rather than each file's own icon extractor: they
// hold what the shell's views show, picked by the file's type or its own
// resources as the shell picks it, and the shell has most of them made
// already.
HICON makeShellIcon(const std::wstring& path, int side);

// Whether the file system may keep a look at `path` waiting: a UNC path, or a
// drive that is remote, removable, a CD or none Windows knows.
bool pathMayBeSlow(const std::wstring& path);

// Makes icons on a thread of its own, one request after the other. A request
// is answered by `message` posted to its window with the ticket as wParam;
// the icon waits in the worker until `take` claims it or `cancel` drops it,
// so that each icon has one owner even when its window is already gone.
class IconWorker {
public:
    IconWorker();
    // The thread may be waiting on the network: it is never waited for, and
    // the worker must live as long as the process.
    ~IconWorker() = delete;
    IconWorker(const IconWorker&) = delete;
    IconWorker& operator=(const IconWorker&) = delete;

    // A ticket (never 0), or 0 when the thread could not be started.
    unsigned request(const std::wstring& path, int side, HWND window, UINT message);
    // The icon of a request that was answered, now the caller's; null when
    // the shell gave none or the ticket is not one that was answered.
    HICON take(unsigned ticket);
    // Drops a request, answered or not; its icon is destroyed.
    void cancel(unsigned ticket);

private:
    struct Job {
        unsigned ticket;
        std::wstring path;
        int side;
        HWND window;
        UINT message;
        bool started;
        bool done;
        bool cancelled;
        HICON icon;
    };

    static DWORD WINAPI threadMain(void* self);
    void run();
    // The job of `ticket`, or the list's end; with the lock held.
    std::list<Job>::iterator jobOf(unsigned ticket);
    bool startThread();

    CRITICAL_SECTION lock_;
    HANDLE wake_;  // a semaphore counting the jobs not yet started
    HANDLE thread_;
    unsigned lastTicket_;
    std::list<Job> jobs_;
};

}  // namespace kelo
