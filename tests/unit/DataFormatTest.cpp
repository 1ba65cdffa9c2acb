// The current data file: a file written for an arrangement against the one
// the tests' model lays out from the record tables, records read back, and
// files that are short, damaged or odd in one way each.
#include "store/DataFileWriter.h"
#include "store/DataFormat.h"
#include "tests/data/LargeArrangement.h"
#include "tests/fuzz/NameBlockRecords.h"
#include "tests/model/DataFileModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelo::store {
namespace {

using Bytes = std::vector<std::uint8_t>;
using fuzz::fullTexts;
using test::FixtureBytes;
using test::FullName;
using test::FullNameKind;

std::size_t offsetOf(const FixtureBytes& file, const std::string& field) {
    for (const test::FileField& f : file.fields)
        if (f.name == field)
            return f.offset;
    ADD_FAILURE() << "no field " << field;
    return 0;
}

// The bytes before `field`, and `into` bytes of it on.
Bytes upTo(const FixtureBytes& file, const std::string& field, std::size_t into = 0) {
    return Bytes(file.bytes.begin(),
                 file.bytes.begin() + std::ptrdiff_t(offsetOf(file, field) + into));
}

// A text field filled to its last byte with `c`, no NUL left.
void fillField(FixtureBytes& file, const std::string& field, char c) {
    for (const test::FileField& f : file.fields)
        if (f.name == field)
            std::fill_n(file.bytes.begin() + std::ptrdiff_t(f.offset), f.size, std::uint8_t(c));
}

test::StoredFont font(std::int32_t height, const std::string& face) {
    return {height, 0, 0, 0, 700, 1, 0, 0, 128, 3, 2, 1, 34, face};
}

test::StoredStyle modelStyle(std::uint32_t handle, const test::StoredFont& f, std::uint8_t red) {
    test::StoredStyle s;
    s.fontHandle = handle;
    s.font = f;
    s.blue = 0x30;
    s.green = 0x20;
    s.red = red;
    s.spare = 0;
    for (std::uint32_t i = 0; i < 16; ++i)
        s.customColors[i] = 0x00010203 * i + red;
    return s;
}

// The 60 bytes of a LOGFONTA as the model lays them out; a face of 32 bytes
// fills its field without a NUL.
Bytes logFontBytes(const test::StoredFont& f) {
    test::CurrentFile file;
    file.menuStyle.font = f;
    const FixtureBytes b = test::currentFileBytes(file);
    const auto at = b.bytes.begin() + std::ptrdiff_t(offsetOf(b, "menu font height"));
    Bytes out(at, at + 60);
    if (f.face.size() >= 32)
        std::copy(f.face.begin(), f.face.begin() + 32, out.begin() + 28);
    return out;
}

// Names the code page of the bench cannot hold, in UTF-8.
const std::string kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // three ideographs
const std::string kCyrillic = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
const std::string kAccented = "Caf\xC3\xA9 cr\xC3\xA8me";
const std::string kAstral = "\xF0\x9F\x98\x80";  // outside the Basic Multilingual Plane

// Clears the field first so that no old bytes stay behind a short text. A text of 256 characters
// or more leaves no NUL, and a NUL inside the text is copied with what follows it; arrangement()
// uses both.
void setText(char (&field)[kTextSize], const std::string& s) {
    std::memset(field, 0, kTextSize);
    std::memcpy(field, s.data(), std::min(s.size(), kTextSize));
}

void setStyle(StoredStyle& style, std::uint32_t handle, const test::StoredFont& f,
              std::uint8_t red) {
    style.fontHandle = handle;
    std::memcpy(style.logFont, logFontBytes(f).data(), kLogFontSize);
    const std::uint8_t colour[4] = {0x30, 0x20, red, 0};
    std::memcpy(style.textColor, colour, 4);
    for (std::uint32_t i = 0; i < 16; ++i)
        style.customColors[i] = 0x00010203 * i + red;
}

LauncherRecord launcher(std::int32_t x, std::int32_t y, bool locked, const std::string& name,
                        const std::string& path) {
    LauncherRecord l;
    l.base = {x, y, locked};
    setText(l.name, name);
    setText(l.path, path);
    return l;
}

// Gives the length of the shorter vector when one is the beginning of the other, so the result
// proves equality only after the sizes have been compared.
std::size_t firstDifference(const Bytes& a, const Bytes& b) {
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(at.first - a.begin());
}

// One ungrouped launcher and a group of two, every field away from its
// default, with counts that no longer match the lists and texts that fill
// their fields or keep old bytes behind their NUL.
DataFile arrangement() {
    DataFile f;
    f.flags = {true, false, true, true, false, true};
    f.menu.base = {-1200, 34, true};
    f.menu.hueShift = -135;
    setStyle(f.menu.style, 0x12345678, font(-13, "Tahoma"), 0x40);
    f.menu.launcherCount = 7;
    f.menu.groupCount = 0;
    f.launchers.push_back(launcher(100, -200, false, "Editor", "C:\\Tools\\edit.exe"));

    GroupRecord g;
    g.base = {30, 40, true};
    g.hueShift = 170;
    setStyle(g.style, 0xCAFE, font(-11, std::string(32, 'F')), 0x50);
    setText(g.name, std::string(256, 'g'));
    g.launcherCount = 0;
    g.launchers.push_back(launcher(1, 2, true, "a", "b"));
    g.launchers.push_back(launcher(-3, -4, false, "x", std::string("y\0old path", 10)));
    f.groups.push_back(g);

    f.blind.useBuiltIn = false;
    setText(f.blind.picturePath, "D:\\pictures\\sky.jpg");
    return f;
}

// The same arrangement as the tables lay it out: the counts are the lists',
// the name that fills its field loses its last byte to the NUL, the path
// ends at its NUL, and the face name that fills its 32 bytes is copied as
// given.
FixtureBytes arrangementLaidOut(const std::vector<FullName>& fullNames = {}) {
    test::CurrentFile f;
    f.animateOrbit = 1, f.hidden = 0, f.alwaysOnTop = 1, f.blindOn = 1, f.shareStyle = 0;
    f.lockAll = 1;
    f.menu = {-1200, 34, 1};
    f.menuHue = -135;
    f.menuStyle = modelStyle(0x12345678, font(-13, "Tahoma"), 0x40);
    f.launchers = {{{100, -200, 0}, "Editor", "C:\\Tools\\edit.exe"}};
    test::StoredGroup g;
    g.sphere = {30, 40, 1};
    g.hueShift = 170;
    g.style = modelStyle(0xCAFE, font(-11, std::string(31, 'F')), 0x50);
    g.name = std::string(255, 'g');
    g.launchers = {{{1, 2, 1}, "a", "b"}, {{-3, -4, 0}, "x", "y"}};
    f.groups = {g};
    f.blind = {0, "D:\\pictures\\sky.jpg"};
    f.fullNames = fullNames;
    FixtureBytes b = test::currentFileBytes(f);
    fillField(b, "group 0 font face", 'F');
    return b;
}

TEST(DataFormat, WrittenFileFollowsTheTablesToTheByte) {
    const FixtureBytes expected = arrangementLaidOut();
    ASSERT_EQ(expected.bytes.size(), 2387u);
    ASSERT_EQ(dataFileSize(3, 1), 2387u);

    const Bytes written = writeDataFile(arrangement());
    EXPECT_EQ(test::fieldDifferences(expected, written), "");
    EXPECT_EQ(firstDifference(written, expected.bytes), expected.bytes.size())
        << "offset of the first wrong byte";

    // Nothing set: every field zero but the blind's choice of its own picture.
    test::CurrentFile empty;
    empty.animateOrbit = empty.alwaysOnTop = empty.blindOn = 0;
    empty.menu = {0, 0, 0};
    empty.menuStyle.font = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ""};
    empty.menuStyle.blue = empty.menuStyle.green = empty.menuStyle.red = 0;
    empty.menuStyle.customColors[0] = 0;
    empty.blind = {1, ""};
    EXPECT_EQ(writeDataFile(DataFile{}), test::currentFileBytes(empty).bytes);
    EXPECT_EQ(test::currentFileBytes(empty).bytes.size(), 419u);
}

