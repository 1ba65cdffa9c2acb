// The tests' own model of the data file: what its writer lays out its reader
// takes back field for field, it says where a short or damaged file stops,
// and it agrees with the program's reader and writer, which were made apart
// from it from the one description.
#include "store/DataFormat.h"
#include "tests/model/DataFileModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC";
const std::string kCyrillic = "\xD0\x9F\xD1\x80\xD0\xB8";
// One character of four UTF-8 bytes that takes two UTF-16 units, which lets the length cases below
// tell units from bytes.
const std::string kAstral = "\xF0\x9F\x98\x80";

// Every field away from its default: two ungrouped launchers, a group of
// two and an empty one, a picture, and a full text in each kind of field.
CurrentFile everyField() {
    CurrentFile f;
    f.animateOrbit = 0;
    f.hidden = 1;
    f.alwaysOnTop = 0;
    f.blindOn = 0;
    f.shareStyle = 1;
    f.lockAll = 1;
    f.menu = {-1200, 34, 1};
    f.menuHue = -135;
    f.menuStyle.fontHandle = 0x12345678;
    f.menuStyle.font = {-13, 2, 3, 4, 400, 0, 1, 1, 204, 3, 2, 1, 34, "Tahoma"};
    f.menuStyle.blue = 1;
    f.menuStyle.green = 2;
    f.menuStyle.red = 3;
    f.menuStyle.spare = 4;
    // Each slot gets its own value, 7 for slot 0 and 0x0001020A for slot 1, so swapped or shifted
    // colours show up.
    for (std::uint32_t i = 0; i < 16; ++i)
        f.menuStyle.customColors[i] = 0x00010203u * i + 7;
    // The second launcher holds question marks where its full name and path, given below as record
    // 1, have characters the short text lacks.
    f.launchers = {{{100, -200, 0}, "Editor", "C:\\Tools\\edit.exe"},
                   {{5, 6, 1}, "??", "C:\\??.exe"}};
    StoredGroup g;
    g.sphere = {30, 40, 1};
    g.hueShift = 170;
    g.style.font.face = "?";
    g.style.red = 0x50;
    g.name = "?";
    // Full names count launchers over the whole file: the ungrouped ones are 0 and 1, these two
    // are 2 and 3. So launcherPath 3 below is the long form of this second path.
    g.launchers = {{{1, 2, 1}, "a", "b"}, {{-3, -4, 0}, "x", "C:\\A~1.TXT"}};
    StoredGroup empty;
    empty.sphere = {700, 500, 0};
    // The longest text a 256-byte name field can hold together with its NUL.
    empty.name = std::string(255, 'g');
    f.groups = {g, empty};
    f.blind = {0, "C:\\?\\sky.jpg"};
    // In the order of their fields, as the program writes them.
    f.fullNames = {
        {FullNameKind::menuFace, 0, kCyrillic, {}, {}},
        {FullNameKind::launcherName, 1, kJapanese, {}, {}},
        {FullNameKind::launcherPath, 1, "C:\\" + kJapanese + ".exe", {}, {}},
        {FullNameKind::groupFace, 0, kJapanese, {}, {}},
        {FullNameKind::groupName, 0, kCyrillic, {}, {}},
        {FullNameKind::launcherPath, 3, "C:\\" + kAstral + ".txt", {}, {}},
        {FullNameKind::picturePath, 0, "C:\\" + kJapanese + "\\sky.jpg", {}, {}},
    };
    return f;
}

