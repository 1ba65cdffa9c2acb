#include "blind/PictureLoad.h"

#include "blind/BmpLayout.h"
#include "blind/JpegDecode.h"
#include "blind/PictureLimits.h"
#include "base/GdiOwners.h"
#include "base/WideText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace kelo {

namespace {

// A BMP file of the largest picture shown, its headers and colour table
// included; a longer file is read this far, which is as far as its bits go.
constexpr std::size_t kMostBmpBytes = std::size_t(kMaxPicturePixels * 4 + 64 * 1024);
// A JPEG file is far smaller than its pixels; one larger than this could not
// be the picture of a bounded size.
constexpr std::size_t kMostJpegBytes = std::size_t(kMaxPicturePixels * 3);

// The JPEG reader's messages, in Shift-JIS, the code page they are written
// for. This one says "Error: %s cannot be opened."
const char kCannotOpenMessage[] =
    "\x83\x47\x83\x89\x81\x5B: %s \x82\xAA\x8A\x4A\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42\n";
// "Error: the picture buffer could not be allocated. (%s)"
const char kNoBufferMessage[] =
    "\x83\x47\x83\x89\x81\x5B: \x89\xE6\x91\x9C\x83\x6F\x83\x62\x83\x74\x83\x40\x82\xCC\x8A\x6D"
    "\x95\xDB\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42(%s)\n";

// The message's own words look as they always have on this system (its code
// page's reading of the bytes); the picture is named in full.
void showJpegMessage(const char* format, const wchar_t* path) {
    const std::string text(format);
    const std::size_t slot = text.find("%s");
    std::wstring shown = wideFromCodePage(text.substr(0, slot).c_str());
    if (slot != std::string::npos)
        shown += path + wideFromCodePage(text.substr(slot + 2).c_str());
    MessageBoxW(nullptr, shown.c_str(), L"error!", MB_OK);
}

// At most `most` bytes from the start of the file. Other programs may read
// and even replace it meanwhile: a picture is only looked at.
bool readPictureStart(const wchar_t* path, std::size_t most, PictureData& out,
                      const std::atomic<bool>* stop) {
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER length = {};
    bool read = GetFileSizeEx(file, &length) != FALSE && length.QuadPart >= 0;
    if (read) {
        const auto wanted = static_cast<std::uint64_t>(length.QuadPart) < most
                                ? static_cast<std::size_t>(length.QuadPart)
                                : most;
        out.bytes.reset(new (std::nothrow) std::uint8_t[wanted > 0 ? wanted : 1]);
        out.size = 0;
        read = out.bytes != nullptr;
        while (read && out.size < wanted) {
            if (stop && stop->load(std::memory_order_relaxed)) {
                read = false;
                break;
            }
            DWORD got = 0;
            const DWORD ask =
                static_cast<DWORD>(std::min<std::size_t>(wanted - out.size, 1u << 20));
            read = ReadFile(file, out.bytes.get() + out.size, ask, &got, nullptr) != FALSE;
            if (got == 0)
                break;
            out.size += got;
        }
    }
    CloseHandle(file);
    return read;
}

PictureRead readBmp(const wchar_t* path, PictureData& out, const std::atomic<bool>* stop) {
    out.jpeg = false;
    if (!readPictureStart(path, kMostBmpBytes, out, stop))
        return stop && stop->load() ? PictureRead::kStopped : PictureRead::kNoPicture;
    return out.bytes && checkBmp(out.bytes.get(), out.size, out.layout) ? PictureRead::kRead
                                                                        : PictureRead::kNoPicture;
}

// Room for `capacity` bytes, those read so far kept.
bool growTo(PictureData& out, std::size_t capacity) {
    std::unique_ptr<std::uint8_t[]> larger(new (std::nothrow) std::uint8_t[capacity]);
    if (!larger)
        return false;
    if (out.size > 0)
        std::memcpy(larger.get(), out.bytes.get(), out.size);
    out.bytes = std::move(larger);
    return true;
}

// The whole file, however slowly and in however small pieces it comes (a
// share, a pipe), read before it is decoded so that a stop is heard between
// two reads; at most `most` bytes.
PictureRead readWholeFile(const wchar_t* path, std::size_t most, PictureData& out,
                          const std::atomic<bool>* stop) {
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return PictureRead::kCannotOpen;
    constexpr std::size_t kPiece = 1u << 16;
    LARGE_INTEGER length = {};
    // One byte beyond a known length, so that its end is seen without a
    // copy; a stream of no length grows as it comes.
    std::size_t capacity = GetFileSizeEx(file, &length) != FALSE && length.QuadPart >= 0 &&
                                   static_cast<std::uint64_t>(length.QuadPart) < most
                               ? static_cast<std::size_t>(length.QuadPart) + 1
                               : kPiece;
    out.size = 0;
    PictureRead read = growTo(out, capacity) ? PictureRead::kRead : PictureRead::kNoMemory;
    while (read == PictureRead::kRead) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            read = PictureRead::kStopped;
            break;
        }
        if (out.size == capacity) {
            if (capacity >= most) {
                read = PictureRead::kNoMemory;
                break;
            }
            capacity = std::min(most, capacity * 2);
            if (!growTo(out, capacity)) {
                read = PictureRead::kNoMemory;
                break;
            }
        }
        DWORD got = 0;
        const DWORD ask = static_cast<DWORD>(std::min(capacity - out.size, kPiece));
        // A pipe's writer that has gone, or a cancelled read, ends it too.
        if (!ReadFile(file, out.bytes.get() + out.size, ask, &got, nullptr) || got == 0)
            break;
        out.size += got;
    }
    CloseHandle(file);
    if (read == PictureRead::kRead && stop && stop->load())
        read = PictureRead::kStopped;
    return read;
}