TEST(DataFormat, RecordsComeBackAsWritten) {
    const Bytes written = writeDataFile(arrangement());
    DataFile read;
    ASSERT_EQ(readDataFile(written.data(), written.size(), read), ReadResult::kRead);

    EXPECT_EQ(read.menu.launcherCount, 1);
    EXPECT_EQ(read.menu.groupCount, 1);
    ASSERT_EQ(read.launchers.size(), 1u);
    ASSERT_EQ(read.groups.size(), 1u);
    ASSERT_EQ(read.groups[0].launchers.size(), 2u);
    EXPECT_EQ(read.groups[0].launcherCount, 2);
    // fieldsRead counts the leading fields found whole, with a base counting as one. A launcher
    // has three (base, name, path), a group five (base, hue, style, name, count) and the blind two
    // (switch, path).
    EXPECT_EQ(read.launchers[0].fieldsRead, 3);
    EXPECT_EQ(read.groups[0].fieldsRead, 5);
    EXPECT_EQ(read.groups[0].launchers[1].fieldsRead, 3);
    EXPECT_EQ(read.blind.fieldsRead, 2);
    EXPECT_EQ(read.menu.base.x, -1200);
    EXPECT_EQ(read.groups[0].launchers[1].base.y, -4);
    EXPECT_EQ(read.groups[0].style.customColors[15], 0x00010203u * 15 + 0x50);
    // The file holds 0x12345678 here, but a stored handle is not handed on: it reads as zero.
    EXPECT_EQ(read.menu.style.fontHandle, 0u);
    EXPECT_STREQ(read.groups[0].name, std::string(255, 'g').c_str());
    // The face name that filled its bytes is ended in them.
    EXPECT_EQ(read.groups[0].style.logFont[59], 0);
    EXPECT_EQ(read.groups[0].style.logFont[58], 'F');

    // Written again, nothing but the font handles has changed.
    DataFile expected = arrangement();
    // These three fields are the ones that reading changes in what is written again. Comparing
    // written bytes rather than records leaves out the counts, which are made anew, and old bytes
    // behind a NUL.
    expected.menu.style.fontHandle = 0;
    expected.groups[0].style.fontHandle = 0;
    expected.groups[0].style.logFont[59] = 0;
    EXPECT_EQ(writeDataFile(read), writeDataFile(expected));
}

// How many leading fields of each record the reader found, and the records
// the counts named.
struct Shape {
    // One entry for each ungrouped launcher, holding its expected fieldsRead.
    std::vector<int> launchers;
    // For each group its own fieldsRead, then one entry for each of its launchers.
    std::vector<std::pair<int, std::vector<int>>> groups;
    int blind = 0;
};

// The fixtures' records: every launcher is (10, 20, locked, "n", "p"),
// every group (30, 40, locked), hue 90, red 0x50, "g"; the blind shows
// "b.jpg".
void expectLauncher(const LauncherRecord& l, int fields) {
    EXPECT_EQ(l.fieldsRead, fields);
    // A base is all or nothing: if the file ends after x and y but before the lock, both
    // coordinates still read as zero. Names and paths cut short stay empty in the same way.
    EXPECT_EQ(l.base.x, fields >= 1 ? 10 : 0);
    EXPECT_EQ(l.base.y, fields >= 1 ? 20 : 0);
    EXPECT_EQ(l.base.locked, fields >= 1);
    EXPECT_STREQ(l.name, fields >= 2 ? "n" : "");
    EXPECT_STREQ(l.path, fields >= 3 ? "p" : "");
}

