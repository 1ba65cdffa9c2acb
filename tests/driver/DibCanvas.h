#pragma once
// A picture in memory to draw on with GDI and read back pixel by pixel.
// Whole in this header, so that the small programs the tests start can draw
// with it without the driver's library.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelo::driver {

// A memory DC with a 32-bit top-down DIB section selected into it.
class DibCanvas {
public:
    DibCanvas(int width, int height) : width_(width), height_(height) {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        ReleaseDC(nullptr, screen);
        if (dc_ && bitmap_)
            old_ = SelectObject(dc_, bitmap_);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;
    ~DibCanvas() {
        if (old_)
            SelectObject(dc_, old_);
        if (bitmap_)
            DeleteObject(bitmap_);
        if (dc_)
            DeleteDC(dc_);
    }

    bool ok() const { return old_ != nullptr && bits_ != nullptr; }
    HDC dc() const { return dc_; }
    void fill(std::uint32_t rgb) {
        auto* p = static_cast<std::uint32_t*>(bits_);
        for (int i = 0; i < width_ * height_; ++i)
            p[i] = rgb;
    }
    // `picture`'s pixels (0x00RRGGBB, rows from the top) in place of the
    // canvas's, as many as both hold.
    void load(const std::vector<std::uint32_t>& picture) {
        const std::size_t count =
            std::min(picture.size(), static_cast<std::size_t>(width_) * height_);
        std::copy(picture.begin(), picture.begin() + count, static_cast<std::uint32_t*>(bits_));
    }
    // What has been drawn, as 0x00RRGGBB: the fourth byte is no colour.
    std::vector<std::uint32_t> pixels() const {
        GdiFlush();
        const auto* p = static_cast<const std::uint32_t*>(bits_);
        std::vector<std::uint32_t> out(p, p + static_cast<std::size_t>(width_) * height_);
        for (std::uint32_t& v : out)
            v &= 0xFFFFFF;
        return out;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

}  // namespace kelo::driver
