// The end of the Windows session writes the arrangement as it stands,
// whatever the user has open at that moment, when it is asked for; Kelo
// ends when the session really ends, and runs on when the end is cancelled.
#include "res/WindowClasses.h"
#include "tests/steps/DataFileSession.h"
#include "tests/steps/KilledKelo.h"

#include <functional>
#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

CurrentFile arranged() {
    CurrentFile f;
    f.menu = {600, 200, 0};
    f.launchers = {{{100, 100, 0}, "one", "C:\\one.exe"}, {{200, 100, 0}, "two", "C:\\two.exe"}};
    StoredGroup g;
    g.sphere = {400, 400, 0};
    g.name = "tools";
    g.launchers = {{{0, 0, 0}, "inside", "C:\\inside.exe"}};
    f.groups = {g};
    return f;
}

class SessionEnd : public DataFileSession {
protected:
    // WM_QUERYENDSESSION, as Windows sends it; Kelo's answer.
    LRESULT askToEndSession() {
        DWORD_PTR answer = 0;
        EXPECT_TRUE(
            SendMessageTimeoutA(owner_, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer))
            << "no answer to the question";
        return static_cast<LRESULT>(answer);
    }
    // WM_ENDSESSION: the session ends (TRUE) or its end was cancelled.
    void endSession(BOOL ending) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(owner_, WM_ENDSESSION, ending, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    }
};

TEST_F(SessionEnd, WritesTheArrangementAlsoWhileADialogOrAQuestionIsOpen) {
    struct Case {
        const char* what;
        // Opens what is to be open at the end of the session; false when it
        // did not open.
        std::function<bool()> open;
    };
    const Case cases[] = {
        {"nothing open", [] { return true; }},
        {"a launcher's dialog",
         [this] {
             const std::vector<HWND> loose = launchersOwnedBy(menu_);
             return !loose.empty() && openLauncherDialog(loose[0]) != nullptr;
         }},
        {"the question before a group is deleted",
         [this] {
             const std::vector<HWND> groups = groupWindows();
             if (groups.empty())
                 return false;
             chooseFromGroupMenu(groups[0], kGroupDelete);
             return waitDialog("worning", kelo_.pid()) != nullptr;
         }},
    };
    const CurrentFile file = arranged();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_ = makeTempDir();
        writeData(currentFileBytes(file).bytes);
        ASSERT_EQ(startAnswering({}), "");
        ASSERT_TRUE(waitRunning());
        ASSERT_TRUE(c.open());
        // Whatever is written now comes from the end of the session.
        ASSERT_TRUE(DeleteFileA(dataPath().c_str()));

        EXPECT_EQ(askToEndSession(), static_cast<LRESULT>(TRUE));
        // Written by the time the question is answered: Windows may end the
        // process at any moment after the session's end is told.
        EXPECT_TRUE(fileExists(dataPath())) << "nothing was written";
        EXPECT_EQ(fieldDifferences(currentFileBytes(file), dataOnDisk()), "");
        EXPECT_TRUE(IsWindow(menu_)) << "the question alone took Kelo down";
        endSession(TRUE);
        EXPECT_EQ(kelo_.waitExit(10000), 0) << "Kelo did not end with the session";
        kelo_.kill();
        removeIconOfKilledKelo(owner_);
        closeLeftoverTrayTooltips();
    }
}

// The question comes while a change still waits for the write that follows
// it a second later: the answer writes the change, not the file as it was.
TEST_F(SessionEnd, AChangeNotWrittenYetIsWrittenByTheAnswer) {
    CurrentFile file = arranged();
    writeData(currentFileBytes(file).bytes);
    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());
    const std::vector<std::uint8_t> before = dataOnDisk();

    // The write of a change comes a second after Kelo took the release, so
    // a question sent sooner after it finds the change unwritten. A bench
    // that stalls past that gets another change.
    const POINT places[] = {{700, 500}, {800, 300}, {650, 600}};
    bool unwritten = false;
    for (const POINT& place : places) {
        placeSphere(menu_, place.x, place.y);
        const DWORD released = GetTickCount();
        const RECT r = windowRect(menu_);
        file.menu.x = r.left;
        file.menu.y = r.top;
        unwritten = dataOnDisk() == before && GetTickCount() - released < 700;
        if (unwritten)
            break;
        ASSERT_TRUE(waitUntil([&] { return dataOnDisk() != before; }, 5000))
            << "the change was never written";
        writeData(before);
    }
    ASSERT_TRUE(unwritten) << "no question came before the change was written";
    ASSERT_NE(file.menu.x, 600) << "the menu sphere did not move";
    EXPECT_EQ(askToEndSession(), static_cast<LRESULT>(TRUE));
    EXPECT_EQ(fieldDifferences(currentFileBytes(file), dataOnDisk()), "")
        << "the answer did not write the change";
    endSession(TRUE);
    EXPECT_EQ(kelo_.waitExit(10000), 0) << "Kelo did not end with the session";
    EXPECT_EQ(fieldDifferences(currentFileBytes(file), dataOnDisk()), "") << "at the end";
}

TEST_F(SessionEnd, ACancelledEndLeavesKeloRunningAndARealOneEndsIt) {
    CurrentFile file = arranged();
    writeData(currentFileBytes(file).bytes);
    ASSERT_EQ(startAnswering({}), "");
    ASSERT_TRUE(waitRunning());
    ASSERT_TRUE(DeleteFileA(dataPath().c_str()));

    EXPECT_EQ(askToEndSession(), static_cast<LRESULT>(TRUE));
    EXPECT_EQ(fieldDifferences(currentFileBytes(file), dataOnDisk()), "") << "at the question";
    endSession(FALSE);
    // Everything as it was, the tray icon too, and the spheres still in the
    // user's hands.
    EXPECT_FALSE(waitUntil([&] { return !kelo_.running(); }, 1500)) << "Kelo ended";
    ASSERT_TRUE(IsWindow(owner_));
    EXPECT_TRUE(IsWindowVisible(menu_));
    EXPECT_EQ(arrangementDifferences(file), "");
    POINT tray;
    EXPECT_TRUE(trayIconPoint(tray)) << "no tray icon after the cancelled end";

    // A later change is written a moment after it, as always.
    runMenuCommand(kOptions, kBlind);
    file.blindOn = 0;
    EXPECT_TRUE(waitUntil(
        [&] { return fieldDifferences(currentFileBytes(file), dataOnDisk()).empty(); }, 5000))
        << "a change after the cancelled end was not written";

    runMenuCommand(kOptions, kBlind);
    file.blindOn = 1;
    // The command has been carried out once the blind shows again.
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(findWindow(BlindClass, kelo_.pid())); }))
        << "the blind did not come back";
    EXPECT_EQ(askToEndSession(), static_cast<LRESULT>(TRUE));
    EXPECT_EQ(fieldDifferences(currentFileBytes(file), dataOnDisk()), "") << "at the question";
    endSession(TRUE);
    EXPECT_EQ(kelo_.waitExit(10000), 0) << "Kelo did not end with the session";
    EXPECT_EQ(fieldDifferences(currentFileBytes(file), dataOnDisk()), "") << "at the end";
    EXPECT_EQ(findWindow(OwnerWindowClass, kelo_.pid()), nullptr);
}

}  // namespace
}  // namespace kelo::test