void expectShape(const DataFile& f, const Shape& shape) {
    // A failed ASSERT leaves only this function, which is enough to keep the loops from indexing
    // past the shorter list.
    ASSERT_EQ(f.launchers.size(), shape.launchers.size());
    for (std::size_t i = 0; i < f.launchers.size(); ++i)
        expectLauncher(f.launchers[i], shape.launchers[i]);
    ASSERT_EQ(f.groups.size(), shape.groups.size());
    for (std::size_t i = 0; i < f.groups.size(); ++i) {
        const GroupRecord& g = f.groups[i];
        const int fields = shape.groups[i].first;
        EXPECT_EQ(g.fieldsRead, fields);
        EXPECT_EQ(g.base.x, fields >= 1 ? 30 : 0);
        EXPECT_EQ(g.base.locked, fields >= 1);
        EXPECT_EQ(g.hueShift, fields >= 2 ? 90 : 0);
        EXPECT_EQ(g.style.textColor[2], fields >= 3 ? 0x50 : 0);
        EXPECT_STREQ(g.name, fields >= 4 ? "g" : "");
        // With all five fields read the count is not compared, since it may be negative in the
        // file; the number of launchers made is checked instead.
        if (fields < 5) {
            EXPECT_EQ(g.launcherCount, 0);
        }
        const std::vector<int>& launchers = shape.groups[i].second;
        ASSERT_EQ(g.launchers.size(), launchers.size());
        for (std::size_t j = 0; j < launchers.size(); ++j)
            expectLauncher(g.launchers[j], launchers[j]);
    }
    EXPECT_EQ(f.blind.fieldsRead, shape.blind);
    // The built-in picture is the default, so it stays on until the switch byte has been read; the
    // fixtures store it as off.
    EXPECT_EQ(f.blind.useBuiltIn, shape.blind < 1);
    EXPECT_STREQ(f.blind.picturePath, shape.blind >= 2 ? "b.jpg" : "");
}

// The fixtures' records: every launcher is (10, 20, locked, "n", "p"),
// every group (30, 40, locked), hue 90, red 0x50, "g"; the blind shows
// "b.jpg"; the menu's record is the arrangement's.
test::StoredLauncher oneLauncher() {
    return {{10, 20, 1}, "n", "p"};
}

test::StoredGroup oneGroup(std::vector<test::StoredLauncher> launchers = {},
                           std::optional<std::int32_t> count = {}) {
    test::StoredGroup g;
    g.sphere = {30, 40, 1};
    g.hueShift = 90;
    g.style = modelStyle(0xCAFE, font(-11, "Arial"), 0x50);
    g.name = "g";
    g.launchers = std::move(launchers);
    g.launcherCount = count;
    return g;
}

// The flags off, the menu's record, the lists and counts as given, the blind.
test::CurrentFile start(std::vector<test::StoredLauncher> launchers = {},
                        std::vector<test::StoredGroup> groups = {},
                        std::optional<std::int32_t> launcherCount = {},
                        std::optional<std::int32_t> groupCount = {}) {
    test::CurrentFile f;
    f.animateOrbit = f.hidden = f.alwaysOnTop = f.blindOn = f.shareStyle = f.lockAll = 0;
    f.menu = {-1200, 34, 1};
    f.menuHue = -135;
    f.menuStyle = modelStyle(0x12345678, font(-13, "Tahoma"), 0x40);
    f.launchers = std::move(launchers);
    f.groups = std::move(groups);
    f.launcherCount = launcherCount;
    f.groupCount = groupCount;
    f.blind = {0, "b.jpg"};
    return f;
}

Bytes whole(const test::CurrentFile& f) {
    return test::currentFileBytes(f).bytes;
}

struct Outcome {
    const char* what;
    Bytes bytes;
    ReadResult result;
    // Compared only when the result is kRead.
    Shape shape;
};

