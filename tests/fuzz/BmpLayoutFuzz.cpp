// Any bytes as a BMP file: the checks either refuse them or describe parts
// that lie inside them. libFuzzer hands each input over in a block of its
// own size, so AddressSanitizer stops a read past its end.
#include "blind/BmpLayout.h"
#include "blind/PictureLimits.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kelo::BmpLayout layout;
    if (!kelo::checkBmp(data, size, layout))
        return 0;
    if (layout.width < 1 || layout.height < 1 ||
        std::uint64_t(layout.width) * std::uint64_t(layout.height) > kelo::kMaxPicturePixels ||
        layout.infoOffset + layout.infoBytes > size ||
        layout.bitsOffset + layout.bitsBytes > size)
        std::abort();
    // Everything GDI is handed, read as it would read it.
    volatile std::uint8_t sink = 0;
    for (std::size_t i = 0; i < layout.infoBytes; ++i)
        sink = sink ^ data[layout.infoOffset + i];
    for (std::size_t i = 0; i < layout.bitsBytes; ++i)
        sink = sink ^ data[layout.bitsOffset + i];
    return 0;
}
