// The current data file: a file written for an arrangement against one this
// test lays out itself from the record tables, records read back, and files
// that are short, damaged or odd in one way each.
#include "store/DataFormat.h"
#include "tests/data/LargeArrangement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kelo::store {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The 60 bytes of a LOGFONTA: five 32-bit fields, eight single bytes and the
// face name.
Bytes logFontBytes(std::int32_t height, const std::string& face) {
    Bytes b;
    for (std::uint32_t v : {std::uint32_t(height), 0u, 0u, 0u, 700u})
        for (int shift = 0; shift < 32; shift += 8)
            b.push_back(static_cast<std::uint8_t>(v >> shift));
    const std::uint8_t singles[] = {1, 0, 0, 128, 3, 2, 1, 34};
    b.insert(b.end(), std::begin(singles), std::end(singles));
    b.insert(b.end(), face.begin(), face.end());
    b.resize(60, 0);
    return b;
}

// A file put together field by field, as the tables give the fields.
class Layout {
public:
    Bytes bytes;

    Layout& u8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    Layout& i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            u8(static_cast<std::uint8_t>(u >> shift));
        return *this;
    }
    Layout& raw(const Bytes& b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
    // The text, its NUL and zeros to 256 bytes; a text of 256 fills it.
    Layout& text(const std::string& s) {
        Bytes field(s.begin(), s.end());
        field.resize(256, 0);
        return raw(field);
    }

    Layout& header(std::initializer_list<std::uint8_t> flags) {
        u8('K').u8('3').u8(0x0A);
        for (std::uint8_t f : flags)
            u8(f);
        return *this;
    }
    Layout& base(std::int32_t x, std::int32_t y, bool locked) { return i32(x).i32(y).u8(locked); }
    Layout& style(std::uint32_t font, const Bytes& logFont, std::uint8_t red) {
        const std::size_t start = bytes.size();
        i32(static_cast<std::int32_t>(font)).raw(logFont);
        u8(0x30).u8(0x20).u8(red).u8(0);
        for (std::int32_t i = 0; i < 16; ++i)
            i32(0x00010203 * i + red);
        EXPECT_EQ(bytes.size() - start, 132u);
        return *this;
    }
    Layout& menu(std::int32_t launchers, std::int32_t groups) {
        const std::size_t start = bytes.size();
        base(-1200, 34, true).i32(-135).style(0x12345678, logFontBytes(-13, "Tahoma"), 0x40);
        i32(launchers).i32(groups);
        EXPECT_EQ(bytes.size() - start, 153u);
        return *this;
    }
    Layout& launcher(std::int32_t x, std::int32_t y, bool locked, const std::string& name,
                     const std::string& path) {
        const std::size_t start = bytes.size();
        base(x, y, locked).text(name).text(path);
        EXPECT_EQ(bytes.size() - start, 521u);
        return *this;
    }
    Layout& group(std::int32_t hue, const std::string& name, std::int32_t launchers,
                  const Bytes& logFont = logFontBytes(-11, "Arial")) {
        const std::size_t start = bytes.size();
        base(30, 40, true).i32(hue).style(0xCAFE, logFont, 0x50).text(name).i32(launchers);
        EXPECT_EQ(bytes.size() - start, 405u);
        return *this;
    }
    Layout& blind(bool builtIn, const std::string& path) {
        const std::size_t start = bytes.size();
        u8(builtIn).text(path);
        EXPECT_EQ(bytes.size() - start, 257u);
        return *this;
    }

    // The same bytes without their last `count`.
    Bytes cut(std::size_t count) const { return Bytes(bytes.begin(), bytes.end() - count); }
};