std::vector<Outcome> outcomes() {
    constexpr ReadResult kRead = ReadResult::kRead;
    constexpr ReadResult kDamaged = ReadResult::kDamaged;
    const test::StoredLauncher l = oneLauncher();
    std::vector<Outcome> cases;

    cases.push_back({"no bytes at all", {}, kDamaged, {}});
    cases.push_back({"the magic alone", {'K', '3', 0x0A}, kDamaged, {}});
    const FixtureBytes empty = test::currentFileBytes(start());
    Bytes other = empty.bytes;
    other[1] = 'D';
    cases.push_back({"the older format's magic", other, kDamaged, {}});
    other[0] = 'k';
    other[1] = '3';
    cases.push_back({"a lower-case magic", other, kDamaged, {}});
    cases.push_back({"a header short of its last flag", upTo(empty, "lockAll"), kDamaged, {}});
    cases.push_back({"a header and no menu record", upTo(empty, "menu x"), kDamaged, {}});
    cases.push_back(
        {"a menu record short of one byte", upTo(empty, "menu groupCount", 3), kDamaged, {}});
    cases.push_back(
        {"a menu record and nothing after", upTo(empty, "blind useBuiltIn"), kRead, {}});
    cases.push_back({"an empty arrangement", empty.bytes, kRead, {{}, {}, 2}});
    Bytes behind = empty.bytes;
    behind.insert(behind.end(), 100, 0xEE);
    cases.push_back({"bytes after the blind record", behind, kRead, {{}, {}, 2}});
    cases.push_back(
        {"a blind record of its first byte", upTo(empty, "blind picturePath"), kRead, {{}, {}, 1}});
    cases.push_back({"a blind record short of one byte",
                     upTo(empty, "blind picturePath", 255),
                     kRead,
                     {{}, {}, 1}});

    const FixtureBytes twoLaunchers = test::currentFileBytes(start({l, l}));
    cases.push_back({"the end inside a launcher's position",
                     upTo(twoLaunchers, "launcher 0 locked"),
                     kRead,
                     {{0, 0}, {}, 0}});
    cases.push_back({"the end inside a second launcher's name",
                     upTo(twoLaunchers, "launcher 1 name", 100),
                     kRead,
                     {{3, 1}, {}, 0}});
    cases.push_back({"the end inside a launcher's path",
                     upTo(test::currentFileBytes(start({l})), "launcher 0 path", 255),
                     kRead,
                     {{2}, {}, 0}});
    cases.push_back(
        {"the end after a launcher",
         upTo(test::currentFileBytes(start({l}, {oneGroup(), oneGroup()})), "group 0 x"),
         kRead,
         {{3}, {{0, {}}, {0, {}}}, 0}});

    // A group cut inside each of its fields in turn; the count it would have
    // had is 2, but a count not read names no launchers.
    const FixtureBytes twoGroups =
        test::currentFileBytes(start({}, {oneGroup({l, l}), oneGroup()}));
    const std::pair<const char*, int> groupCuts[] = {{"group 0 y", 0},
                                                     {"group 0 hue", 1},
                                                     {"group 0 custom colour 15", 2},
                                                     {"group 0 launcherCount", 4}};
    for (const auto& [field, fields] : groupCuts)
        cases.push_back({"the end inside a group's record",
                         upTo(twoGroups, field, 2),
                         kRead,
                         {{}, {{fields, {}}, {0, {}}}, 0}});
    cases.push_back({"the end inside a group's name",
                     upTo(twoGroups, "group 0 name", 10),
                     kRead,
                     {{}, {{3, {}}, {0, {}}}, 0}});
    cases.push_back({"a group's record and none of its launchers",
                     upTo(test::currentFileBytes(start({}, {oneGroup({}, 2)})), "blind useBuiltIn"),
                     kRead,
                     {{}, {{5, {0, 0}}}, 0}});
    cases.push_back({"the end inside a group's second launcher",
                     upTo(twoGroups, "group 0 launcher 1 name", 212),
                     kRead,
                     {{}, {{5, {3, 1}}, {0, {}}}, 0}});

    cases.push_back({"negative counts", whole(start({}, {}, -1, -7)), kRead, {{}, {}, 2}});
    cases.push_back({"a group counting fewer than no launchers",
                     whole(start({}, {oneGroup({}, -3), oneGroup({l})})),
                     kRead,
                     {{}, {{5, {}}, {5, {3}}}, 2}});
    cases.push_back({"a group counting no launchers",
                     whole(start({l}, {oneGroup()})),
                     kRead,
                     {{3}, {{5, {}}}, 2}});
    return cases;
}

TEST(DataFormat, OutcomeOfEveryKindOfShortOrOddFile) {
    for (const Outcome& c : outcomes()) {
        SCOPED_TRACE(c.what);
        // Exactly as long as the file, so that the sanitizers see any read
        // past it.
        const Bytes file = c.bytes;
        DataFile read;
        // These stale launchers would show as a wrong list size if the reader added to the record
        // instead of replacing its contents.
        read.launchers.resize(3);  // what a reused record held is gone
        ASSERT_EQ(readDataFile(file.data(), file.size(), read), c.result);
        if (c.result == ReadResult::kRead)
            expectShape(read, c.shape);
    }
}

TEST(DataFormat, CountsBeyondTheBoundAreRefusedBeforeTheirRecordsAreMade) {
    struct Case {
        std::int32_t launchers, groups, inFirstGroup;
        ReadResult result;
    };
    const Case cases[] = {
        {4000, 0, 0, ReadResult::kRead},        {4001, 0, 0, ReadResult::kTooLarge},
        {2000, 2000, 0, ReadResult::kRead},     {2000, 2001, 0, ReadResult::kTooLarge},
        {0, 1, 3999, ReadResult::kRead},        {0, 1, 4000, ReadResult::kTooLarge},
        {0, 1, INT_MAX, ReadResult::kTooLarge}, {INT_MAX, INT_MAX, 0, ReadResult::kTooLarge},
        {INT_MIN, 4000, 0, ReadResult::kRead},  {0, 2, INT_MIN, ReadResult::kRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.launchers << " launchers, " << c.groups << " groups, "
                                        << c.inFirstGroup << " in the first");
        // The menu's record, and the first group's when the counts lead to
        // it; nothing more.
        std::vector<test::StoredGroup> first;
        if (c.launchers <= 0 && c.groups > 0)
            first.push_back(oneGroup({}, c.inFirstGroup));
        const Bytes bytes = upTo(test::currentFileBytes(start({}, first, c.launchers, c.groups)),
                                 "blind useBuiltIn");
        DataFile read;
        ASSERT_EQ(readDataFile(bytes.data(), bytes.size(), read), c.result);
        if (c.result != ReadResult::kRead)
            continue;
        EXPECT_EQ(read.launchers.size(), std::size_t(std::max(c.launchers, 0)));
        ASSERT_EQ(read.groups.size(), std::size_t(c.groups));
        if (c.launchers <= 0 && c.groups > 0) {
            EXPECT_EQ(read.groups[0].launchers.size(), std::size_t(std::max(c.inFirstGroup, 0)));
        }
    }
}

TEST(DataFormat, EachFlagByteIsOnForAnyValueButZero) {
    bool Flags::*const inOrder[] = {&Flags::animateOrbit, &Flags::hidden,     &Flags::alwaysOnTop,
                                    &Flags::blindOn,      &Flags::shareStyle, &Flags::lockAll};
    const std::uint8_t values[] = {1, 2, 0x80, 0xFF};
    for (std::uint8_t value : values) {
        for (std::size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << "flag " << i << " = " << int(value));
            Bytes bytes = whole(start());
            bytes[3 + i] = value;
            DataFile read;
            ASSERT_EQ(readDataFile(bytes.data(), bytes.size(), read), ReadResult::kRead);
            for (std::size_t j = 0; j < 6; ++j)
                EXPECT_EQ(read.flags.*inOrder[j], i == j) << "flag " << j;
        }
    }
}

