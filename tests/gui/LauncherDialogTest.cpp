// The launcher's configuration dialog.
#include "tests/steps/LauncherSteps.h"

#include <commctrl.h>

namespace kelo::test {
namespace {

using namespace driver;

using LauncherDialog = LauncherSession;

// The control ids of the launcher's dialog: the label field, the path field, the button that opens
// the file chooser and the lock box. They have to match the program's own dialog, as the tests
// find its controls by nothing else.
constexpr int kName = 1000, kFile = 1001, kOpenFile = 1002, kLock = 1015;

// Pixels of a launcher in the label colour: how much of a name is drawn.
int labelPixels(HWND launcher) {
    // Reads the screen itself, so the launcher must be visible and uncovered. Only an exact match
    // of the colour counts, which leaves out edge pixels blended with the picture. The scan covers
    // x 8 to 59 and y 15 to 53, at most 52 * 39 = 2028 pixels.
    const RECT r = windowRect(launcher);
    int n = 0;
    for (int y = 15; y < 54; ++y)
        for (int x = 8; x < 60; ++x)
            if (screenPixel(r.left + x, r.top + y) == RGB(150, 150, 255))
                ++n;
    return n;
}

TEST_F(LauncherDialog, OpensCentredAndOkStoresAndRepaints) {
    startKelo();
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    // This zero is also the baseline for the repaint check below: the picture has no pixel of the
    // label colour, so a count above 10 can only come from the name.
    EXPECT_EQ(labelPixels(launcher), 0) << "an empty name draws the picture alone";

    HWND dialog = openLauncherDialog(launcher);
    ASSERT_NE(dialog, nullptr);
    const RECT r = windowRect(dialog);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Each half is cut to a whole number on its own: a width of 301 gives 512 - 150 = 362, where
    // (1024 - 301) / 2 would give 361.
    EXPECT_EQ(r.left, 1024 / 2 - w / 2);
    EXPECT_EQ(r.top, 768 / 2 - h / 2);
    EXPECT_EQ(controlText(dialog, kName), "");
    EXPECT_EQ(controlText(dialog, kFile), "");
    EXPECT_EQ(checkState(dialog, kLock), BST_UNCHECKED);
    EXPECT_TRUE(controlEnabled(dialog, kLock));

    const std::string target = copyRecorder();
    setControlText(dialog, kName, "Notes");
    setControlText(dialog, kFile, target);
    pressButton(dialog, kLock);
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitGone(dialog));
    EXPECT_TRUE(waitUntil([&] { return labelPixels(launcher) > 10; }, 2000))
        << "the launcher was not repainted with its name";

    // Opened afresh, the dialog shows what the launcher stored, not what the controls were left
    // holding.
    dialog = openLauncherDialog(launcher);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(controlText(dialog, kName), "Notes");
    EXPECT_EQ(controlText(dialog, kFile), target);
    EXPECT_EQ(checkState(dialog, kLock), BST_CHECKED);
    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(waitGone(dialog));

    // The stored file is what a click opens.
    const POINT c = centreOf(launcher);
    // The launcher was locked above, so this also shows that a locked one still opens its file.
    click(c.x, c.y);
    const std::vector<std::string> runs = waitRecorderRuns(1);
    ASSERT_EQ(runs.size(), 1u) << "the release did not open the stored file";
    EXPECT_NE(runs[0].find(target), std::string::npos) << runs[0];
}

TEST_F(LauncherDialog, EmptyFieldIsRefusedAndTheStoredValuesComeBack) {
    startKelo();
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    // These values differ from the ones typed below, so the fields tell a restored value from a
    // typed one. The file is never opened here and need not exist.
    ASSERT_TRUE(configure(launcher, "first", "C:\\first.exe"));

    // Each pass empties one field and leaves the other filled, so that one empty field alone must
    // bring the refusal: first the name is empty beside C:\typed.exe, then the path beside
    // "typed".
    for (int emptied : {kName, kFile}) {
        HWND dialog = openLauncherDialog(launcher);
        ASSERT_NE(dialog, nullptr);
        setControlText(dialog, kName, "typed");
        setControlText(dialog, kFile, "C:\\typed.exe");
        setControlText(dialog, emptied, "");
        pressButton(dialog, IDOK);
        HWND box = waitDialog("worning", kelo_.pid());
        ASSERT_NE(box, nullptr) << "no refusal";
        EXPECT_NE(messageText(box).find("error"), std::string::npos) << messageText(box);
        pressButton(box, IDOK);
        ASSERT_TRUE(waitGone(box));

        // Nobody asks for this dialog: it has to come by itself once the box is confirmed, so it
        // is looked up by its caption and not opened through the launcher.
        HWND again = waitDialog(kLauncherDialogCaption, kelo_.pid());
        ASSERT_NE(again, nullptr) << "the dialog did not open again";
        EXPECT_EQ(controlText(again, kName), "first");
        EXPECT_EQ(controlText(again, kFile), "C:\\first.exe");
        pressButton(again, IDCANCEL);
        ASSERT_TRUE(waitGone(again));
    }

    // Cancel changed nothing either.
    HWND dialog = openLauncherDialog(launcher);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(controlText(dialog, kName), "first");
    pressButton(dialog, IDCANCEL);
}

TEST_F(LauncherDialog, ThirdStateIsStoredUnlockedAndLongTextsAreCut) {
    startKelo();
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    HWND dialog = openLauncherDialog(launcher);
    ASSERT_NE(dialog, nullptr);
    const std::string longName(300, 'n');
    // 303 characters with the drive; 255 of them are expected back, which is "C:\" and 252 times
    // 'p'.
    const std::string longPath = "C:\\" + std::string(300, 'p');
    setControlText(dialog, kName, longName);
    setControlText(dialog, kFile, longPath);
    // From unchecked, one press leads to checked and the next to the third state. Each state is
    // waited for, so a failure shows which step did not come.
    pressButton(dialog, kLock);
    ASSERT_TRUE(waitUntil([&] { return checkState(dialog, kLock) == BST_CHECKED; }));
    pressButton(dialog, kLock);
    ASSERT_TRUE(waitUntil([&] { return checkState(dialog, kLock) == BST_INDETERMINATE; }))
        << "the box has no third state";
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitGone(dialog));

