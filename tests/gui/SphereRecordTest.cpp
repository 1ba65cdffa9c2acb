// The records that spheres write to and read from the data file: their
// layout, and that a record cut short is refused without changing the sphere.
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kelo {
namespace {

// A file in the temporary directory that lives as long as this object. Each handle from open()
// belongs to the caller, who must close it before the file is opened again or the object goes
// away.
class TempFile {
public:
    TempFile() {
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        char name[MAX_PATH];
        // With 0 as its number, GetTempFileNameA picks an unused name and creates the empty file
        // itself, so the name is already taken when the test begins.
        GetTempFileNameA(dir, "kel", 0, name);
        path_ = name;
    }
    ~TempFile() { DeleteFileA(path_.c_str()); }
    // A copy would share the path, and the first destructor to run would delete the file under the
    // other.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    HANDLE open(DWORD access, DWORD disposition) const {
        // The share mode is 0: while one handle is open, a second open fails. This is why the
        // tests close the writing handle before they call bytes().
        return CreateFileA(path_.c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    }
    std::vector<char> bytes() const {
        HANDLE f = open(GENERIC_READ, OPEN_EXISTING);
        std::vector<char> data(GetFileSize(f, nullptr));
        DWORD got = 0;
        ReadFile(f, data.data(), static_cast<DWORD>(data.size()), &got, nullptr);
        CloseHandle(f);
        return data;
    }
    void write(const std::vector<char>& data) const {
        HANDLE f = open(GENERIC_WRITE, CREATE_ALWAYS);
        DWORD put = 0;
        WriteFile(f, data.data(), static_cast<DWORD>(data.size()), &put, nullptr);
        CloseHandle(f);
    }

private:
    std::string path_;
};

TEST(SphereRecord, LauncherRecordIsPlaceLockNameAndPath) {
    MenuSphere menu;
    LauncherSphere launcher(menu, nullptr, nullptr, "C:\\Tools\\edit.exe");
    launcher.x = -5;
    launcher.y = 300;
    launcher.locked = true;
    TempFile file;
    HANDLE out = file.open(GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_TRUE(launcher.save(out));
    CloseHandle(out);

    const std::vector<char> bytes = file.bytes();
    // Two 4-byte coordinates and the lock byte make 9 bytes, then come two fixed fields of 256:
    // the name starts at 9, the path at 265, and the record is 521 bytes long.
    ASSERT_EQ(bytes.size(), 9u + 256u + 256u);
    std::int32_t place[2];
    std::memcpy(place, bytes.data(), 8);
    EXPECT_EQ(place[0], -5);
    EXPECT_EQ(place[1], 300);
    EXPECT_EQ(bytes[8], 1);
    // Only a path was given to the constructor; the name is expected to be its last part,
    // extension included.
    EXPECT_STREQ(bytes.data() + 9, "edit.exe");
    EXPECT_STREQ(bytes.data() + 9 + 256, "C:\\Tools\\edit.exe");

    // Starts without a path, so the name and path checked below can only come from the record.
    LauncherSphere back(menu, nullptr, nullptr, nullptr);
    HANDLE in = file.open(GENERIC_READ, OPEN_EXISTING);
    EXPECT_TRUE(back.load(in));
    CloseHandle(in);
    EXPECT_EQ(back.x, -5);
    EXPECT_EQ(back.y, 300);
    EXPECT_TRUE(back.locked);
    EXPECT_STREQ(back.name, "edit.exe");
    EXPECT_STREQ(back.path, "C:\\Tools\\edit.exe");
}

TEST(SphereRecord, ShortRecordsAreRefused) {
    MenuSphere menu;
    LauncherSphere source(menu, nullptr, nullptr, "C:\\a.exe");
    TempFile full;
    HANDLE out = full.open(GENERIC_WRITE, CREATE_ALWAYS);
    source.save(out);
    CloseHandle(out);
    const std::vector<char> record = full.bytes();

    // Cut within x and y, within the lock, within the name and within the path.
    for (size_t length : {0u, 4u, 8u, 9u, 100u, 265u, 400u, 520u}) {
        // The lengths also hit the borders between fields: 4 ends after x, 8 before the lock, 9
        // before the name, 265 before the path, and 520 lacks just the last byte.
        TempFile cut;
        cut.write(std::vector<char>(record.begin(), record.begin() + length));
        LauncherSphere target(menu, nullptr, nullptr, nullptr);
        target.x = 77;
        target.y = 88;
        HANDLE in = cut.open(GENERIC_READ, OPEN_EXISTING);
        EXPECT_FALSE(target.load(in)) << "a record of " << length << " bytes";
        CloseHandle(in);
        // Below 9 bytes the place and lock are incomplete, and the sphere must stay where it was.
        // For longer cuts only the refusal is checked, not what the fields hold.
        if (length < 9) {
            EXPECT_EQ(target.x, 77) << length;
            EXPECT_EQ(target.y, 88) << length;
        }
    }
    // A null handle must be reported as a failure in both directions.
    EXPECT_FALSE(source.save(nullptr));
    EXPECT_FALSE(source.load(nullptr));
}

TEST(SphereRecord, MenuRecordCarriesHueStyleAndCounts) {
    MenuSphere menu;
    menu.hueShift = -120;
    menu.launcherCount = 0;
    TempFile file;
    HANDLE out = file.open(GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_TRUE(menu.save(out));
    CloseHandle(out);
    const std::vector<char> bytes = file.bytes();
    // The hue follows the 9 bytes of place and lock, so the style block starts at 13. Its face
    // name lies 4 bytes of handle and 28 bytes of LOGFONTA numbers further on, at 45.
    ASSERT_EQ(bytes.size(), 9u + 4u + 132u + 4u + 4u);
    std::int32_t hue;
    std::memcpy(&hue, bytes.data() + 9, 4);
    EXPECT_EQ(hue, -120);
    // The style block: font handle, then the LOGFONTA with its face name.
    EXPECT_STREQ(bytes.data() + 13 + 4 + 28, "Arial");
}

TEST(SphereRecord, GroupRecordRoundTripsAndKeepsTheLiveFont) {
    MenuSphere menu;
    GroupSphere group(menu, nullptr);
    group.x = 12;
    group.y = -7;
    group.hueShift = 90;
    group.style.textColor = {1, 2, 3, 0};
    std::strcpy(group.name, "Tools");
    // Set by hand to give the record a count to carry; no launcher was made for this group, so it
    // goes back to 0 before the destructor runs.
    group.launcherCount = 3;
    TempFile file;
    HANDLE out = file.open(GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_TRUE(group.save(out));
    CloseHandle(out);
    const std::vector<char> bytes = file.bytes();
    // Unlike the menu's record, this one has a 256-byte name between style and count: the name
    // starts at 145, the count at 401, and the whole takes 405 bytes.
    ASSERT_EQ(bytes.size(), 9u + 4u + 132u + 256u + 4u);
    EXPECT_STREQ(bytes.data() + 9 + 4 + 132, "Tools");
    std::int32_t count;
    std::memcpy(&count, bytes.data() + 9 + 4 + 132 + 256, 4);
    EXPECT_EQ(count, 3);

    // A record from another run: its font handle must not replace ours.
    GroupSphere back(menu, nullptr);
    // Taken before the load, which reads a style block holding the handle of `group`'s font.
    const HFONT live = back.style.font;
    HANDLE in = file.open(GENERIC_READ, OPEN_EXISTING);
    EXPECT_TRUE(back.load(in));
    CloseHandle(in);
    EXPECT_EQ(back.style.font, live);
    EXPECT_EQ(back.x, 12);
    EXPECT_EQ(back.y, -7);
    EXPECT_EQ(back.hueShift, 90);
    // Red is the third member of the colour, so {1, 2, 3, 0} gives 3.
    EXPECT_EQ(back.style.textColor.red, 3);
    EXPECT_STREQ(back.name, "Tools");
    EXPECT_EQ(back.launcherCount, 3);
    // Let `back` keep its own count honest for its destructor.
    back.launcherCount = 0;
    group.launcherCount = 0;
}

}  // namespace
}  // namespace kelo