// The block behind the blind's record, laid out from its description with a
// CRC-32 of the test's own, bit by bit.
std::uint32_t crcOf(const Bytes& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        c ^= b;
        for (int bit = 0; bit < 8; ++bit)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

Bytes bytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

struct Entry {
    std::uint16_t kind;
    Bytes content;
};

// A name entry: the record's place, the CRC of the ANSI text, the full text.
Entry name(std::uint16_t kind, std::int32_t record, const std::string& ansi,
           const std::string& full) {
    Layout content;
    content.i32(record).i32(static_cast<std::int32_t>(crcOf(bytesOf(ansi)))).raw(bytesOf(full));
    return {kind, content.bytes};
}

Bytes entryBytes(const std::vector<Entry>& entries) {
    Layout l;
    for (const Entry& e : entries) {
        l.u8(static_cast<std::uint8_t>(e.kind)).u8(static_cast<std::uint8_t>(e.kind >> 8));
        l.i32(static_cast<std::int32_t>(e.content.size())).raw(e.content);
    }
    return l.bytes;
}

Bytes blockBytes(const std::vector<Entry>& entries) {
    const Bytes payload = entryBytes(entries);
    Layout l;
    l.u8('K').u8('3').u8('B').u8(0x0A);
    l.i32(static_cast<std::int32_t>(payload.size()));
    l.i32(static_cast<std::int32_t>(crcOf(payload))).raw(payload);
    return l.bytes;
}

enum Kind : std::uint16_t {
    kLauncherName = 1,
    kLauncherPath,
    kGroupName,
    kPicturePath,
    kMenuFace,
    kGroupFace
};

// Names the code page of the bench cannot hold, in UTF-8.
const std::string kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // three ideographs
const std::string kCyrillic = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
const std::string kAccented = "Caf\xC3\xA9 cr\xC3\xA8me";
const std::string kAstral = "\xF0\x9F\x98\x80";  // outside the Basic Multilingual Plane

void setText(char (&field)[kTextSize], const std::string& s) {
    std::memset(field, 0, kTextSize);
    std::memcpy(field, s.data(), std::min(s.size(), kTextSize));
}

void setStyle(StoredStyle& style, std::uint32_t font, const Bytes& logFont, std::uint8_t red) {
    style.fontHandle = font;
    std::memcpy(style.logFont, logFont.data(), kLogFontSize);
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
    setStyle(f.menu.style, 0x12345678, logFontBytes(-13, "Tahoma"), 0x40);
    f.menu.launcherCount = 7;
    f.menu.groupCount = 0;
    f.launchers.push_back(launcher(100, -200, false, "Editor", "C:\\Tools\\edit.exe"));

    GroupRecord g;
    g.base = {30, 40, true};
    g.hueShift = 170;
    setStyle(g.style, 0xCAFE, logFontBytes(-11, std::string(32, 'F')), 0x50);
    setText(g.name, std::string(256, 'g'));
    g.launcherCount = 0;
    g.launchers.push_back(launcher(1, 2, true, "a", "b"));
    g.launchers.push_back(launcher(-3, -4, false, "x", std::string("y\0old path", 10)));
    f.groups.push_back(g);

    f.blind.useBuiltIn = false;
    setText(f.blind.picturePath, "D:\\pictures\\sky.jpg");
    return f;
}

TEST(DataFormat, WrittenFileFollowsTheTablesToTheByte) {
    Layout expected;
    expected.header({1, 0, 1, 1, 0, 1}).menu(1, 1);
    expected.launcher(100, -200, false, "Editor", "C:\\Tools\\edit.exe");
    // The face name that fills its 32 bytes is copied as given; the name
    // that fills its field loses its last byte to the NUL.
    expected.group(170, std::string(255, 'g'), 2, logFontBytes(-11, std::string(32, 'F')));
    expected.launcher(1, 2, true, "a", "b").launcher(-3, -4, false, "x", "y");
    expected.blind(false, "D:\\pictures\\sky.jpg");
    ASSERT_EQ(expected.bytes.size(), 2387u);
    ASSERT_EQ(dataFileSize(3, 1), 2387u);

    const Bytes written = writeDataFile(arrangement());
    ASSERT_EQ(written.size(), expected.bytes.size());
    EXPECT_EQ(firstDifference(written, expected.bytes), written.size())
        << "offset of the first wrong byte";

    Layout empty;
    empty.header({0, 0, 0, 0, 0, 0});
    empty.base(0, 0, false).i32(0);
    empty.i32(0).raw(Bytes(60, 0)).raw(Bytes(4 + 64, 0)).i32(0).i32(0);
    empty.blind(true, "");
    EXPECT_EQ(writeDataFile(DataFile{}), empty.bytes);
    EXPECT_EQ(empty.bytes.size(), 419u);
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
    EXPECT_EQ(read.launchers[0].fieldsRead, 3);
    EXPECT_EQ(read.groups[0].fieldsRead, 5);
    EXPECT_EQ(read.groups[0].launchers[1].fieldsRead, 3);
    EXPECT_EQ(read.blind.fieldsRead, 2);
    EXPECT_EQ(read.menu.base.x, -1200);
    EXPECT_EQ(read.groups[0].launchers[1].base.y, -4);
    EXPECT_EQ(read.groups[0].style.customColors[15], 0x00010203u * 15 + 0x50);
    EXPECT_EQ(read.menu.style.fontHandle, 0u);
    EXPECT_STREQ(read.groups[0].name, std::string(255, 'g').c_str());
    // The face name that filled its bytes is ended in them.
    EXPECT_EQ(read.groups[0].style.logFont[59], 0);
    EXPECT_EQ(read.groups[0].style.logFont[58], 'F');

    // Written again, nothing but the font handles has changed.
    DataFile expected = arrangement();
    expected.menu.style.fontHandle = 0;
    expected.groups[0].style.fontHandle = 0;
    expected.groups[0].style.logFont[59] = 0;
    EXPECT_EQ(writeDataFile(read), writeDataFile(expected));
}

// How many leading fields of each record the reader found, and the records
// the counts named.
struct Shape {
    std::vector<int> launchers;
    std::vector<std::pair<int, std::vector<int>>> groups;
    int blind = 0;
};

// The fixtures' records: every launcher is (10, 20, locked, "n", "p"),
// every group (30, 40, locked), hue 90, red 0x50, "g"; the blind shows
// "b.jpg".
void expectLauncher(const LauncherRecord& l, int fields) {
    EXPECT_EQ(l.fieldsRead, fields);
    EXPECT_EQ(l.base.x, fields >= 1 ? 10 : 0);
    EXPECT_EQ(l.base.y, fields >= 1 ? 20 : 0);
    EXPECT_EQ(l.base.locked, fields >= 1);
    EXPECT_STREQ(l.name, fields >= 2 ? "n" : "");
    EXPECT_STREQ(l.path, fields >= 3 ? "p" : "");
}

void expectShape(const DataFile& f, const Shape& shape) {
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
        if (fields < 5) {
            EXPECT_EQ(g.launcherCount, 0);
        }
        const std::vector<int>& launchers = shape.groups[i].second;
        ASSERT_EQ(g.launchers.size(), launchers.size());
        for (std::size_t j = 0; j < launchers.size(); ++j)
            expectLauncher(g.launchers[j], launchers[j]);
    }
    EXPECT_EQ(f.blind.fieldsRead, shape.blind);
    EXPECT_EQ(f.blind.useBuiltIn, shape.blind < 1);
    EXPECT_STREQ(f.blind.picturePath, shape.blind >= 2 ? "b.jpg" : "");
}

