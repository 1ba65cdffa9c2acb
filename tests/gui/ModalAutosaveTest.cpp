// A change made while a dialog or the configuration sheet is open is written
// a second later like any other: the spheres that the dialog does not own
// stay in the user's hands meanwhile, and a kill must not lose what they did.
#include "tests/steps/GroupSteps.h"
#include "tests/steps/NamedCase.h"
#include "tests/model/DataFileModel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;
using Place = std::array<int, 2>;

constexpr const char* kSheetCaption = "Configuration";

struct Modal {
    bool sheet;     // the configuration sheet, else the first launcher's dialog
    bool deleteIt;  // the second launcher deleted, else moved
};
using ModalCase = NamedCase<Modal>;

// The data file in `dir` as the tests' model reads it; false while it is
// missing or not a whole file as the program writes one.
bool storedFile(const std::string& dir, CurrentFile& file) {
    return readWrittenFile(fileBytes(dir + "\\kelo.dat"), file).empty();
}

class ModalAutosave : public GroupSession, public ::testing::WithParamInterface<ModalCase> {
protected:
    // The ungrouped launchers' places in the data file; false while it is
    // missing or not whole.
    bool storedLaunchers(std::vector<Place>& places) const {
        CurrentFile file;
        if (!storedFile(kelo_.workDir(), file) || !file.groups.empty())
            return false;
        places.clear();
        for (const StoredLauncher& l : file.launchers)
            places.push_back({l.sphere.x, l.sphere.y});
        std::sort(places.begin(), places.end());
        return true;
    }

    bool waitStored(std::vector<Place> wanted, int timeoutMs) const {
        std::sort(wanted.begin(), wanted.end());
        std::vector<Place> places;
        return waitUntil([&] { return storedLaunchers(places) && places == wanted; }, timeoutMs);
    }
};

class ModalAutosaveSent : public GroupSession {
protected:
    // The names of the data file's groups; "<unread>" while it does not read.
    std::string storedGroupNames() const {
        CurrentFile file;
        if (!storedFile(kelo_.workDir(), file))
            return "<unread>";
        std::string names;
        for (const StoredGroup& g : file.groups)
            names += (names.empty() ? "" : ",") + g.name;
        return names;
    }

    // A fresh start with one group called `name`, once it is written, and
    // the configuration sheet open beside it.
    void groupBesideTheSheet(const std::string& name, HWND& group, HWND& sheet) {
        startKelo();
        group = newGroup(name);
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(waitUntil([&] { return storedGroupNames() == name; }, 5000))
            << "the group was not written";
        runMenuCommand(kOptions, kConfigure);
        sheet = waitDialog(kSheetCaption, kelo_.pid());
        ASSERT_NE(sheet, nullptr);
    }
};

TEST_P(ModalAutosave, AChangeBesideAnOpenDialogIsWrittenWithinTwoSeconds) {
    const Modal& c = GetParam().value;
    startKelo();
    HWND first = newLauncher();
    ASSERT_NE(first, nullptr);
    placeSphere(first, 40, 40);
    HWND second = newLauncher();
    ASSERT_NE(second, nullptr);
    placeSphere(second, 160, 40);
    ASSERT_TRUE(waitStored({{40, 40}, {160, 40}}, 5000)) << "the two launchers were not written";

    HWND dialog = nullptr;
    if (c.sheet) {
        runMenuCommand(kOptions, kConfigure);
        dialog = waitDialog(kSheetCaption, kelo_.pid());
    } else {
        dialog = openLauncherDialog(first);
    }
    ASSERT_NE(dialog, nullptr);

    std::vector<Place> wanted = {{40, 40}};
    if (c.deleteIt) {
        chooseFromLauncherMenu(second, kLauncherDelete);
        ASSERT_TRUE(waitGone(second)) << "the second launcher was not deleted";
    } else {
        placeSphere(second, 40, 620);
        const RECT r = windowRect(second);
        ASSERT_EQ(r.top, 620) << "the second launcher did not move";
        wanted.push_back({40, 620});
    }
    EXPECT_TRUE(waitStored(wanted, 2000))
        << "the change was not written while the dialog stood open";

    pressButton(dialog, IDCANCEL);
    EXPECT_TRUE(waitGone(dialog));
}

// A program that clicks OK for the user (an automation or accessibility tool)
// sends the click: no loop takes an input then. A group renamed so while the
// sheet's loop, not the main one, runs under its dialog is written all the same.
TEST_F(ModalAutosaveSent, ADialogOkClickedByAProgramBesideTheSheetIsWritten) {
    HWND group = nullptr, sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(groupBesideTheSheet("Before", group, sheet));
    HWND dialog = openGroupDialog(group);
    ASSERT_NE(dialog, nullptr);
    setControlText(dialog, kGroupName, "After");
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitGone(dialog));
    EXPECT_TRUE(waitUntil([&] { return storedGroupNames() == "After"; }, 2000))
        << "the new name was not written while the sheet stood open (the file holds \""
        << storedGroupNames() << "\")";

    pressButton(sheet, IDCANCEL);
    EXPECT_TRUE(waitGone(sheet));
}

// The delete question answered so, beside the sheet: the group goes once the
// question has ended, after the question's own loop took the note of the click.
TEST_F(ModalAutosaveSent, ADeleteQuestionAnsweredByAProgramBesideTheSheetIsWritten) {
    HWND group = nullptr, sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(groupBesideTheSheet("Doomed", group, sheet));
    chooseFromGroupMenu(group, kGroupDelete);
    HWND question = waitDialog("worning", kelo_.pid());
    ASSERT_NE(question, nullptr);
    pressButton(question, IDOK);
    ASSERT_TRUE(waitGone(group));
    EXPECT_TRUE(waitUntil([&] { return storedGroupNames().empty(); }, 2000))
        << "the deletion was not written while the sheet stood open (the file holds \""
        << storedGroupNames() << "\")";

    pressButton(sheet, IDCANCEL);
    EXPECT_TRUE(waitGone(sheet));
}

INSTANTIATE_TEST_SUITE_P(Cases, ModalAutosave,
                         ::testing::Values(ModalCase{"DeleteBesideALauncherDialog", {false, true}},
                                           ModalCase{"MoveBesideALauncherDialog", {false, false}},
                                           ModalCase{"MoveBesideTheSheet", {true, false}}),
                         CaseName());

}  // namespace
}  // namespace kelo::test
