#pragma once
// The bytes of "kelo.dat" in its current format, without a window: the
// records of every object as plain fields, the whole file built in memory,
// and a reader that never looks outside the bytes it is given.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelo::store {

constexpr std::size_t kHeaderSize = 9;
constexpr std::size_t kStyleSize = 132;
constexpr std::size_t kLogFontSize = 60;
// Where a LOGFONTA keeps its face name, to the end.
constexpr std::size_t kFaceOffset = 28;
constexpr std::size_t kFaceSize = kLogFontSize - kFaceOffset;
constexpr std::size_t kMenuRecordSize = 153;
constexpr std::size_t kLauncherRecordSize = 521;
constexpr std::size_t kGroupRecordSize = 405;
constexpr std::size_t kBlindRecordSize = 257;
constexpr std::uint8_t kMagic[3] = {'K', '3', 0x0A};
constexpr std::size_t kTextSize = 256;

// More spheres than any real arrangement has, and well below the number of
// windows one process may own: a file that claims more is damaged.
constexpr std::int64_t kMostSpheres = 4000;

// The block behind the blind's record.
//
// A file may go on after the blind's record with one block of settings the
// records have no room for; today it holds the full texts of names that the
// ANSI code page cannot hold exactly. A reader of the records alone stops at
// the blind's record and never sees the block, and a file that needs none
// ends with the blind's record, as files always did. All integers are
// little-endian and unsigned.
//
//   offset  size  content
//   0       4     tag: 'K', '3', 'B', 0x0A
//   4       4     N, the length of the entries that follow, at most
//                 kMostBlockEntryBytes
//   8       4     the CRC-32 of those N bytes (the one of zlib and PNG:
//                 reflected polynomial 0xEDB88320, starting from and ended
//                 with 0xFFFFFFFF)
//   12      N     entries, back to back
//
// A block whose tag, length or CRC is wrong, or that the file ends inside,
// is ignored whole; bytes behind the block are ignored. Each entry is
//
//   0       2     kind
//   2       4     L, the length of the content
//   6       L     content
//
// so that a reader steps over the kinds it does not know; an entry whose
// content would run past the N bytes ends the reading of the entries (the
// ones before it hold). Kinds 1 to 6 (`NameKind`) are the full text of one
// text field of a record, with the content
//
//   0       4     the record: its place, from 0, among the records of its
//                 sort in the file's order. Launchers are counted over the
//                 whole file: the ungrouped ones first, then each group's in
//                 turn. Groups are counted in their order; the menu's and
//                 the blind's record are 0.
//   4       4     the CRC-32 of the ANSI field the text stands for: its bytes
//                 up to its NUL, as a reader ends it in its field (at most
//                 255 bytes; at most 31 for a face name)
//   8       L-8   the full text in UTF-8, without a NUL: 1 to 255 UTF-16
//                 units when read as UTF-16 (a face name 1 to 31, as
//                 LOGFONTW holds it), so at most 3 bytes for each unit
//
// An entry is ignored, and its field's ANSI text holds, when its record is
// not in the file, its CRC does not match the field as read (the field was
// changed by a program that did not know the block), its text is not
// UTF-8, holds a NUL, is empty or too long, or its field already has an
// entry (the first holds). A writer writes the entries in the order of
// their fields in the file, each record's in the order of its fields, and
// one only for a field whose ANSI text does not hold the name exactly.
constexpr std::uint8_t kBlockTag[4] = {'K', '3', 'B', 0x0A};
constexpr std::size_t kBlockHeaderSize = 12;
constexpr std::size_t kEntryHeaderSize = 6;
constexpr std::size_t kNameKeySize = 8;
constexpr std::size_t kMostTextUnits = 255;
constexpr std::size_t kMostFaceUnits = 31;
constexpr std::size_t kMostNameEntryBytes = kEntryHeaderSize + kNameKeySize + 3 * kMostTextUnits;

enum class NameKind : std::uint16_t {
    kLauncherName = 1,
    kLauncherPath = 2,
    kGroupName = 3,
    kPicturePath = 4,
    kMenuFace = 5,
    kGroupFace = 6,
};

// Kinds 7 and up each hold one setting of the run that has no place in the
// records, written only when the run set it, so that the file of a run that
// set none has the bytes it always had:
//
//   kind  content
//   7     1 byte: launcher spheres show their target's icon (0 or 1)
//   8     2 bytes: the key that brings Kelo up: its virtual-key code, then
//         its HOTKEYF_ modifiers (both 0: no key)
//   9     1 byte: spheres step aside for full-screen programs (0 or 1)
//
// A reader takes the first entry of each kind whose content has that size
// (and, for a switch, is 0 or 1) and leaves the setting unset otherwise. A
// writer writes them after the names, in the order of their kinds.
enum class SettingKind : std::uint16_t {
    kShowIcons = 7,
    kHotkey = 8,
    kFullScreenAside = 9,
};

// Room for every name of the largest file at its longest, twice over, so
// that kinds added later fit beside them; a block that claims more is
// damaged. About 12 MB.
constexpr std::size_t kMostBlockEntryBytes =
    2 * (2 * std::size_t(kMostSpheres) + 2) * kMostNameEntryBytes;