    dialog = openLauncherDialog(launcher);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(controlText(dialog, kName), longName.substr(0, 255));
    EXPECT_EQ(controlText(dialog, kFile), longPath.substr(0, 255));
    EXPECT_EQ(checkState(dialog, kLock), BST_UNCHECKED);
    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(waitGone(dialog));

    // The position is taken before the drag; a locked launcher would still have the same left edge
    // afterwards, not one 100 pixels less.
    const RECT before = windowRect(launcher);
    const POINT c = centreOf(launcher);
    dragSphere(launcher, c, {c.x - 100, c.y + 100});
    EXPECT_EQ(windowRect(launcher).left, before.left - 100) << "the third state locked it";
}

TEST_F(LauncherDialog, OpenFileOffersExeFilesFirstAndFillsPathAndName) {
    startKelo();
    const std::string tools = kelo_.workDir() + "\\Tools";
    CreateDirectoryA(tools.c_str(), nullptr);
    const std::string chosen = tools + "\\edit.exe";
    CopyFileA(besideMe("recorder.exe").c_str(), chosen.c_str(), FALSE);

    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    HWND dialog = openLauncherDialog(launcher);
    ASSERT_NE(dialog, nullptr);
    // A name is already there, so that the check at the end shows the chosen file's name replacing
    // it and not merely filling an empty field.
    setControlText(dialog, kName, "typed before");
    // Posted, not sent: the chooser is modal, and a sent message would not return before it
    // closed, leaving the test stuck before it could work it. The parameters are those of a real
    // click: the id and BN_CLICKED in one, the button's handle in the other.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kOpenFile, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, kOpenFile)));
    HWND chooser = waitDialog("OPEN FILE", kelo_.pid());
    ASSERT_NE(chooser, nullptr) << "no file chooser";

    // The file type list (cmb1) offers EXE files first, and selected.
    HWND types = GetDlgItem(chooser, 0x470);
    ASSERT_NE(types, nullptr);
    // The chooser is a Unicode window: ask in its own character set.
    wchar_t first[64] = {};
    SendMessageW(types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, L"EXE files(*.exe)");
    EXPECT_EQ(SendMessageA(types, CB_GETCURSEL, 0, 0), 0);

    // Type the full path into the file name box and confirm.
    HWND nameBox = GetDlgItem(chooser, 0x47c);  // cmb13 of the explorer-style chooser
    if (!nameBox)
        nameBox = GetDlgItem(chooser, 0x480);  // edt1 of the old style
    ASSERT_NE(nameBox, nullptr);
    SetWindowTextA(nameBox, chosen.c_str());
    pressButton(chooser, IDOK);
    ASSERT_TRUE(waitGone(chooser));

    // Both fields are filled as soon as the chooser closes, before OK is pressed in the launcher's
    // dialog; the name is the last part of the path.
    EXPECT_EQ(controlText(dialog, kFile), chosen);
    EXPECT_EQ(controlText(dialog, kName), "edit.exe");
    pressButton(dialog, IDCANCEL);
}

}  // namespace
}  // namespace kelo::test
