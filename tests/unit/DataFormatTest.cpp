// The current data file: a file written for an arrangement against one this
// test lays out itself from the record tables, records read back, and files
// that are short, damaged or odd in one way each.
#include "store/DataFormat.h"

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
    // The five fields take 20 bytes and the eight singles 8, so the face name starts at offset 28
    // and has the last 32 bytes. A face of 32 characters fills them and leaves no NUL, which the
    // tests of unended names rely on.
    Bytes b;
    for (std::uint32_t v : {std::uint32_t(height), 0u, 0u, 0u, 700u})
        for (int shift = 0; shift < 32; shift += 8)
            b.push_back(static_cast<std::uint8_t>(v >> shift));
    const std::uint8_t singles[] = {1, 0, 0, 128, 3, 2, 1, 34};
    b.insert(b.end(), std::begin(singles), std::end(singles));
    b.insert(b.end(), face.begin(), face.end());
    // Pads a short face with zeros, and would also cut a face longer than 32 characters to fit.
    b.resize(60, 0);
    return b;
}

// A file put together field by field, as the tables give the fields.
class Layout {
public:
    // Grows with each call below, so the order of the calls is the order of the fields in the
    // file. It is public so that a test can overwrite single bytes afterwards.
    Bytes bytes;

    Layout& u8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // Goes through the unsigned value so that negative numbers come out as two's complement,
    // lowest byte first: -1200 is 0xFFFFFB50 and is stored as 50 FB FF FF.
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

    // Three magic bytes and one byte for each flag given. The number of flags is not checked here;
    // the tests pass six, which makes the header 9 bytes and puts flag i at offset 3 + i.
    Layout& header(std::initializer_list<std::uint8_t> flags) {
        u8('K').u8('3').u8(0x0A);
        for (std::uint8_t f : flags)
            u8(f);
        return *this;
    }
    // Takes 9 bytes: two coordinates of 4 and the lock as a single 0 or 1.
    Layout& base(std::int32_t x, std::int32_t y, bool locked) { return i32(x).i32(y).u8(locked); }
    // Handle 4, font 60, colour 4 and sixteen custom colours of 4 each make 132 bytes. Mixing red
    // into every custom colour keeps the menu's table different from a group's, so a mix-up of the
    // two shows. setStyle has to use the same formula.
    Layout& style(std::uint32_t font, const Bytes& logFont, std::uint8_t red) {
        const std::size_t start = bytes.size();
        i32(static_cast<std::int32_t>(font)).raw(logFont);
        u8(0x30).u8(0x20).u8(red).u8(0);
        for (std::int32_t i = 0; i < 16; ++i)
            i32(0x00010203 * i + red);
        EXPECT_EQ(bytes.size() - start, 132u);
        return *this;
    }
    // 9 + 4 + 132 + 4 + 4 = 153 bytes. The counts are written as given and nothing ties them to
    // the records added later, which is how the tests make files whose counts promise more than
    // follows.
    Layout& menu(std::int32_t launchers, std::int32_t groups) {
        const std::size_t start = bytes.size();
        base(-1200, 34, true).i32(-135).style(0x12345678, logFontBytes(-13, "Tahoma"), 0x40);
        i32(launchers).i32(groups);
        EXPECT_EQ(bytes.size() - start, 153u);
        return *this;
    }
    // 9 + 256 + 256 = 521 bytes. Launchers of a group use the same record, placed straight after
    // the group's own.
    Layout& launcher(std::int32_t x, std::int32_t y, bool locked, const std::string& name,
                     const std::string& path) {
        const std::size_t start = bytes.size();
        base(x, y, locked).text(name).text(path);
        EXPECT_EQ(bytes.size() - start, 521u);
        return *this;
    }
    // 9 + 4 + 132 + 256 + 4 = 405 bytes. The launcher count comes last, so a record cut anywhere
    // inside has lost its count as well.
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

// Clears the field first so that no old bytes stay behind a short text. A text of 256 characters
// or more leaves no NUL, and a NUL inside the text is copied with what follows it; arrangement()
// uses both.
void setText(char (&field)[kTextSize], const std::string& s) {
    std::memset(field, 0, kTextSize);
    std::memcpy(field, s.data(), std::min(s.size(), kTextSize));
}

// The record counterpart of Layout::style: the same arguments must give the same bytes once
// written. The font has to hold at least kLogFontSize bytes, as logFontBytes returns.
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
    setStyle(f.menu.style, 0x12345678, logFontBytes(-13, "Tahoma"), 0x40);
    // Both counts are wrong on purpose, as the lists hold one launcher and one group. The written
    // file must carry 1 and 1, taken from the lists.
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
    // The explicit length of 10 keeps the bytes after the NUL, which a plain literal would lose.
    // Only "y" and zeros may reach the file.
    g.launchers.push_back(launcher(-3, -4, false, "x", std::string("y\0old path", 10)));
    f.groups.push_back(g);

