/*
 * Checks three functions that work on paths as text: the label shown for a file, the folder it
 * starts in, and the alias that leads a path to the native system folder. What depends on the
 * machine, the shell's name for a drive and the Windows folder, is handed in as an argument. For
 * the folder and the alias an empty result means that there is none.
 */
#include "base/ShellNames.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

// One ending of .lnk, .url or .pif is dropped in any case, and only the last: double.lnk.lnk keeps
// its first. A drive root takes the shell's name without the blanks before it, or its letter and
// colon if that name is empty or blank.
TEST(ShellNames, LabelIsTheNameAsTheShellShowsIt) {
    struct {
        const wchar_t* path;
        const wchar_t* display;  // what the shell calls a drive root
        const wchar_t* label;
    } const cases[] = {
        {L"C:\\Tools\\edit.exe", L"", L"edit.exe"},
        {L"C:\\Users\\a\\Desktop\\Notepad.lnk", L"", L"Notepad"},
        {L"C:\\Links\\News.URL", L"", L"News"},
        {L"C:\\Old\\game.Pif", L"", L"game"},
        {L"C:\\Links\\a.lnk.txt", L"", L"a.lnk.txt"},
        {L"C:\\Links\\double.lnk.lnk", L"", L"double.lnk"},
        {L"C:\\Links\\.lnk", L"", L".lnk"},  // nothing else to show
        {L"C:\\Links\\lnk", L"", L"lnk"},
        {L"\\\\server\\share\\run.lnk", L"", L"run"},
        {L"C:\\Data\\", L"", L"Data"},
        {L"report.doc", L"", L"report.doc"},
        {L"C:\\", L"Local Disk (C:)", L"Local Disk (C:)"},
        {L"d:", L" (D:)", L"(D:)"},
        {L"E:\\", L"", L"E:"},
        {L"C:\\", L"  ", L"C:"},
        // Only a root takes the shell's name.
        {L"C:\\x", L"Local Disk (C:)", L"x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownLabel(c.path, c.display), c.label) << c.path;
}

TEST(ShellNames, StartFolderIsTheFolderThePathLiesIn) {
    struct {
        const wchar_t* path;
        const wchar_t* folder;
    } const cases[] = {
        {L"C:\\Tools\\edit.exe", L"C:\\Tools"},
        {L"C:\\Tools\\Sub\\", L"C:\\Tools"},
        {L"C:\\edit.exe", L"C:\\"},
        {L"C:\\Tools", L"C:\\"},
        {L"C:\\", L"C:\\"},
        {L"c:", L"c:\\"},
        {L"\\\\server\\share\\run.exe", L"\\\\server\\share"},
        {L"\\\\server\\share", L""},
        {L"edit.exe", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(startFolderOf(c.path), c.folder) << c.path;
}

// Windows redirects a 32-bit program from System32 to SysWOW64, and Sysnative is the way round
// that. Both folder names must match as whole pieces, ignoring case, so System320 and Windowsx
// fail.
TEST(ShellNames, OnlyFilesBelowSystem32GoThroughTheAlias) {
    struct {
        const wchar_t* path;
        // Taken with or without a closing backslash; the result starts with this spelling, not
        // with that of the path.
        const wchar_t* windows;
        const wchar_t* native;
    } const cases[] = {
        {L"C:\\Windows\\System32\\notepad.exe", L"C:\\Windows",
         L"C:\\Windows\\Sysnative\\notepad.exe"},
        {L"c:\\windows\\system32\\drivers\\x.sys", L"C:\\Windows\\",
         L"C:\\Windows\\Sysnative\\drivers\\x.sys"},
        {L"D:\\WinNT\\System32\\calc.exe", L"D:\\WinNT", L"D:\\WinNT\\Sysnative\\calc.exe"},
        {L"C:\\Windows\\System32", L"C:\\Windows", L""},
        {L"C:\\Windows\\System32\\", L"C:\\Windows", L""},
        {L"C:\\Windows\\SysWOW64\\calc.exe", L"C:\\Windows", L""},
        {L"C:\\Windows\\System320\\calc.exe", L"C:\\Windows", L""},
        {L"C:\\Windows\\notepad.exe", L"C:\\Windows", L""},
        {L"C:\\Windowsx\\System32\\calc.exe", L"C:\\Windows", L""},
        {L"D:\\Windows\\System32\\calc.exe", L"C:\\Windows", L""},
        {L"C:\\Windows\\System32\\calc.exe", L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nativeSystemPath(c.path, c.windows), c.native) << c.path << " in " << c.windows;
}

}  // namespace
}  // namespace kelo
