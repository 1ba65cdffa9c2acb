#pragma once
// A PNG writer just good enough for screenshots: 8-bit RGB, no filtering and
// "stored" (uncompressed) deflate blocks, so it needs no zlib.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelo::driver::png {

// CRC-32 as PNG chunks use it (ISO 3309); `crc` continues an earlier run.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
// Adler-32 as the zlib stream inside IDAT uses it.
std::uint32_t adler32(const std::uint8_t* data, std::size_t size);

// `rgb` holds width * height * 3 bytes, rows from the top. Empty on bad sizes.
std::vector<std::uint8_t> encodeRgb(int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace kelo::driver::png