// Writes the sample, reads it back and writes the result again, so that two written files are
// compared and no field needs its own check. The second half moves one launcher between groups to
// see that the comparison names what differs and nothing else.
TEST(DataFileModel, ReadsBackEveryFieldItWrites) {
    const FixtureBytes written = currentFileBytes(everyField());
    CurrentFile read;
    ASSERT_EQ(readWrittenFile(written.bytes, read), "");
    EXPECT_EQ(fieldDifferences(written, currentFileBytes(read)), "");
    // The plain bytes are compared too, so the verdict does not rest on fieldDifferences alone.
    EXPECT_EQ(currentFileBytes(read).bytes, written.bytes);
    ASSERT_EQ(read.groups.size(), 2u);
    EXPECT_EQ(read.groups[0].launchers.size(), 2u);
    EXPECT_EQ(read.menuStyle.font.face, "Tahoma");
    // Stops the test on null, since the next line dereferences the pointer.
    ASSERT_NE(heldFullName(read, FullNameKind::launcherPath, 3), nullptr);
    EXPECT_EQ(*heldFullName(read, FullNameKind::launcherPath, 3), "C:\\" + kAstral + ".txt");

    // A launcher of another group than the one written, by name: the lost
    // one and the one too many are named, and nothing behind them.
    CurrentFile moved = everyField();
    // The copy has to come before the pop. Group 0 goes from two launchers to one and group 1 from
    // none to one, so the file still holds four and keeps its size.
    moved.groups[1].launchers.push_back(moved.groups[0].launchers.back());
    moved.groups[0].launchers.pop_back();
    moved.fullNames.clear();
    CurrentFile expected = everyField();
    // Both sides drop their full names, which leaves the records as the only source of
    // differences.
    expected.fullNames.clear();
    const std::string differences =
        fieldDifferences(currentFileBytes(expected), currentFileBytes(moved));
    // A difference reads as found, then expected, in the file's byte order: "01000000 for
    // 02000000" is a little-endian 1 where 2 was due.
    for (const char* named :
         {"no group 0 launcher 1 name (\"x\"", "no group 0 launcher 1 path",
          "group 0 launcherCount: 01000000 for 02000000",
          "group 1 launcherCount: 01000000 for 00000000", "also group 1 launcher 0 name (\"x\"",
          "also group 1 launcher 0 locked (00)"})
        EXPECT_NE(differences.find(named), std::string::npos) << named << " in " << differences;
    // The blind's record follows the groups and is the same in both files, so a moved launcher
    // must not make it look different.
    EXPECT_EQ(differences.find("blind"), std::string::npos) << differences;
}

