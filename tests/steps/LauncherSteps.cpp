/*
 * Works the launcher's menus and dialogs as a user would, then reads what the opened target wrote.
 * A new launcher is recognised by comparing the window list before and after the menu command. The
 * dialog is reached through the launcher's own popup menu, and the target's runs are read back
 * from a log in Kelo's working directory.
 */
#include "tests/steps/LauncherSteps.h"

#include <fstream>

namespace kelo::test {

using namespace driver;

HWND LauncherSession::newLauncher() {
    // Taken before the command: a list made afterwards could already hold the new window, and the
    // wait would then not find it.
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

void LauncherSession::chooseInOpenFile(HWND dialog, const std::string& folder,
                                       const std::string& file) {
    constexpr int kOpenFile = 1002;
    // Posted, not sent, so this thread does not wait for the button's handler and is free to fill
    // in the chooser that it opens.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kOpenFile, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, kOpenFile)));
    HWND chooser = waitDialog("OPEN FILE", kelo_.pid());
    ASSERT_NE(chooser, nullptr) << "no file chooser";
    HWND nameBox = GetDlgItem(chooser, 0x47c);
    if (!nameBox)
        nameBox = GetDlgItem(chooser, 0x480);
    ASSERT_NE(nameBox, nullptr);
    SetWindowTextA(nameBox, folder.c_str());
    pressButton(chooser, IDOK);
    // Gives the chooser time to act on the folder; it must still be open, as the file name goes
    // into the same box.
    Sleep(500);
    ASSERT_TRUE(IsWindow(chooser)) << "the chooser closed on a folder";
    SetWindowTextA(nameBox, file.c_str());
    pressButton(chooser, IDOK);
    ASSERT_TRUE(waitGone(chooser));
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
    // A log that does not exist yet reads as no runs.
    std::ifstream log(kelo_.workDir() + "\\recorder.log");
    for (std::string line; std::getline(log, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

std::vector<std::string> LauncherSession::waitRecorderRuns(size_t count, int timeoutMs) const {
    // On a timeout the runs so far come back without the extra pause. With `count` 1, a second
    // start within kProgramStartMs gives 2 lines.
    if (!waitUntil([&] { return recorderRuns().size() >= count; }, timeoutMs))
        return recorderRuns();
    // One more start that the same action caused may follow the last one
    // counted by as long as a start takes: only then is the count whole.
    Sleep(kProgramStartMs);
    return recorderRuns();
}

}  // namespace kelo::test
