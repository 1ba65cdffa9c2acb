// Dialogs and questions opened over each other, in the orders a user can
// reach them: each dialog edits only its own sphere, a sphere with a dialog
// open is neither deleted nor merged nor filled by a drag, a question ended
// by anything but OK deletes nothing, and the configuration sheet opens once.
#include "tests/drop/FileDrop.h"
#include "tests/steps/GroupSteps.h"
#include "tests/steps/NamedCase.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

constexpr const char* kQuestionCaption = "worning";
constexpr int kLauncherName = 1000;

// Dialogs of `pid` captioned `caption`, hidden ones left out.
std::vector<HWND> dialogsCaptioned(const char* caption, DWORD pid) {
    std::vector<HWND> found;
    for (const WindowInfo& w : topWindows(pid))
        if (w.className == "#32770" && w.text == caption && w.visible)
            found.push_back(w.hwnd);
    return found;
}

// Waits for a dialog captioned `caption` that is not among `before`.
HWND waitNewDialog(const char* caption, DWORD pid, const std::vector<HWND>& before,
                   int timeoutMs = 5000) {
    HWND fresh = nullptr;
    waitUntil(
        [&] {
            for (HWND d : dialogsCaptioned(caption, pid))
                if (std::find(before.begin(), before.end(), d) == before.end()) {
                    fresh = d;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return fresh;
}

class OverlappingDialogs : public GroupSession {
protected:
    // A named group with its top-left corner at (x, y), clear of the dialogs,
    // which open in the middle of the screen.
    HWND groupAt(const std::string& name, int x, int y) {
        HWND group = newGroup(name);
        if (group)
            placeSphere(group, x, y);
        return group;
    }
    // The groups of a program just started, counted once the last of them
    // would have come: the menu sphere shows before they are all made.
    std::vector<HWND> groupsOnceLoaded() const {
        waitUntil([&] { return !groupWindows().empty(); }, 3000);
        Sleep(kProgramStartMs);
        return groupWindows();
    }
    // The group's dialog opened beside any that are open already.
    HWND openAnotherGroupDialog(HWND group) {
        const std::vector<HWND> before = dialogsCaptioned(kGroupDialogCaption, kelo_.pid());
        chooseFromGroupMenu(group, kGroupOptions, kGroupConfigure);
        return waitNewDialog(kGroupDialogCaption, kelo_.pid(), before);
    }
    HWND openAnotherLauncherDialog(HWND launcher) {
        const std::vector<HWND> before = dialogsCaptioned(kLauncherDialogCaption, kelo_.pid());
        chooseFromLauncherMenu(launcher, kLauncherOptions, kLauncherConfigure);
        return waitNewDialog(kLauncherDialogCaption, kelo_.pid(), before);
    }
    // The name the group's dialog shows, read in a fresh opening of it.
    std::string groupNameShown(HWND group) {
        HWND dialog = openAnotherGroupDialog(group);
        if (!dialog)
            return "<no dialog>";
        const std::string name = controlText(dialog, kGroupName);
        pressButton(dialog, IDCANCEL);
        waitGone(dialog);
        return name;
    }
    std::string launcherNameShown(HWND launcher) {
        HWND dialog = openAnotherLauncherDialog(launcher);
        if (!dialog)
            return "<no dialog>";
        const std::string name = controlText(dialog, kLauncherName);
        pressButton(dialog, IDCANCEL);
        waitGone(dialog);
        return name;
    }
    // The configuration sheet, opened from the tray icon's menu.
    void configureFromTray() {
        POINT tray;
        ASSERT_TRUE(trayIconPoint(tray));
        click(tray.x, tray.y, Button::Right);
        ASSERT_NE(waitPopupMenu(), nullptr);
        chooseOpenMenuItem(kOptions, kConfigure);
    }
    // "Delete" of the group's menu; the question it asks, left open.
    HWND askToDelete(HWND group) {
        const std::vector<HWND> before = dialogsCaptioned(kQuestionCaption, kelo_.pid());
        chooseFromGroupMenu(group, kGroupDelete);
        return waitNewDialog(kQuestionCaption, kelo_.pid(), before, 2000);
    }
};

// What happens between the opening of Alpha's dialog and its OK.
enum class Meanwhile { BetaCancelled, NewGroupCancelled, BetaCancelledThenDeleted };

using MeanwhileCase = NamedCase<Meanwhile>;

class GroupDialogMeanwhile : public OverlappingDialogs,
                             public ::testing::WithParamInterface<MeanwhileCase> {};

TEST_P(GroupDialogMeanwhile, AlphasDialogStillEditsAlpha) {
    startKelo();
    HWND alpha = groupAt("Alpha", 60, 60);
    HWND beta = groupAt("Beta", 60, 600);
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(beta, nullptr);

    HWND alphaDialog = openAnotherGroupDialog(alpha);
    ASSERT_NE(alphaDialog, nullptr);
    // Only Alpha waits for its dialog: Beta and the main menu still answer.
    HWND other = nullptr;
    if (GetParam().value == Meanwhile::NewGroupCancelled) {
        const std::vector<HWND> before = dialogsCaptioned(kGroupDialogCaption, kelo_.pid());
        runMenuCommand(kNewGroup);
        other = waitNewDialog(kGroupDialogCaption, kelo_.pid(), before);
    } else {
        other = openAnotherGroupDialog(beta);
    }
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, alphaDialog);
    pressButton(other, IDCANCEL);
    ASSERT_TRUE(waitGone(other));
    if (GetParam().value == Meanwhile::BetaCancelledThenDeleted) {
        HWND question = askToDelete(beta);
        ASSERT_NE(question, nullptr);
        pressButton(question, IDOK);
        ASSERT_TRUE(waitGone(beta));
    }

    setControlText(alphaDialog, kGroupName, "Renamed");
    pressButton(alphaDialog, IDOK);
    ASSERT_TRUE(waitGone(alphaDialog));
    ASSERT_TRUE(kelo_.running());
    EXPECT_EQ(groupNameShown(alpha), "Renamed");
    if (IsWindow(beta)) {
        EXPECT_EQ(groupNameShown(beta), "Beta");
    }
    EXPECT_EQ(groupWindows().size(),
              GetParam().value == Meanwhile::BetaCancelledThenDeleted ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, GroupDialogMeanwhile,
    ::testing::Values(MeanwhileCase{"BetasDialogCancelled", Meanwhile::BetaCancelled},
                      MeanwhileCase{"NewGroupCancelled", Meanwhile::NewGroupCancelled},
                      MeanwhileCase{"BetasDialogCancelledThenBetaDeleted",
                                    Meanwhile::BetaCancelledThenDeleted}),
    CaseName());

TEST_F(OverlappingDialogs, EachLauncherDialogEditsItsOwnLauncher) {
    startKelo();
    HWND first = newLauncher();
    ASSERT_NE(first, nullptr);
    placeSphere(first, 60, 60);
    HWND second = newLauncher();
    ASSERT_NE(second, nullptr);
    placeSphere(second, 60, 620);
    ASSERT_TRUE(configure(first, "First", "C:\\first.exe"));
    ASSERT_TRUE(configure(second, "Second", "C:\\second.exe"));

    HWND firstDialog = openAnotherLauncherDialog(first);
    ASSERT_NE(firstDialog, nullptr);
    HWND secondDialog = openAnotherLauncherDialog(second);
    ASSERT_NE(secondDialog, nullptr);
    pressButton(secondDialog, IDCANCEL);
    ASSERT_TRUE(waitGone(secondDialog));
    setControlText(firstDialog, kLauncherName, "Renamed");
    pressButton(firstDialog, IDOK);
    ASSERT_TRUE(waitGone(firstDialog));

    EXPECT_EQ(launcherNameShown(first), "Renamed");
    EXPECT_EQ(launcherNameShown(second), "Second");
}

// A group whose launcher's dialog is open keeps that launcher, whatever the
// user does to the group meanwhile.
enum class GroupAction { Delete, DragOntoAnotherGroup, DragOntoTheMenuSphere };

using GroupActionCase = NamedCase<GroupAction>;

class GroupWithLauncherDialog : public OverlappingDialogs,
                                public ::testing::WithParamInterface<GroupActionCase> {};

TEST_P(GroupWithLauncherDialog, StaysWithItsLauncherUntilTheDialogEnds) {
    startKelo();
    HWND other = groupAt("Other", 60, 600);
    HWND group = groupAt("Holder", 420, 600);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(group, nullptr);
    const std::vector<HWND> launchers = addGroupLaunchers(group, 1);
    ASSERT_EQ(launchers.size(), 1u);
    HWND launcher = launchers[0];
    clickSphere(group);  // the ring shows the launcher
    ASSERT_TRUE(waitUntil([&] { return windowInfo(launcher).visible; }));
    HWND dialog = openAnotherLauncherDialog(launcher);
    ASSERT_NE(dialog, nullptr);

    switch (GetParam().value) {
        case GroupAction::Delete: {
            HWND question = askToDelete(group);
            if (question) {
                ADD_FAILURE() << "a group was offered for deletion under its launcher's dialog";
                pressButton(question, IDOK);
                waitGone(question);
            }
            break;
        }
        case GroupAction::DragOntoAnotherGroup:
            dragSphere(group, centreOf(group), centreOf(other));
            break;
        case GroupAction::DragOntoTheMenuSphere:
            dragSphere(group, centreOf(group), menuCentre());
            break;
    }
    waitOutLastAction();
    EXPECT_TRUE(IsWindow(group)) << "the group went";
    EXPECT_TRUE(IsWindow(launcher)) << "the launcher went from under its dialog";
    EXPECT_EQ(launchersOwnedBy(group), launchers);
    ASSERT_TRUE(IsWindow(dialog)) << "the launcher's dialog closed";
    setControlText(dialog, kLauncherName, "Kept");
    setControlText(dialog, 1001, "C:\\kept.exe");
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitGone(dialog));
    ASSERT_TRUE(kelo_.running());
    if (GetParam().value == GroupAction::DragOntoAnotherGroup &&
        GetAncestor(WindowFromPoint(centreOf(group)), GA_ROOT) == other)
        placeSphere(other, 60, 300);  // the one on top of the pair is moved first, as a user would
    if (GetParam().value != GroupAction::Delete)
        placeSphere(group, 420, 600);  // off the sphere it was dropped on
    clickSphere(group);
    ASSERT_TRUE(waitUntil([&] { return windowInfo(launcher).visible; }));
    EXPECT_EQ(launcherNameShown(launcher), "Kept");
}

INSTANTIATE_TEST_SUITE_P(
    Actions, GroupWithLauncherDialog,
    ::testing::Values(GroupActionCase{"Delete", GroupAction::Delete},
                      GroupActionCase{"DragOntoAnotherGroup", GroupAction::DragOntoAnotherGroup},
                      GroupActionCase{"DragOntoTheMenuSphere", GroupAction::DragOntoTheMenuSphere}),
    CaseName());

// A new group takes nothing while its first dialog is open, so that Cancel
// takes nothing with it.
enum class Delivery { LauncherDragged, FileDropped };

using DeliveryCase = NamedCase<Delivery>;

class NewGroupDialog : public OverlappingDialogs,
                       public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(NewGroupDialog, TakesNothingAndCancelLosesNothing) {
    startKelo();
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    placeSphere(launcher, 60, 60);
    const std::string file = kelo_.workDir() + "\\dropped.txt";
    std::ofstream(file) << "x";

    HWND dialog = nullptr;
    HWND group = startNewGroup(dialog);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(dialog, nullptr);
    const RECT r = windowRect(group);
    // The upper part of the group, clear of the dialog in the middle.
    const POINT onGroup = {(r.left + r.right) / 2, r.top + 20};
    if (GetParam().value == Delivery::LauncherDragged)
        dragSphere(launcher, centreOf(launcher), onGroup);
    else
        dropFiles(onGroup, {file});
    waitOutLastAction();
    EXPECT_TRUE(launchersOwnedBy(group).empty()) << "the group took a launcher under its dialog";

    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(waitGone(dialog));
    ASSERT_TRUE(waitGone(group));
    EXPECT_TRUE(IsWindow(launcher)) << "the dragged launcher went with the cancelled group";
    EXPECT_TRUE(windowInfo(launcher).visible);
    EXPECT_EQ(launchersOwnedBy(menu_), std::vector<HWND>{launcher});
}

INSTANTIATE_TEST_SUITE_P(Deliveries, NewGroupDialog,
                         ::testing::Values(DeliveryCase{"LauncherDragged",
                                                        Delivery::LauncherDragged},
                                           DeliveryCase{"FileDropped", Delivery::FileDropped}),
                         CaseName());

// A new group's Cancel returns only once a dialog opened over it ends; its
// window is in the user's hands meanwhile, and a launcher made from its menu
// then is given back to the menu sphere, not lost with the group.
TEST_F(OverlappingDialogs, ANewGroupCancelledUnderAnotherGivesBackWhatItMadeMeanwhile) {
    startKelo();
    HWND firstDialog = nullptr;
    HWND first = startNewGroup(firstDialog);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstDialog, nullptr);
    // A new group comes beside the menu sphere: moved, the second is clear
    // of the first, whose menu is reached below.
    placeSphere(menu_, 560, 40);
    const std::vector<HWND> groupsBefore = groupWindows();
    const std::vector<HWND> dialogsBefore = dialogsCaptioned(kGroupDialogCaption, kelo_.pid());
    runMenuCommand(kNewGroup);
    HWND secondDialog = waitNewDialog(kGroupDialogCaption, kelo_.pid(), dialogsBefore);
    ASSERT_NE(secondDialog, nullptr);
    HWND second = nullptr;
    for (HWND g : groupWindows())
        if (std::find(groupsBefore.begin(), groupsBefore.end(), g) == groupsBefore.end())
            second = g;
    ASSERT_NE(second, nullptr);

    // Ended, it is hidden; it is destroyed only when its return comes.
    pressButton(firstDialog, IDCANCEL);
    ASSERT_TRUE(
        waitUntil([&] { return !IsWindowVisible(firstDialog) && IsWindowEnabled(first); }, 2000));
    ASSERT_EQ(addGroupLaunchers(first, 1).size(), 1u) << "the first group's menu made no launcher";

    setControlText(secondDialog, kGroupName, "Second");
    pressButton(secondDialog, IDOK);
    ASSERT_TRUE(waitGone(secondDialog));
    ASSERT_TRUE(waitGone(first)) << "the cancelled group stayed";
    EXPECT_TRUE(IsWindow(second));
    EXPECT_TRUE(waitUntil([&] { return launchersOwnedBy(menu_).size() == 1; }, 2000))
        << "the launcher made in the cancelled group was lost with it";
}

// The delete question ended by anything but its OK keeps the group.
enum class QuestionEnd { QuitFromTray, EndOfSession };

using QuestionEndCase = NamedCase<QuestionEnd>;

class DeleteQuestion : public OverlappingDialogs,
                       public ::testing::WithParamInterface<QuestionEndCase> {};

TEST_P(DeleteQuestion, EndedWithoutOkKeepsTheGroup) {
    startKelo();
    const std::string dir = kelo_.workDir();
    HWND group = groupAt("Kept", 60, 600);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(addGroupLaunchers(group, 2).size(), 2u);
    HWND question = askToDelete(group);
    ASSERT_NE(question, nullptr);

    if (GetParam().value == QuestionEnd::QuitFromTray) {
        EXPECT_EQ(quitFromTray(), 0);
    } else {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(owner_, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
        SendMessageTimeoutA(owner_, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
        EXPECT_EQ(kelo_.waitExit(10000), 0);
    }

    startKelo(besideMe("kelo.exe"), dir);
    const std::vector<HWND> groups = groupsOnceLoaded();
    ASSERT_EQ(groups.size(), 1u) << "the group was deleted";
    EXPECT_TRUE(waitUntil([&] { return launchersOwnedBy(groups[0]).size() == 2; }))
        << launchersOwnedBy(groups[0]).size() << " launchers";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, DeleteQuestion,
    ::testing::Values(QuestionEndCase{"QuitFromTray", QuestionEnd::QuitFromTray},
                      QuestionEndCase{"EndOfSession", QuestionEnd::EndOfSession}),
    CaseName());

// The question's OK returns only once a dialog opened over it ends; the group
// is in the user's hands meanwhile, and a ring opened on it then closes with
// it instead of staying on the screen for a group that is gone.
TEST_F(OverlappingDialogs, AGroupDeletedUnderAnotherDialogTakesItsOpenRingWithIt) {
    startKelo();
    HWND doomed = groupAt("Doomed", 60, 60);
    ASSERT_NE(doomed, nullptr);
    ASSERT_EQ(addGroupLaunchers(doomed, 5).size(), 5u);
    HWND other = groupAt("Other", 60, 600);
    ASSERT_NE(other, nullptr);
    HWND question = askToDelete(doomed);
    ASSERT_NE(question, nullptr);
    HWND dialog = openAnotherGroupDialog(other);
    ASSERT_NE(dialog, nullptr);

    pressButton(question, IDOK);
    ASSERT_TRUE(
        waitUntil([&] { return !IsWindowVisible(question) && IsWindowEnabled(doomed); }, 2000));
    clickSphere(doomed);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(nextButton()); }, 2000))
        << "the ring did not open on the group";

    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(waitGone(dialog));
    ASSERT_TRUE(waitGone(doomed)) << "the question's OK deleted nothing";
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(nextButton()); }, 2000))
        << "the ring of the deleted group is still open";
    // Closing the ring again, as a click on the menu sphere does, must not
    // reach into the deleted group.
    clickSphere(menu_);
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeoutA(menu_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result), 0)
        << "Kelo no longer answers";
    EXPECT_EQ(groupWindows(), std::vector<HWND>{other});
}