    f.blind.useBuiltIn = false;
    setText(f.blind.picturePath, "D:\\pictures\\sky.jpg");
    return f;
}

TEST(DataFormat, WrittenFileFollowsTheTablesToTheByte) {
    Layout expected;
    // The file in order: header 9, menu 153, launcher 521, group 405, its two launchers 1042,
    // blind 257, together 2387 bytes.
    expected.header({1, 0, 1, 1, 0, 1}).menu(1, 1);
    expected.launcher(100, -200, false, "Editor", "C:\\Tools\\edit.exe");
    // The face name that fills its 32 bytes is copied as given; the name
    // that fills its field loses its last byte to the NUL.
    expected.group(170, std::string(255, 'g'), 2, logFontBytes(-11, std::string(32, 'F')));
    expected.launcher(1, 2, true, "a", "b").launcher(-3, -4, false, "x", "y");
    expected.blind(false, "D:\\pictures\\sky.jpg");
    ASSERT_EQ(expected.bytes.size(), 2387u);
    // The first argument counts launchers inside groups too: one on its own and two in the group.
    ASSERT_EQ(dataFileSize(3, 1), 2387u);

    const Bytes written = writeDataFile(arrangement());
    // Has to stop the test on a mismatch, because the comparison below would not notice extra
    // bytes at the end of the longer file.
    ASSERT_EQ(written.size(), expected.bytes.size());
    EXPECT_EQ(firstDifference(written, expected.bytes), written.size())
        << "offset of the first wrong byte";

    // A default DataFile is zero throughout except that the blind uses its built-in picture. The
    // menu is spelled out because menu() writes fixed values that are not zero. The size is the
    // smallest the writer gives: 9 + 153 + 257 = 419.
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

// Header and menu come to 162 bytes, so the first record added starts at offset 162.
Layout start(std::int32_t launchers, std::int32_t groups) {
    Layout l;
    l.header({0, 0, 0, 0, 0, 0}).menu(launchers, groups);
    return l;
}

// This helper and the two below append to the layout passed in and return that same layout. A
// cut() chained to them therefore takes bytes off the end of the whole file, and a new case has to
// begin with start() again.
Layout& oneLauncher(Layout& l) {
    return l.launcher(10, 20, true, "n", "p");
}
// Writes only the group's record with the count in it; the launchers it promises must be added by
// the caller, or left out to make a short file.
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
    // Compared only when the result is kRead.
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
    // A valid file of 419 bytes, from which the damaged headers and short menus below are cut or
    // altered.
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
    // The first 162 bytes are the least that can be read: from here on a missing or cut record is
    // no damage, and its fields keep their defaults.
    cases.push_back(
        {"a menu record and nothing after", Bytes(empty.begin(), empty.begin() + 162), kRead, {}});
    cases.push_back({"an empty arrangement", empty, kRead, {{}, {}, 2}});
    l = start(0, 0);
    theBlind(l).raw(Bytes(100, 0xEE));
    cases.push_back({"bytes after the blind record", l.bytes, kRead, {{}, {}, 2}});
    l = start(0, 0);
    // The blind's record is 257 bytes, so taking off 256 leaves the switch alone.
    cases.push_back({"a blind record of its first byte", theBlind(l).cut(256), kRead, {{}, {}, 1}});
    l = start(0, 0);
    cases.push_back({"a blind record short of one byte", theBlind(l).cut(1), kRead, {{}, {}, 1}});

    l = start(2, 0);
    // Keeps 8 of the launcher's 521 bytes, one short of a whole base. Both launchers the menu
    // counts are still made, with no fields read.
    cases.push_back({"the end inside a launcher's position",
                     oneLauncher(l).cut(521 - 8),
                     kRead,
                     {{0, 0}, {}, 0}});
    l = start(2, 0);
    oneLauncher(l);
    // Keeps 100 bytes of the second launcher: its base of 9 and 91 of the name, so only one field
    // counts.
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
    // Leaves 221 bytes of the second launcher, which end inside its name. The second group is made
    // too, with nothing read.
    cases.push_back({"the end inside a group's second launcher",
                     oneLauncher(l).cut(300),
                     kRead,
                     {{}, {{5, {3, 1}}, {0, {}}}, 0}});

    // Negative counts stand for none, so the blind's record is expected right after the menu's.
    l = start(-1, -7);
    cases.push_back({"negative counts", theBlind(l).bytes, kRead, {{}, {}, 2}});
    // The count of -3 is itself a field that was read, hence five fields and no launchers. The
    // second group proves that reading goes on directly after the first one's record.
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
    // The bound of 4000 is on launchers, groups and grouped launchers together: one group with
    // 3999 launchers just fits, with 4000 it is one too many. Negative counts add nothing, and two
    // of INT_MAX would overflow a 32-bit sum.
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
        // The group's record can be placed only when no ungrouped launchers come first, since its
        // bytes would otherwise be read as a launcher. The other files end after the menu, and the
        // records their counts name are made empty.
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
    // The flags in the order of their bytes in the file, from offset 3.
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
            // Looks at all six, so that a flag read from a neighbour's byte fails as well as one
            // not read.
            for (std::size_t j = 0; j < 6; ++j)
                EXPECT_EQ(read.flags.*inOrder[j], i == j) << "flag " << j;
        }
    }
}

