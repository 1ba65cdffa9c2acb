// A large picture does not hold the spheres back: it is read while they
// show, and shows when it is ready as ImageMagick shrinks it to the screen;
// "Quit" while it is still being read ends at once and keeps the choice of
// the picture; a damaged one gives its message once the spheres are up.
// A picture on a named pipe stands for a slow disk or share: the test lets
// its bytes through when it wants, so the read lasts as long as it must.
#include "tests/steps/DataFileSession.h"
#include "tests/steps/StretchedPicture.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

// The blind's rows below the spheres, above the taskbar.
const RECT kBlindArea = {0, 300, 1024, 748};

std::string variant(const std::string& name) {
    std::string path = std::string(KELO_JPEG_VARIANTS) + "/" + name;
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    return path;
}

// The file's bytes through a pipe of its own: held back until release(),
// or let through a few kilobytes at a time, as a share that answers slowly.
class PicturePipe {
public:
    enum class Pace { Held, Trickle };

    PicturePipe(std::vector<std::uint8_t> bytes, Pace pace)
        : bytes_(std::move(bytes)),
          pace_(pace),
          name_("\\\\.\\pipe\\kelo-picture-" + std::to_string(GetCurrentProcessId()) + ".jpg") {
        pipe_ = CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                 64 * 1024, 0, 0, nullptr);
        if (pipe_ != INVALID_HANDLE_VALUE)
            server_ = std::thread([this] { serve(); });
    }
    ~PicturePipe() {
        ending_ = true;
        released_ = true;
        // A pipe no one opened is opened here, so that its wait ends.
        if (!connected_) {
            HANDLE client =
                CreateFileA(name_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (client != INVALID_HANDLE_VALUE)
                CloseHandle(client);
        }
        if (server_.joinable())
            server_.join();
        if (pipe_ != INVALID_HANDLE_VALUE)
            CloseHandle(pipe_);
    }
    PicturePipe(const PicturePipe&) = delete;
    PicturePipe& operator=(const PicturePipe&) = delete;

    bool ready() const { return pipe_ != INVALID_HANDLE_VALUE; }
    const std::string& path() const { return name_; }
    void release() { released_ = true; }
    std::size_t sent() const { return sent_; }
    std::size_t size() const { return bytes_.size(); }

private:
    void serve() {
        if (!ConnectNamedPipe(pipe_, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED)
            return;
        connected_ = true;
        while (sent_ < bytes_.size() && !ending_) {
            if (pace_ == Pace::Held && !released_) {
                Sleep(10);
                continue;
            }
            // Pieces of the size the JPEG library asks for: Wine's runtime
            // takes a read of a pipe that gives less for the file's end.
            const DWORD ask =
                static_cast<DWORD>(std::min<std::size_t>(4096, bytes_.size() - sent_));
            DWORD wrote = 0;
            if (!WriteFile(pipe_, bytes_.data() + sent_, ask, &wrote, nullptr))
                return;  // the reader has gone
            sent_ += wrote;
            if (pace_ == Pace::Trickle)
                Sleep(50);
        }
        // The reader takes what is in the pipe, then finds its end.
        FlushFileBuffers(pipe_);
        DisconnectNamedPipe(pipe_);
    }

    std::vector<std::uint8_t> bytes_;
    Pace pace_;
    std::string name_;
    HANDLE pipe_ = INVALID_HANDLE_VALUE;
    std::thread server_;
    std::atomic<bool> connected_{false}, released_{false}, ending_{false};
    std::atomic<std::size_t> sent_{0};
};

double level(std::uint32_t c) {
    return ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) / 3.0;
}

// The mean level of a part of the screen.
double meanLevel(const RECT& area) {
    ScreenImage shown;
    if (!captureScreen(area, shown) || shown.pixels.empty())
        return -1;
    double sum = 0;
    for (std::uint32_t c : shown.pixels)
        sum += level(c);
    return sum / double(shown.pixels.size());
}

