/*
 * Builds a data file in one pass through two buffers: `out_` takes the fixed-size records as they
 * come, while `entries_` gathers the full texts that belong behind the last record. The
 * constructor lays out the header and the menu, launcher() and group() append records and count
 * down what was promised, and finish() joins the two buffers. A call out of order, or one too many
 * or too few, shows up only in finish(), as an empty result.
 */
#include "store/DataFileWriter.h"

#include "store/NameBlock.h"

namespace kelo::store {

namespace {

void writeBase(ByteWriter& out, const SphereBase& base) {
    out.int32(base.x);
    out.int32(base.y);
    out.flag(base.locked);
}

// The order and widths must match readStyle(): 4 + 60 + 4 + 16 * 4 = 132 bytes, which is
// kStyleSize.
void writeStyle(ByteWriter& out, const StoredStyle& style) {
    out.uint32(style.fontHandle);
    out.raw(style.logFont, kLogFontSize);
    out.raw(style.textColor, 4);
    for (std::uint32_t colour : style.customColors)
        out.uint32(colour);
}

// The full text of one field, for a field whose text it is that a reader
// takes; the others get no entry.
void fullTextEntry(ByteWriter& entries, NameKind kind, std::uint32_t record, const char* ansi,
                   std::size_t width, const std::string& full, std::size_t mostUnits) {
    if (full.empty())
        return;
    const auto* text = reinterpret_cast<const std::uint8_t*>(full.data());
    if (!isFullText(text, full.size(), mostUnits))
        return;
    entries.uint16(static_cast<std::uint16_t>(kind));
    // The length counts the 8 bytes of record and checksum as well as the text: a text of 5 bytes
    // gives 13, and the whole entry takes 19.
    entries.uint32(static_cast<std::uint32_t>(kNameKeySize + full.size()));
    entries.uint32(record);
    entries.uint32(fieldChecksum(ansi, width));
    entries.raw(text, full.size());
}

void faceEntry(ByteWriter& entries, NameKind kind, std::uint32_t record, const StoredStyle& style) {
    fullTextEntry(entries, kind, record, reinterpret_cast<const char*>(style.logFont + kFaceOffset),
                  kFaceSize, style.fullFaceName, kMostFaceUnits);
}

// An unset switch writes nothing, while one set to false writes an entry holding 0, so the two
// stay distinct when read back.
void switchEntry(ByteWriter& entries, SettingKind kind, const std::optional<bool>& value) {
    if (!value)
        return;
    entries.uint16(static_cast<std::uint16_t>(kind));
    entries.uint32(1);
    entries.flag(*value);
}

void settingEntries(ByteWriter& entries, const BlockSettings& settings) {
    switchEntry(entries, SettingKind::kShowIcons, settings.showIcons);
    if (settings.hotkey) {
        entries.uint16(static_cast<std::uint16_t>(SettingKind::kHotkey));
        entries.uint32(2);
        entries.uint16(*settings.hotkey);
    }
    switchEntry(entries, SettingKind::kFullScreenAside, settings.fullScreenAside);
}

}  // namespace

DataFileWriter::DataFileWriter(const Flags& flags, const MenuRecord& menu, std::size_t ungrouped,
                               std::size_t groups, std::size_t launchers)
    : out_(dataFileSize(launchers, groups)),
      entries_(0),
      ungroupedLeft_(ungrouped),
      groupsLeft_(groups) {
    out_.raw(kMagic, sizeof kMagic);
    out_.flag(flags.animateOrbit);
    out_.flag(flags.hidden);
    out_.flag(flags.alwaysOnTop);
    out_.flag(flags.blindOn);
    out_.flag(flags.shareStyle);
    out_.flag(flags.lockAll);

    writeBase(out_, menu.base);
    out_.int32(menu.hueShift);
    writeStyle(out_, menu.style);
    out_.int32(static_cast<std::int32_t>(ungrouped));
    out_.int32(static_cast<std::int32_t>(groups));
    // Queued first because the menu's record comes first in the file and entries follow the order
    // of their fields.
    faceEntry(entries_, NameKind::kMenuFace, 0, menu.style);
}

void DataFileWriter::launcher(const LauncherRecord& launcher) {
    // A reference, so that the decrement reaches the counter chosen here. With 2 ungrouped
    // launchers and then a group of 3, calls 1 and 2 use up the first counter and calls 3 to 5 the
    // group's.
    std::size_t& left = ungroupedLeft_ > 0 ? ungroupedLeft_ : groupLaunchersLeft_;
    // The record is still laid out below, but `counted_` never turns true again, so finish() gives
    // up the whole file.
    if (left == 0)
        counted_ = false;
    else
        --left;
    writeBase(out_, launcher.base);
    out_.text(launcher.name, kTextSize);
    out_.text(launcher.path, kTextSize);
    fullTextEntry(entries_, NameKind::kLauncherName, launcherPlace_, launcher.name, kTextSize,
                  launcher.fullName, kMostTextUnits);
    fullTextEntry(entries_, NameKind::kLauncherPath, launcherPlace_, launcher.path, kTextSize,
                  launcher.fullPath, kMostTextUnits);
    // Not reset at a group, since launchers are numbered over the whole file: after 2 ungrouped
    // ones, the first group's first launcher has place 2.
    ++launcherPlace_;
}

void DataFileWriter::group(const GroupRecord& group, std::size_t launchers) {
    // A group may start only once the launchers before it are complete; otherwise a reader
    // following the counts would take the group's bytes for a launcher's.
    if (ungroupedLeft_ > 0 || groupLaunchersLeft_ > 0 || groupsLeft_ == 0)
        counted_ = false;
    else
        --groupsLeft_;
    groupLaunchersLeft_ = launchers;
    writeBase(out_, group.base);
    out_.int32(group.hueShift);
    writeStyle(out_, group.style);
    out_.text(group.name, kTextSize);
    out_.int32(static_cast<std::int32_t>(launchers));
    faceEntry(entries_, NameKind::kGroupFace, groupPlace_, group.style);
    fullTextEntry(entries_, NameKind::kGroupName, groupPlace_, group.name, kTextSize,
                  group.fullName, kMostTextUnits);
    ++groupPlace_;
}

std::vector<std::uint8_t> DataFileWriter::finish(const BlindRecord& blind,
                                                 const BlockSettings& settings) {
    // `counted_` catches records beyond the counts; a counter still above 0 catches those that
    // never came.
    if (!counted_ || ungroupedLeft_ > 0 || groupsLeft_ > 0 || groupLaunchersLeft_ > 0)
        return {};
    out_.flag(blind.useBuiltIn);
    out_.text(blind.picturePath, kTextSize);
    fullTextEntry(entries_, NameKind::kPicturePath, 0, blind.picturePath, kTextSize,
                  blind.fullPicturePath, kMostTextUnits);
    // Comes after the picture's path, the last of the names, so that the setting kinds end the
    // block.
    settingEntries(entries_, settings);
    const std::vector<std::uint8_t> payload = entries_.take();
    if (!payload.empty()) {
        out_.raw(kBlockTag, sizeof kBlockTag);
        out_.uint32(static_cast<std::uint32_t>(payload.size()));
        // The checksum covers the entries alone, not the tag or the length before them.
        out_.uint32(crc32(payload.data(), payload.size()));
        out_.raw(payload.data(), payload.size());
    }
    return out_.take();
}

}  // namespace kelo::store
