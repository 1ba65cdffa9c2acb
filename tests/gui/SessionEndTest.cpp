// The end of the Windows session writes the arrangement as it stands,
// whatever the user has open at that moment.
#include "tests/gui/DataFileSession.h"
#include "tests/gui/KilledKelo.h"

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

class SessionEnd : public DataFileSession {};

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

        DWORD_PTR answer = 0;
        ASSERT_TRUE(SendMessageTimeoutA(owner_, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000,
                                        &answer));
        EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
        // The window may be gone already; the session ends all the same.
        SendMessageTimeoutA(owner_, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
        EXPECT_TRUE(waitUntil([&] { return fileExists(dataPath()); }, 5000))
            << "nothing was written";
        EXPECT_EQ(fieldDifferences(currentFileBytes(file), dataOnDisk()), "");
        EXPECT_EQ(kelo_.waitExit(10000), 0) << "Kelo did not end with the session";
        kelo_.kill();
        removeIconOfKilledKelo(owner_);
        closeLeftoverTrayTooltips();
    }
}

}  // namespace
}  // namespace kelo::test
