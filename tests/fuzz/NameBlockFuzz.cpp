// Any bytes behind the blind's record of a few records: as they stand, or,
// when the first byte is odd, as the entries of a block whose tag, length and
// CRC are made right here, so that the fuzzer reaches the entries. The
// records come back unchanged; every full text the reader sets is UTF-8
// within its field's bound; written and read again, the same full texts,
// and written once more, the same bytes.
#include "store/NameBlock.h"
#include "tests/fuzz/NameBlockRecords.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kelo::store;
using kelo::fuzz::fullTexts;
using Bytes = std::vector<std::uint8_t>;

void check(bool holds) {
    if (!holds)
        std::abort();
}

bool fits(const std::string& text, std::size_t mostUnits) {
    return text.empty() ||
           isFullText(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), mostUnits);
}

void checkFullTexts(const DataFile& f) {
    check(fits(f.menu.style.fullFaceName, kMostFaceUnits));
    for (const LauncherRecord& l : f.launchers)
        check(fits(l.fullName, kMostTextUnits) && fits(l.fullPath, kMostTextUnits));
    for (const GroupRecord& g : f.groups) {
        check(fits(g.style.fullFaceName, kMostFaceUnits) && fits(g.fullName, kMostTextUnits));
        for (const LauncherRecord& l : g.launchers)
            check(fits(l.fullName, kMostTextUnits) && fits(l.fullPath, kMostTextUnits));
    }
    check(fits(f.blind.fullPicturePath, kMostTextUnits));
}

void put32(Bytes& b, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        b.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Bytes records = writeDataFile(kelo::fuzz::nameBlockRecords());
    Bytes file = records;
    if (size > 0 && data[0] % 2 == 1) {
        file.insert(file.end(), kBlockTag, kBlockTag + sizeof kBlockTag);
        put32(file, static_cast<std::uint32_t>(size - 1));
        put32(file, crc32(data + 1, size - 1));
        file.insert(file.end(), data + 1, data + size);
    } else {
        file.insert(file.end(), data, data + size);
    }
    // Exactly as long as the file, so that a read past it is seen.
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[file.size()]);
    std::copy(file.begin(), file.end(), exact.get());

    DataFile first;
    check(readDataFile(exact.get(), file.size(), first) == ReadResult::kRead);
    checkFullTexts(first);
    const std::vector<std::string> texts = fullTexts(first);

    const Bytes written = writeDataFile(first);
    check(written.size() >= records.size());
    check(std::equal(records.begin(), records.end(), written.begin()));
    bool any = false;
    for (const std::string& text : texts)
        any = any || !text.empty();
    check(any == (written.size() > records.size()));

    DataFile second;
    check(readDataFile(written.data(), written.size(), second) == ReadResult::kRead);
    check(fullTexts(second) == texts);
    check(writeDataFile(second) == written);
    return 0;
}