// A new group's OK, too, returns only once a dialog opened over it ends; a
// Quit meanwhile ends that dialog and keeps the group the user confirmed.
TEST_F(OverlappingDialogs, ANewGroupConfirmedUnderTheSheetIsKeptAtQuit) {
    startKelo();
    const std::string dir = kelo_.workDir();
    HWND dialog = nullptr;
    HWND group = startNewGroup(dialog);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(dialog, nullptr);
    configureFromTray();
    ASSERT_NE(waitDialog("Configuration", kelo_.pid()), nullptr);

    setControlText(dialog, kGroupName, "Confirmed");
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(dialog); }, 2000));
    EXPECT_EQ(quitFromTray(), 0);

    startKelo(besideMe("kelo.exe"), dir);
    const std::vector<HWND> groups = groupsOnceLoaded();
    ASSERT_EQ(groups.size(), 1u) << "the group confirmed under the sheet was lost at Quit";
    EXPECT_EQ(groupNameShown(groups[0]), "Confirmed");
}

// The same for the ring of a new group, the only group, cancelled under the
// sheet: its ring, opened meanwhile, closes when the group is given back.
TEST_F(OverlappingDialogs, TheOnlyGroupCancelledUnderTheSheetTakesItsOpenRingWithIt) {
    startKelo();
    HWND dialog = nullptr;
    HWND group = startNewGroup(dialog);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(dialog, nullptr);
    configureFromTray();
    HWND sheet = waitDialog("Configuration", kelo_.pid());
    ASSERT_NE(sheet, nullptr);

    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(
        waitUntil([&] { return !IsWindowVisible(dialog) && IsWindowEnabled(group); }, 2000));
    ASSERT_EQ(addGroupLaunchers(group, 5).size(), 5u);
    clickSphere(group);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(nextButton()); }, 2000))
        << "the ring did not open on the group";

    pressButton(sheet, IDCANCEL);
    ASSERT_TRUE(waitGone(group)) << "the cancelled group stayed";
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(nextButton()); }, 2000))
        << "the ring of the cancelled group is still open";
    EXPECT_TRUE(waitUntil([&] { return launchersOwnedBy(menu_).size() == 5; }, 2000));
    clickSphere(menu_);
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeoutA(menu_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result), 0)
        << "Kelo no longer answers";
}

TEST_F(OverlappingDialogs, ConfigureAgainBringsTheOpenSheetToTheFront) {
    startKelo();
    configureFromTray();
    HWND sheet = waitDialog("Configuration", kelo_.pid());
    ASSERT_NE(sheet, nullptr);
    configureFromTray();
    // A second sheet would come within this time.
    EXPECT_EQ(waitNewDialog("Configuration", kelo_.pid(), {sheet}, 1500), nullptr)
        << "a second configuration sheet opened";
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == sheet; }, 2000))
        << "the open sheet did not come to the front";
    for (HWND s : dialogsCaptioned("Configuration", kelo_.pid())) {
        pressButton(s, IDCANCEL);
        waitGone(s);
    }
}

}  // namespace
}  // namespace kelo::test
