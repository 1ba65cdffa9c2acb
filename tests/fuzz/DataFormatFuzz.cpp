// Any bytes as a data file of the current format: the reader refuses them
// only for a wrong magic or a file shorter than the menu's record, or gives
// as many records as its counts name, each text ended within its field. A
// write of those records has the size the tables give (and the block of the
// full texts read), and reading it back gives every record whole and,
// written again, the same bytes.
#include "store/DataFormat.h"
#include "store/NameBlock.h"
#include "tests/fuzz/NameBlockRecords.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace kelo::store;

constexpr std::size_t kFirstRecord = kHeaderSize + kMenuRecordSize;

std::size_t named(std::int32_t count) {
    return count > 0 ? std::size_t(count) : 0;
}

void check(bool holds) {
    if (!holds)
        std::abort();
}

void checkText(const char (&text)[kTextSize]) {
    check(text[kTextSize - 1] == 0);
}

void checkStyle(const StoredStyle& style) {
    check(style.fontHandle == 0);
    check(style.logFont[kLogFontSize - 1] == 0);
}

// Returns the launchers in all.
std::size_t checkRecords(const DataFile& file) {
    checkStyle(file.menu.style);
    check(file.launchers.size() == named(file.menu.launcherCount));
    check(file.groups.size() == named(file.menu.groupCount));
    std::size_t launchers = file.launchers.size();
    for (const LauncherRecord& launcher : file.launchers) {
        check(launcher.fieldsRead >= 0 && launcher.fieldsRead <= 3);
        checkText(launcher.name);
        checkText(launcher.path);
    }
    for (const GroupRecord& group : file.groups) {
        check(group.fieldsRead >= 0 && group.fieldsRead <= 5);
        check(group.fieldsRead == 5 || group.launcherCount == 0);
        check(group.launchers.size() == named(group.launcherCount));
        checkStyle(group.style);
        checkText(group.name);
        launchers += group.launchers.size();
        for (const LauncherRecord& launcher : group.launchers) {
            checkText(launcher.name);
            checkText(launcher.path);
        }
    }
    check(std::int64_t(launchers + file.groups.size()) <= kMostSpheres);
    check(file.blind.fieldsRead >= 0 && file.blind.fieldsRead <= 2);
    checkText(file.blind.picturePath);
    return launchers;
}

bool whole(const DataFile& file) {
    bool all = file.blind.fieldsRead == 2;
    for (const LauncherRecord& launcher : file.launchers)
        all = all && launcher.fieldsRead == 3;
    for (const GroupRecord& group : file.groups) {
        all = all && group.fieldsRead == 5;
        for (const LauncherRecord& launcher : group.launchers)
            all = all && launcher.fieldsRead == 3;
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataFile first;
    const ReadResult result = readDataFile(data, size, first);
    const bool readable = fileKind(data, size) == FileKind::kCurrent && size >= kFirstRecord;
    check((result == ReadResult::kDamaged) == !readable);
    if (result != ReadResult::kRead)
        return 0;

    const std::size_t launchers = checkRecords(first);
    const std::vector<std::uint8_t> written = writeDataFile(first);
    // The records, and the block only for the full texts read from one.
    check(written.size() ==
          dataFileSize(launchers, first.groups.size()) + kelo::fuzz::nameBlock(first).size());

    DataFile second;
    check(readDataFile(written.data(), written.size(), second) == ReadResult::kRead);
    checkRecords(second);
    check(whole(second));
    check(writeDataFile(second) == written);
    return 0;
}