Layout start(std::int32_t launchers, std::int32_t groups) {
    Layout l;
    l.header({0, 0, 0, 0, 0, 0}).menu(launchers, groups);
    return l;
}

Layout& oneLauncher(Layout& l) {
    return l.launcher(10, 20, true, "n", "p");
}
Layout& oneGroup(Layout& l, std::int32_t launchers) {
    return l.group(90, "g", launchers);
}
Layout& theBlind(Layout& l) {
    return l.blind(false, "b.jpg");
}

struct Outcome {
    const char* what;
    Bytes bytes;
    ReadResult result;
    Shape shape;
};

std::vector<Outcome> outcomes() {
    constexpr ReadResult kRead = ReadResult::kRead;
    constexpr ReadResult kDamaged = ReadResult::kDamaged;
    std::vector<Outcome> cases;
    Layout l;

    cases.push_back({"no bytes at all", {}, kDamaged, {}});
    cases.push_back({"the magic alone", {'K', '3', 0x0A}, kDamaged, {}});
    l = start(0, 0);
    theBlind(l);
    const Bytes empty = l.bytes;
    Bytes other = empty;
    other[1] = 'D';
    cases.push_back({"the older format's magic", other, kDamaged, {}});
    other[0] = 'k';
    other[1] = '3';
    cases.push_back({"a lower-case magic", other, kDamaged, {}});
    cases.push_back(
        {"a header short of its last flag", Bytes(empty.begin(), empty.begin() + 8), kDamaged, {}});
    cases.push_back(
        {"a header and no menu record", Bytes(empty.begin(), empty.begin() + 9), kDamaged, {}});
    cases.push_back({"a menu record short of one byte",
                     Bytes(empty.begin(), empty.begin() + 161),
                     kDamaged,
                     {}});
    cases.push_back(
        {"a menu record and nothing after", Bytes(empty.begin(), empty.begin() + 162), kRead, {}});
    cases.push_back({"an empty arrangement", empty, kRead, {{}, {}, 2}});
    l = start(0, 0);
    theBlind(l).raw(Bytes(100, 0xEE));
    cases.push_back({"bytes after the blind record", l.bytes, kRead, {{}, {}, 2}});
    l = start(0, 0);
    cases.push_back({"a blind record of its first byte", theBlind(l).cut(256), kRead, {{}, {}, 1}});
    l = start(0, 0);
    cases.push_back({"a blind record short of one byte", theBlind(l).cut(1), kRead, {{}, {}, 1}});

    l = start(2, 0);
    cases.push_back({"the end inside a launcher's position",
                     oneLauncher(l).cut(521 - 8),
                     kRead,
                     {{0, 0}, {}, 0}});
    l = start(2, 0);
    oneLauncher(l);
    cases.push_back({"the end inside a second launcher's name",
                     oneLauncher(l).cut(521 - 100),
                     kRead,
                     {{3, 1}, {}, 0}});
    l = start(1, 0);
    cases.push_back(
        {"the end inside a launcher's path", oneLauncher(l).cut(1), kRead, {{2}, {}, 0}});
    l = start(1, 2);
    cases.push_back(
        {"the end after a launcher", oneLauncher(l).bytes, kRead, {{3}, {{0, {}}, {0, {}}}, 0}});

    // A group cut inside each of its fields in turn; the count it would have
    // had is 2, but a count not read names no launchers.
    const std::pair<std::size_t, int> groupCuts[] = {{4, 0}, {11, 1}, {144, 2}, {155, 3}, {404, 4}};
    for (const auto& [kept, fields] : groupCuts) {
        l = start(0, 2);
        cases.push_back({"the end inside a group's record",
                         oneGroup(l, 2).cut(405 - kept),
                         kRead,
                         {{}, {{fields, {}}, {0, {}}}, 0}});
    }
    l = start(0, 1);
    cases.push_back({"a group's record and none of its launchers",
                     oneGroup(l, 2).bytes,
                     kRead,
                     {{}, {{5, {0, 0}}}, 0}});
    l = start(0, 2);
    oneGroup(l, 2);
    oneLauncher(l);
    cases.push_back({"the end inside a group's second launcher",
                     oneLauncher(l).cut(300),
                     kRead,
                     {{}, {{5, {3, 1}}, {0, {}}}, 0}});

    l = start(-1, -7);
    cases.push_back({"negative counts", theBlind(l).bytes, kRead, {{}, {}, 2}});
    l = start(0, 2);
    oneGroup(l, -3);
    oneGroup(l, 1);
    oneLauncher(l);
    cases.push_back({"a group counting fewer than no launchers",
                     theBlind(l).bytes,
                     kRead,
                     {{}, {{5, {}}, {5, {3}}}, 2}});
    l = start(1, 1);
    oneLauncher(l);
    oneGroup(l, 0);
    cases.push_back(
        {"a group counting no launchers", theBlind(l).bytes, kRead, {{3}, {{5, {}}}, 2}});
    return cases;
}