class PictureAfterSpheres : public DataFileSession {
protected:
    // The arrangement of a fresh start, with `picture` as the blind's.
    CurrentFile withPicture(const std::string& picture) {
        CurrentFile file;
        file.animateOrbit = 0;  // nothing moves over the blind
        file.blind.useBuiltIn = 0;
        file.blind.picturePath = picture;
        writeData(currentFileBytes(file).bytes);
        return file;
    }

    // The menu sphere is on screen with its picture, and the blind beneath
    // it stands black: what a start shows before the picture is read.
    void expectSpheresOverABlackBlind() {
        EXPECT_GT(meanLevel(windowRect(menu_)), 20.0) << "the menu sphere is not painted";
        EXPECT_LT(meanLevel(kBlindArea), 1.0) << "the blind shows something already";
    }
};

TEST_F(PictureAfterSpheres, TheSpheresShowFirstAndThenThePictureAsImageMagickShrinksIt) {
    int width = 0, height = 0;
    const std::vector<std::uint32_t> reference =
        readPpm(variant("chosen.jpg-1024x768.ppm"), width, height);
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 768);
    PicturePipe pipe(fileBytes(variant("chosen.jpg")), PicturePipe::Pace::Held);
    ASSERT_TRUE(pipe.ready());
    const CurrentFile file = withPicture(pipe.path());

    ASSERT_TRUE(kelo_.start(dir_));
    ASSERT_TRUE(waitRunning());
    Sleep(300);  // whatever the start paints, it has painted
    expectSpheresOverABlackBlind();
    EXPECT_EQ(pipe.sent(), 0u);

    pipe.release();
    PictureSteps steps;
    EXPECT_TRUE(waitUntil(
        [&] {
            ScreenImage shown;
            if (!captureScreen(kBlindArea, shown))
                return false;
            steps = stepsFrom(shown, kBlindArea.top, reference, 1024, 768);
            return steps.likeTheReference();
        },
        10000))
        << "mean step " << steps.upright << ", upside down " << steps.flipped
        << ", mean level off by " << steps.darker;
    EXPECT_FALSE(anotherMessage(300));
    quitAndExpectFile(file);
}

// The read is stopped, not waited for to its end: the pipe would take
// minutes. Nothing it read is shown or given up, and the file written at
// Quit still names the picture.
TEST_F(PictureAfterSpheres, QuitWhileThePictureIsReadEndsAtOnceAndKeepsTheChoice) {
    PicturePipe pipe(fileBytes(variant("chosen.jpg")), PicturePipe::Pace::Trickle);
    ASSERT_TRUE(pipe.ready());
    const CurrentFile file = withPicture(pipe.path());

    ASSERT_TRUE(kelo_.start(dir_));
    ASSERT_TRUE(waitRunning());
    ASSERT_TRUE(waitUntil([&] { return pipe.sent() > 0; }, 5000)) << "the picture is not read";
    expectSpheresOverABlackBlind();
    const DWORD quitAt = GetTickCount();
    quitAndExpectFile(file);
    EXPECT_LT(GetTickCount() - quitAt, 5000u);
    EXPECT_LT(pipe.sent(), pipe.size()) << "the picture was read to its end";
}

TEST_F(PictureAfterSpheres, ADamagedLargePictureGivesItsMessageOnceTheSpheresShow) {
    CurrentFile file = withPicture(variant("chosen-cut.jpg"));
    ASSERT_TRUE(kelo_.start(dir_));
    HWND box = waitDialog("worning", kelo_.pid(), 10000);
    ASSERT_NE(box, nullptr) << "no message";
    EXPECT_EQ(messageText(box), kPictureMissing);
    ASSERT_TRUE(waitRunning());
    EXPECT_GT(meanLevel(windowRect(menu_)), 20.0) << "the menu sphere is not painted";
    pressButton(box, IDOK);
    ASSERT_TRUE(waitGone(box));
    EXPECT_FALSE(anotherMessage());
    // The built-in picture in the chosen one's place, and the file says so.
    EXPECT_TRUE(waitUntil([&] { return meanLevel(kBlindArea) > 5.0; }, 5000))
        << "the blind shows no picture";
    file.blind.useBuiltIn = 1;
    quitAndExpectFile(file);
}

}  // namespace
}  // namespace kelo::test
