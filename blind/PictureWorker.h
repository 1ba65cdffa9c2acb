#pragma once
// One picture file read and decoded on a thread of its own, so that the
// windows never wait for a large or slow file. The thread touches no window
// and no GDI object: it fills memory and posts one message to the window
// that asked, whose thread then takes the result and makes the bitmap.
#include "blind/PictureLoad.h"

#include <windows.h>

#include <atomic>
#include <string>

namespace kelo {

class PictureWorker {
public:
    PictureWorker() = default;
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // Reads `path` away from the caller's thread, stopping whatever read
    // ran before; `message` reaches `target` when it is done, with the
    // read's ticket as its wParam. False when no thread could be had.
    bool start(HWND target, UINT message, const wchar_t* path, CoverSize cover);
    // Tells a running read to stop, cancels a read of the file that waits,
    // and waits for its thread; its result and its message, if one is
    // still on its way, count for nothing.
    void stop();
    bool running() const { return thread_ != nullptr; }

    // On the message of `ticket`: the finished read's result, handed over.
    // False for a stale message or one of a read stopped since.
    bool take(WPARAM ticket, PictureRead& read, PictureData& data, std::wstring& path);

private:
    static unsigned __stdcall run(void* self);

    HANDLE thread_ = nullptr;
    std::atomic<bool> stop_{false};
    HWND target_ = nullptr;
    UINT message_ = 0;
    unsigned ticket_ = 0;
    // Written by the thread before it posts, read after it has ended.
    std::wstring path_;
    CoverSize cover_;
    PictureRead read_ = PictureRead::kNoPicture;
    PictureData data_;
};

}  // namespace kelo
