// A sphere's lock as a user meets it, for every kind of sphere and every way
// of locking it: a drag leaves the sphere where it stands and its release is
// a click, the file keeps the lock, and the same way undoes it.
#include "tests/steps/GroupSteps.h"
#include "tests/steps/StoredFields.h"

#include <ostream>
#include <string>
#include <tuple>

namespace kelo::test {
namespace {

using namespace driver;

enum class Kind { kMenu, kGroup, kLauncher };
enum class Source { kMenuItem, kDialog, kLockAll };
constexpr const char* kKindNames[] = {"Menu", "Group", "Launcher"};
constexpr const char* kSourceNames[] = {"MenuItem", "Dialog", "LockAll"};
void PrintTo(Kind k, std::ostream* out) {
    *out << kKindNames[int(k)];
}
void PrintTo(Source s, std::ostream* out) {
    *out << kSourceNames[int(s)];
}

constexpr const char* kSheetCaption = "Configuration";
// The lock boxes: the launcher's dialog, the sheet's menu page and its
// program page.
constexpr int kLauncherLockBox = 1015, kMenuLockBox = 1020, kLockAllBox = 1025;

class LockTable : public GroupSession,
                  public ::testing::WithParamInterface<std::tuple<Kind, Source>> {
protected:
    Kind kind() const { return std::get<0>(GetParam()); }
    Source source() const { return std::get<1>(GetParam()); }

    // The sphere of the row, with what shows its click: the group holds a
    // launcher that its ring shows, the launcher opens the recorder.
    void makeSphere() {
        startKelo();
        if (kind() == Kind::kMenu) {
            sphere_ = menu_;
        } else if (kind() == Kind::kGroup) {
            sphere_ = newGroup("Locked");
            ASSERT_NE(sphere_, nullptr);
            const std::vector<HWND> inside = addGroupLaunchers(sphere_, 1);
            ASSERT_EQ(inside.size(), 1u);
            member_ = inside[0];
        } else {
            sphere_ = newLauncher();
            ASSERT_NE(sphere_, nullptr);
            ASSERT_TRUE(configure(sphere_, "rec", copyRecorder()));
        }
    }

    // Sets the lock box `id` of `dialog` to `on`; the launcher's box has a
    // third state, which a click passes through.
    static void setBox(HWND dialog, int id, bool on) {
        const int wanted = on ? BST_CHECKED : BST_UNCHECKED;
        for (int i = 0; i < 3 && checkState(dialog, id) != wanted; ++i)
            pressButton(dialog, id);
        ASSERT_EQ(checkState(dialog, id), wanted) << "the lock box did not change";
    }

    // Sets a lock box of the configuration sheet and confirms the sheet,
    // which "Configure" of the menu sphere's menu opens (`menuOpen`: from
    // the menu open already).
    void setInSheet(int pageIndex, int id, bool on, bool menuOpen) {
        if (menuOpen)
            chooseOpenMenuItem(kOptions, kConfigure);
        else
            runMenuCommand(kOptions, kConfigure);
        HWND sheet = waitDialog(kSheetCaption, kelo_.pid());
        ASSERT_NE(sheet, nullptr) << "no configuration sheet";
        HWND page = sheetPage(sheet, pageIndex, id);
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(setBox(page, id, on));
        pressButton(sheet, IDOK);
        ASSERT_TRUE(waitGone(sheet));
    }

    void setInDialog(HWND dialog, int id, bool on) {
        ASSERT_NE(dialog, nullptr);
        ASSERT_NO_FATAL_FAILURE(setBox(dialog, id, on));
        pressButton(dialog, IDOK);
        ASSERT_TRUE(waitGone(dialog));
    }

    // Locks or unlocks the sphere the row's way. `menuOpen`: the menu
    // sphere's menu is open already, and its command is chosen there.
    void setLock(bool on, bool menuOpen = false) {
        if (source() == Source::kLockAll)
            return setInSheet(1, kLockAllBox, on, menuOpen);
        const bool item = source() == Source::kMenuItem;
        switch (kind()) {
            case Kind::kMenu:
                if (!item)
                    return setInSheet(0, kMenuLockBox, on, menuOpen);
                return menuOpen ? chooseOpenMenuItem(kOptions, kLockMenu)
                                : runMenuCommand(kOptions, kLockMenu);
            case Kind::kGroup:
                if (item)
                    return chooseFromGroupMenu(sphere_, kGroupOptions, kGroupLockItem);
                return setInDialog(openGroupDialog(sphere_), kGroupLock, on);
            case Kind::kLauncher:
                if (item)
                    return chooseFromLauncherMenu(sphere_, kLauncherOptions, kLauncherLock);
                return setInDialog(openLauncherDialog(sphere_), kLauncherLockBox, on);
        }
    }

    // The state of the sphere's own lock box, in its dialog or the sheet's
    // menu page, left with "CANCEL"; -1 when it does not open.
    int lockBoxState() {
        HWND dialog = nullptr, box = nullptr;
        const int id = kind() == Kind::kMenu    ? kMenuLockBox
                       : kind() == Kind::kGroup ? kGroupLock
                                                : kLauncherLockBox;
        if (kind() == Kind::kMenu) {
            runMenuCommand(kOptions, kConfigure);
            dialog = waitDialog(kSheetCaption, kelo_.pid());
            box = dialog ? sheetPage(dialog, 0, id) : nullptr;
        } else {
            dialog =
                kind() == Kind::kGroup ? openGroupDialog(sphere_) : openLauncherDialog(sphere_);
            box = dialog;
        }
        const int state = box ? checkState(box, id) : -1;
        if (dialog) {
            pressButton(dialog, IDCANCEL);
            EXPECT_TRUE(waitGone(dialog));
        }
        return state;
    }

    // The data file's field that holds the row's lock: "1", "0", or "?"
    // when the file holds none.
    std::string storedLock() const {
        CurrentFile shape;
        if (kind() == Kind::kLauncher)
            shape.launchers.resize(1);
        if (kind() == Kind::kGroup) {
            shape.groups.resize(1);
            shape.groups[0].launchers.resize(1);
        }
        const char* field = source() == Source::kLockAll ? "lockAll"
                            : kind() == Kind::kMenu      ? "menu locked"
                            : kind() == Kind::kGroup     ? "group 0 locked"
                                                         : "launcher 0 locked";
        return StoredFields(shape, fileBytes(kelo_.workDir() + "\\kelo.dat"))[field];
    }

    // Whether the release of a gesture on the sphere was taken as a click:
    // the menu sphere's menu, the group's ring, the launcher's file. The
    // menu is left open, the ring closed again.
    bool clicked() {
        if (kind() == Kind::kMenu)
            return waitPopupMenu(kProgramStartMs) != nullptr;
        if (kind() == Kind::kGroup) {
            if (!waitUntil([&] { return IsWindowVisible(member_) != FALSE; }, kProgramStartMs))
                return false;
            clickSphere(sphere_);
            EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(member_); }, 2000))
                << "a click on the group did not close its ring";
            return true;
        }
        const std::size_t before = runs_;
        Sleep(kProgramStartMs);
        runs_ = recorderRuns().size();
        EXPECT_LE(runs_, before + 1) << "one release opened the file more than once";
        return runs_ > before;
    }

    HWND sphere_ = nullptr;
    HWND member_ = nullptr;
    std::size_t runs_ = 0;
};

