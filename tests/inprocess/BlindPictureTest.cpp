// The blind's picture in-process: JPEG pictures of every kind the library
// writes look on the blind as ImageMagick's BMP of them looks there; what a
// file that gives no picture costs the user (one message, then the built-in
// picture); and that reloading leaves no picture behind.
#include "blind/Blind.h"
#include "desk/Desk.h"
#include "tests/driver/Driver.h"
#include "tests/driver/Leaks.h"
#include "tests/driver/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

namespace kelo {
namespace {

class BlindPicture : public ::testing::Test {
protected:
    void SetUp() override {
        app.hInstance = GetModuleHandleA(nullptr);
        app.screenWidth = 320;
        app.screenHeight = 240;
    }

    // Reloads the picture while another thread reads and answers every
    // message box it shows; the captions and texts, in order.
    std::vector<std::string> reloadAnswering() {
        std::vector<std::string> seen;
        bool done = false;
        std::thread answerer([&] {
            while (!done) {
                HWND box = driver::findWindow("#32770", GetCurrentProcessId(), true);
                if (!box) {
                    Sleep(20);
                    continue;
                }
                char caption[64] = {};
                GetWindowTextA(box, caption, sizeof caption);
                seen.push_back(std::string(caption) + ": " + driver::messageText(box));
                driver::pressButton(box, IDOK);
                driver::waitGone(box, 2000);
            }
        });
        blind.reloadPicture(app, nullptr);
        done = true;
        answerer.join();
        return seen;
    }

    void setPicturePath(const std::string& path) {
        std::memset(blind.picturePath, 0, sizeof blind.picturePath);
        MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, blind.picturePath, 255);
    }

    // The size of the picture the blind holds.
    SIZE pictureSize() const {
        BITMAP info = {};
        GetObjectA(GetCurrentObject(blind.pictureDC, OBJ_BITMAP), sizeof info, &info);
        return {info.bmWidth, info.bmHeight};
    }

    // The blind's stretched picture, 0xRRGGBB from the top row down.
    std::vector<std::uint32_t> picturePixels() const {
        HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(blind.pictureDC, OBJ_BITMAP));
        // GetDIBits wants the bitmap out of every device context.
        HBITMAP spare = CreateCompatibleBitmap(blind.pictureDC, 1, 1);
        SelectObject(blind.pictureDC, spare);
        driver::ScreenImage image;
        driver::readBitmap(bitmap, image);
        SelectObject(blind.pictureDC, bitmap);
        DeleteObject(spare);
        return image.pixels;
    }

    // Shows the file as the blind's picture; its pixels, or none when it
    // gave no picture or a message.
    std::vector<std::uint32_t> shown(const std::string& path) {
        blind.useBuiltIn = false;
        setPicturePath(path);
        const std::vector<std::string> seen = reloadAnswering();
        EXPECT_TRUE(seen.empty()) << path << ": " << (seen.empty() ? "" : seen[0]);
        if (!seen.empty() || blind.useBuiltIn)
            return {};
        return picturePixels();
    }

    Blind blind;
    Desk app;
};

TEST_F(BlindPicture, BuiltInPictureIsStretchedToTheScreenWithoutAMessage) {
    EXPECT_TRUE(reloadAnswering().empty());
    EXPECT_TRUE(blind.useBuiltIn);
    const SIZE size = pictureSize();
    EXPECT_EQ(size.cx, 320);
    EXPECT_EQ(size.cy, 240);
}

TEST_F(BlindPicture, FileThatGivesNoPictureFallsBackWithOneMessage) {
    const char* paths[] = {
        "C:\\no such folder\\photo.bmp",  // missing
        "C:\\pictures\\photo.png",        // not a kind the blind reads
        "C:\\pictures\\photo.jpeg",       // only "jpg" counts
        "C:\\pictures\\photo",            // no extension
    };
    for (const char* path : paths) {
        blind.useBuiltIn = false;
        setPicturePath(path);
        const std::vector<std::string> seen = reloadAnswering();
        ASSERT_EQ(seen.size(), 1u) << path;
        EXPECT_EQ(seen[0], "worning: Can not find blind picture file.") << path;
        EXPECT_TRUE(blind.useBuiltIn) << path;
        EXPECT_EQ(pictureSize().cx, 320) << path;
    }
}

std::string utf8(const std::wstring& text) {
    char bytes[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
    return bytes;
}

std::string variant(const char* name) {
    return std::string(KELO_JPEG_VARIANTS) + "/" + name;
}

struct Difference {
    int most = 0;     // of any channel of any pixel
    double mean = 0;  // of every channel of every pixel
};

Difference differenceOf(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    Difference d;
    long long sum = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int step = std::abs(int(a[i] >> shift & 0xFF) - int(b[i] >> shift & 0xFF));
            d.most = std::max(d.most, step);
            sum += step;
        }
    }
    d.mean = a.empty() ? 0 : double(sum) / (3.0 * double(a.size()));
    return d;
}

