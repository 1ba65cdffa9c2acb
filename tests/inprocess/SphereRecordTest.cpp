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
#include <string>
#include <vector>

namespace kelo {
namespace {

// Copies the bytes out rather than casting the pointer, because offsets such as 9 and 13 are not
// aligned for a 32-bit read. Nothing checks the range here, so the caller must know that offset +
// 4 lies within the bytes.
std::int32_t int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::int32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Points into the vector itself: the text is valid only while the vector lives unchanged, and the
// record must hold a terminating zero.
const char* textAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return reinterpret_cast<const char*>(bytes.data() + offset);
}

TEST(SphereRecord, ObjectsLandAtTheFileOffsetsOfTheirRecords) {
    MenuSphere menu;
    menu.x = 900;
    menu.y = 150;
    menu.hueShift = -120;
    LauncherSphere launcher(menu, nullptr, nullptr, L"C:\\Tools\\edit.exe");
    launcher.x = -5;
    launcher.y = 300;
    launcher.locked = true;
    GroupSphere group(menu, nullptr);
    group.hueShift = 90;
    std::wcscpy(group.name, L"Tools");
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
    // A GDI handle has meaning only in the process that made it, so a stored value must not reach
    // the live style.
    menuRecord.style.fontHandle = 0x12345678;
    menuRecord.style.logFont[0] = 30;  // lfHeight
    // The colour bytes run blue, green, red, so index 2 is the red one checked below.
    menuRecord.style.textColor[2] = 7;
    groupRecord.style.fontHandle = 0x12345678;
    groupRecord.fieldsRead = 5;

    const HFONT menuFont = menu.style.font;
    const HFONT groupFont = group.style.font;
    menu.load(menuRecord);
    group.load(groupRecord);
    EXPECT_EQ(menu.style.font, menuFont);
    EXPECT_EQ(group.style.font, groupFont);
    // Only the handle is held back: the height and colour beside it in the record are still taken
    // over.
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
        LauncherSphere launcher(menu, nullptr, nullptr, L"C:\\made.exe");
        launcher.x = 77;
        launcher.y = 88;
        record.fieldsRead = fields;
        launcher.load(record);
        EXPECT_EQ(launcher.x, fields > 0 ? -40 : 77) << fields;
        EXPECT_EQ(launcher.locked, fields > 0) << fields;
        EXPECT_STREQ(launcher.name, fields > 1 ? L"stored name" : L"made.exe") << fields;
        EXPECT_STREQ(launcher.path, fields > 2 ? L"C:\\stored.exe" : L"C:\\made.exe") << fields;
    }

    store::GroupRecord groupRecord;
    groupRecord.hueShift = 45;
    std::strcpy(groupRecord.name, "stored");
    groupRecord.fieldsRead = 2;
    GroupSphere group(menu, nullptr);
    std::wcscpy(group.name, L"made");
    group.load(groupRecord);
    EXPECT_EQ(group.hueShift, 45);
    EXPECT_STREQ(group.name, L"made");

    store::BlindRecord blindRecord;
    blindRecord.useBuiltIn = false;
    std::strcpy(blindRecord.picturePath, "C:\\stored.bmp");
    blindRecord.fieldsRead = 1;
    Blind blind;
    blind.load(blindRecord);
    EXPECT_FALSE(blind.useBuiltIn);
    EXPECT_STREQ(blind.picturePath, L"");
}

