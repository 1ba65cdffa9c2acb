#include "blind/JpegDecode.h"

#include <csetjmp>
// Before jpeglib.h, which names FILE.
#include <cstdio>
#include <new>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace kelo {

namespace {

struct ErrorManager {
    jpeg_error_mgr library;  // first: the library's pointer to it points to the whole
    void (*libraryEmit)(j_common_ptr, int);
    std::jmp_buf jump;
    const std::atomic<bool>* stop;
    bool stopped;
};

ErrorManager& errorsOf(j_common_ptr info) {
    return *reinterpret_cast<ErrorManager*>(info->err);
}

// The library's own text goes where the library puts it (the standard error
// stream, unseen in a windowed program); control goes back to decode().
[[noreturn]] void jpegErrorExit(j_common_ptr info) {
    (*info->err->output_message)(info);
    std::longjmp(errorsOf(info).jump, 1);
}

// Warnings keep the library's own handling: it skips stray bytes, resyncs
// at the next marker and mends what it lost, as every other viewer shows
// such a file. Data that ends before the picture does is the exception: the
// library would fill the rest with grey, and a half-grey photograph is not
// the user's picture.
void jpegEmitMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        jpegErrorExit(info);
    errorsOf(info).libraryEmit(info, level);
}

// The library calls this between pieces of its work, the reading of a
// progressive file's scans included, which is where a stop can be heard.
void jpegProgress(j_common_ptr info) {
    ErrorManager& errors = errorsOf(info);
    if (errors.stop && errors.stop->load(std::memory_order_relaxed)) {
        errors.stopped = true;
        std::longjmp(errors.jump, 1);
    }
}

struct Decoder {
    jpeg_decompress_struct info;
    ErrorManager errors;
    jpeg_progress_mgr progress;
};

void storeRow(const JSAMPLE* row, int components, JDIMENSION y, Dib24& picture) {
    std::uint8_t* out = picture.bits.get() + std::size_t(picture.height - 1 - y) * picture.stride;
    for (std::int32_t x = 0; x < picture.width; ++x, out += 3, row += components) {
        if (components == 1) {
            out[0] = out[1] = out[2] = row[0];
        } else {
            out[0] = row[2];
            out[1] = row[1];
            out[2] = row[0];
        }
    }
}

// Every call that may jump back is made here, and all the state the jump
// must leave intact lives in the caller's objects.
JpegResult decode(Decoder& d, const std::uint8_t* data, std::size_t size, Dib24& picture,
                  CoverSize cover, std::uint64_t maxPixels) {
    if (setjmp(d.errors.jump))
        return d.errors.stopped ? JpegResult::kStopped : JpegResult::kRefused;
    jpeg_create_decompress(&d.info);
    if (d.errors.stop) {
        d.progress.progress_monitor = jpegProgress;
        d.info.progress = &d.progress;
    }
    jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&d.info, TRUE);
    // Four components (CMYK) have no faithful conversion to the screen.
    if (d.info.out_color_space != JCS_RGB && d.info.out_color_space != JCS_GRAYSCALE)
        return JpegResult::kRefused;
    // Checked before the library sizes its own buffers from the header.
    if (std::uint64_t(d.info.image_width) * d.info.image_height > maxPixels)
        return JpegResult::kNoMemory;
    d.info.scale_num = 1;
    d.info.scale_denom = jpegScaleDenominator(d.info.image_width, d.info.image_height, cover);
    jpeg_start_decompress(&d.info);

    const int components = d.info.output_components;
    picture.width = static_cast<std::int32_t>(d.info.output_width);
    picture.height = static_cast<std::int32_t>(d.info.output_height);
    picture.stride = (std::size_t(picture.width) * 3 + 3) & ~std::size_t(3);
    picture.bits.reset(new (std::nothrow) std::uint8_t[picture.stride * picture.height]);
    if (!picture.bits)
        return JpegResult::kNoMemory;
    JSAMPARRAY row = (*d.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.info),
                                                 JPOOL_IMAGE, d.info.output_width * components, 1);
    while (d.info.output_scanline < d.info.output_height) {
        const JDIMENSION y = d.info.output_scanline;
        if (jpeg_read_scanlines(&d.info, row, 1) != 1)
            return JpegResult::kRefused;
        storeRow(row[0], components, y, picture);
    }
    jpeg_finish_decompress(&d.info);
    return JpegResult::kDecoded;
}

}  // namespace

std::uint32_t jpegScaleDenominator(std::uint32_t width, std::uint32_t height, CoverSize cover) {
    if (cover.width == 0 || cover.height == 0)
        return 1;
    for (std::uint32_t denominator = 8; denominator > 1; denominator /= 2) {
        const std::uint64_t scaledWidth = (std::uint64_t(width) + denominator - 1) / denominator;
        const std::uint64_t scaledHeight = (std::uint64_t(height) + denominator - 1) / denominator;
        if (scaledWidth >= cover.width && scaledHeight >= cover.height)
            return denominator;
    }
    return 1;
}

JpegResult decodeJpegBytes(const std::uint8_t* data, std::size_t size, Dib24& picture,
                           CoverSize cover, std::uint64_t maxPixels,
                           const std::atomic<bool>* stop) {
    Decoder d{};
    d.errors.stop = stop;
    d.info.err = jpeg_std_error(&d.errors.library);
    d.errors.library.error_exit = jpegErrorExit;
    d.errors.libraryEmit = d.errors.library.emit_message;
    d.errors.library.emit_message = jpegEmitMessage;
    const JpegResult result = decode(d, data, size, picture, cover, maxPixels);
    jpeg_destroy_decompress(&d.info);
    if (result != JpegResult::kDecoded)
        picture = Dib24{};
    return result;
}

}  // namespace kelo
