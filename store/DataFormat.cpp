/*
 * Turns the bytes of a data file into a DataFile and back. Reading runs front to back through one
 * ByteReader, because where a record lies depends on the counts before it. The header and the menu
 * must be whole; later records may be cut short and tell in `fieldsRead` how far they got. One
 * budget, shared by all the counts, is checked before room is made for the records. Writing passes
 * the lists to a DataFileWriter in the same order.
 */
#include "store/DataFormat.h"

#include "store/ByteStream.h"
#include "store/DataFileWriter.h"
#include "store/NameBlock.h"

#include <cstring>

namespace kelo::store {

namespace {

constexpr std::size_t kFlagCount = 6;
// Two 32-bit coordinates and the lock byte.
constexpr std::size_t kBaseSize = 9;

// What the readers below return for a whole record. The base counts as one field, though it holds
// three values.
constexpr int kLauncherFields = 3;
constexpr int kGroupFields = 5;
constexpr int kBlindFields = 2;

// A text as the program keeps it: ended within its field, whatever the file
// held there.
bool readText(ByteReader& in, char (&to)[kTextSize]) {
    const std::uint8_t* at = nullptr;
    if (!in.take(kTextSize, at))
        return false;
    std::memcpy(to, at, kTextSize);
    // A field with no NUL in its 256 bytes loses its last byte here and keeps 255 of text.
    to[kTextSize - 1] = 0;
    return true;
}

// Position and lock arrive together or not at all.
bool readBase(ByteReader& in, SphereBase& base) {
    const std::uint8_t* at = nullptr;
    if (!in.take(kBaseSize, at))
        return false;
    base.x = leSigned32(at);
    base.y = leSigned32(at + 4);
    base.locked = at[8] != 0;
    return true;
}

// The stored font handle belonged to the run that wrote the file; it stays 0
// so that no stale handle reaches the program.
bool readStyle(ByteReader& in, StoredStyle& style) {
    // Within the block the handle takes bytes 0 to 3, the font 4 to 63, the text colour 64 to 67
    // and the custom colours 68 to 131.
    const std::uint8_t* at = nullptr;
    if (!in.take(kStyleSize, at))
        return false;
    std::memcpy(style.logFont, at + 4, kLogFontSize);
    style.logFont[kLogFontSize - 1] = 0;  // the face name's last byte
    std::memcpy(style.textColor, at + 4 + kLogFontSize, 4);
    for (std::size_t i = 0; i < 16; ++i)
        style.customColors[i] = le32(at + 8 + kLogFontSize + 4 * i);
    return true;
}

// Returns how many fields were read whole, in file order. A file that ends inside the path gives
// 2: base and name are set, and the path keeps its default.
int readLauncher(ByteReader& in, LauncherRecord& launcher) {
    if (!readBase(in, launcher.base))
        return 0;
    if (!readText(in, launcher.name))
        return 1;
    if (!readText(in, launcher.path))
        return 2;
    return kLauncherFields;
}

// The group's own record, without the launchers behind it.
int readGroup(ByteReader& in, GroupRecord& group) {
    if (!readBase(in, group.base))
        return 0;
    if (!in.int32(group.hueShift))
        return 1;
    if (!readStyle(in, group.style))
        return 2;
    if (!readText(in, group.name))
        return 3;
    // When the file ends before this count, it stays 0 and the group gets no launchers.
    if (!in.int32(group.launcherCount))
        return 4;
    return kGroupFields;
}

int readBlind(ByteReader& in, BlindRecord& blind) {
    const std::uint8_t* at = nullptr;
    if (!in.take(1, at))
        return 0;
    blind.useBuiltIn = at[0] != 0;
    if (!readText(in, blind.picturePath))
        return 1;
    return kBlindFields;
}

// Unlike the readers above, this one reports no partial result: without both counts, nothing
// behind the menu can be located.
bool readMenu(ByteReader& in, MenuRecord& menu) {
    return readBase(in, menu.base) && in.int32(menu.hueShift) && readStyle(in, menu.style) &&
           in.int32(menu.launcherCount) && in.int32(menu.groupCount);
}

// Counts every sphere the file's counts name, so that a damaged count is
// refused before its records are made.
class SphereBudget {
public:
    // The number of records `count` names, or false when it goes over.
    bool spend(std::int32_t count, std::size_t& records) {
        // A negative count is taken as 0, so it can neither lower the sum nor turn into a huge
        // size.
        records = count > 0 ? std::size_t(count) : 0;
        spent_ += std::int64_t(records);
        // The limit itself is allowed, and groups count as spheres too: 3000 ungrouped launchers
        // and 1000 groups pass at 4000, but the first group that names a launcher makes 4001 and
        // is refused.
        return spent_ <= kMostSpheres;
    }

private:
    std::int64_t spent_ = 0;
};

}  // namespace

FileKind fileKind(const std::uint8_t* bytes, std::size_t size) {
    if (size < 3 || bytes[0] != 'K')
        return FileKind::kUnknown;
    if (bytes[1] == '3')
        return FileKind::kCurrent;
    if (bytes[1] == 'D')
        return FileKind::kLegacy;
    return FileKind::kUnknown;
}

ReadResult readDataFile(const std::uint8_t* bytes, std::size_t size, DataFile& out) {
    // Clears what an earlier read left, since fields the file does not reach are not assigned
    // below.
    out = DataFile{};
    // Also ensures at least 3 bytes, so the subtraction below cannot wrap around.
    if (fileKind(bytes, size) != FileKind::kCurrent)
        return ReadResult::kDamaged;
    ByteReader in(bytes + sizeof kMagic, size - sizeof kMagic);

    const std::uint8_t* flags = nullptr;
    if (!in.take(kFlagCount, flags) || !readMenu(in, out.menu))
        return ReadResult::kDamaged;
    out.flags.animateOrbit = flags[0] != 0;
    out.flags.hidden = flags[1] != 0;
    out.flags.alwaysOnTop = flags[2] != 0;
    out.flags.blindOn = flags[3] != 0;
    out.flags.shareStyle = flags[4] != 0;
    out.flags.lockAll = flags[5] != 0;

    SphereBudget budget;
    std::size_t launchers = 0;
    std::size_t groups = 0;
    // Both counts are spent before either list is resized, so a damaged count cannot cause a huge
    // allocation.
    if (!budget.spend(out.menu.launcherCount, launchers) ||
        !budget.spend(out.menu.groupCount, groups))
        return ReadResult::kTooLarge;
    out.launchers.resize(launchers);
    for (LauncherRecord& launcher : out.launchers)
        launcher.fieldsRead = readLauncher(in, launcher);

    out.groups.resize(groups);
    std::size_t records = 0;
    for (GroupRecord& group : out.groups) {
        group.fieldsRead = readGroup(in, group);
        // Group launchers draw on the same budget, as their counts become known only group by
        // group. Going over here leaves the earlier groups in `out`.
        if (!budget.spend(group.launcherCount, records))
            return ReadResult::kTooLarge;
        group.launchers.resize(records);
        for (LauncherRecord& launcher : group.launchers)
            launcher.fieldsRead = readLauncher(in, launcher);
    }

    out.blind.fieldsRead = readBlind(in, out.blind);
    // Only behind a whole blind's record is the reader at the place where a block may start. This
    // comes last because the entries refer to records that must already be read.
    if (out.blind.fieldsRead == kBlindFields)
        readNameBlock(in.rest(), in.left(), out);
    return ReadResult::kRead;
}

std::vector<std::uint8_t> writeDataFile(const DataFile& file) {
    // The total and the counts passed on come from the lists themselves, and the loops below
    // follow them exactly, so the check in finish() holds whatever the `launcherCount` fields say.
    std::size_t launchers = file.launchers.size();
    for (const GroupRecord& group : file.groups)
        launchers += group.launchers.size();
    DataFileWriter out(file.flags, file.menu, file.launchers.size(), file.groups.size(), launchers);
    for (const LauncherRecord& launcher : file.launchers)
        out.launcher(launcher);
    for (const GroupRecord& group : file.groups) {
        out.group(group, group.launchers.size());
        for (const LauncherRecord& launcher : group.launchers)
            out.launcher(launcher);
    }
    return out.finish(file.blind, file.settings);
}

}  // namespace kelo::store
