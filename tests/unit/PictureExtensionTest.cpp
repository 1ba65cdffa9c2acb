/*
 * Runs hasExtension over a table of paths: the last non-empty piece between dots has to be the
 * extension, in either case, with something before it.
 */
#include "blind/PictureExtension.h"

#include <gtest/gtest.h>

#include <string>

namespace kelo {
namespace {

struct Case {
    const char* path;
    const char* ext;
    bool expected;
};

// Dots at the end are passed over, so "photo.jpg..." counts as jpg. A dot in a folder name leaves
// "jpg\photo" as the last piece, which does not match.
const Case kCases[] = {
    {"C:\\pics\\photo.JPG", "jpg", true},
    {"C:\\pics\\photo.jpg", "JPG", true},
    {"C:\\pics\\my.photo.jpg", "jpg", true},
    {"C:\\pics\\my.photo.jpg", "bmp", false},
    {"C:\\pics\\photo.jpg.", "jpg", true},
    {"C:\\pics\\photo.jpg...", "jpg", true},
    {"C:\\pics\\photo..jpg", "jpg", true},
    {"C:\\pics\\photo", "jpg", false},
    {"jpg", "jpg", false},
    {".jpg", "jpg", false},
    {"...jpg", "jpg", false},
    {".jpg.", "jpg", false},
    {"x.jpg", "jpg", true},
    {"", "jpg", false},
    {".", "jpg", false},
    {"C:\\my.pics\\photo", "jpg", false},
    {"C:\\my.jpg\\photo", "jpg", false},
    {"C:\\pics\\photo.jpeg", "jpg", false},
    {"C:\\pics\\photo.jp", "jpg", false},
    {"C:\\pics\\photo.xjpg", "jpg", false},
    {"C:\\pics\\photo.bmp", "bmp", true},
    {"C:\\pics\\photo.bMp", "BmP", true},
    {"C:\\pics\\photo.png", "bmp", false},
};

TEST(PictureExtension, LastPieceBetweenDotsIgnoringCase) {
    for (const Case& c : kCases) {
        // c.path only points at the characters, so a copy is needed to tell whether the call
        // changed them.
        const std::string before = c.path;
        EXPECT_EQ(hasExtension(c.path, c.ext), c.expected) << c.path << " / " << c.ext;
        EXPECT_EQ(before, c.path) << "changed the path";
    }
}

}  // namespace
}  // namespace kelo
