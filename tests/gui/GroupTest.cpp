// Group spheres as a user makes, locks, names, fills and deletes them.
#include "tests/driver/Screen.h"
#include "tests/drop/FileDrop.h"
#include "tests/steps/GroupSteps.h"

#include <algorithm>
#include <fstream>

namespace kelo::test {
namespace {

using namespace driver;

using Group = GroupSession;

constexpr int kGroupX = kMenuX - 200, kGroupY = kMenuY;
constexpr COLORREF kLabelColour = RGB(150, 150, 255);

// The text rows of a group's label: runs of pixel rows of the label box
// (window-relative 10, 20 to 84, 72) that show the label colour.
int labelLines(HWND group) {
    const RECT r = windowRect(group);
    ScreenImage image;
    if (!captureScreen({r.left + 10, r.top + 20, r.left + 84, r.top + 72}, image))
        return -1;
    const std::uint32_t wanted =
        (GetRValue(kLabelColour) << 16) | (GetGValue(kLabelColour) << 8) | GetBValue(kLabelColour);
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < image.height; ++y) {
        int inked = 0;
        for (int x = 0; x < image.width; ++x)
            inked += (image.at(x, y) & 0xFFFFFF) == wanted;
        const bool ink = inked >= 2;
        lines += ink && !inLine;
        inLine = ink;
    }
    return lines;
}

TEST_F(Group, NewGroupStandsBesideTheMenuSphereWhileItsDialogIsOpen) {
    startKelo();
    // What lies beneath the group's square corner before it comes.
    const COLORREF beneath = screenPixel(kGroupX + 1, kGroupY + 1);
    HWND dialog = nullptr;
    HWND group = startNewGroup(dialog);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(dialog, nullptr);
    const WindowInfo info = windowInfo(group);
    EXPECT_EQ(info.className, "groupwc");
    EXPECT_EQ(info.text, "Kelo");
    EXPECT_EQ(info.rect.left, kGroupX);
    EXPECT_EQ(info.rect.top, kGroupY);
    EXPECT_EQ(info.rect.right - info.rect.left, 92);
    EXPECT_EQ(info.rect.bottom - info.rect.top, 92);
    EXPECT_EQ(info.owner, menu_);
    EXPECT_TRUE(info.exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(info.exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(info.visible) << "the group is hidden while its first dialog is open";
    EXPECT_EQ(screenPixel(kGroupX + 1, kGroupY + 1), beneath) << "the group is not round";
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), group);
    setControlText(dialog, kGroupName, "First");
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitGone(dialog));
    EXPECT_TRUE(IsWindowVisible(group));
    EXPECT_EQ(labelLines(group), 1) << "the name is not drawn";
}

TEST_F(Group, NamesOfEightBytesOrMoreBreakIntoLines) {
    startKelo();
    HWND group = newGroup("W");
    ASSERT_NE(group, nullptr);
    // Both are wider than the 74-pixel label box; only the length in bytes
    // decides whether the name may break.
    const struct {
        const char* name;
        int lines;
    } cases[] = {{"WWW WWW", 1}, {"WWW WWWW", 2}};
    for (const auto& c : cases) {
        HWND dialog = openGroupDialog(group);
        ASSERT_NE(dialog, nullptr);
        setControlText(dialog, kGroupName, c.name);
        pressButton(dialog, IDOK);
        ASSERT_TRUE(waitGone(dialog));
        EXPECT_TRUE(waitUntil([&] { return labelLines(group) == c.lines; }, 2000))
            << "\"" << c.name << "\" is drawn on " << labelLines(group) << " lines";
    }
}

// The GDI objects of the process once the count has stopped changing: some
// are made and released a little after the step that caused them.
int settledGdiCount(DWORD pid) {
    int last = gdiObjectCount(pid), same = 0;
    for (int i = 0; i < 40 && same < 3; ++i) {
        Sleep(250);
        const int now = gdiObjectCount(pid);
        same = now == last ? same + 1 : 0;
        last = now;
    }
    return last;
}