// The most bytes a file of either format can need; the loader reads no more.
constexpr std::size_t kMostFileBytes = kHeaderSize + kMenuRecordSize + kBlindRecordSize +
                                       kLauncherRecordSize * std::size_t(kMostSpheres) +
                                       kBlockHeaderSize + kMostBlockEntryBytes;

// The size of a file with `launchers` launchers in all and `groups` groups.
constexpr std::size_t dataFileSize(std::size_t launchers, std::size_t groups) {
    return kHeaderSize + kMenuRecordSize + kBlindRecordSize + kLauncherRecordSize * launchers +
           kGroupRecordSize * groups;
}

struct Flags {
    bool animateOrbit = false;
    bool hidden = false;
    bool alwaysOnTop = false;
    bool blindOn = false;
    bool shareStyle = false;
    bool lockAll = false;
};

struct SphereBase {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool locked = false;
};

// The style block. `logFont` holds a LOGFONTA exactly as the Windows SDK
// lays it out; the reader ends its face name (the last 32 bytes) within
// them.
struct StoredStyle {
    // Written as given. A read leaves it 0: the handle belonged to the run
    // that wrote the file.
    std::uint32_t fontHandle = 0;
    std::uint8_t logFont[kLogFontSize] = {};
    std::uint8_t textColor[4] = {};  // blue, green, red, spare
    std::uint32_t customColors[16] = {};
    // The face name in full, in UTF-8, when the code page cannot hold it
    // exactly; empty when `logFont`'s face name says it all. Kept in the
    // file's block of full names, behind the blind's record.
    std::string fullFaceName;
};

struct MenuRecord {
    SphereBase base;
    std::int32_t hueShift = 0;
    StoredStyle style;
    // Read from the file; the writer stores the lengths of the lists instead.
    std::int32_t launcherCount = 0;
    std::int32_t groupCount = 0;
};

// Texts are NUL-ended within their 256 bytes after a read; the writer
// writes the text, its NUL, and zeros to the end of the field.
struct LauncherRecord {
    SphereBase base;
    char name[kTextSize] = {};
    char path[kTextSize] = {};
    // The name and the path in full, in UTF-8, when the code page cannot
    // hold them exactly (the fields above then hold the code page's form, or
    // the short form of the path); empty otherwise.
    std::string fullName;
    std::string fullPath;
    // After a read: how many of the fields above, in order, the file held
    // (0 to 3). The fields after them are to keep the values their object
    // had when it was made.
    int fieldsRead = 0;
};

struct GroupRecord {
    SphereBase base;
    std::int32_t hueShift = 0;
    StoredStyle style;
    char name[kTextSize] = {};
    std::string fullName;  // as the launcher's
    // Read from the file (0 when not read); the writer stores the length of
    // `launchers` instead.
    std::int32_t launcherCount = 0;
    std::vector<LauncherRecord> launchers;
    int fieldsRead = 0;  // of base, hueShift, style, name, launcherCount: 0 to 5
};

struct BlindRecord {
    bool useBuiltIn = true;
    char picturePath[kTextSize] = {};
    std::string fullPicturePath;  // as the launcher's path
    int fieldsRead = 0;           // of useBuiltIn, picturePath: 0 to 2
};

// The settings kept in the block (kinds 7 and up); each is unset unless
// the file held it or the run set it.
struct BlockSettings {
    std::optional<bool> showIcons;
    std::optional<std::uint16_t> hotkey;  // the virtual key in the low byte
    std::optional<bool> fullScreenAside;
};

struct DataFile {
    Flags flags;
    MenuRecord menu;
    std::vector<LauncherRecord> launchers;  // the ungrouped ones
    std::vector<GroupRecord> groups;
    BlindRecord blind;
    BlockSettings settings;
};

enum class FileKind {
    kCurrent,  // 'K', '3'
    kLegacy,   // 'K', 'D'
    kUnknown,  // shorter than the magic, or another magic
};

// The format named by the first three bytes; the third is not examined.
FileKind fileKind(const std::uint8_t* bytes, std::size_t size);

enum class ReadResult {
    kRead,      // every record the counts name is in `out`, whole or in part
    kDamaged,   // another magic, or the file ends inside the header or the menu's record
    kTooLarge,  // its counts name more than kMostSpheres spheres in all
};

// Reads a whole file of the current format, magic included. A count of 0 or
// less names no record. Records the file ends inside of, and those after
// them, are in `out` with the fields read so far. Behind a whole blind's
// record, the block's full texts are put into their records; other bytes
// there are ignored. After a result other than kRead, `out` holds only what
// was read before the reader stopped.
ReadResult readDataFile(const std::uint8_t* bytes, std::size_t size, DataFile& out);

// The whole file, laid out to the byte; the counts are the lengths of the
// lists. The block follows the blind's record only when a record holds a
// full text that a reader would take (valid UTF-8 within its bound).
std::vector<std::uint8_t> writeDataFile(const DataFile& file);

}  // namespace kelo::store
