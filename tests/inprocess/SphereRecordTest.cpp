// The spheres' and the blind's records as the data file holds them: what an
// object puts into its record lands at the file's offsets, a record from
// another run never replaces a live font, and a record cut short changes
// only the fields the file held.
#include "blind/Blind.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"
#include "store/DataFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <vector>

namespace kelo {
namespace {

std::int32_t int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::int32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

const char* textAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return reinterpret_cast<const char*>(bytes.data() + offset);
}

TEST(SphereRecord, ObjectsLandAtTheFileOffsetsOfTheirRecords) {
    MenuSphere menu;
    menu.x = 900;
    menu.y = 150;
    menu.hueShift = -120;
    LauncherSphere launcher(menu, nullptr, nullptr, "C:\\Tools\\edit.exe");
    launcher.x = -5;
    launcher.y = 300;
    launcher.locked = true;
    GroupSphere group(menu, nullptr);
    group.hueShift = 90;
    std::strcpy(group.name, "Tools");
    Blind blind;
    blind.useBuiltIn = false;
    std::wcscpy(blind.picturePath, L"C:\\sea.jpg");

    store::DataFile file;
    menu.save(file.menu);
    file.launchers.emplace_back();
    launcher.save(file.launchers.back());
    file.groups.emplace_back();
    group.save(file.groups.back());
    blind.save(file.blind);
    const std::vector<std::uint8_t> bytes = store::writeDataFile(file);

    ASSERT_EQ(bytes.size(), 419u + 521u + 405u);
    EXPECT_EQ(int32At(bytes, 9), 900);
    EXPECT_EQ(int32At(bytes, 13), 150);
    EXPECT_EQ(int32At(bytes, 18), -120);
    // The style block: font handle, then the LOGFONTA with its face name.
    EXPECT_STREQ(textAt(bytes, 22 + 4 + 28), "Arial");
    EXPECT_EQ(int32At(bytes, 22 + 132), 1) << "launcher count";
    EXPECT_EQ(int32At(bytes, 22 + 136), 1) << "group count";
    EXPECT_EQ(int32At(bytes, 162), -5);
    EXPECT_EQ(int32At(bytes, 166), 300);
    EXPECT_EQ(bytes[170], 1);
    EXPECT_STREQ(textAt(bytes, 171), "edit.exe");
    EXPECT_STREQ(textAt(bytes, 171 + 256), "C:\\Tools\\edit.exe");
    const std::size_t g = 162 + 521;
    EXPECT_EQ(int32At(bytes, g + 9), 90);
    EXPECT_STREQ(textAt(bytes, g + 145), "Tools");
    EXPECT_EQ(bytes[g + 405], 0) << "the blind shows the chosen file";
    EXPECT_STREQ(textAt(bytes, g + 406), "C:\\sea.jpg");
}

TEST(SphereRecord, ARecordFromAnotherRunKeepsTheLiveFonts) {
    MenuSphere menu;
    menu.style.makeFont();
    GroupSphere group(menu, nullptr);
    store::MenuRecord menuRecord;
    menu.save(menuRecord);
    store::GroupRecord groupRecord;
    group.save(groupRecord);
    menuRecord.style.fontHandle = 0x12345678;
    menuRecord.style.logFont[0] = 30;  // lfHeight
    menuRecord.style.textColor[2] = 7;
    groupRecord.style.fontHandle = 0x12345678;
    groupRecord.fieldsRead = 5;

    const HFONT menuFont = menu.style.font;
    const HFONT groupFont = group.style.font;
    menu.load(menuRecord);
    group.load(groupRecord);
    EXPECT_EQ(menu.style.font, menuFont);
    EXPECT_EQ(group.style.font, groupFont);
    EXPECT_EQ(menu.style.logFont.lfHeight, 30);
    EXPECT_EQ(menu.style.textColor.red, 7);
}

TEST(SphereRecord, ARecordCutShortChangesOnlyTheFieldsTheFileHeld) {
    MenuSphere menu;
    store::LauncherRecord record;
    record.base = {-40, 50, true};
    std::strcpy(record.name, "stored name");
    std::strcpy(record.path, "C:\\stored.exe");
    for (int fields = 0; fields <= 3; ++fields) {
        LauncherSphere launcher(menu, nullptr, nullptr, "C:\\made.exe");
        launcher.x = 77;
        launcher.y = 88;
        record.fieldsRead = fields;
        launcher.load(record);
        EXPECT_EQ(launcher.x, fields > 0 ? -40 : 77) << fields;
        EXPECT_EQ(launcher.locked, fields > 0) << fields;
        EXPECT_STREQ(launcher.name, fields > 1 ? "stored name" : "made.exe") << fields;
        EXPECT_STREQ(launcher.path, fields > 2 ? "C:\\stored.exe" : "C:\\made.exe") << fields;
    }

    store::GroupRecord groupRecord;
    groupRecord.hueShift = 45;
    std::strcpy(groupRecord.name, "stored");
    groupRecord.fieldsRead = 2;
    GroupSphere group(menu, nullptr);
    std::strcpy(group.name, "made");
    group.load(groupRecord);
    EXPECT_EQ(group.hueShift, 45);
    EXPECT_STREQ(group.name, "made");

    store::BlindRecord blindRecord;
    blindRecord.useBuiltIn = false;
    std::strcpy(blindRecord.picturePath, "C:\\stored.bmp");
    blindRecord.fieldsRead = 1;
    Blind blind;
    blind.load(blindRecord);
    EXPECT_FALSE(blind.useBuiltIn);
    EXPECT_STREQ(blind.picturePath, L"");
}

}  // namespace
}  // namespace kelo
