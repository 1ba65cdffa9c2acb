// One Kelo per session, whatever its version: copies started together leave
// one running, and the version before, which knows only its own name, and
// this one refuse to run beside each other.
#include "res/WindowClasses.h"
#include "tests/steps/DataFileFixture.h"
#include "tests/steps/Holder.h"
#include "tests/steps/KeloSession.h"

#include <memory>
#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

// The name that the version before looks for, and how it looks.
const char kFormerName[] = "Kelo3.31";

bool formerVersionWouldRefuse() {
    HANDLE found = OpenMutexA(SYNCHRONIZE, FALSE, kFormerName);
    if (found)
        CloseHandle(found);
    return found != nullptr;
}

using SingleInstance = KeloSession;

TEST_F(SingleInstance, TheFormerVersionAndThisOneRefuseToRunBesideEachOther) {
    {
        Holder former;
        ASSERT_TRUE(former.hold(std::string("--mutex ") + kFormerName));
        ASSERT_TRUE(kelo_.start());
        EXPECT_EQ(kelo_.waitExit(5000), 0) << "Kelo did not end beside the former version";
        EXPECT_EQ(findWindow(OwnerWindowClass, kelo_.pid()), nullptr);
    }
    startKelo();
    EXPECT_TRUE(formerVersionWouldRefuse()) << "the former version would start beside Kelo";
    EXPECT_EQ(quitFromTray(), 0);
    EXPECT_FALSE(formerVersionWouldRefuse()) << "the former version's name outlived Kelo";
}

TEST_F(SingleInstance, CopiesStartedTogetherLeaveExactlyOneRunning) {
    constexpr int kRounds = 3;
    constexpr int kCopies = 3;
    const std::string dir = makeTempDir();
    // A file to read, so that no message stands between a start and its
    // spheres.
    ASSERT_TRUE(writeWholeFile(dir + "\\kelo.dat", currentFileBytes(CurrentFile{}).bytes));
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::unique_ptr<KeloProcess>> copies;
        for (int i = 0; i < kCopies; ++i) {
            copies.push_back(std::make_unique<KeloProcess>());
            ASSERT_TRUE(copies.back()->start(dir));
        }
        auto settled = [&](const KeloProcess& p) {
            return !p.running() || findWindow(MenuSphereClass, p.pid(), true) != nullptr;
        };
        EXPECT_TRUE(waitUntil(
            [&] {
                for (const auto& p : copies)
                    if (!settled(*p))
                        return false;
                return true;
            },
            15000))
            << "a copy neither ended nor showed its spheres";
        // A second that runs may be a moment behind the first.
        Sleep(500);
        int running = 0;
        for (const auto& p : copies) {
            if (p->running()) {
                ++running;
                HWND owner = findWindow(OwnerWindowClass, p->pid());
                if (owner)
                    PostMessageA(owner, WM_CLOSE, 0, 0);
                EXPECT_EQ(p->waitExit(10000), 0);
            } else {
                EXPECT_EQ(p->waitExit(0), 0) << "a refused copy did not end with 0";
            }
        }
        EXPECT_EQ(running, 1) << running << " copies ran";
        closeLeftoverTrayTooltips();
    }
}

}  // namespace
}  // namespace kelo::test
