// The blind's picture in-process: what a file that gives no picture costs
// the user (one message, then the built-in picture), and that reloading
// leaves no picture behind.
#include "app/Application.h"
#include "app/OwnerWindow.h"
#include "blind/Blind.h"
#include "spheres/GroupRing.h"
#include "spheres/MenuSphere.h"
#include "tests/driver/Driver.h"
#include "tests/driver/Leaks.h"

#include <gtest/gtest.h>

#include <cstring>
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

    // The size of the picture the blind holds.
    SIZE pictureSize() const {
        BITMAP info = {};
        GetObjectA(GetCurrentObject(blind.pictureDC, OBJ_BITMAP), sizeof info, &info);
        return {info.bmWidth, info.bmHeight};
    }

    OwnerWindow owner;
    Blind blind;
    MenuSphere menu;
    GroupRing ring;
    Application app{owner, blind, menu, ring};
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
        std::strcpy(blind.picturePath, path);
        const std::vector<std::string> seen = reloadAnswering();
        ASSERT_EQ(seen.size(), 1u) << path;
        EXPECT_EQ(seen[0], "worning: Can not find blind picture file.") << path;
        EXPECT_TRUE(blind.useBuiltIn) << path;
        EXPECT_EQ(pictureSize().cx, 320) << path;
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

}  // namespace
}  // namespace kelo
