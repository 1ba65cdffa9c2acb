// Any bytes as a JPEG file: the decoder refuses them or gives a picture
// whose every row it filled, within the size bound, and frees all it took
// either way (LeakSanitizer). The bound here is a megapixel: a header of a
// few bytes can claim 64, and the library clears buffers for all of them
// before it finds the data missing; such inputs brought the fuzzer down
// from thousands of inputs a second to about a hundred. The bound's check
// is the same for any bound. The last byte also names the size the picture
// must cover, so that every scale of the decoder is reached.
#include "blind/JpegDecode.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    kelo::Dib24 picture;
    const std::uint64_t maxPixels = std::uint64_t(1) << 20;
    const std::uint32_t side = data[size - 1] & 0x3F;
    const kelo::JpegResult result =
        kelo::decodeJpegBytes(data, size, picture, {side, side}, maxPixels);
    if (result != kelo::JpegResult::kDecoded) {
        if (picture.bits)
            std::abort();
        return 0;
    }
    if (!picture.bits || picture.width < 1 || picture.height < 1 ||
        std::uint64_t(picture.width) * std::uint64_t(picture.height) > maxPixels ||
        picture.stride % 4 != 0 || picture.stride < std::size_t(picture.width) * 3)
        std::abort();
    // Every byte a bitmap is made from, read as GDI would read it.
    volatile std::uint8_t sink = 0;
    for (std::int32_t y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = picture.bits.get() + std::size_t(y) * picture.stride;
        for (std::size_t i = 0; i < std::size_t(picture.width) * 3; ++i)
            sink = sink ^ row[i];
    }
    return 0;
}
