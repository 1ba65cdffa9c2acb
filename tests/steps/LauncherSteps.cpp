#include "tests/steps/LauncherSteps.h"

#include <fstream>

namespace kelo::test {

using namespace driver;

HWND LauncherSession::newLauncher() {
    const std::vector<HWND> before = launcherWindows();
    runMenuCommand(kNewLauncher);
    return waitNewLauncher(before);
}

void LauncherSession::chooseFromLauncherMenu(HWND launcher, int item, int sub) {
    const POINT c = centreOf(launcher);
    click(c.x, c.y, Button::Right);
    ASSERT_NE(waitPopupMenu(), nullptr) << "a right click on the launcher opened no menu";
    chooseOpenMenuItem(item, sub);
}

HWND LauncherSession::openLauncherDialog(HWND launcher) {
    chooseFromLauncherMenu(launcher, kLauncherOptions, kLauncherConfigure);
    return waitDialog(kLauncherDialogCaption, kelo_.pid());
}

bool LauncherSession::configure(HWND launcher, const std::string& name, const std::string& path) {
    HWND dialog = openLauncherDialog(launcher);
    if (!dialog)
        return false;
    setControlText(dialog, 1000, name);
    setControlText(dialog, 1001, path);
    pressButton(dialog, IDOK);
    return waitGone(dialog);
}

std::string LauncherSession::copyRecorder() {
    const std::string target = kelo_.workDir() + "\\recorder.exe";
    CopyFileA(besideMe("recorder.exe").c_str(), target.c_str(), FALSE);
    return target;
}

std::vector<std::string> LauncherSession::recorderRuns() const {
    std::vector<std::string> lines;
    std::ifstream log(kelo_.workDir() + "\\recorder.log");
    for (std::string line; std::getline(log, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

std::vector<std::string> LauncherSession::waitRecorderRuns(size_t count, int timeoutMs) const {
    if (!waitUntil([&] { return recorderRuns().size() >= count; }, timeoutMs))
        return recorderRuns();
    // One more start that the same action caused may follow the last one
    // counted by as long as a start takes: only then is the count whole.
    Sleep(kProgramStartMs);
    return recorderRuns();
}

}  // namespace kelo::test
