#pragma once
// Little-endian fields in and out of a block of bytes, for both formats of
// the data file. The reader behaves like a file read field by field: a read
// that asks for more than is left fails and uses up what was left, so every
// later read fails too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace kelo::store {

inline std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

inline std::int32_t leSigned32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(le32(p));
}

inline std::int16_t leSigned16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(std::uint16_t(p[0] | p[1] << 8));
}

class ByteReader {
public:
    ByteReader(const std::uint8_t* bytes, std::size_t size) : next_(bytes), left_(size) {}

    // Points `at` to the next `count` bytes and steps over them.
    bool take(std::size_t count, const std::uint8_t*& at) {
        if (count > left_) {
            next_ += left_;
            left_ = 0;
            return false;
        }
        at = next_;
        next_ += count;
        left_ -= count;
        return true;
    }

    bool int32(std::int32_t& value) {
        const std::uint8_t* at = nullptr;
        if (!take(4, at))
            return false;
        value = leSigned32(at);
        return true;
    }

    // What is left to read.
    const std::uint8_t* rest() const { return next_; }
    std::size_t left() const { return left_; }

private:
    const std::uint8_t* next_;
    std::size_t left_;
};

class ByteWriter {
public:
    explicit ByteWriter(std::size_t expected) { bytes_.reserve(expected); }

    void byte(std::uint8_t value) { bytes_.push_back(value); }
    void flag(bool value) { byte(value ? 1 : 0); }

    void uint16(std::uint16_t value) {
        byte(static_cast<std::uint8_t>(value));
        byte(static_cast<std::uint8_t>(value >> 8));
    }
    void uint32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            byte(static_cast<std::uint8_t>(value >> shift));
    }
    void int32(std::int32_t value) { uint32(static_cast<std::uint32_t>(value)); }

    void raw(const void* from, std::size_t count) {
        const auto* p = static_cast<const std::uint8_t*>(from);
        bytes_.insert(bytes_.end(), p, p + count);
    }

    // The text up to its NUL, at most width - 1 bytes of it, then zeros to
    // the field's end: whatever an object kept behind the NUL stays out.
    void text(const char* from, std::size_t width) {
        const void* nul = std::memchr(from, 0, width - 1);
        const std::size_t length =
            nul ? std::size_t(static_cast<const char*>(nul) - from) : width - 1;
        raw(from, length);
        bytes_.insert(bytes_.end(), width - length, 0);
    }

    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace kelo::store