TEST(DataFormat, KindOfFileFromItsFirstTwoBytes) {
    const std::pair<Bytes, FileKind> cases[] = {
        {{'K', '3', 0x0A}, FileKind::kCurrent},
        {{'K', '3', 0}, FileKind::kCurrent},
        {{'K', 'D', 0x0A, 0}, FileKind::kLegacy},
        {{'K', '3'}, FileKind::kUnknown},
        {{}, FileKind::kUnknown},
        {{'K', 'd', 0x0A}, FileKind::kUnknown},
        {{'M', '3', 0x0A}, FileKind::kUnknown},
    };
    for (const auto& [bytes, kind] : cases)
        EXPECT_EQ(fileKind(bytes.data(), bytes.size()), kind) << bytes.size() << " bytes";

    // The third byte is not looked at by the reader either.
    Bytes bytes = whole(start());
    const std::uint8_t thirds[] = {0x00, 0x0D, 0xFF};
    for (std::uint8_t third : thirds) {
        bytes[2] = third;
        DataFile read;
        EXPECT_EQ(readDataFile(bytes.data(), bytes.size(), read), ReadResult::kRead);
        EXPECT_EQ(read.blind.fieldsRead, 2);
    }
}

TEST(DataFormat, FontHandlesMakeNoDifference) {
    const FixtureBytes a = test::currentFileBytes(start({}, {oneGroup()}));
    Bytes b = a.bytes;
    b[offsetOf(a, "menu font handle")] ^= 0xFF;
    b[offsetOf(a, "group 0 font handle") + 3] ^= 0x7F;
    DataFile readA, readB;
    ASSERT_EQ(readDataFile(a.bytes.data(), a.bytes.size(), readA), ReadResult::kRead);
    ASSERT_EQ(readDataFile(b.data(), b.size(), readB), ReadResult::kRead);
    EXPECT_EQ(readB.menu.style.fontHandle, 0u);
    EXPECT_EQ(readB.groups[0].style.fontHandle, 0u);
    EXPECT_EQ(writeDataFile(readA), writeDataFile(readB));
}

TEST(DataFormat, TextsWithoutTheirNulAreCutAtTheirWidth) {
    test::CurrentFile f = start({oneLauncher()}, {oneGroup()});
    FixtureBytes file = test::currentFileBytes(f);
    const std::pair<const char*, char> filled[] = {
        {"menu font face", 'M'},    {"launcher 0 name", 'n'}, {"launcher 0 path", 'p'},
        {"group 0 font face", 'G'}, {"group 0 name", 'g'},    {"blind picturePath", 'b'}};
    for (const auto& [field, c] : filled)
        fillField(file, field, c);
    DataFile read;
    ASSERT_EQ(readDataFile(file.bytes.data(), file.bytes.size(), read), ReadResult::kRead);
    EXPECT_EQ(std::string(read.launchers[0].name), std::string(255, 'n'));
    EXPECT_EQ(std::string(read.launchers[0].path), std::string(255, 'p'));
    EXPECT_EQ(std::string(read.groups[0].name), std::string(255, 'g'));
    EXPECT_EQ(std::string(read.blind.picturePath), std::string(255, 'b'));
    const std::string menuFace(reinterpret_cast<const char*>(read.menu.style.logFont + 28));
    const std::string groupFace(reinterpret_cast<const char*>(read.groups[0].style.logFont + 28));
    EXPECT_EQ(menuFace, std::string(31, 'M'));
    EXPECT_EQ(groupFace, std::string(31, 'G'));
    // The rest of the font is as stored.
    const auto stored = file.bytes.begin() + std::ptrdiff_t(offsetOf(file, "menu font height"));
    EXPECT_EQ(Bytes(read.menu.style.logFont, read.menu.style.logFont + 28),
              Bytes(stored, stored + 28));
}

// `f` as a read gives it back: without its font handles, each face name
// ended within its bytes.
DataFile asRead(DataFile f) {
    for (StoredStyle* style : {&f.menu.style, &f.groups[0].style}) {
        style->fontHandle = 0;
        style->logFont[kLogFontSize - 1] = 0;
    }
    return f;
}

// The arrangement with a full text in every kind of field; a launcher of the
// group is keyed by its place among all the file's launchers.
DataFile arrangementWithFullTexts() {
    DataFile f = arrangement();
    f.menu.style.fullFaceName = kJapanese;
    f.launchers[0].fullName = kCyrillic;
    f.launchers[0].fullPath = "C:\\Tools\\" + kJapanese + ".exe";
    f.groups[0].style.fullFaceName = kAccented;
    f.groups[0].fullName = kCyrillic + " " + kAstral;
    f.groups[0].launchers[0].fullName = kAstral;
    f.groups[0].launchers[1].fullPath = "D:\\" + kAccented + "\\" + kAstral + ".txt";
    f.blind.fullPicturePath = "D:\\" + kJapanese + "\\sky.jpg";
    return f;
}

