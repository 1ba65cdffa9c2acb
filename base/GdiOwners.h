#pragma once
// GDI objects that live longer than a scope, owned by one holder that
// releases them once: copies are forbidden, moves hand the object over.
#include <windows.h>

#include <utility>

namespace kelo {

// A pen, brush, font, bitmap or region that deletes itself. It must not be
// selected into a device context when its owner goes away.
template <typename Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {}
    ~GdiObject() { reset(); }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    GdiObject(GdiObject&& other) noexcept : handle_(other.release()) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    // Hands the object to a new owner (SetWindowRgn, a caller's field).
    Handle release() { return std::exchange(handle_, nullptr); }

    void reset(Handle handle = nullptr) {
        if (handle_)
            DeleteObject(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

// A bitmap compatible with the screen, selected into a memory device context
// of its own while a picture is drawn into it. The bitmap is deleted with
// the context unless it is taken.
class MemoryPicture {
public:
    MemoryPicture(int width, int height);
    ~MemoryPicture();
    MemoryPicture(const MemoryPicture&) = delete;
    MemoryPicture& operator=(const MemoryPicture&) = delete;
    MemoryPicture(MemoryPicture&& other) noexcept;
    MemoryPicture& operator=(MemoryPicture&& other) noexcept;

    // Whether the context and the bitmap were made, the bitmap selected.
    bool ready() const { return previous_ != nullptr; }
    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The whole of a device-independent picture, stretched to this one.
    bool draw(const BITMAPINFO* info, const void* bits, UINT usage);
    void fill(COLORREF colour);

    // The bitmap, no longer selected and now the caller's to delete.
    HBITMAP take();

private:
    void release();

    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace kelo
