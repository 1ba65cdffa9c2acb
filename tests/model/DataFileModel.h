#pragma once
// The tests' own model of "kelo.dat" in both formats, made from the file's
// description and never from the program's reader or writer: a writer that
// lays a file out field by field, and a reader that takes every field of one
// back, the block of full names included. Every field written is recorded
// with its name and place, so that two files can be compared field by field.
// Window-free (the library kelo_data_model): the unit tests, the tests of
// the real exe, the random tester and a fuzzer share it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelo::test {

struct FileField {
    std::string name;  // "group 1 launcher 0 path"
    std::size_t offset;
    std::size_t size;
    bool fontHandle;  // the 4 bytes a style block starts with
};

struct FixtureBytes {
    std::vector<std::uint8_t> bytes;
    std::vector<FileField> fields;
};

// ---- the current format ----------------------------------------------------

struct StoredSphere {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t locked = 0;
};

// A LOGFONTA, field by field.
struct StoredFont {
    std::int32_t height = 18;
    std::int32_t width = 9;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 700;
    std::uint8_t italic = 1;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 1;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0x30;
    std::string face = "Arial";
};

// Defaults: the style a fresh menu sphere or group has (bold italic Arial in
// light blue, the first custom colour the text colour).
struct StoredStyle {
    std::uint32_t fontHandle = 0;
    StoredFont font;
    std::uint8_t blue = 255, green = 150, red = 150, spare = 0;
    std::uint32_t customColors[16] = {0xFF9696};  // COLORREF: red in the lowest byte
};

struct StoredLauncher {
    StoredSphere sphere;
    std::string name;
    std::string path;
};

struct StoredGroup {
    StoredSphere sphere;
    std::int32_t hueShift = 0;
    StoredStyle style;
    std::string name;
    std::vector<StoredLauncher> launchers;
    std::optional<std::int32_t> launcherCount;  // written in place of the list's length
};

struct StoredBlind {
    std::uint8_t useBuiltIn = 1;
    std::string picturePath;
};

// The block behind the blind's record, from its description: a tag, the
// entries' length and CRC-32, then entries of a kind, a length and content.
enum class FullNameKind : std::uint16_t {
    launcherName = 1,
    launcherPath = 2,
    groupName = 3,
    picturePath = 4,
    menuFace = 5,
    groupFace = 6,
};

// The full text, in UTF-8, of one name a record's ANSI field cannot hold.
struct FullName {
    FullNameKind kind = FullNameKind::launcherName;
    // The record's place among those of its sort: launchers counted over the
    // whole file, the ungrouped first, then each group's; groups in order; 0
    // for the menu and the blind.
    std::int32_t record = 0;
    std::string text;
    // The ANSI text the entry is keyed by (its CRC-32) in place of what the
    // record's field holds: for an entry whose field has changed since, or
    // whose record is not in the file.
    std::optional<std::string> keyText;
    // The key as stored, in place of both: a read sets it, so that a file
    // read and written again keeps its bytes.
    std::optional<std::uint32_t> key;
};

// An entry of any kind, written as given behind the full names.
struct BlockEntry {
    std::uint16_t kind = 0;
    std::vector<std::uint8_t> content;
};

// Defaults: what a fresh start writes when nothing was arranged.
struct CurrentFile {
    std::uint8_t magic[3] = {'K', '3', '\n'};
    std::uint8_t animateOrbit = 1, hidden = 0, alwaysOnTop = 1, blindOn = 1, shareStyle = 0,
                 lockAll = 0;
    StoredSphere menu = {924, 150, 0};
    std::int32_t menuHue = 0;
    StoredStyle menuStyle;
    std::optional<std::int32_t> launcherCount;  // in place of launchers.size()
    std::optional<std::int32_t> groupCount;     // in place of groups.size()
    std::vector<StoredLauncher> launchers;      // the ungrouped ones
    std::vector<StoredGroup> groups;
    StoredBlind blind;
    // The block, written when either list holds an entry: the full names in
    // the order of their fields in the file (as the program writes them;
    // those of records not in the file last, as given), then `otherEntries`.
    std::vector<FullName> fullNames;
    std::vector<BlockEntry> otherEntries;
    // The other entries before the full names instead, as a later writer
    // may place them.
    bool otherEntriesFirst = false;
};

FixtureBytes currentFileBytes(const CurrentFile& file);
// The CRC-32 of zlib and PNG, bit by bit.
std::uint32_t crc32Of(const std::uint8_t* bytes, std::size_t size);