TEST(DataFormat, KindOfFileFromItsFirstTwoBytes) {
    // Two bytes decide the kind, yet a file of just those two is unknown: a third must be there,
    // whatever its value.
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
    // Offset 9 skips the header and 13 the base and hue. The group's record starts 153 bytes
    // later, and the further 3 reaches the top byte of its handle, so both ends of the field are
    // tried.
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
    // The menu is written by hand because menu() has a fixed face name, and this one must fill its
    // 32 bytes.
    l.base(0, 0, false).i32(0).style(0, logFontBytes(-13, std::string(32, 'M')), 0).i32(1).i32(1);
    l.launcher(0, 0, false, std::string(256, 'n'), std::string(256, 'p'));
    l.group(0, std::string(256, 'g'), 0, logFontBytes(-13, std::string(32, 'G')));
    l.blind(false, std::string(256, 'b'));
    DataFile read;
    ASSERT_EQ(readDataFile(l.bytes.data(), l.bytes.size(), read), ReadResult::kRead);
    // The last of the 256 bytes gives way to the NUL, so 255 characters remain; a face name keeps
    // 31 of 32 likewise.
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
    // Ending the face name must not touch the 28 bytes of numeric fields in front of it.
    EXPECT_EQ(Bytes(read.menu.style.logFont, read.menu.style.logFont + 28),
              Bytes(stored.begin(), stored.begin() + 28));
}

}  // namespace
}  // namespace kelo::store
