/*
 * Keeps a screen-compatible bitmap selected in a memory context of its own while it is drawn into.
 * The object displaced by that selection marks success: ready() tests it, and release() and take()
 * select it back before the bitmap is deleted or handed over.
 */
#include "base/GdiOwners.h"

#include "base/Gdi.h"

namespace kelo {

MemoryPicture::MemoryPicture(int width, int height) : width_(width), height_(height) {
    ScreenDC screen;
    dc_ = CreateCompatibleDC(screen.get());
    if (dc_)
        bitmap_ = CreateCompatibleBitmap(screen.get(), width, height);
    // If the context or the bitmap could not be made, previous_ stays null and ready() reports it.
    if (bitmap_)
        previous_ = SelectObject(dc_, bitmap_);
}

MemoryPicture::~MemoryPicture() {
    release();
}

MemoryPicture::MemoryPicture(MemoryPicture&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      dc_(std::exchange(other.dc_, nullptr)),
      bitmap_(std::exchange(other.bitmap_, nullptr)),
      previous_(std::exchange(other.previous_, nullptr)) {}

MemoryPicture& MemoryPicture::operator=(MemoryPicture&& other) noexcept {
    if (this != &other) {
        release();
        width_ = other.width_;
        height_ = other.height_;
        dc_ = std::exchange(other.dc_, nullptr);
        bitmap_ = std::exchange(other.bitmap_, nullptr);
        previous_ = std::exchange(other.previous_, nullptr);
    }
    return *this;
}

void MemoryPicture::release() {
    // The bitmap leaves the context first: a selected bitmap cannot be deleted.
    if (previous_)
        SelectObject(dc_, previous_);
    // With all three handles nulled from here on, a second release does nothing.
    previous_ = nullptr;
    deleteDC(dc_);
    deleteObject(bitmap_);
}

// Source and target rectangles have the same size, so pixels go one to one; zero lines copied
// counts as failure.
bool MemoryPicture::draw(const BITMAPINFO* info, const void* bits, UINT usage) {
    return ready() && StretchDIBits(dc_, 0, 0, width_, height_, 0, 0, width_, height_, bits, info,
                                    usage, SRCCOPY) > 0;
}

void MemoryPicture::fill(COLORREF colour) {
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    const RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush.get());
}

// Afterwards ready() is false and draw() refuses, while the context lives on until release().
HBITMAP MemoryPicture::take() {
    if (previous_)
        SelectObject(dc_, previous_);
    previous_ = nullptr;
    return std::exchange(bitmap_, nullptr);
}

}  // namespace kelo
