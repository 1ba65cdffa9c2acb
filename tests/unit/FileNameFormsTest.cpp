/*
 * Checks that the name is whatever follows a path's last backslash, for narrow and wide text, and
 * is empty after a trailing one.
 */
#include "base/FileNameForms.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

TEST(FileNameForms, FileNamePart) {
    EXPECT_EQ(fileNamePart("C:\\Tools\\edit.exe"), "edit.exe");
    EXPECT_EQ(fileNamePart("notes.txt"), "notes.txt");
    EXPECT_EQ(fileNamePart("C:\\Tools\\"), "");
    EXPECT_EQ(fileNamePart(""), "");
    EXPECT_EQ(fileNamePart("Z:\\tmp/x\\a b.doc"), "a b.doc");
    EXPECT_EQ(fileNamePart(std::wstring(L"C:\\\u8A18\\\u65E5.txt")), L"\u65E5.txt");
}

}  // namespace
}  // namespace kelo