// libjpeg-turbo's own test pictures and what ImageMagick and jpegtran make
// of them, stretched to a screen larger than they are (and, for the large
// one, smaller): each looks as the same picture in a 24-bit BMP does.
TEST_F(BlindPicture, JpegLooksAsItsBmpDoes) {
    struct Case {
        const char* name;
        int most;  // how far one channel may stray
    };
    // The same library decodes both ways, so they match exactly.
    const Case cases[] = {{"baseline", 0},  {"arithmetic", 0}, {"integer", 0}, {"progressive", 0},
                          {"greyscale", 0}, {"restart", 0},    {"stray", 0}};
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> jpeg = shown(variant(c.name) + ".jpg");
        const std::vector<std::uint32_t> bmp = shown(variant(c.name) + ".bmp");
        ASSERT_FALSE(jpeg.empty()) << c.name;
        ASSERT_EQ(jpeg.size(), bmp.size()) << c.name;
        const Difference d = differenceOf(jpeg, bmp);
        EXPECT_LE(d.most, c.most) << c.name;
        EXPECT_LT(d.mean, 3.0) << c.name;
    }
    // The comparison sees a picture upside down.
    const std::vector<std::uint32_t> upright = shown(variant("baseline.bmp"));
    std::vector<std::uint32_t> flipped(upright.size());
    const std::size_t width = static_cast<std::size_t>(app.screenWidth);
    for (std::size_t row = 0; row < upright.size() / width; ++row) {
        std::copy_n(upright.begin() + row * width, width, flipped.end() - (row + 1) * width);
    }
    EXPECT_GT(differenceOf(upright, flipped).mean, 10.0);
}

// A picture larger than the screen is decoded shrunk and then stretched;
// the same picture as a BMP is only stretched, which drops pixels. Beside
// ImageMagick's shrinking of the picture to the screen's size, the JPEG,
// averaged while decoded, comes closer than the BMP.
TEST_F(BlindPicture, LargeJpegIsShrunkAsWellAsItsBmp) {
    const std::vector<std::uint32_t> reference = shown(variant("large-320x240.bmp"));
    const std::vector<std::uint32_t> jpeg = shown(variant("large.jpg"));
    const std::vector<std::uint32_t> bmp = shown(variant("large.bmp"));
    ASSERT_EQ(reference.size(), std::size_t(320 * 240));
    ASSERT_EQ(jpeg.size(), reference.size());
    ASSERT_EQ(bmp.size(), reference.size());
    const Difference fromJpeg = differenceOf(jpeg, reference);
    const Difference fromBmp = differenceOf(bmp, reference);
    std::printf("mean step from ImageMagick's shrinking: JPEG %.2f, BMP %.2f\n", fromJpeg.mean,
                fromBmp.mean);
    EXPECT_LT(fromJpeg.mean, fromBmp.mean);
    EXPECT_LT(fromJpeg.mean, 2.0);
}

TEST_F(BlindPicture, TwelveBitAndCmykJpegFallBackWithOneMessage) {
    for (const char* name : {"twelve-bit.jpg", "cmyk.jpg"}) {
        blind.useBuiltIn = false;
        setPicturePath(variant(name));
        const std::vector<std::string> seen = reloadAnswering();
        ASSERT_EQ(seen.size(), 1u) << name;
        EXPECT_EQ(seen[0], "worning: Can not find blind picture file.") << name;
        EXPECT_TRUE(blind.useBuiltIn) << name;
    }
}

TEST_F(BlindPicture, ReloadingKeepsOnePictureOnly) {
    blind.reloadPicture(app, nullptr);
    const int before = driver::gdiObjectCount(GetCurrentProcessId());
    ASSERT_GT(before, 0);
    for (int i = 0; i < 20; ++i)
        blind.reloadPicture(app, nullptr);
    EXPECT_EQ(driver::gdiObjectCount(GetCurrentProcessId()), before);
}

// The record keeps what the code page holds of the path in its field (the
// short form, which an older Kelo can open, where the path has one) and the
// path in full beside it only where the code page cannot hold it; a record
// gives back the full path, or its field when it has no full one.
TEST(BlindRecord, PathBeyondTheCodePageKeepsItsShortFormAndItsFullText) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"\x58C1\x7D19";  // "wallpaper"
    const std::wstring existing = folder + L"\\\x0444\x043E\x0442\x043E.bmp";
    CreateDirectoryW(folder.c_str(), nullptr);
    CloseHandle(CreateFileW(existing.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    wchar_t shortName[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameW(existing.c_str(), shortName, MAX_PATH), 0u);
    char shortField[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, shortName, -1, shortField, MAX_PATH, nullptr, nullptr);
    ASSERT_EQ(std::string(shortField).find('?'), std::string::npos) << "no short form on the bench";

    struct PathCase {
        std::wstring path;
        std::string field;  // on the bench's code page 1252
        std::string full;   // UTF-8
    };
    const PathCase cases[] = {
        {L"C:\\pictures\\cr\x00E8me.jpg", "C:\\pictures\\cr\xE8me.jpg", ""},
        {existing, shortField, utf8(existing)},
        // No such file, so no short form: what the code page holds of it.
        {L"C:\\gone\\\x5199\x771F.jpg", "C:\\gone\\??.jpg",
         "C:\\gone\\\xE5\x86\x99\xE7\x9C\x9F.jpg"},
        {L"", "", ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.field);
        Blind blind;
        blind.useBuiltIn = false;
        std::wcscpy(blind.picturePath, c.path.c_str());
        store::BlindRecord record;
        ASSERT_TRUE(blind.save(record));
        EXPECT_FALSE(record.useBuiltIn);
        EXPECT_EQ(std::string(record.picturePath), c.field);
        EXPECT_EQ(record.fullPicturePath, c.full);

        record.fieldsRead = 2;
        Blind loaded;
        ASSERT_TRUE(loaded.load(record));
        EXPECT_TRUE(std::wstring(loaded.picturePath) == c.path);
        // Without its full text the record gives the field's path.
        record.fullPicturePath.clear();
        ASSERT_TRUE(loaded.load(record));
        wchar_t fieldPath[MAX_PATH] = {};
        MultiByteToWideChar(CP_ACP, 0, c.field.c_str(), -1, fieldPath, MAX_PATH);
        EXPECT_TRUE(std::wstring(loaded.picturePath) == fieldPath);
    }
    DeleteFileW(existing.c_str());
    RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace kelo