enum class BlockState {
    absent,   // nothing behind the blind's record, or bytes without the tag
    ignored,  // the tag, but a length, CRC or end that makes the block void
    read,     // its entries were taken, up to one that runs past them
};

// What a read of the current format found besides the fields.
struct CurrentRead {
    // The field the file ends inside or before, "group 0 launcher 1 path";
    // "" when every record the counts name is whole. The lists then hold the
    // whole records only.
    std::string endedIn;
    std::size_t recordsEnd = 0;  // the offset behind the blind's record
    BlockState block = BlockState::absent;
    std::string blockProblem;  // why it was ignored, or where its entries stopped
    std::size_t end = 0;       // behind the block, or behind the records
    // Fields a write of the model would not give back as they stand: a text
    // without its NUL or with bytes behind it.
    std::vector<std::string> oddities;
};

// Reads a file of the current format: the header, every record the counts
// name (a count of 0 or less names none), and the block behind a whole
// blind's record, each entry kept as stored (unknown kinds in
// `otherEntries`). False when the magic is not 'K', '3' or the file ends
// before a record the counts name is whole; `how` says where.
bool readCurrentFile(const std::vector<std::uint8_t>& bytes, CurrentFile& out, CurrentRead& how);

// Reads `bytes` as a file the program writes: "" when they are a whole file
// of the current format with nothing behind it, that the model's writer
// gives back byte for byte; otherwise what is wrong with them.
std::string readWrittenFile(const std::vector<std::uint8_t>& bytes, CurrentFile& out);

// The full text a reader takes for one field: the first entry of its kind
// and record whose record is in the file, whose key is the CRC-32 of the
// field as it stands, and whose text is UTF-8 without a NUL of 1 to 255
// UTF-16 units (31 for a face); null when none holds.
const std::string* heldFullName(const CurrentFile& file, FullNameKind kind, std::int32_t record);
// Whether `text` is such a UTF-8 text of at most `mostUnits` units.
bool isFullText(const std::string& text, std::size_t mostUnits);

// Where a launcher or group stands when nothing was read for its place: 200
// pixels left of the menu sphere (right of it near the left edge).
StoredSphere ungroupedLauncherPlace(const StoredSphere& menu);
StoredSphere groupPlace(const StoredSphere& menu);

// ---- the legacy format -----------------------------------------------------

struct LegacySlot {
    std::uint8_t kind = 0;  // 1 or 2: a launcher
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string label;
    std::string path;
    // Written in place of the strings' lengths.
    std::optional<std::int16_t> labelLength;
    std::optional<std::int16_t> pathLength;
};

struct LegacyFile {
    std::uint8_t magic[3] = {'K', 'D', '\n'};
    std::int32_t menuX = 0;
    std::int32_t menuY = 0;
    LegacySlot slots[32];
    std::int32_t animationOff = 0;
    std::int32_t hidden = 0;
    // How many parts of the optional tail the file holds, in order: blind
    // on, text colour, custom colours, always on top.
    int tailParts = 4;
    std::int32_t blindOn = 0;
    std::uint8_t textColor[4] = {};  // blue, green, red, spare
    std::uint32_t customColors[16] = {};
    std::int32_t alwaysOnTop = 0;
};

FixtureBytes legacyFileBytes(const LegacyFile& file);

// Reads a legacy file: its fixed part, the strings, the two switches behind
// them and as many parts of the tail as it holds (`tailParts`). "" when it
// is one the program takes; otherwise why it refuses it (the magic, the end
// of the file before the hidden switch, a string length outside 0 to 255).
// `end` is the offset behind what was read.
std::string readLegacyFile(const std::vector<std::uint8_t>& bytes, LegacyFile& out,
                           std::size_t& end);

// ---- comparing -------------------------------------------------------------

// The fields of `expected` whose bytes differ in `got`, font handles left
// out, with both values; "" when every other field is equal and the sizes
// agree.
std::string fieldDifferences(const FixtureBytes& expected, const std::vector<std::uint8_t>& got);
// The same by the fields' names, so that one record missing or too many
// does not shift every field behind it: the fields of either that the other
// lacks, and those whose bytes differ.
std::string fieldDifferences(const FixtureBytes& expected, const FixtureBytes& got);
// The font handle fields of `layout` as they stand in `bytes`.
std::vector<std::uint32_t> fontHandles(const FixtureBytes& layout,
                                       const std::vector<std::uint8_t>& bytes);

}  // namespace kelo::test
