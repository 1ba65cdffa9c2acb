#pragma once
// The picture files the blind can show. Each reader gives a bitmap
// compatible with the screen, of the picture's own size, which the caller
// owns and deletes; or null when the file gives no picture.
#include "blind/BmpLayout.h"
#include "blind/JpegDecode.h"
#include "blind/PictureExtension.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace kelo {

// `path` is the file's full name.
HBITMAP loadBmpFile(const wchar_t* path);

// Tells the user itself, in a message box, when the file cannot be opened or
// the picture's memory cannot be had; a damaged file gives no message. A
// picture larger than coverWidth x coverHeight may come back shrunk, never
// below that size; 0 by 0 keeps its own size.
HBITMAP loadJpegFile(const wchar_t* path, int coverWidth = 0, int coverHeight = 0);

// The same in two halves, so that the slow one can run away from the
// windows: the file read and decoded into memory, which touches no window
// and no GDI object and may run on any thread; then the bitmap made from
// it, on the thread that will own the bitmap.
enum class PictureRead {
    kRead,
    kNoPicture,   // neither kind, missing, damaged: no message of its own
    kCannotOpen,  // a JPEG that could not be opened
    kNoMemory,    // a JPEG whose buffers could not be had
    kStopped,     // given up when asked to stop
};

struct PictureData {
    bool jpeg = false;
    Dib24 rows;                             // a JPEG's
    std::unique_ptr<std::uint8_t[]> bytes;  // a BMP file's, as far as its bits go
    std::size_t size = 0;
    BmpLayout layout{};
};

// By the name's extension ("bmp" or "jpg"); a JPEG is decoded no smaller
// than `cover`. `stop`, when given, is heard between pieces of the work.
PictureRead readPictureFile(const wchar_t* path, CoverSize cover, PictureData& out,
                            const std::atomic<bool>* stop = nullptr);
// Null, with `read` set to why, when GDI cannot make the picture.
HBITMAP makePictureBitmap(const PictureData& data, PictureRead& read);
// The JPEG reader's own message for kCannotOpen and kNoMemory, naming `path`.
void showPictureReadMessage(PictureRead read, const wchar_t* path);

}  // namespace kelo
