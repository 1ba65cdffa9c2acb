#pragma once
// The block behind the blind's record (its layout is described in
// DataFormat.h): the full texts of names put into their records on a read,
// and laid out from them on a write.
#include "store/DataFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelo::store {

// The CRC-32 of zlib and PNG.
std::uint32_t crc32(const std::uint8_t* bytes, std::size_t size);

// The CRC-32 that keys a full text to its ANSI field: the field's bytes up
// to its NUL, at most `width` - 1 of them.
std::uint32_t fieldChecksum(const char* field, std::size_t width);

// Whether `size` bytes are a full text a reader takes: UTF-8 without
// overlong forms, surrogates or a NUL, of 1 to `mostUnits` UTF-16 units.
bool isFullText(const std::uint8_t* bytes, std::size_t size, std::size_t mostUnits);

enum class BlockResult {
    kAbsent,   // no tag: nothing follows the blind's record, or other bytes
    kIgnored,  // a tag, but the length or CRC is wrong or the file ends inside
    kRead,     // its entries were looked at; those that hold are in the records
};

// Reads the block that starts at `bytes` into `file`, whose records are read
// whole. Only the full texts whose entries hold and the settings the block
// holds are set; nothing else of `file` changes.
BlockResult readNameBlock(const std::uint8_t* bytes, std::size_t size, DataFile& file);

}  // namespace kelo::store
