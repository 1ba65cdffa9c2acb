#include "blind/PictureExtension.h"

#include <gtest/gtest.h>

#include <string>

namespace kelo {
namespace {

struct Case {
    const wchar_t* path;
    const char* ext;
    bool expected;
};

const Case kCases[] = {
    {L"C:\\pics\\photo.JPG", "jpg", true},
    {L"C:\\pics\\photo.jpg", "JPG", true},
    {L"C:\\pics\\my.photo.jpg", "jpg", true},
    {L"C:\\pics\\my.photo.jpg", "bmp", false},
    {L"C:\\pics\\photo.jpg.", "jpg", true},
    {L"C:\\pics\\photo.jpg...", "jpg", true},
    {L"C:\\pics\\photo..jpg", "jpg", true},
    {L"C:\\pics\\photo", "jpg", false},
    {L"jpg", "jpg", false},
    {L".jpg", "jpg", false},
    {L"...jpg", "jpg", false},
    {L".jpg.", "jpg", false},
    {L"x.jpg", "jpg", true},
    {L"", "jpg", false},
    {L".", "jpg", false},
    {L"C:\\my.pics\\photo", "jpg", false},
    {L"C:\\my.jpg\\photo", "jpg", false},
    {L"C:\\pics\\photo.jpeg", "jpg", false},
    {L"C:\\pics\\photo.jp", "jpg", false},
    {L"C:\\pics\\photo.xjpg", "jpg", false},
    {L"C:\\pics\\photo.bmp", "bmp", true},
    {L"C:\\pics\\photo.bMp", "BmP", true},
    {L"C:\\pics\\photo.png", "bmp", false},
    // Names in other scripts, one beyond the basic plane; a full-width or
    // accented letter never passes for its ASCII twin.
    {L"C:\\\x5199\x771F\\\x58C1\x7D19.JPG", "jpg", true},
    {L"C:\\\x0444\x043E\x0442\x043E.bmp", "bmp", true},
    {L"C:\\pics\\\xD83D\xDE00.bmp", "bmp", true},
    {L"C:\\pics\\photo.\xFF42\xFF4D\xFF50", "bmp", false},
    {L"C:\\pics\\photo.b\x00CDp", "bmp", false},
};

TEST(PictureExtension, LastPieceBetweenDotsIgnoringCase) {
    for (const Case& c : kCases) {
        const std::wstring before = c.path;
        EXPECT_EQ(hasExtension(c.path, c.ext), c.expected)
            << &c - kCases << ": " << std::string(before.begin(), before.end()) << " / " << c.ext;
        EXPECT_EQ(before, c.path) << "changed the path";
    }
}

}  // namespace
}  // namespace kelo
