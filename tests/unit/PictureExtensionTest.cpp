#include "blind/PictureExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// The path is the blind's own buffer, shown and saved again afterwards: it is
// handed over writable, with room behind its end, so that a reader that
// trims the dots or cuts off the extension in place is seen.
TEST(PictureExtension, LastPieceBetweenDotsIgnoringCase) {
    for (const Case& c : kCases) {
        const std::wstring original = c.path;
        std::vector<wchar_t> buffer(original.begin(), original.end());
        buffer.resize(original.size() + 8, L'\0');
        EXPECT_EQ(hasExtension(buffer.data(), c.ext), c.expected)
            << &c - kCases << ": " << std::string(original.begin(), original.end()) << " / "
            << c.ext;
        EXPECT_EQ(std::wstring(buffer.data()), original) << &c - kCases << ": changed the path";
        EXPECT_EQ(std::count(buffer.begin() + static_cast<std::ptrdiff_t>(original.size()),
                             buffer.end(), L'\0'),
                  8)
            << &c - kCases << ": wrote behind the path";
    }
}

}  // namespace
}  // namespace kelo
