#pragma once
// "kelo.dat" files written by the tests themselves, field by field from the
// file's layout, in both formats: what a test expects must not come from the
// program's own reader or writer. Every field is recorded with its name and
// place, so that two files can be compared field by field.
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
};

FixtureBytes currentFileBytes(const CurrentFile& file);
// The CRC-32 of zlib and PNG, bit by bit.
std::uint32_t crc32Of(const std::uint8_t* bytes, std::size_t size);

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
    // The optional tail.
    bool withTail = true;
    std::int32_t blindOn = 0;
    std::uint8_t textColor[4] = {};  // blue, green, red, spare
    std::uint32_t customColors[16] = {};
    std::int32_t alwaysOnTop = 0;
};

FixtureBytes legacyFileBytes(const LegacyFile& file);

// ---- comparing -------------------------------------------------------------

// The fields of `expected` whose bytes differ in `got`, font handles left
// out, with both values; "" when every other field is equal and the sizes
// agree.
std::string fieldDifferences(const FixtureBytes& expected, const std::vector<std::uint8_t>& got);
// The font handle fields of `layout` as they stand in `bytes`.
std::vector<std::uint32_t> fontHandles(const FixtureBytes& layout,
                                       const std::vector<std::uint8_t>& bytes);

// ---- files -----------------------------------------------------------------

bool writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// False when the file cannot be opened.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);
bool fileExists(const std::string& path);

}  // namespace kelo::test