PictureRead readJpeg(const wchar_t* path, CoverSize cover, PictureData& out,
                     const std::atomic<bool>* stop) {
    out.jpeg = true;
    PictureRead read = readWholeFile(path, kMostJpegBytes, out, stop);
    if (read != PictureRead::kRead)
        return read;
    const JpegResult result =
        decodeJpegBytes(out.bytes.get(), out.size, out.rows, cover, kMaxPicturePixels, stop);
    // The compressed bytes are done with: only the rows go on to the bitmap.
    out.bytes.reset();
    out.size = 0;
    switch (result) {
        case JpegResult::kDecoded: return PictureRead::kRead;
        case JpegResult::kNoMemory: return PictureRead::kNoMemory;
        case JpegResult::kStopped: return PictureRead::kStopped;
        case JpegResult::kRefused: break;
    }
    return PictureRead::kNoPicture;
}

HBITMAP makeBmpBitmap(const PictureData& file) {
    const BmpLayout& layout = file.layout;
    MemoryPicture canvas(layout.width, layout.height);
    if (!canvas.ready())
        return nullptr;
    const std::uint8_t* info = file.bytes.get() + layout.infoOffset;
    const std::uint8_t* bits = file.bytes.get() + layout.bitsOffset;
    // Run-length codes go to GDI as a copy that names their length and ends
    // with an end-of-picture code, so that GDI stops inside what was read
    // however the file's own codes end.
    std::unique_ptr<std::uint8_t[]> runCopy;
    if (layout.runLength) {
        const std::size_t runBytes = layout.bitsBytes + 2;
        runCopy.reset(new (std::nothrow) std::uint8_t[layout.infoBytes + runBytes]);
        if (!runCopy)
            return nullptr;
        std::uint8_t* copy = runCopy.get();
        std::memcpy(copy, info, layout.infoBytes);
        std::memcpy(copy + layout.infoBytes, bits, layout.bitsBytes);
        copy[layout.infoBytes + layout.bitsBytes] = 0;
        copy[layout.infoBytes + layout.bitsBytes + 1] = 1;
        reinterpret_cast<BITMAPINFOHEADER*>(copy)->biSizeImage = static_cast<DWORD>(runBytes);
        info = copy;
        bits = copy + layout.infoBytes;
        const std::uint32_t c = layout.firstColour;
        canvas.fill(RGB(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF));
    }
    if (!canvas.draw(reinterpret_cast<const BITMAPINFO*>(info), bits, DIB_RGB_COLORS))
        return nullptr;
    return canvas.take();
}

HBITMAP makeJpegBitmap(const Dib24& picture, PictureRead& read) {
    MemoryPicture canvas(picture.width, picture.height);
    if (!canvas.ready()) {
        read = PictureRead::kNoMemory;
        return nullptr;
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = picture.width;
    header.biHeight = picture.height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(picture.stride * picture.height);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(&header);
    // With no colour table DIB_PAL_COLORS has nothing to index and means
    // what DIB_RGB_COLORS does; a system that draws nothing with the first
    // gets the second.
    if (!canvas.draw(info, picture.bits.get(), DIB_PAL_COLORS) &&
        !canvas.draw(info, picture.bits.get(), DIB_RGB_COLORS)) {
        read = PictureRead::kNoPicture;
        return nullptr;
    }
    return canvas.take();
}

}  // namespace

PictureRead readPictureFile(const wchar_t* path, CoverSize cover, PictureData& out,
                            const std::atomic<bool>* stop) {
    if (hasExtension(path, "bmp"))
        return readBmp(path, out, stop);
    if (hasExtension(path, "jpg"))
        return readJpeg(path, cover, out, stop);
    return PictureRead::kNoPicture;
}

HBITMAP makePictureBitmap(const PictureData& data, PictureRead& read) {
    if (data.jpeg)
        return makeJpegBitmap(data.rows, read);
    HBITMAP bitmap = makeBmpBitmap(data);
    if (!bitmap)
        read = PictureRead::kNoPicture;
    return bitmap;
}

void showPictureReadMessage(PictureRead read, const wchar_t* path) {
    if (read == PictureRead::kCannotOpen)
        showJpegMessage(kCannotOpenMessage, path);
    else if (read == PictureRead::kNoMemory)
        showJpegMessage(kNoBufferMessage, path);
}

HBITMAP loadBmpFile(const wchar_t* path) {
    PictureData file;
    if (readBmp(path, file, nullptr) != PictureRead::kRead)
        return nullptr;
    return makeBmpBitmap(file);
}

HBITMAP loadJpegFile(const wchar_t* path, int coverWidth, int coverHeight) {
    const CoverSize cover{static_cast<std::uint32_t>(coverWidth > 0 ? coverWidth : 0),
                          static_cast<std::uint32_t>(coverHeight > 0 ? coverHeight : 0)};
    PictureData picture;
    PictureRead read = readJpeg(path, cover, picture, nullptr);
    HBITMAP bitmap = read == PictureRead::kRead ? makeJpegBitmap(picture.rows, read) : nullptr;
    showPictureReadMessage(read, path);
    return bitmap;
}

}  // namespace kelo
