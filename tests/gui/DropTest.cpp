// Files dropped from the shell on the menu sphere and on launchers, loose
// and on a group's ring.
#include "tests/driver/Screen.h"
#include "tests/drop/FileDrop.h"
#include "tests/steps/DataFileSession.h"
#include "tests/steps/LauncherSteps.h"
#include "tests/steps/StoredFields.h"

#include <fstream>

namespace kelo::test {
namespace {

using namespace driver;

// Plays shell drops into a running Kelo and checks the outcome from outside: window places, the
// launcher's dialog, the runs reported by recorder.exe, screen pixels and the data file. The
// loose-launcher tests start Kelo first and build their launcher by hand, while the ring test
// writes a data file with a group in it and starts Kelo on that. The order of the dropped paths
// matters throughout, since the first path is the one that becomes a target.
class Drop : public LauncherSession {
protected:
    // Small real files in Kelo's directory; their full paths.
    std::vector<std::string> makeFiles(std::initializer_list<const char*> names) {
        std::vector<std::string> paths;
        for (const char* n : names) {
            paths.push_back(kelo_.workDir() + "\\" + n);
            // The temporary stream closes at the end of the statement, so the file is complete on
            // disk before it is dropped.
            std::ofstream(paths.back()) << n;
        }
        return paths;
    }

