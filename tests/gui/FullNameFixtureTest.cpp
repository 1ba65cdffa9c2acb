// The tests' own writer of the block of full names against the program's
// window-free reader and writer of it: two layouts made apart from each
// other, from the one description, must agree to the byte, so that a GUI
// test's file with full names says what it means to say.
#include "store/DataFormat.h"
#include "tests/gui/DataFileFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelo::test {
namespace {

const std::string kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC";
const std::string kCyrillic = "\xD0\x9F\xD1\x80\xD0\xB8";
const std::string kAstral = "\xF0\x9F\x98\x80";

// One ungrouped launcher and a group of two; the full names given out of
// the file's order.
CurrentFile withFullNames() {
    CurrentFile f;
    f.launchers.push_back({{10, 20, 0}, "??", "C:\\??.exe"});
    StoredGroup g;
    g.name = "?";
    g.style.font.face = "?";
    g.launchers.push_back({{30, 40, 0}, "a", "C:\\A~1.TXT"});
    g.launchers.push_back({{50, 60, 1}, "b", "b"});
    f.groups.push_back(g);
    f.blind = {0, "C:\\?\\sky.jpg"};
    f.fullNames = {
        {FullNameKind::picturePath, 0, "C:\\" + kJapanese + "\\sky.jpg", {}},
        {FullNameKind::launcherPath, 1, "C:\\" + kAstral + ".txt", {}},
        {FullNameKind::launcherName, 0, kJapanese, {}},
        {FullNameKind::launcherPath, 0, "C:\\" + kJapanese + ".exe", {}},
        {FullNameKind::groupName, 0, kCyrillic, {}},
        {FullNameKind::groupFace, 0, kJapanese, {}},
        {FullNameKind::menuFace, 0, kCyrillic, {}},
        {FullNameKind::launcherName, 2, kAstral, {}},
    };
    return f;
}

TEST(FullNameFixture, TheProgramsReaderAndWriterAgreeWithIt) {
    const FixtureBytes expected = currentFileBytes(withFullNames());

    // The same, with an entry keyed to a name the launcher no longer has,
    // one for a group that is not there and one of a kind to come.
    CurrentFile noisy = withFullNames();
    noisy.fullNames.push_back({FullNameKind::launcherName, 1, kCyrillic, std::string("x")});
    noisy.fullNames.push_back({FullNameKind::groupName, 1, kCyrillic, std::string("?")});
    noisy.otherEntries.push_back({0x7F00, {1, 2, 3}});
    const std::vector<std::uint8_t> bytes = currentFileBytes(noisy).bytes;

    store::DataFile read;
    ASSERT_EQ(store::readDataFile(bytes.data(), bytes.size(), read), store::ReadResult::kRead);
    EXPECT_EQ(read.launchers[0].fullName, kJapanese);
    EXPECT_EQ(read.launchers[0].fullPath, "C:\\" + kJapanese + ".exe");
    EXPECT_EQ(read.groups[0].launchers[0].fullName, "");
    EXPECT_EQ(read.groups[0].launchers[0].fullPath, "C:\\" + kAstral + ".txt");
    EXPECT_EQ(read.groups[0].launchers[1].fullName, kAstral);
    EXPECT_EQ(read.groups[0].fullName, kCyrillic);
    EXPECT_EQ(read.groups[0].style.fullFaceName, kJapanese);
    EXPECT_EQ(read.menu.style.fullFaceName, kCyrillic);
    EXPECT_EQ(read.blind.fullPicturePath, "C:\\" + kJapanese + "\\sky.jpg");
    EXPECT_EQ(fieldDifferences(expected, store::writeDataFile(read)), "");

    // Without full names the fixture writes no block.
    CurrentFile plain = withFullNames();
    plain.fullNames.clear();
    EXPECT_EQ(currentFileBytes(plain).bytes.size(), store::dataFileSize(3, 1));
}

}  // namespace
}  // namespace kelo::test