TEST_P(LockTable, ADragOfALockedSphereIsAClickAndTheLockIsKept) {
    ASSERT_NO_FATAL_FAILURE(makeSphere());
    ASSERT_NO_FATAL_FAILURE(setLock(true));
    EXPECT_TRUE(waitUntil([&] { return storedLock() == "1"; }, 5000))
        << "the lock was not written: the file holds " << storedLock();
    // The menu item and the lock box are one lock.
    if (source() == Source::kMenuItem) {
        EXPECT_EQ(lockBoxState(), BST_CHECKED) << "the lock box does not show the lock";
    }

    const RECT start = windowRect(sphere_);
    const POINT c = centreOf(sphere_);
    // Without a capture the release counts where it happens, so the gesture
    // ends on the sphere.
    dragLocked(c, {c.x - 20, c.y + 15});
    const RECT held = windowRect(sphere_);
    EXPECT_TRUE(held.left == start.left && held.top == start.top)
        << "a locked sphere moved to " << held.left << "," << held.top;
    EXPECT_TRUE(clicked()) << "the release on a locked sphere was not a click";

    ASSERT_NO_FATAL_FAILURE(setLock(false, kind() == Kind::kMenu));
    EXPECT_TRUE(waitUntil([&] { return storedLock() == "0"; }, 5000))
        << "the unlock was not written: the file holds " << storedLock();
    const POINT to = {c.x - 200, c.y + 100};
    dragSphere(sphere_, c, to);
    const RECT moved = windowRect(sphere_);
    EXPECT_TRUE(moved.left != start.left && moved.top != start.top)
        << "the unlocked sphere did not follow the drag";
    EXPECT_FALSE(clicked()) << "a drag of the unlocked sphere was taken as a click";
    if (kind() == Kind::kMenu)
        keyTap(VK_ESCAPE);
}

std::string rowName(const ::testing::TestParamInfo<std::tuple<Kind, Source>>& info) {
    return std::string(kKindNames[int(std::get<0>(info.param))]) +
           kSourceNames[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LockTable,
    ::testing::Combine(::testing::Values(Kind::kMenu, Kind::kGroup, Kind::kLauncher),
                       ::testing::Values(Source::kMenuItem, Source::kDialog, Source::kLockAll)),
    rowName);

}  // namespace
}  // namespace kelo::test