    // Reads the launcher's name and path back through its dialog, then leaves with Cancel and
    // waits the dialog out, so that the next drop does not meet it still open. A failed ASSERT
    // ends only this helper, not the calling test.
    void expectTarget(HWND launcher, const std::string& name, const std::string& path) {
        HWND dialog = openLauncherDialog(launcher);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(controlText(dialog, 1000), name);
        EXPECT_EQ(controlText(dialog, 1001), path);
        pressButton(dialog, IDCANCEL);
        waitGone(dialog);
    }
};

TEST_F(Drop, OnTheMenuSphereMakesOneLauncherForTheFirstFile) {
    startKelo();
    const auto files = makeFiles({"first note.txt", "second.txt", "third.txt"});
    const std::vector<HWND> before = launcherWindows();
    ASSERT_TRUE(dropFiles(menuCentre(), files));
    HWND launcher = waitNewLauncher(before);
    ASSERT_NE(launcher, nullptr) << "the drop made no launcher";
    // The count below comes after a wait, so that launchers for the second and third file would be
    // counted even if they came up late.
    waitOutLastAction();
    EXPECT_EQ(launcherWindows().size(), before.size() + 1) << "more than one launcher";
    EXPECT_EQ(windowRect(launcher).left, kMenuX - 200);
    expectTarget(launcher, "first note.txt", files[0]);
}

TEST_F(Drop, OnALauncherWithAFileOpensItOnceWithTheFilesQuoted) {
    startKelo();
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    const std::string target = copyRecorder();
    ASSERT_TRUE(configure(launcher, "rec", target));
    const auto files = makeFiles({"a b.txt", "c.txt", "d.txt"});

    ASSERT_TRUE(dropFiles(centreOf(launcher), files));
    const auto runs = waitRecorderRuns(1);
    ASSERT_EQ(runs.size(), 1u) << "the launcher's file was not opened";
    // The expected tail is each full path in quotes with one blank between them. The blank inside
    // "a b.txt" is what would split the first path if the quotes were missing.
    const std::string params = "\"" + files[0] + "\" \"" + files[1] + "\" \"" + files[2] + "\"";
    // The subtraction below is unsigned: a run line shorter than the tail would wrap around and
    // make substr throw.
    ASSERT_GE(runs[0].size(), params.size());
    EXPECT_EQ(runs[0].substr(runs[0].size() - params.size()), params) << runs[0];
    EXPECT_NE(runs[0].find("recorder.exe"), std::string::npos) << runs[0];
    // A second start would need time to be recorded, so a count taken at once could be 1 too
    // early.
    Sleep(kProgramStartMs);
    EXPECT_EQ(recorderRuns().size(), 1u) << "opened more than once";
}

TEST_F(Drop, OnAnEmptyLauncherOrWithAltTheFirstFileBecomesItsTarget) {
    startKelo();
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    const std::string recorder = copyRecorder();
    const auto files = makeFiles({"x.txt", "y.txt"});

    // The recorder comes first so that the launcher now holds a program: if the Alt drop below
    // opened it, a run would be recorded.
    ASSERT_TRUE(dropFiles(centreOf(launcher), {recorder, files[0], files[1]}));
    expectTarget(launcher, "recorder.exe", recorder);

    // The files are given in reverse, so "y.txt" as the target shows that the drop's own order
    // decides.
    ASSERT_TRUE(dropFiles(centreOf(launcher), {files[1], files[0]}, /*holdAlt=*/true));
    expectTarget(launcher, "y.txt", files[1]);
    Sleep(kProgramStartMs);
    EXPECT_TRUE(recorderRuns().empty()) << "a retargeting drop opened something";
}

using RingDrop = DataFileSession;

// Pixels of `window` drawn in `colour`.
int pixelsOf(HWND window, COLORREF colour) {
    ScreenImage image;
    // A failed capture gives -1, which a caller waiting for more than some number of pixels takes
    // as not yet drawn.
    if (!captureScreen(windowRect(window), image))
        return -1;
    // COLORREF keeps red in its low byte, while the image's pixels have it above green and blue.
    // RGB(250, 40, 40) becomes 0xFA2828.
    const std::uint32_t wanted =
        (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    int n = 0;
    for (std::uint32_t p : image.pixels)
        n += (p & 0xFFFFFF) == wanted;
    return n;
}

// The launchers the ring shows take drops as the loose ones do: the one with
// a file opens it with the dropped files, the empty one takes the first as
// its target, is drawn with its group's label and keeps it in the file; the
// ring stays open.
TEST_F(RingDrop, ALauncherOnTheRingOpensItsFileWithTheFilesOrTakesTheFirst) {
    const std::string recorder = dir_ + "\\recorder.exe";
    ASSERT_TRUE(CopyFileA(besideMe("recorder.exe").c_str(), recorder.c_str(), FALSE));
    std::vector<std::string> files;
    for (const char* n : {"a b.txt", "c.txt"}) {
        files.push_back(dir_ + "\\" + n);
        std::ofstream(files.back()) << n;
    }
    constexpr COLORREF kGroupLabel = RGB(250, 40, 40);
    CurrentFile file;
    StoredGroup group;
    group.sphere = {500, 400, 0};
    group.name = "ring";
    // The same colour as kGroupLabel, which the pixel count below looks for.
    group.style.red = 250;
    group.style.green = 40;
    group.style.blue = 40;
    group.launchers = {{{0, 0, 0}, "rec", recorder}, {{0, 0, 0}, "", ""}};
    file.groups = {group};
    writeData(currentFileBytes(file).bytes);
    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());
    const std::vector<HWND> groups = groupWindows();
    ASSERT_EQ(groups.size(), 1u);

    clickSphere(groups[0]);
    HWND withFile = nullptr, empty = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The launchers are told apart by their place on the ring. Both handles keep their value
        // between polls, so the two need not be found in the same one.
        for (HWND h : launchersOwnedBy(groups[0])) {
            const WindowInfo w = windowInfo(h);
            if (w.visible && w.rect.left == kRingPlaces[0].x && w.rect.top == kRingPlaces[0].y)
                withFile = h;
            if (w.visible && w.rect.left == kRingPlaces[1].x && w.rect.top == kRingPlaces[1].y)
                empty = h;
        }
        return withFile && empty;
    })) << "the ring did not show both launchers";

    ASSERT_TRUE(dropFiles(centreOf(withFile), files));
    const auto runs = waitRecorderRuns(1);
    ASSERT_EQ(runs.size(), 1u) << "the launcher's file was not opened";
    const std::string params = "\"" + files[0] + "\" \"" + files[1] + "\"";
    ASSERT_GE(runs[0].size(), params.size());
    EXPECT_EQ(runs[0].substr(runs[0].size() - params.size()), params) << runs[0];

    // "c.txt" goes first this time, so it must become both the path's file and the name of the
    // empty launcher.
    ASSERT_TRUE(dropFiles(centreOf(empty), {files[1], files[0]}));
    EXPECT_TRUE(waitUntil([&] { return pixelsOf(empty, kGroupLabel) > 10; }, 2000))
        << "the new name is not drawn in the group's label colour";
    EXPECT_TRUE(waitUntil(
        [&] {
            // The disk is read anew at each poll, as the save may follow the drop.
            const StoredFields stored(file, dataOnDisk());
            return stored["group 0 launcher 1 path"] == files[1] &&
                   stored["group 0 launcher 1 name"] == "c.txt";
        },
        5000))
        << "the file holds " << StoredFields(file, dataOnDisk())["group 0 launcher 1 path"];
    EXPECT_TRUE(IsWindowVisible(withFile) && IsWindowVisible(empty)) << "the ring closed";
    Sleep(kProgramStartMs);
    EXPECT_EQ(recorderRuns().size(), 1u) << "the drops opened the file more than once";
}

}  // namespace
}  // namespace kelo::test
