#pragma once
// Steps shared by the launcher tests: making a launcher, configuring it, and
// a target program that records how it was opened.
#include "tests/steps/KeloSession.h"

#include <string>
#include <vector>

namespace kelo::test {

constexpr const char* kLauncherDialogCaption = "Luncher sphere configuration";

class LauncherSession : public KeloSession {
protected:
    // "New luncher" from the main menu; the new, shown launcher window.
    HWND newLauncher();
    // Right-clicks the launcher and chooses from its menu with the keyboard.
    void chooseFromLauncherMenu(HWND launcher, int item, int sub = -1);
    // Opens the launcher's dialog through its menu.
    HWND openLauncherDialog(HWND launcher);
    // In the launcher's open `dialog`, "OPEN FILE": browses to `folder` as a
    // user goes there, then chooses `file` in it; returns once the chooser
    // is gone, with the dialog still open.
    void chooseInOpenFile(HWND dialog, const std::string& folder, const std::string& file);
    // Sets name and file in the dialog and confirms it.
    bool configure(HWND launcher, const std::string& name, const std::string& path);

    // Copies the recording target program into Kelo's directory; its path.
    std::string copyRecorder();
    // The command lines with which the target program was started so far.
    std::vector<std::string> recorderRuns() const;
    // The same once `count` have come and another start would have had the
    // time to follow: a count of exactly `count` means no more came.
    std::vector<std::string> waitRecorderRuns(size_t count, int timeoutMs = 5000) const;
};

}  // namespace kelo::test