TEST_F(Group, DeleteAsksFirstAndTakesTheLaunchersWithIt) {
    startKelo();
    // Chooses "Delete" and answers the question; the question as the message
    // box holds it, byte for byte.
    auto answerDelete = [&](HWND group, int answer) {
        chooseFromGroupMenu(group, kGroupDelete);
        HWND box = waitDialog("worning", kelo_.pid());
        if (!box)
            return std::string("(no question)");
        char text[256] = "";
        GetWindowTextA(GetDlgItem(box, 0xFFFF), text, sizeof text);
        pressButton(box, answer);
        waitGone(box);
        return std::string(text);
    };
    auto configureAndCancel = [&](HWND group) {
        HWND dialog = openGroupDialog(group);
        ASSERT_NE(dialog, nullptr);
        // A user cancels a dialog they have seen. Painting comes last among a
        // program's messages, so on a busy machine the press could come
        // first, and the controls' first paint, which makes objects kept for
        // the rest of the run, would then fall into a later run of the dialog.
        RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        pressButton(dialog, IDCANCEL);
        ASSERT_TRUE(waitGone(dialog));
    };
    HWND group = newGroup("Tools");
    ASSERT_NE(group, nullptr);
    const std::vector<HWND> launchers = addGroupLaunchers(group, 2);
    ASSERT_EQ(launchers.size(), 2u);
    // Here only for the objects its first use makes for the rest of the run.
    configureAndCancel(group);
    // The full-width question mark reads as a plain one through the code page.
    const std::string question =
        "Do you delete group Tools?\nLuncher spheres seted this group will delete together";

    EXPECT_EQ(answerDelete(group, IDCANCEL), question);
    waitOutLastAction();
    EXPECT_TRUE(IsWindowVisible(group)) << "Cancel deleted the group";
    EXPECT_EQ(launchersOwnedBy(group).size(), 2u) << "Cancel deleted launchers";

    EXPECT_EQ(answerDelete(group, IDOK), question);
    EXPECT_TRUE(waitGone(group)) << "OK kept the group";
    for (HWND l : launchers)
        EXPECT_FALSE(IsWindow(l)) << "a launcher of the deleted group is left";
    EXPECT_TRUE(groupWindows().empty());
    EXPECT_TRUE(IsWindowVisible(menu_));

    // A group made, configured and deleted the same way gives back every
    // object it took. Two lives are counted: a leak shows in each, while
    // Wine's cache of window DCs now and then grows by one DC (with its
    // region and surface) for the rest of the run, in one life at most.
    const DWORD pid = kelo_.pid();
    struct Life {
        int dialogRun = 0;  // kept by a run of the dialog
        int whole = 0;      // kept by the group's whole life
    };
    auto live = [&](const char* name, Life& life) {
        const int gdi = settledGdiCount(pid), user = userObjectCount(pid);
        ASSERT_GT(gdi, 0) << "the GDI objects cannot be counted";
        HWND group = newGroup(name);
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(addGroupLaunchers(group, 2).size(), 2u);
        EXPECT_EQ(userObjectCount(pid), user + 3)
            << "the group and its launchers are three windows";
        const int held = settledGdiCount(pid);
        EXPECT_GT(held, gdi);
        configureAndCancel(group);
        life.dialogRun = settledGdiCount(pid) - held;
        answerDelete(group, IDOK);
        ASSERT_TRUE(waitGone(group));
        life.whole = settledGdiCount(pid) - gdi;
        EXPECT_EQ(userObjectCount(pid), user);
    };
    Life games, music;
    live("Games", games);
    live("Music", music);
    EXPECT_EQ(std::min(games.dialogRun, music.dialogRun), 0)
        << "each run of the dialog kept GDI objects: " << games.dialogRun << ", "
        << music.dialogRun;
    EXPECT_EQ(std::min(games.whole, music.whole), 0)
        << "each group's life kept GDI objects: " << games.whole << ", " << music.whole;
}

TEST_F(Group, DroppedFilesMakeOneHiddenLauncherForTheFirstFile) {
    startKelo();
    HWND group = newGroup("Drop");
    ASSERT_NE(group, nullptr);
    const std::string recorder = copyRecorder();
    const std::string note = kelo_.workDir() + "\\note.txt";
    std::ofstream(note) << "note";
    const std::vector<HWND> before = launcherWindows();

    ASSERT_TRUE(dropFiles(centreOf(group), {recorder, note}));
    ASSERT_TRUE(waitUntil([&] { return !launchersOwnedBy(group).empty(); }))
        << "the drop made no launcher";
    // Counted once a second one would have come too.
    waitOutLastAction();
    const std::vector<HWND> owned = launchersOwnedBy(group);
    ASSERT_EQ(owned.size(), 1u) << "not one launcher for the drop";
    EXPECT_EQ(launcherWindows().size(), before.size() + 1);
    EXPECT_FALSE(IsWindowVisible(owned[0])) << "a grouped launcher shows before its ring";

    clickSphere(group);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(owned[0]) != FALSE; }, 2000))
        << "the ring did not show the new launcher";
    // It opens the first file dropped.
    clickSphere(owned[0]);
    const std::vector<std::string> runs = waitRecorderRuns(1);
    ASSERT_EQ(runs.size(), 1u) << "the launcher did not open the first file";
    EXPECT_NE(runs[0].find("recorder.exe"), std::string::npos) << runs[0];
}

}  // namespace
}  // namespace kelo::test