// Cuts or damages one well-formed file in one place at a time. Trouble in the records before the
// block can make the read fail, while trouble in the block of full names only voids the block and
// leaves the records readable.
TEST(DataFileModel, SaysWhereAFileStopsOrGoesWrong) {
    CurrentFile withOther = everyField();
    withOther.otherEntries.push_back({0x7F00, {1, 2, 3}});
    const FixtureBytes whole = currentFileBytes(withOther);
    // Finds a field by name in the list the writer made, so the cuts follow the layout instead of
    // fixed numbers.
    auto offsetOf = [&whole](const std::string& name) {
        for (const FileField& f : whole.fields)
            if (f.name == name)
                return f.offset;
        // Does not end the test, because a fatal assertion cannot stand in a function that returns
        // a value; the 0 below only lets the run go on.
        ADD_FAILURE() << "no field " << name;
        return std::size_t(0);
    };
    auto upTo = [&whole](std::size_t size) {
        return Bytes(whole.bytes.begin(), whole.bytes.begin() + size);
    };
    // The records end and the block of full names begins here, at 3313 in a file of 3497 bytes, as
    // the sizes in the messages below show.
    const std::size_t records = offsetOf("block tag");
    Bytes badCrc = whole.bytes;
    // The last byte belongs to the block's entries, not to the stored CRC, so one flipped bit
    // makes the two disagree without changing any length.
    badCrc.back() ^= 1;
    Bytes behind = whole.bytes;
    behind.push_back(0);
    Bytes badMagic = whole.bytes;
    badMagic[1] = 'D';
    Bytes noNul = upTo(records);
    // Fills the whole 256-byte field, which leaves no room for a NUL.
    std::fill_n(noNul.begin() + std::ptrdiff_t(offsetOf("launcher 0 name")), 256, 'n');
    Bytes oldBytes = upTo(records);
    // The group's name is "?", so its NUL is at byte 1 and byte 200 lies well behind it.
    oldBytes[offsetOf("group 0 name") + 200] = 'o';

    // The fields read, endedIn and block are what readCurrentFile reports, and written is the
    // verdict of the stricter readWrittenFile. A file can be read and still draw a complaint
    // there, as one with old bytes behind a NUL does.
    struct Case {
        const char* what;
        Bytes bytes;
        bool read;
        std::string endedIn;
        BlockState block;
        std::string written;  // what readWrittenFile says
    };
    // The cuts can be checked by hand: the block's header is cut at 3313 + 6 = 3319 bytes, its
    // entries at 3497 - 1 = 3496, and the added byte makes 3498.
    const Case cases[] = {
        {"the whole file", whole.bytes, true, "", BlockState::read, ""},
        {"the records alone", upTo(records), true, "", BlockState::absent, ""},
        {"inside a grouped launcher's path", upTo(offsetOf("group 0 launcher 1 path") + 3), false,
         "group 0 launcher 1 path", BlockState::absent,
         "the file ends inside group 0 launcher 1 path (2398 bytes)"},
        {"before the blind's record", upTo(offsetOf("blind useBuiltIn")), false, "blind useBuiltIn",
         BlockState::absent, "the file ends inside blind useBuiltIn (3056 bytes)"},
        {"inside the menu's style", upTo(40), false, "menu font orientation", BlockState::absent,
         "the file ends inside menu font orientation (40 bytes)"},
        {"inside the block's header", upTo(records + 6), true, "", BlockState::ignored,
         "its block of full names is void: the file ends inside the block's header; (3319 bytes)"},
        {"inside the block's entries", upTo(whole.bytes.size() - 1), true, "", BlockState::ignored,
         "its block of full names is void: the file ends inside the block's entries; (3496 "
         "bytes)"},
        {"a CRC that does not match", badCrc, true, "", BlockState::ignored,
         "its block of full names is void: the block's CRC does not match its entries; (3497 "
         "bytes)"},
        {"a byte behind the block", behind, true, "", BlockState::read,
         "1 bytes behind what it holds; (3498 bytes)"},
        {"the older format's magic", badMagic, false, "", BlockState::absent,
         "the file has no current magic (3497 bytes)"},
        {"a name without its NUL", noNul, true, "", BlockState::absent,
         "launcher 0 name has no NUL; (3313 bytes)"},
        {"old bytes behind a name's NUL", oldBytes, true, "", BlockState::absent,
         "group 0 name holds bytes behind its NUL; (3313 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentFile out;
        CurrentRead how;
        EXPECT_EQ(readCurrentFile(c.bytes, out, how), c.read);
        EXPECT_EQ(how.endedIn, c.endedIn);
        EXPECT_EQ(how.block, c.block);
        const std::string said = readWrittenFile(c.bytes, out);
        EXPECT_EQ(said, c.written);
    }

    // A file cut inside a group's launchers keeps the group and the
    // launchers before the end; the kind of entry the model does not know
    // comes back as it was.
    CurrentFile out;
    CurrentRead how;
    // Cuts right in front of launcher 1's first field, so launcher 0 is whole and nothing of
    // launcher 1 is there. The result is left unchecked because this read is expected to fail.
    readCurrentFile(upTo(offsetOf("group 0 launcher 1 x")), out, how);
    ASSERT_EQ(out.groups.size(), 1u);
    EXPECT_EQ(out.groups[0].launchers.size(), 1u);
    // The count stays as the file states it, apart from the number of launchers really read, which
    // is 1 here.
    EXPECT_EQ(out.groups[0].launcherCount, 2);
    ASSERT_TRUE(readCurrentFile(whole.bytes, out, how));
    ASSERT_EQ(out.otherEntries.size(), 1u);
    EXPECT_EQ(out.otherEntries[0].content, Bytes({1, 2, 3}));
    // An entry of an unknown kind is kept and is not counted as an oddity.
    EXPECT_EQ(how.oddities, std::vector<std::string>());
    readCurrentFile(noNul, out, how);
    EXPECT_EQ(how.oddities, std::vector<std::string>({"launcher 0 name has no NUL"}));
    // Without a NUL the reader takes the whole field, one byte more than the longest proper text.
    EXPECT_EQ(out.launchers[0].name.size(), 256u);
}

// Each case puts its entries into the same small file and asks for one full name. An entry is held
// only if its record exists, its key fits the record's present text, and its own text is valid
// UTF-8, not empty and short enough.
TEST(DataFileModel, HeldFullNamesFollowTheBlocksRules) {
    struct Case {
        const char* what;
        std::vector<FullName> names;
        FullNameKind kind;
        std::int32_t record;
        const char* held;  // null: none
    };
    // 253 letters and one character of two units make 255 units, though 257 bytes, so a limit
    // counted in bytes would refuse it.
    const std::string units255 = std::string(253, 'x') + kAstral;
    // A stale entry does not hide a good one after it, and of two good ones the first counts. The
    // face limit is lower than that of names and paths: 30 letters and two units make 32, already
    // too many. The pointer in held borrows from units255, which therefore has to outlive this
    // table.
    const Case cases[] = {
        {"a launcher of the second group by its place over the file",
         {{FullNameKind::launcherName, 2, kJapanese, {}, {}}},
         FullNameKind::launcherName,
         2,
         "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"a record not in the file",
         {{FullNameKind::launcherName, 4, kJapanese, {}, {}}},
         FullNameKind::launcherName,
         4,
         nullptr},
        {"keyed to a name changed since",
         {{FullNameKind::groupName, 0, kJapanese, std::string("old"), {}}},
         FullNameKind::groupName,
         0,
         nullptr},
        {"a stale one, then a good one",
         {{FullNameKind::groupName, 0, kCyrillic, std::string("old"), {}},
          {FullNameKind::groupName, 0, kJapanese, {}, {}}},
         FullNameKind::groupName,
         0,
         "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"two good ones: the first",
         {{FullNameKind::menuFace, 0, kCyrillic, {}, {}},
          {FullNameKind::menuFace, 0, kJapanese, {}, {}}},
         FullNameKind::menuFace,
         0,
         "\xD0\x9F\xD1\x80\xD0\xB8"},
        {"a second menu",
         {{FullNameKind::menuFace, 1, kCyrillic, {}, {}}},
         FullNameKind::menuFace,
         1,
         nullptr},
        {"not UTF-8",
         {{FullNameKind::picturePath, 0, "a\xC0\xAF", {}, {}}},
         FullNameKind::picturePath,
         0,
         nullptr},
        {"a surrogate",
         {{FullNameKind::picturePath, 0, "\xED\xA0\x80", {}, {}}},
         FullNameKind::picturePath,
         0,
         nullptr},
        {"the longest",
         {{FullNameKind::launcherPath, 0, units255, {}, {}}},
         FullNameKind::launcherPath,
         0,
         units255.c_str()},
        {"a unit too long",
         {{FullNameKind::launcherPath, 0, units255 + "x", {}, {}}},
         FullNameKind::launcherPath,
         0,
         nullptr},
        {"a face of 32 units",
         {{FullNameKind::groupFace, 0, std::string(30, 'x') + kAstral, {}, {}}},
         FullNameKind::groupFace,
         0,
         nullptr},
        {"empty",
         {{FullNameKind::launcherName, 0, "", {}, {}}},
         FullNameKind::launcherName,
         0,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentFile f;
        // Launcher 0 here, 1 in the first group and 2 in the second are all there are, so record 2
        // is found and record 4 is not.
        f.launchers = {{{0, 0, 0}, "?", "?"}};
        StoredGroup a, b;
        a.launchers = {{{0, 0, 0}, "a", "a"}};
        b.launchers = {{{0, 0, 0}, "b", "b"}};
        f.groups = {a, b};
        f.fullNames = c.names;
        // Read back, the keys are the stored CRCs and must decide alike.
        CurrentFile read;
        CurrentRead how;
        // Even entries that will not be held must be written and read without trouble; they are
        // turned down when looked up, not when the file is read.
        ASSERT_TRUE(readCurrentFile(currentFileBytes(f).bytes, read, how));
        // In f the keys are still text or left empty, in read they are CRCs, and both have to give
        // the same answer.
        for (const CurrentFile* file : {&f, &read}) {
            const std::string* held = heldFullName(*file, c.kind, c.record);
            // The substitute text avoids dereferencing null and shows in the message which side
            // had no name.
            EXPECT_EQ(held ? *held : "(none)", c.held ? c.held : "(none)");
        }
    }
    EXPECT_TRUE(isFullText(units255, 255));
    EXPECT_FALSE(isFullText(units255 + "x", 255));
}

// The program's reader and writer against the model, both ways.
TEST(DataFileModel, AgreesWithTheProgramsReaderAndWriter) {
    // The program reads what the model wrote, then the model reads what the program wrote from
    // that. A mistake made alike in the model's own reader and writer would pass the tests above
    // but not this one.
    CurrentFile noisy = everyField();
    // An entry keyed to a name the launcher no longer has, one for a group
    // not there and one of a kind to come: the program takes none of them
    // and writes what the model writes without them.
    noisy.fullNames.push_back({FullNameKind::launcherName, 3, kCyrillic, std::string("y"), {}});
    // Groups 0 and 1 are the only ones, so record 2 points at nothing.
    noisy.fullNames.push_back({FullNameKind::groupName, 2, kCyrillic, std::string("?"), {}});
    noisy.otherEntries.push_back({0x7F00, {1, 2, 3}});
    const Bytes bytes = currentFileBytes(noisy).bytes;

    store::DataFile read;
    ASSERT_EQ(store::readDataFile(bytes.data(), bytes.size(), read), store::ReadResult::kRead);
    EXPECT_EQ(read.launchers[1].fullName, kJapanese);
    // Record 3 of the file-wide count has to arrive as the second launcher of the first group.
    EXPECT_EQ(read.groups[0].launchers[1].fullPath, "C:\\" + kAstral + ".txt");
    // No entry names launcher 2, so its full name stays empty instead of repeating the short one.
    EXPECT_EQ(read.groups[0].launchers[0].fullName, "");
    EXPECT_EQ(read.groups[0].style.fullFaceName, kJapanese);
    EXPECT_EQ(read.menu.style.fullFaceName, kCyrillic);
    const Bytes rewritten = store::writeDataFile(read);

    CurrentFile expected = everyField();
    // The program writes 0 for a font handle, so the 0x12345678 of the sample is not expected
    // back.
    expected.menuStyle.fontHandle = 0;
    expected.groups[0].style.fontHandle = 0;
    CurrentFile model;
    // An empty answer also means no complaint about a void block, bytes behind a NUL or bytes
    // behind the end.
    ASSERT_EQ(readWrittenFile(rewritten, model), "");
    EXPECT_EQ(fieldDifferences(currentFileBytes(expected), currentFileBytes(model)), "");
    EXPECT_EQ(fieldDifferences(currentFileBytes(expected), rewritten), "");
    EXPECT_EQ(rewritten.size(), currentFileBytes(expected).bytes.size());

    // Without full names neither writes a block.
    CurrentFile plain = everyField();
    plain.fullNames.clear();
    // Four launchers, two of them ungrouped, and two groups: the size of the records alone.
    EXPECT_EQ(currentFileBytes(plain).bytes.size(), store::dataFileSize(4, 2));
}

// All 32 slots get values of their own, so a mix-up between slots shows. Positions take both
// signs: slot 0 has x -1000 and slot 31 has x 2100 and y -217.
LegacyFile legacySample() {
    LegacyFile l;
    l.menuX = -320;
    l.menuY = 1024;
    for (int i = 0; i < 32; ++i)
        l.slots[i] = {std::uint8_t(i % 4),
                      100 * i - 1000,
                      -7 * i,
                      "label " + std::to_string(i),
                      "C:\\apps\\" + std::to_string(i) + ".exe",
                      {},
                      {}};
    // The longest label allowed here, and below an empty path, cover both ends of the text
    // lengths.
    l.slots[31].label = std::string(255, 'L');
    l.slots[6].path.clear();
    // This 3, the 5 and the -1 below are neither 0 nor 1, so a reader that reduced switches to yes
    // or no would fail the comparison.
    l.animationOff = 3;
    l.hidden = 1;
    l.blindOn = 5;
    l.textColor[2] = 0x30;
    l.customColors[15] = 0x0F0F0F0F;
    l.alwaysOnTop = -1;
    return l;
}

// Writes the sample with a varying number of optional parts at its end, or with a false label
// length in slot 3, and reads it back. Files that are accepted are then cut by one byte to test
// the end once more.
TEST(DataFileModel, ReadsTheLegacyFormatItWrites) {
    struct Case {
        int tailParts;
        std::int16_t labelLength;  // of slot 3; -2: its own
        std::string refused;
    };
    // Slot 3's own label, "label 3", has 7 bytes. A stated 255 is within range, so the file is
    // refused only when its bytes run out in slot 31, while 256 and -1 are refused for the number
    // itself.
    const Case cases[] = {
        {4, -2, ""},
        {3, -2, ""},
        {1, -2, ""},
        {0, -2, ""},
        {4, 255, "the file ends inside slot 31 label"},
        {4, 256, "slot 3 label length 256 is outside 0 to 255"},
        {4, -1, "slot 3 label length -1 is outside 0 to 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tailParts << " tail parts, length " << c.labelLength);
        LegacyFile made = legacySample();
        made.tailParts = c.tailParts;
        // The mark for "its own" is -2 because -1 is one of the lengths under test.
        if (c.labelLength != -2)
            made.slots[3].labelLength = c.labelLength;
        const FixtureBytes written = legacyFileBytes(made);
        LegacyFile read;
        std::size_t end = 0;
        EXPECT_EQ(readLegacyFile(written.bytes, read, end), c.refused);
        if (!c.refused.empty())
            continue;
        // Reading has to stop exactly at the end, with no byte left over.
        EXPECT_EQ(end, written.bytes.size());
        EXPECT_EQ(read.tailParts, c.tailParts);
        EXPECT_EQ(fieldDifferences(written, legacyFileBytes(read)), "");
        // Part of a tail part is none of it.
        Bytes cut = written.bytes;
        cut.pop_back();
        // With four tail parts the cut leaves three and the file is still read. With none the lost
        // byte belongs to hidden, which every file must have, so the file is refused.
        ASSERT_EQ(readLegacyFile(cut, read, end), c.tailParts ? "" : "the file ends inside hidden");
        EXPECT_EQ(read.tailParts, c.tailParts ? c.tailParts - 1 : 0);
    }
}

}  // namespace
}  // namespace kelo::test