TEST(DataFormat, FullTextsFollowTheRecordsInTheirBlockAndComeBack) {
    const DataFile file = arrangementWithFullTexts();
    // The ANSI texts the entries are keyed by: the face that fills its 32
    // bytes counts without its last one, the path with old bytes behind its
    // NUL up to the NUL.
    const FixtureBytes expected = arrangementLaidOut({
        {FullNameKind::menuFace, 0, kJapanese, std::string("Tahoma"), {}},
        {FullNameKind::launcherName, 0, kCyrillic, std::string("Editor"), {}},
        {FullNameKind::launcherPath,
         0,
         "C:\\Tools\\" + kJapanese + ".exe",
         std::string("C:\\Tools\\edit.exe"),
         {}},
        {FullNameKind::groupFace, 0, kAccented, std::string(31, 'F'), {}},
        {FullNameKind::groupName, 0, kCyrillic + " " + kAstral, std::string(255, 'g'), {}},
        {FullNameKind::launcherName, 1, kAstral, std::string("a"), {}},
        {FullNameKind::launcherPath,
         2,
         "D:\\" + kAccented + "\\" + kAstral + ".txt",
         std::string("y"),
         {}},
        {FullNameKind::picturePath,
         0,
         "D:\\" + kJapanese + "\\sky.jpg",
         std::string("D:\\pictures\\sky.jpg"),
         {}},
    });

    const Bytes written = writeDataFile(file);
    EXPECT_EQ(test::fieldDifferences(expected, written), "");
    EXPECT_EQ(firstDifference(written, expected.bytes), expected.bytes.size())
        << "offset of the first wrong byte";

    DataFile read;
    ASSERT_EQ(readDataFile(written.data(), written.size(), read), ReadResult::kRead);
    EXPECT_EQ(fullTexts(read), fullTexts(file));
    EXPECT_EQ(writeDataFile(read), writeDataFile(asRead(file)));
}

TEST(DataFormat, FilesWithoutFullTextsKeepTheirBytes) {
    // Today's file read and written again: no block, no full text.
    const Bytes today = writeDataFile(arrangement());
    DataFile read;
    ASSERT_EQ(readDataFile(today.data(), today.size(), read), ReadResult::kRead);
    EXPECT_EQ(fullTexts(read), std::vector<std::string>(10));
    EXPECT_EQ(writeDataFile(read), writeDataFile(asRead(arrangement())));

    // Full texts no reader would take make no block either.
    DataFile unusable = arrangement();
    unusable.launchers[0].fullName = "\xC3";
    unusable.groups[0].fullName = std::string(256, 'x');
    unusable.groups[0].style.fullFaceName = std::string(32, 'x');
    unusable.blind.fullPicturePath = std::string("a\0b", 3);
    EXPECT_EQ(writeDataFile(unusable), today);
}

TEST(DataFormat, ARecordsOnlyReadingOfAFileWithTheBlockGetsTodaysRecords) {
    const Bytes today = writeDataFile(arrangement());
    const Bytes withBlock = writeDataFile(arrangementWithFullTexts());
    // What stands before the block is today's file to the byte, which a
    // reader that stops at the blind's record takes as it always did.
    ASSERT_GT(withBlock.size(), today.size());
    EXPECT_TRUE(std::equal(today.begin(), today.end(), withBlock.begin()));
    DataFile cut, whole;
    ASSERT_EQ(readDataFile(withBlock.data(), today.size(), cut), ReadResult::kRead);
    ASSERT_EQ(readDataFile(withBlock.data(), withBlock.size(), whole), ReadResult::kRead);
    EXPECT_EQ(fullTexts(cut), std::vector<std::string>(10));
    EXPECT_EQ(writeDataFile(cut), writeDataFile(asRead(arrangement())));
    EXPECT_EQ(fullTexts(whole), fullTexts(arrangementWithFullTexts()));
}

TEST(DataFormat, FullTextsOfTheLargestArrangementsComeBack) {
    // Record places past any small counter, every name in the block.
    const DataFile file = test::largeArrangementWithFullNames(1000, 200, 1000);
    const Bytes written = writeDataFile(file);
    DataFile read;
    ASSERT_EQ(readDataFile(written.data(), written.size(), read), ReadResult::kRead);
    const std::vector<std::string> texts = fullTexts(read);
    EXPECT_EQ(texts, fullTexts(file));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), ""), 2 + 200);  // the faces
    EXPECT_LE(written.size(), kMostFileBytes);
}

