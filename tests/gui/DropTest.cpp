// Files dropped from the shell on the menu sphere and on launchers.
#include "tests/drop/FileDrop.h"
#include "tests/gui/LauncherSteps.h"

#include <fstream>

namespace kelo::test {
namespace {

using namespace driver;

class Drop : public LauncherSession {
protected:
    // Small real files in Kelo's directory; their full paths.
    std::vector<std::string> makeFiles(std::initializer_list<const char*> names) {
        std::vector<std::string> paths;
        for (const char* n : names) {
            paths.push_back(kelo_.workDir() + "\\" + n);
            std::ofstream(paths.back()) << n;
        }
        return paths;
    }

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
    const std::string params = "\"" + files[0] + "\" \"" + files[1] + "\" \"" + files[2] + "\"";
    ASSERT_GE(runs[0].size(), params.size());
    EXPECT_EQ(runs[0].substr(runs[0].size() - params.size()), params) << runs[0];
    EXPECT_NE(runs[0].find("recorder.exe"), std::string::npos) << runs[0];
    Sleep(kProgramStartMs);
    EXPECT_EQ(recorderRuns().size(), 1u) << "opened more than once";
}

TEST_F(Drop, OnAnEmptyLauncherOrWithAltTheFirstFileBecomesItsTarget) {
    startKelo();
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    const std::string recorder = copyRecorder();
    const auto files = makeFiles({"x.txt", "y.txt"});

    ASSERT_TRUE(dropFiles(centreOf(launcher), {recorder, files[0], files[1]}));
    expectTarget(launcher, "recorder.exe", recorder);

    ASSERT_TRUE(dropFiles(centreOf(launcher), {files[1], files[0]}, /*holdAlt=*/true));
    expectTarget(launcher, "y.txt", files[1]);
    Sleep(kProgramStartMs);
    EXPECT_TRUE(recorderRuns().empty()) << "a retargeting drop opened something";
}

}  // namespace
}  // namespace kelo::test
