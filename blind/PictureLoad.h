#pragma once
// The picture files the blind can show. Each reader gives a bitmap
// compatible with the screen, of the picture's own size, which the caller
// owns and deletes; or null when the file gives no picture.
#include "blind/PictureExtension.h"

#include <windows.h>

namespace kelo {

// `path` is the file's full name.
HBITMAP loadBmpFile(const wchar_t* path);

// Tells the user itself, in a message box, when the file cannot be opened or
// the picture's memory cannot be had; a damaged file gives no message. A
// picture larger than coverWidth x coverHeight may come back shrunk, never
// below that size; 0 by 0 keeps its own size.
HBITMAP loadJpegFile(const wchar_t* path, int coverWidth = 0, int coverHeight = 0);

}  // namespace kelo