TEST(DataFormat, OutcomeOfEveryKindOfShortOrOddFile) {
    for (const Outcome& c : outcomes()) {
        SCOPED_TRACE(c.what);
        // Exactly as long as the file, so that the sanitizers see any read
        // past it.
        const Bytes file = c.bytes;
        DataFile read;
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
        Layout l = start(c.launchers, c.groups);
        if (c.launchers <= 0 && c.groups > 0)
            oneGroup(l, c.inFirstGroup);
        DataFile read;
        ASSERT_EQ(readDataFile(l.bytes.data(), l.bytes.size(), read), c.result);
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
            Layout l = start(0, 0);
            l.bytes[3 + i] = value;
            DataFile read;
            ASSERT_EQ(readDataFile(l.bytes.data(), l.bytes.size(), read), ReadResult::kRead);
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
    Layout l = start(0, 0);
    theBlind(l);
    const std::uint8_t thirds[] = {0x00, 0x0D, 0xFF};
    for (std::uint8_t third : thirds) {
        l.bytes[2] = third;
        DataFile read;
        EXPECT_EQ(readDataFile(l.bytes.data(), l.bytes.size(), read), ReadResult::kRead);
        EXPECT_EQ(read.blind.fieldsRead, 2);
    }
}

TEST(DataFormat, FontHandlesMakeNoDifference) {
    Layout a = start(0, 1);
    oneGroup(a, 0);
    theBlind(a);
    Bytes b = a.bytes;
    b[9 + 13] ^= 0xFF;            // the menu's font handle
    b[9 + 153 + 13 + 3] ^= 0x7F;  // the group's
    DataFile readA, readB;
    ASSERT_EQ(readDataFile(a.bytes.data(), a.bytes.size(), readA), ReadResult::kRead);
    ASSERT_EQ(readDataFile(b.data(), b.size(), readB), ReadResult::kRead);
    EXPECT_EQ(readB.menu.style.fontHandle, 0u);
    EXPECT_EQ(readB.groups[0].style.fontHandle, 0u);
    EXPECT_EQ(writeDataFile(readA), writeDataFile(readB));
}

TEST(DataFormat, TextsWithoutTheirNulAreCutAtTheirWidth) {
    Layout l;
    l.header({0, 0, 0, 0, 0, 0});
    l.base(0, 0, false).i32(0).style(0, logFontBytes(-13, std::string(32, 'M')), 0).i32(1).i32(1);
    l.launcher(0, 0, false, std::string(256, 'n'), std::string(256, 'p'));
    l.group(0, std::string(256, 'g'), 0, logFontBytes(-13, std::string(32, 'G')));
    l.blind(false, std::string(256, 'b'));
    DataFile read;
    ASSERT_EQ(readDataFile(l.bytes.data(), l.bytes.size(), read), ReadResult::kRead);
    EXPECT_EQ(std::string(read.launchers[0].name), std::string(255, 'n'));
    EXPECT_EQ(std::string(read.launchers[0].path), std::string(255, 'p'));
    EXPECT_EQ(std::string(read.groups[0].name), std::string(255, 'g'));
    EXPECT_EQ(std::string(read.blind.picturePath), std::string(255, 'b'));
    const std::string menuFace(reinterpret_cast<const char*>(read.menu.style.logFont + 28));
    const std::string groupFace(reinterpret_cast<const char*>(read.groups[0].style.logFont + 28));
    EXPECT_EQ(menuFace, std::string(31, 'M'));
    EXPECT_EQ(groupFace, std::string(31, 'G'));
    // The rest of the font is as stored.
    const Bytes stored = logFontBytes(-13, "");
    EXPECT_EQ(Bytes(read.menu.style.logFont, read.menu.style.logFont + 28),
              Bytes(stored.begin(), stored.begin() + 28));
}

// Every full text of a file, in the order of its fields: the menu's face,
// each launcher's name and path, each group's face and name before its
// launchers, the blind's picture.
std::vector<std::string> fullTexts(const DataFile& f) {
    std::vector<std::string> texts = {f.menu.style.fullFaceName};
    auto launchers = [&texts](const std::vector<LauncherRecord>& list) {
        for (const LauncherRecord& l : list) {
            texts.push_back(l.fullName);
            texts.push_back(l.fullPath);
        }
    };
    launchers(f.launchers);
    for (const GroupRecord& g : f.groups) {
        texts.push_back(g.style.fullFaceName);
        texts.push_back(g.fullName);
        launchers(g.launchers);
    }
    texts.push_back(f.blind.fullPicturePath);
    return texts;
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
    const Bytes today = writeDataFile(arrangement());
    // The ANSI texts the entries are keyed by: the face that fills its 32
    // bytes counts without its last one, the path with old bytes behind its
    // NUL up to the NUL.
    const Bytes block = blockBytes({
        name(kMenuFace, 0, "Tahoma", kJapanese),
        name(kLauncherName, 0, "Editor", kCyrillic),
        name(kLauncherPath, 0, "C:\\Tools\\edit.exe", "C:\\Tools\\" + kJapanese + ".exe"),
        name(kGroupFace, 0, std::string(31, 'F'), kAccented),
        name(kGroupName, 0, std::string(255, 'g'), kCyrillic + " " + kAstral),
        name(kLauncherName, 1, "a", kAstral),
        name(kLauncherPath, 2, "y", "D:\\" + kAccented + "\\" + kAstral + ".txt"),
        name(kPicturePath, 0, "D:\\pictures\\sky.jpg", "D:\\" + kJapanese + "\\sky.jpg"),
    });
    Bytes expected = today;
    expected.insert(expected.end(), block.begin(), block.end());

    const Bytes written = writeDataFile(file);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_EQ(firstDifference(written, expected), written.size())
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
TEST(DataFormat, EntriesThatDoNotMatchTheirFieldAreIgnored) {
    Layout records = start(1, 1);
    oneLauncher(records);
    oneGroup(records, 2);
    oneLauncher(records);
    oneLauncher(records);
    theBlind(records);

    const Entry menuFace = name(kMenuFace, 0, "Tahoma", kJapanese);
    const Entry secondInGroup = name(kLauncherName, 2, "n", kCyrillic);
    const Entry groupName = name(kGroupName, 0, "g", kAccented);
    const Entry picture = name(kPicturePath, 0, "b.jpg", "C:\\" + kAstral + ".jpg");
    const std::vector<Entry> good = {menuFace, secondInGroup, groupName, picture};
    const Bytes goodBlock = blockBytes(good);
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
    auto withEntries = [&](std::vector<Entry> entries) { return blockBytes(entries); };
    auto patched = [&](std::size_t at, std::uint8_t value) {
        Bytes b = goodBlock;
        b[at] = value;
        return b;
    };
    const std::string units255 = std::string(253, 'x') + kAstral;  // 253 + 2 units
    const std::string face31 = std::string(29, 'x') + kAstral;
    Entry cutShort = menuFace;
    cutShort.content.resize(7);
    Entry unknownKind = menuFace;
    unknownKind.kind = 7;
    Entry kindZero = menuFace;
    kindZero.kind = 0;
    Bytes runsPast = entryBytes({menuFace, groupName});
    runsPast[runsPast.size() - groupName.content.size() - 4] += 1;  // its length one more
    Layout runsPastBlock;
    runsPastBlock.u8('K').u8('3').u8('B').u8(0x0A).i32(static_cast<std::int32_t>(runsPast.size()));
    runsPastBlock.i32(static_cast<std::int32_t>(crcOf(runsPast))).raw(runsPast);
    Layout tooLong;
    tooLong.u8('K').u8('3').u8('B').u8(0x0A).i32(0x7FFFFFFF).i32(0);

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
         withEntries({name(kMenuFace, 0, "Arial", kJapanese), secondInGroup}),
         only({{7, kCyrillic}})},
        {"a group's name changed since", withEntries({name(kGroupName, 0, "G", kAccented)}), none},
        {"a launcher gone", withEntries({name(kLauncherName, 3, "n", kCyrillic), menuFace}),
         only({{0, kJapanese}})},
        {"a group gone", withEntries({name(kGroupName, 1, "g", kAccented)}), none},
        {"a second menu or picture",
         withEntries(
             {name(kMenuFace, 1, "Tahoma", kJapanese), name(kPicturePath, 1, "b.jpg", "x")}),
         none},
        {"kinds unknown, then a good one", withEntries({unknownKind, kindZero, groupName}),
         only({{4, kAccented}})},
        {"a name entry too short for its key, then a good one", withEntries({cutShort, groupName}),
         only({{4, kAccented}})},
        {"the block's CRC wrong", patched(8, goodBlock[8] ^ 1), none},
        {"an entry's byte changed under a good CRC", patched(12 + 6 + 8, 'X'), none},
        {"the tag wrong", patched(2, 'b'), none},
        {"the block cut short by a byte", Bytes(goodBlock.begin(), goodBlock.end() - 1), none},
        {"the block cut inside its header", Bytes(goodBlock.begin(), goodBlock.begin() + 10), none},
        {"a length beyond any block", tooLong.bytes, none},
        {"an entry running past the entries ends them", runsPastBlock.bytes,
         only({{0, kJapanese}})},
        {"not UTF-8",
         withEntries({name(kMenuFace, 0, "Tahoma", "\xE6\x97"),
                      name(kGroupName, 0, "g", "a\xC0\xAF"),
                      name(kPicturePath, 0, "b.jpg", "\xED\xA0\x80")}),
         none},
        {"a NUL or nothing",
         withEntries(
             {name(kGroupName, 0, "g", std::string("a\0b", 3)), name(kMenuFace, 0, "Tahoma", "")}),
         none},
        {"texts at their longest",
         withEntries({name(kGroupName, 0, "g", units255), name(kGroupFace, 0, "Arial", face31)}),
         only({{4, units255}, {3, face31}})},
        {"texts a unit too long",
         withEntries({name(kGroupName, 0, "g", units255 + "x"),
                      name(kGroupFace, 0, "Arial", face31 + "x")}),
         none},
        {"the same field twice: the first holds",
         withEntries({menuFace, name(kMenuFace, 0, "Tahoma", kCyrillic)}), only({{0, kJapanese}})},
        {"a stale entry before a good one for the same field",
         withEntries({name(kMenuFace, 0, "Arial", kCyrillic), menuFace}), only({{0, kJapanese}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = records.bytes;
        file.insert(file.end(), c.block.begin(), c.block.end());
        DataFile read;
        ASSERT_EQ(readDataFile(file.data(), file.size(), read), ReadResult::kRead);
        EXPECT_EQ(fullTexts(read), c.texts);
        // The records are what they are without the block.
        expectShape(read, {{3}, {{5, {3, 3}}}, 2});
    }

    // A block behind a blind's record the file ends inside is no block.
    Layout cutBlind = start(0, 0);
    Bytes file = cutBlind.blind(false, "b.jpg").cut(1);
    file.insert(file.end(), goodBlock.begin(), goodBlock.end());
    DataFile read;
    ASSERT_EQ(readDataFile(file.data(), file.size(), read), ReadResult::kRead);
    EXPECT_EQ(read.menu.style.fullFaceName, "");
}

}  // namespace
}  // namespace kelo::store
