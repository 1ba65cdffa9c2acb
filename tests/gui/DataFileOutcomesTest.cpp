// What a start makes of each kind of "kelo.dat", in both formats: the
// messages it shows, then either the arrangement it runs with and writes
// back at Quit, or its end, with the file left as it was.
#include "tests/steps/DataFileSession.h"

#include <algorithm>
#include <iterator>
#include <ostream>

namespace kelo::test {
namespace {

using namespace driver;

// A little of everything: one ungrouped launcher, one group holding one
// launcher, each field away from its default.
CurrentFile compact() {
    CurrentFile f;
    f.animateOrbit = 0;
    f.menu = {600, 200, 1};
    f.menuHue = 90;
    f.launchers = {{{100, 100, 1}, "A", "C:\\a.exe"}};
    StoredGroup g;
    g.sphere = {300, 500, 1};
    g.hueShift = -120;
    g.style.red = 10;
    g.style.font.face = "Courier New";
    g.name = "G";
    g.launchers = {{{50, 50, 1}, "M", "C:\\m.exe"}};
    f.groups = {g};
    f.blind = {1, "C:\\pictures\\old.bmp"};
    return f;
}

std::vector<std::uint8_t> bytesOf(const CurrentFile& f) {
    return currentFileBytes(f).bytes;
}

// The file up to `extra` bytes into the field `name`.
std::vector<std::uint8_t> cutInside(const FixtureBytes& file, const std::string& name,
                                    std::size_t extra) {
    for (const FileField& f : file.fields)
        if (f.name == name)
            return {file.bytes.begin(), file.bytes.begin() + f.offset + extra};
    ADD_FAILURE() << "no field " << name;
    return file.bytes;
}

std::vector<std::uint8_t> compactCutInside(const std::string& name, std::size_t extra) {
    return cutInside(currentFileBytes(compact()), name, extra);
}

// `compact()` as a load leaves it when its group record was never read: a
// group as "New group" makes it, without launchers.
StoredGroup freshGroup(const CurrentFile& f) {
    StoredGroup g;
    g.sphere = groupPlace(f.menu);
    return g;
}

struct Row {
    const char* name;
    std::vector<std::uint8_t> (*bytes)();  // null: no file at all
    std::vector<std::string> messages;     // the "worning" boxes, in order
    // The arrangement it runs with and writes back at Quit; null when the
    // start is refused: the program ends with 0 and the file stays.
    CurrentFile (*loads)();
};

CurrentFile freshStart() {
    return CurrentFile{};
}

const Row kCurrentRows[] = {
    {"MissingFile", nullptr, {kCannotLoad}, freshStart},
    {"EmptyFile", [] { return std::vector<std::uint8_t>{}; }, {kCannotLoad}, freshStart},
    {"OnlyPartOfTheMagic",
     [] {
         return std::vector<std::uint8_t>{'K', '3'};
     },
     {kCannotLoad},
     freshStart},
    {"FirstByteNotK",
     [] {
         CurrentFile f = compact();
         f.magic[0] = 'k';
         return bytesOf(f);
     },
     {kCannotLoad},
     freshStart},
    {"SecondByteNeither3NorD",
     [] {
         CurrentFile f = compact();
         f.magic[1] = '4';
         return bytesOf(f);
     },
     {kCannotLoad},
     freshStart},
    {"ThirdByteNotALineFeed",
     [] {
         CurrentFile f = compact();
         f.magic[2] = 0;
         return bytesOf(f);
     },
     {},
     compact},
    {"EndsInsideTheHeader",
     [] { return compactCutInside("shareStyle", 0); },
     {kCannotLoad},
     nullptr},
    {"EndsInsideTheMenuRecord",
     [] { return compactCutInside("menu groupCount", 2); },
     {kCannotLoad},
     nullptr},
    {"CountsNameMoreSpheresThanAnyArrangement",
     [] {
         CurrentFile f = compact();
         f.launcherCount = 4001;
         return bytesOf(f);
     },
     {kCannotLoad},
     nullptr},
    // A place counts only once the lock behind it was read too.
    {"EndsInsideALaunchersPlace",
     [] { return compactCutInside("launcher 0 locked", 0); },
     {},
     [] {
         CurrentFile f = compact();
         f.launchers = {{ungroupedLauncherPlace(f.menu), "", ""}};
         f.groups = {freshGroup(f)};
         f.blind = {};
         return f;
     }},
    {"EndsInsideALaunchersName",
     [] { return compactCutInside("launcher 0 name", 1); },
     {},
     [] {
         CurrentFile f = compact();
         f.launchers[0].name = f.launchers[0].path = "";
         f.groups = {freshGroup(f)};
         f.blind = {};
         return f;
     }},
    {"EndsInsideAGroupsName",
     [] { return compactCutInside("group 0 name", 1); },
     {},
     [] {
         CurrentFile f = compact();
         f.groups[0].name = "";
         f.groups[0].launchers.clear();
         f.blind = {};
         return f;
     }},
    {"EndsInsideAGroupedLaunchersPath",
     [] { return compactCutInside("group 0 launcher 0 path", 5); },
     {},
     [] {
         CurrentFile f = compact();
         f.groups[0].launchers[0].path = "";
         f.blind = {};
         return f;
     }},
    // The choice of a picture was read, its path not: there is no picture,
    // and the next write gives the choice up.
    {"EndsInsideTheBlindsPicturePath",
     [] {
         CurrentFile f = compact();
         f.blind.useBuiltIn = 0;
         return cutInside(currentFileBytes(f), "blind picturePath", 3);
     },
     {kPictureMissing},
     [] {
         CurrentFile f = compact();
         f.blind = {1, ""};
         return f;
     }},
    {"BlindPictureMissing",
     [] {
         CurrentFile f = compact();
         f.blind = {0, "C:\\pictures\\gone.bmp"};
         return bytesOf(f);
     },
     {kPictureMissing},
     [] {
         CurrentFile f = compact();
         f.blind = {1, "C:\\pictures\\gone.bmp"};
         return f;
     }},
    {"BytesAfterTheBlindRecordAreIgnored",
     [] {
         std::vector<std::uint8_t> b = bytesOf(compact());
         b.insert(b.end(), 300, 0xAB);
         return b;
     },
     {},
     compact},
    // The records behind a count of 0 or less belong to what comes next.
    {"CountsOfZeroAndBelowNameNoRecord",
     [] {
         CurrentFile f = compact();
         f.launchers.clear();
         f.launcherCount = -1;
         f.groups.push_back(freshGroup(f));
         f.groups[0].launchers.clear();
         f.groups[0].launcherCount = -5;
         return bytesOf(f);
     },
     {},
     [] {
         CurrentFile f = compact();
         f.launchers.clear();
         f.groups.push_back(freshGroup(f));
         f.groups[0].launchers.clear();
         return f;
     }},
    {"NegativeGroupCount",
     [] {
         CurrentFile f = compact();
         f.groups.clear();
         f.groupCount = -1;
         return bytesOf(f);
     },
     {},
     [] {
         CurrentFile f = compact();
         f.groups.clear();
         return f;
     }},
};

// ---- the legacy format -----------------------------------------------------

// What reading any legacy file sets, beside what the file holds.
CurrentFile fromLegacy(std::int32_t menuX, std::int32_t menuY) {
    CurrentFile f;
    f.shareStyle = 1;
    f.menu = {menuX, menuY, 0};
    return f;
}

void setTail(LegacyFile& l, std::int32_t blindOn, std::int32_t alwaysOnTop) {
    l.blindOn = blindOn;
    l.alwaysOnTop = alwaysOnTop;
    l.textColor[0] = 10;
    l.textColor[1] = 20;
    l.textColor[2] = 30;
    l.textColor[3] = 40;
    for (std::uint32_t i = 0; i < 16; ++i)
        l.customColors[i] = 0x10203 * (i + 1);
}

void expectTail(CurrentFile& f, bool blindOn, bool alwaysOnTop) {
    f.blindOn = blindOn;
    f.alwaysOnTop = alwaysOnTop;
    f.menuStyle.blue = 10;
    f.menuStyle.green = 20;
    f.menuStyle.red = 30;
    f.menuStyle.spare = 40;
    for (std::uint32_t i = 0; i < 16; ++i)
        f.menuStyle.customColors[i] = 0x10203 * (i + 1);
}

LegacySlot slot(std::uint8_t kind, std::int32_t x, std::int32_t y, const char* label,
                const char* path) {
    LegacySlot s;
    s.kind = kind;
    s.x = x;
    s.y = y;
    s.label = label;
    s.path = path;
    return s;
}

// Strings in slots that hold no launcher, which are read and skipped.
LegacyFile allSlotsEmpty() {
    LegacyFile l;
    l.menuX = 500;
    l.menuY = 300;
    l.slots[3] = slot(0, 40, 40, "skip", "C:\\skip.exe");
    l.slots[31] = slot(3, 80, 80, "x", "");
    l.animationOff = 1;
    setTail(l, 0, 0);
    return l;
}

// Kinds 1 and 2 hold launchers, 3 does not; an empty label stays empty.
LegacyFile someKinds() {
    LegacyFile l;
    l.menuX = 800;
    l.menuY = 100;
    l.slots[0] = slot(1, 100, 100, "One", "C:\\one.exe");
    l.slots[1] = slot(2, 200, 100, "Two", "C:\\two.exe");
    l.slots[2] = slot(3, 300, 100, "Three", "C:\\three.exe");
    l.slots[5] = slot(2, 400, 100, "", "C:\\dir\\four.exe");
    setTail(l, 1, 1);
    return l;
}

CurrentFile someKindsLoaded() {
    CurrentFile f = fromLegacy(800, 100);
    expectTail(f, true, true);
    f.launchers = {{{100, 100, 0}, "One", "C:\\one.exe"},
                   {{200, 100, 0}, "Two", "C:\\two.exe"},
                   {{400, 100, 0}, "", "C:\\dir\\four.exe"}};
    return f;
}

std::vector<std::uint8_t> legacyBytes(const LegacyFile& l) {
    return legacyFileBytes(l).bytes;
}

const Row kLegacyRows[] = {
    {"AllSlotsEmpty",
     [] { return legacyBytes(allSlotsEmpty()); },
     {},
     [] {
         CurrentFile f = fromLegacy(500, 300);
         f.animateOrbit = 0;
         expectTail(f, false, false);
         return f;
     }},
    {"KindTwoIsALauncherLikeOne", [] { return legacyBytes(someKinds()); }, {}, someKindsLoaded},
    {"SavedHidden",
     [] {
         LegacyFile l = someKinds();
         l.hidden = 5;
         return legacyBytes(l);
     },
     {},
     [] {
         CurrentFile f = someKindsLoaded();
         f.hidden = 1;
         return f;
     }},
    // What the missing tail would have set stays as a fresh start has it.
    {"WithoutTheTail",
     [] {
         LegacyFile l = someKinds();
         l.tailParts = 0;
         return legacyBytes(l);
     },
     {kPartMissing, kPartMissing, kPartMissing, kPartMissing},
     [] {
         CurrentFile f = someKindsLoaded();
         f.menuStyle = StoredStyle{};
         return f;
     }},
    {"TailEndsInsideTheCustomColours",
     [] {
         LegacyFile l = someKinds();
         l.alwaysOnTop = 0;
         return cutInside(legacyFileBytes(l), "custom colour 3", 0);
     },
     {kPartMissing, kPartMissing},
     [] {
         CurrentFile f = someKindsLoaded();
         const StoredStyle fresh;
         std::copy(std::begin(fresh.customColors), std::end(fresh.customColors),
                   f.menuStyle.customColors);
         return f;
     }},
    {"LabelLength256",
     [] {
         LegacyFile l = someKinds();
         l.slots[6].label = std::string(256, 'a');
         return legacyBytes(l);
     },
     {kCannotLoad},
     nullptr},
    {"NegativePathLength",
     [] {
         LegacyFile l = someKinds();
         l.slots[0].pathLength = -1;
         return legacyBytes(l);
     },
     {kCannotLoad},
     nullptr},
    {"EndsInsideTheStrings",
     [] { return cutInside(legacyFileBytes(someKinds()), "slot 1 path", 2); },
     {kCannotLoad},
     nullptr},
};

// The row's name is what CTest shows in place of its bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class DataFileOutcome : public DataFileSession, public ::testing::WithParamInterface<Row> {};

TEST_P(DataFileOutcome, AtStart) {
    const Row& row = GetParam();
    std::vector<std::uint8_t> original;
    if (row.bytes) {
        original = row.bytes();
        writeData(original);
    }
    ASSERT_EQ(startAnswering(row.messages), "");
    if (!row.loads) {
        EXPECT_EQ(kelo_.waitExit(10000), 0) << "Kelo did not end with 0";
        EXPECT_TRUE(dataOnDisk() == original) << "the file on disk changed";
        EXPECT_FALSE(fileExists(dataPath() + ".new")) << "a temporary file was left behind";
        return;
    }
    const CurrentFile loaded = row.loads();
    ASSERT_TRUE(waitRunning(!loaded.hidden));
    EXPECT_FALSE(anotherMessage()) << "more messages than the row's";
    std::string differences;
    EXPECT_TRUE(waitUntil([&] { return (differences = arrangementDifferences(loaded)).empty(); }))
        << differences;
    quitAndExpectFile(loaded);
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Current, DataFileOutcome, ::testing::ValuesIn(kCurrentRows), rowName);
INSTANTIATE_TEST_SUITE_P(Legacy, DataFileOutcome, ::testing::ValuesIn(kLegacyRows), rowName);

}  // namespace
}  // namespace kelo::test
