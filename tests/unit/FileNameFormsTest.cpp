#include "app/FileNameForms.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

TEST(FileNameForms, KeepsTheLongNameWhenExactAndFittingElseTheShortOne) {
    const std::string lossy = "C:\\in\\??.txt";
    const std::string shortName = "C:\\in\\____~1.TXT";
    const std::string long255(255, 'a');
    const std::string long256(256, 'a');
    struct {
        NameForms forms;
        bool kept;
        std::string path;
        std::string label;
    } const cases[] = {
        // A name the code page holds stays as it is, even when a short one exists.
        {{"C:\\in\\note.txt", true, "C:\\in\\NOTE~1.TXT", true},
         true,
         "C:\\in\\note.txt",
         "note.txt"},
        {{lossy, false, shortName, true}, true, shortName, "??.txt"},
        // Without short names the volume answers with the long, lossy name.
        {{lossy, false, lossy, false}, false, "", "??.txt"},
        {{lossy, false, "", false}, false, "", "??.txt"},
        // What does not fit the field would be cut into another name.
        {{long255, true, "", false}, true, long255, long255},
        {{long256, true, "C:\\AAAA~1", true}, true, "C:\\AAAA~1", long256},
        {{long256, true, "", false}, false, "", long256},
        {{lossy, false, "C:\\in\\" + std::string(250, 'B'), true}, false, "", "??.txt"},
        {{"", true, "", true}, false, "", ""},
    };
    for (const auto& c : cases) {
        const KeptName kept = keepName(c.forms, 255);
        EXPECT_EQ(kept.kept, c.kept) << c.forms.longName;
        EXPECT_EQ(kept.path, c.path) << c.forms.longName;
        EXPECT_EQ(kept.label, c.label) << c.forms.longName;
    }
}

TEST(FileNameForms, OneUnitForEachCharacterBeyondTheBasicPlane) {
    const wchar_t face[] = {0xD83D, 0xDE00, 0};  // one character in two units
    const wchar_t high[] = {0xD83D, 0};
    const wchar_t low[] = {0xDE00, 0};
    struct {
        std::wstring name;
        std::wstring shown;
    } const cases[] = {
        {L"C:\\\x65E5\x672C.txt", L"C:\\\x65E5\x672C.txt"},  // Japanese: one unit each already
        {std::wstring(L"a") + face + L"b" + face + face, L"a?b??"},
        {std::wstring(high) + L"x", L"?x"},  // a stray half is one character too
        {std::wstring(L"x") + high, L"x?"},
        {std::wstring(low) + high, L"??"},  // halves in the wrong order pair up with nothing
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oneUnitPerCharacter(c.name), c.shown);
}

}  // namespace
}  // namespace kelo
