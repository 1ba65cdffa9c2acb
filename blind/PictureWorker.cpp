#include "blind/PictureWorker.h"

#include <process.h>

#include <utility>

namespace kelo {

PictureWorker::~PictureWorker() {
    stop();
}

bool PictureWorker::start(HWND target, UINT message, const wchar_t* path, CoverSize cover) {
    stop();
    target_ = target;
    message_ = message;
    ++ticket_;
    path_ = path;
    cover_ = cover;
    read_ = PictureRead::kNoPicture;
    data_ = PictureData{};
    stop_.store(false);
    // The runtime's own start, since the thread uses its heap. Below the
    // windows' thread: the spheres of a start come before the picture.
    const std::uintptr_t handle = _beginthreadex(nullptr, 0, run, this, CREATE_SUSPENDED, nullptr);
    thread_ = reinterpret_cast<HANDLE>(handle);
    if (!thread_)
        return false;
    SetThreadPriority(thread_, THREAD_PRIORITY_BELOW_NORMAL);
    ResumeThread(thread_);
    return true;
}

void PictureWorker::stop() {
    if (!thread_)
        return;
    stop_.store(true);
    // A read that waits on a slow disk or a share that no longer answers
    // is cancelled, again until the thread hears the stop between reads.
    while (WaitForSingleObject(thread_, 50) == WAIT_TIMEOUT)
        CancelSynchronousIo(thread_);
    CloseHandle(thread_);
    thread_ = nullptr;
    // A message already posted finds a ticket of no read.
    ++ticket_;
    data_ = PictureData{};
}

bool PictureWorker::take(WPARAM ticket, PictureRead& read, PictureData& data, std::wstring& path) {
    if (!thread_ || ticket != ticket_)
        return false;
    // Posted as the thread's last act: this wait is its return.
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
    read = read_;
    data = std::move(data_);
    data_ = PictureData{};
    path = path_;
    return true;
}

unsigned __stdcall PictureWorker::run(void* self) {
    auto& worker = *static_cast<PictureWorker*>(self);
    worker.read_ =
        readPictureFile(worker.path_.c_str(), worker.cover_, worker.data_, &worker.stop_);
    // A window gone or a stop asked for: the owner's stop() frees the data.
    if (!worker.stop_.load())
        PostMessageW(worker.target_, worker.message_, worker.ticket_, 0);
    return 0;
}

}  // namespace kelo
