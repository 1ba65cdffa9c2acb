#pragma once
// The fields of a data file that Kelo wrote, read by their names in the
// tests' own layout of a file with the same counts: what a test holds a file
// to does not come from the program's reader.
#include "tests/steps/DataFileFixture.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kelo::test {

class StoredFields {
public:
    // `shape`: an arrangement with the counts of the file, whatever its
    // values.
    StoredFields(const CurrentFile& shape, std::vector<std::uint8_t> bytes)
        : layout_(currentFileBytes(shape)), bytes_(std::move(bytes)) {}

    // The field's number, or its text up to the NUL; "?" when the file is
    // shorter than the layout or has no such field.
    std::string operator[](const std::string& name) const {
        if (bytes_.size() < layout_.bytes.size())
            return "?";
        for (const FileField& f : layout_.fields) {
            if (f.name != name)
                continue;
            const std::uint8_t* at = bytes_.data() + f.offset;
            if (f.size == 1)
                return std::to_string(at[0]);
            if (f.size == 4)
                return std::to_string(
                    std::int32_t(std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 |
                                 std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24));
            const char* text = reinterpret_cast<const char*>(at);
            return std::string(text, strnlen(text, f.size));
        }
        return "?";
    }

private:
    FixtureBytes layout_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace kelo::test