// Names the code page cannot hold travel as full texts beside the ANSI
// fields, which keep what an older Kelo can use; names it holds (accented
// Latin in 1252) stay in the fields alone, so today's files keep their bytes.
TEST(SphereRecord, NamesBeyondTheCodePageGoIntoTheFullTexts) {
    const std::wstring astral = {wchar_t(0xD842), wchar_t(0xDFB7)};  // U+20BB7
    struct {
        std::wstring name, path;
        const char* nameField;  // what the ANSI field holds
        const char* pathField;
        bool full;  // the texts need their full form
    } const cases[] = {
        {L"caf\u00E9 \u00FC", L"C:\\Caf\u00E9\\\u00FCber.exe", "caf\xE9 \xFC",
         "C:\\Caf\xE9\\\xFC"
         "ber.exe",
         false},
        {L"\u8A18\u9332", L"C:\\\u65E5\\a.exe", "??", "C:\\?\\a.exe", true},
        {L"\u0417\u0430\u043F", L"C:\\\u041F\\b.exe", "???", "C:\\?\\b.exe", true},
        {astral + L"x", L"C:\\" + astral + L".exe", nullptr, nullptr, true},
    };
    MenuSphere menu;
    for (const auto& c : cases) {
        LauncherSphere launcher(menu, nullptr, nullptr, nullptr);
        launcher.setTarget(c.path, c.name);
        GroupSphere group(menu, nullptr);
        std::wcscpy(group.name, c.name.c_str());
        store::LauncherRecord record;
        launcher.save(record);
        store::GroupRecord groupRecord;
        group.save(groupRecord);
        if (c.nameField) {
            EXPECT_STREQ(record.name, c.nameField);
            EXPECT_STREQ(record.path, c.pathField);
            EXPECT_STREQ(groupRecord.name, c.nameField);
        }
        EXPECT_EQ(!record.fullName.empty(), c.full) << record.name;
        EXPECT_EQ(!record.fullPath.empty(), c.full) << record.path;
        EXPECT_EQ(!groupRecord.fullName.empty(), c.full) << groupRecord.name;

        // Back from the records, as the reader hands them over.
        record.fieldsRead = 3;
        groupRecord.fieldsRead = 5;
        LauncherSphere loaded(menu, nullptr, nullptr, nullptr);
        loaded.load(record);
        GroupSphere loadedGroup(menu, nullptr);
        loadedGroup.load(groupRecord);
        EXPECT_EQ(std::wstring(loaded.name), c.name);
        EXPECT_EQ(std::wstring(loaded.path), c.path);
        EXPECT_EQ(std::wstring(loadedGroup.name), c.name);
        // Written again, the fields keep their bytes.
        store::LauncherRecord again;
        loaded.save(again);
        EXPECT_EQ(std::memcmp(again.name, record.name, sizeof record.name), 0);
        EXPECT_EQ(std::memcmp(again.path, record.path, sizeof record.path), 0);
        EXPECT_EQ(again.fullPath, record.fullPath);
    }
}

// A name or path longer than its 255 units is cut, never between the two
// halves of a character beyond the basic plane.
TEST(SphereRecord, ALongTextIsCutWholeCharactersFirst) {
    MenuSphere menu;
    LauncherSphere launcher(menu, nullptr, nullptr, nullptr);
    const std::wstring astral = {wchar_t(0xD842), wchar_t(0xDFB7)};
    launcher.setTarget(std::wstring(254, L'p') + astral, std::wstring(253, L'n') + astral + L"x");
    EXPECT_EQ(std::wstring(launcher.path), std::wstring(254, L'p'));
    EXPECT_EQ(std::wstring(launcher.name), std::wstring(253, L'n') + astral);
}

// Without its full text (a file of an older Kelo, or an entry found stale)
// the field is the name; a path whose field holds its short form keeps that
// short form when written again.
TEST(SphereRecord, AFieldWithoutItsFullTextStandsForItself) {
    MenuSphere menu;
    store::LauncherRecord record;
    std::strcpy(record.name, "??.exe");
    std::strcpy(record.path, "C:\\____~1.EXE");
    record.fieldsRead = 3;
    LauncherSphere launcher(menu, nullptr, nullptr, nullptr);
    launcher.load(record);
    EXPECT_STREQ(launcher.name, L"??.exe");
    EXPECT_STREQ(launcher.path, L"C:\\____~1.EXE");

    record.fullPath = "C:\\\xE8\xA8\x98.exe";  // U+8A18 in UTF-8
    launcher.load(record);
    EXPECT_STREQ(launcher.path, L"C:\\\u8A18.exe");
    store::LauncherRecord again;
    launcher.save(again);
    EXPECT_STREQ(again.path, "C:\\____~1.EXE");
    EXPECT_EQ(again.fullPath, record.fullPath);
}

}  // namespace
}  // namespace kelo