// The staleness rule: one ungrouped launcher ("n", "p"), one group ("g",
// face "Arial") with two launchers, the menu's face "Tahoma", the blind's
// "b.jpg"; each case a block behind them, or bytes in its place.
// The staleness rule: one ungrouped launcher ("n", "p"), one group ("g",
// face "Arial") with two launchers, the menu's face "Tahoma", the blind's
// "b.jpg"; each case a block behind them, or bytes in its place.
TEST(DataFormat, EntriesThatDoNotMatchTheirFieldAreIgnored) {
    const test::StoredLauncher l = oneLauncher();
    const test::CurrentFile records = start({l}, {oneGroup({l, l})});
    const Bytes recordBytes = whole(records);

    // The block the model writes for `names` and `others`.
    auto blockOf = [&records](std::vector<FullName> names,
                              std::vector<test::BlockEntry> others = {}, bool othersFirst = false) {
        test::CurrentFile f = records;
        f.fullNames = std::move(names);
        f.otherEntries = std::move(others);
        f.otherEntriesFirst = othersFirst;
        const FixtureBytes b = test::currentFileBytes(f);
        return Bytes(b.bytes.begin() + std::ptrdiff_t(offsetOf(b, "block tag")), b.bytes.end());
    };
    // An entry keyed to the ANSI text `ansi`.
    auto named = [](FullNameKind kind, std::int32_t record, const std::string& ansi,
                    const std::string& full) {
        return FullName{kind, record, full, ansi, {}};
    };
    const FullName menuFace = named(FullNameKind::menuFace, 0, "Tahoma", kJapanese);
    const FullName secondInGroup = named(FullNameKind::launcherName, 2, "n", kCyrillic);
    const FullName groupName = named(FullNameKind::groupName, 0, "g", kAccented);
    const FullName picture =
        named(FullNameKind::picturePath, 0, "b.jpg", "C:\\" + kAstral + ".jpg");
    const Bytes goodBlock = blockOf({menuFace, secondInGroup, groupName, picture});
    // In the order of fullTexts: menu face, launcher 0 name, path, group
    // face, name, launcher 1 name, path, launcher 2 name, path, picture.
    std::vector<std::string> all(10);
    all[0] = kJapanese;
    all[7] = kCyrillic;
    all[4] = kAccented;
    all[9] = "C:\\" + kAstral + ".jpg";
    auto only = [](std::initializer_list<std::pair<std::size_t, std::string>> texts) {
        std::vector<std::string> v(10);
        for (const auto& [at, text] : texts)
            v[at] = text;
        return v;
    };
    const std::vector<std::string> none(10);
    auto withEntries = [&](std::vector<FullName> names) { return blockOf(std::move(names)); };
    auto patched = [&](std::size_t at, std::uint8_t value) {
        Bytes b = goodBlock;
        b[at] = value;
        return b;
    };
    const std::string units255 = std::string(253, 'x') + kAstral;  // 253 + 2 units
    const std::string face31 = std::string(29, 'x') + kAstral;
    // The content of the menu face's entry under other kinds, and cut
    // short of its key.
    const Bytes menuFaceBlock = blockOf({menuFace});
    const std::vector<std::uint8_t> content(menuFaceBlock.begin() + 12 + 6, menuFaceBlock.end());
    const test::BlockEntry cutShort = {5, {content.begin(), content.begin() + 7}};
    const test::BlockEntry unknownKind = {40, content};
    const test::BlockEntry kindZero = {0, content};
    // The group name's entry one byte longer than the entries have room
    // for, under a CRC that matches.
    Bytes runsPast = blockOf({menuFace, groupName});
    {
        test::CurrentFile f = records;
        f.fullNames = {menuFace, groupName};
        const FixtureBytes b = test::currentFileBytes(f);
        const std::size_t block = offsetOf(b, "block tag");
        runsPast[offsetOf(b, "full group name of record 0 length") - block] += 1;
        const std::uint32_t crc = test::crc32Of(runsPast.data() + 12, runsPast.size() - 12);
        for (int i = 0; i < 4; ++i)
            runsPast[8 + std::size_t(i)] = std::uint8_t(crc >> 8 * i);
    }
    Bytes tooLong = goodBlock;
    tooLong.resize(12);
    const std::uint8_t most[8] = {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};
    std::copy(most, most + 8, tooLong.begin() + 4);

    struct Case {
        const char* what;
        Bytes block;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"every entry good", goodBlock, all},
        {"the good block and bytes behind it",
         [&] {
             Bytes b = goodBlock;
             b.insert(b.end(), 40, 0xEE);
             return b;
         }(),
         all},
        {"no block, other bytes", Bytes(40, 0xEE), none},
        {"the menu's face changed since",
         withEntries({named(FullNameKind::menuFace, 0, "Arial", kJapanese), secondInGroup}),
         only({{7, kCyrillic}})},
        {"a group's name changed since",
         withEntries({named(FullNameKind::groupName, 0, "G", kAccented)}), none},
        {"a launcher gone",
         withEntries({named(FullNameKind::launcherName, 3, "n", kCyrillic), menuFace}),
         only({{0, kJapanese}})},
        {"a group gone", withEntries({named(FullNameKind::groupName, 1, "g", kAccented)}), none},
        {"a second menu or picture",
         withEntries({named(FullNameKind::menuFace, 1, "Tahoma", kJapanese),
                      named(FullNameKind::picturePath, 1, "b.jpg", "x")}),
         none},
        {"kinds unknown, then a good one", blockOf({groupName}, {unknownKind, kindZero}, true),
         only({{4, kAccented}})},
        {"a name entry too short for its key, then a good one",
         blockOf({groupName}, {cutShort}, true), only({{4, kAccented}})},
        {"the block's CRC wrong", patched(8, goodBlock[8] ^ 1), none},
        {"an entry's byte changed under a good CRC", patched(12 + 6 + 8, 'X'), none},
        {"the tag wrong", patched(2, 'b'), none},
        {"the block cut short by a byte", Bytes(goodBlock.begin(), goodBlock.end() - 1), none},
        {"the block cut inside its header", Bytes(goodBlock.begin(), goodBlock.begin() + 10), none},
        {"a length beyond any block", tooLong, none},
        {"an entry running past the entries ends them", runsPast, only({{0, kJapanese}})},
        {"not UTF-8",
         withEntries({named(FullNameKind::menuFace, 0, "Tahoma", "\xE6\x97"),
                      named(FullNameKind::groupName, 0, "g", "a\xC0\xAF"),
                      named(FullNameKind::picturePath, 0, "b.jpg", "\xED\xA0\x80")}),
         none},
        {"a NUL or nothing",
         withEntries({named(FullNameKind::groupName, 0, "g", std::string("a\0b", 3)),
                      named(FullNameKind::menuFace, 0, "Tahoma", "")}),
         none},
        {"texts at their longest",
         withEntries({named(FullNameKind::groupName, 0, "g", units255),
                      named(FullNameKind::groupFace, 0, "Arial", face31)}),
         only({{4, units255}, {3, face31}})},
        {"texts a unit too long",
         withEntries({named(FullNameKind::groupName, 0, "g", units255 + "x"),
                      named(FullNameKind::groupFace, 0, "Arial", face31 + "x")}),
         none},
        {"the same field twice: the first holds",
         withEntries({menuFace, named(FullNameKind::menuFace, 0, "Tahoma", kCyrillic)}),
         only({{0, kJapanese}})},
        {"a stale entry before a good one for the same field",
         withEntries({named(FullNameKind::menuFace, 0, "Arial", kCyrillic), menuFace}),
         only({{0, kJapanese}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = recordBytes;
        file.insert(file.end(), c.block.begin(), c.block.end());
        DataFile read;
        ASSERT_EQ(readDataFile(file.data(), file.size(), read), ReadResult::kRead);
        EXPECT_EQ(fullTexts(read), c.texts);
        // The records are what they are without the block.
        expectShape(read, {{3}, {{5, {3, 3}}}, 2});
    }

    // A block behind a blind's record the file ends inside is no block.
    Bytes file = upTo(test::currentFileBytes(start()), "blind picturePath", 255);
    file.insert(file.end(), goodBlock.begin(), goodBlock.end());
    DataFile read;
    ASSERT_EQ(readDataFile(file.data(), file.size(), read), ReadResult::kRead);
    EXPECT_EQ(read.menu.style.fullFaceName, "");
}

// The settings kept in the block beside the names, each an entry of its own
// kind that the model writes as given.
TEST(DataFormat, SettingsInTheBlockComeBackAndOddOnesAreLeftUnset) {
    const test::CurrentFile records = start({oneLauncher()}, {});
    using Entries = std::vector<test::BlockEntry>;
    struct Case {
        const char* what;
        Entries entries;
        BlockSettings read;
    };
    BlockSettings all;
    all.showIcons = true;
    all.hotkey = std::uint16_t(0x0320);  // a space with Ctrl and Alt
    all.fullScreenAside = false;
    BlockSettings iconsOff;
    iconsOff.showIcons = false;
    BlockSettings noKey;
    noKey.hotkey = std::uint16_t(0);
    const Case cases[] = {
        {"none", {}, {}},
        {"all three", {{7, {1}}, {8, {0x20, 0x03}}, {9, {0}}}, all},
        {"a switch off is kept as set", {{7, {0}}}, iconsOff},
        {"no key is kept as set", {{8, {0, 0}}}, noKey},
        {"a switch neither 0 nor 1", {{7, {2}}, {9, {0xFF}}}, {}},
        {"contents of the wrong size", {{7, {}}, {7, {1, 0}}, {8, {0x20}}, {9, {1, 1}}}, {}},
        {"the first of a kind holds", {{7, {0}}, {7, {1}}}, iconsOff},
        {"a bad one before a good one of the same kind", {{7, {5}}, {7, {0}}}, iconsOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::CurrentFile f = records;
        f.otherEntries = c.entries;
        const Bytes bytes = whole(f);
        DataFile read;
        ASSERT_EQ(readDataFile(bytes.data(), bytes.size(), read), ReadResult::kRead);
        EXPECT_EQ(read.settings.showIcons, c.read.showIcons);
        EXPECT_EQ(read.settings.hotkey, c.read.hotkey);
        EXPECT_EQ(read.settings.fullScreenAside, c.read.fullScreenAside);
    }

    // Written after the names, in the order of their kinds; none set, no block.
    DataFile file = arrangementWithFullTexts();
    file.settings = all;
    test::CurrentFile back;
    test::CurrentRead how;
    ASSERT_TRUE(test::readCurrentFile(writeDataFile(file), back, how));
    EXPECT_EQ(back.fullNames.size(), 8u);
    ASSERT_EQ(back.otherEntries.size(), 3u);
    EXPECT_EQ(back.otherEntries[0].kind, 7);
    EXPECT_EQ(back.otherEntries[0].content, std::vector<std::uint8_t>{1});
    EXPECT_EQ(back.otherEntries[1].kind, 8);
    EXPECT_EQ(back.otherEntries[1].content, (std::vector<std::uint8_t>{0x20, 0x03}));
    EXPECT_EQ(back.otherEntries[2].kind, 9);
    EXPECT_EQ(back.otherEntries[2].content, std::vector<std::uint8_t>{0});
    DataFile onlySettings = arrangement();
    onlySettings.settings = iconsOff;
    const Bytes withSetting = writeDataFile(onlySettings);
    const Bytes today = writeDataFile(arrangement());
    EXPECT_EQ(withSetting.size(), today.size() + 12 + 6 + 1);
    EXPECT_TRUE(std::equal(today.begin(), today.end(), withSetting.begin()));
}

// Laid out record by record, the file is the one writeDataFile makes of the
// same records; records other than the counts promised make no file at all.
TEST(DataFormat, RecordsLaidOutOneByOneMakeTheSameFileOrNone) {
    const DataFile file = arrangementWithFullTexts();
    std::size_t grouped = 0;
    for (const GroupRecord& g : file.groups)
        grouped += g.launchers.size();
    const std::size_t ungrouped = file.launchers.size(), groups = file.groups.size();
    auto layOut = [&](std::size_t promisedUngrouped, std::size_t promisedGroups,
                      std::size_t extraInFirstGroup, bool launcherAfterEnd) {
        DataFileWriter out(file.flags, file.menu, promisedUngrouped, promisedGroups,
                           ungrouped + grouped);
        for (const LauncherRecord& l : file.launchers)
            out.launcher(l);
        for (std::size_t i = 0; i < file.groups.size(); ++i) {
            const GroupRecord& g = file.groups[i];
            out.group(g, g.launchers.size() + (i == 0 ? extraInFirstGroup : 0));
            for (const LauncherRecord& l : g.launchers)
                out.launcher(l);
        }
        if (launcherAfterEnd)
            out.launcher(file.launchers[0]);
        return out.finish(file.blind, file.settings);
    };
    EXPECT_EQ(layOut(ungrouped, groups, 0, false), writeDataFile(file));
    const struct {
        const char* what;
        std::size_t ungrouped, groups, extra;
        bool after;
    } cases[] = {
        {"one ungrouped launcher more than promised", ungrouped - 1, groups, 0, false},
        {"one ungrouped launcher fewer", ungrouped + 1, groups, 0, false},
        {"a group more than promised", ungrouped, groups - 1, 0, false},
        {"a group fewer", ungrouped, groups + 1, 0, false},
        {"a group's launchers fewer than its count", ungrouped, groups, 1, false},
        {"a launcher after the last group's", ungrouped, groups, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(layOut(c.ungrouped, c.groups, c.extra, c.after).empty());
    }
}

}  // namespace
}  // namespace kelo::store
