// While a start-up message waits for the user, the arrangement is not yet
// the user's: nothing may be written then, and the file on disk is the one
// the test wrote, to the byte, while each message is up. A file that failed
// to load stays as it was; a loaded one is, after a kill, the file the test
// wrote or the whole arrangement as loaded, never a part of it.
#include "res/WindowClasses.h"
#include "tests/steps/DataFileSession.h"
#include "tests/steps/KilledKelo.h"

#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

// The message of the tray icon's callback, as the program registers it.
constexpr UINT kTrayCallback = WM_APP + 100;

struct StartCase {
    const char* what;
    FixtureBytes file;
    std::vector<std::string> messages;
    bool refused;
    // The arrangement as loaded, as the model writes it.
    CurrentFile loaded;
};

StoredLauncher launcher(const char* name, int x, int y) {
    return {{x, y, 0}, name, std::string("C:\\") + name + ".exe"};
}

CurrentFile arranged() {
    CurrentFile f;
    f.menu = {600, 200, 0};
    f.launchers = {launcher("one", 100, 100), launcher("two", 200, 100),
                   launcher("three", 300, 100)};
    StoredGroup g;
    g.sphere = {400, 400, 0};
    g.name = "tools";
    g.launchers = {launcher("inside", 0, 0), launcher("also", 0, 0)};
    f.groups = {g};
    return f;
}

std::vector<StartCase> startCases() {
    std::vector<StartCase> cases;
    CurrentFile tooMany = arranged();
    tooMany.launcherCount = 5000;
    cases.push_back(
        {"a file naming 5,000 launchers", currentFileBytes(tooMany), {kCannotLoad}, true, {}});

    LegacyFile badLength;
    badLength.slots[0] = {1, 100, 100, "one", "C:\\one.exe", std::int16_t(300), {}};
    cases.push_back({"an old file with a label longer than its field",
                     legacyFileBytes(badLength),
                     {kCannotLoad},
                     true,
                     {}});

    // What the missing tail would set stays as a fresh start has it; a
    // legacy file always shares one style.
    LegacyFile noTail;
    noTail.menuX = 600;
    noTail.menuY = 200;
    noTail.slots[0] = {1, 100, 100, "one", "C:\\one.exe", {}, {}};
    noTail.slots[5] = {2, 300, 100, "six", "C:\\six.exe", {}, {}};
    noTail.tailParts = 0;
    CurrentFile fromNoTail;
    fromNoTail.shareStyle = 1;
    fromNoTail.menu = {600, 200, 0};
    fromNoTail.launchers = {launcher("one", 100, 100), launcher("six", 300, 100)};
    cases.push_back({"an old file without its tail",
                     legacyFileBytes(noTail),
                     {kPartMissing, kPartMissing, kPartMissing, kPartMissing},
                     false,
                     fromNoTail});

    // The picture gone, the blind shows its own, and the file says so.
    CurrentFile noPicture = arranged();
    noPicture.blind.useBuiltIn = 0;
    noPicture.blind.picturePath = "C:\\no such picture.bmp";
    CurrentFile builtIn = noPicture;
    builtIn.blind.useBuiltIn = 1;
    cases.push_back({"a file whose blind picture is missing",
                     currentFileBytes(noPicture),
                     {kPictureMissing},
                     false,
                     builtIn});
    return cases;
}

class StartupWrites : public DataFileSession {
protected:
    // Answers the start-up messages as `c` expects them, each after 3 s of
    // the mouse passing over the tray icon, and reads the file while each is
    // up; "" or what went wrong.
    std::string answerWithTrayMoves(const StartCase& c) {
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            HWND box = waitDialog("worning", kelo_.pid(), 10000);
            if (!box)
                return "message " + std::to_string(i + 1) + " did not come";
            HWND owner = findWindow(OwnerWindowClass, kelo_.pid());
            if (!owner)
                return "no owner window while message " + std::to_string(i + 1) + " is up";
            const DWORD start = GetTickCount();
            while (GetTickCount() - start < 3000) {
                PostMessageA(owner, kTrayCallback, 1, WM_MOUSEMOVE);
                Sleep(20);
            }
            // A write the moves set off has had 2 s beyond its second by now.
            const std::string text = messageText(box);
            const std::vector<std::uint8_t> seen = dataOnDisk();
            if (seen != c.file.bytes)
                return "while message " + std::to_string(i + 1) +
                       " is up the file is not the test's: " + fieldDifferences(c.file, seen) +
                       " (or its font handles)";
            pressButton(box, IDOK);
            waitGone(box);
            if (text != c.messages[i])
                return "message " + std::to_string(i + 1) + " reads \"" + text + "\"";
        }
        return "";
    }
};

TEST_F(StartupWrites, NothingIsWrittenWhileAStartUpMessageIsUp) {
    for (const StartCase& c : startCases()) {
        SCOPED_TRACE(c.what);
        dir_ = makeTempDir();
        writeData(c.file.bytes);
        ASSERT_TRUE(kelo_.start(dir_));
        ASSERT_EQ(answerWithTrayMoves(c), "");
        if (c.refused) {
            EXPECT_NE(kelo_.waitExit(10000), -1) << "Kelo still runs after a refused file";
            EXPECT_EQ(dataOnDisk(), c.file.bytes) << "the refused file was changed";
            continue;
        }
        ASSERT_TRUE(waitRunning());
        kelo_.kill();
        removeIconOfKilledKelo(owner_);
        closeLeftoverTrayTooltips();
        const std::vector<std::uint8_t> bytes = dataOnDisk();
        if (bytes == c.file.bytes)
            continue;
        // Written after all: then all of it, the font handles alone free.
        EXPECT_EQ(fieldDifferences(currentFileBytes(c.loaded), bytes), "")
            << "the file left is neither the test's nor the arrangement as loaded";
    }
}

}  // namespace
}  // namespace kelo::test
