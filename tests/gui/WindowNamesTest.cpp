// The names of the program's window classes are how other programs find its
// windows. Every other test finds them through the shared constants, so a
// name changed there would go unseen by them: this one holds the program to
// the names themselves.
#include "tests/steps/GroupSteps.h"

#include <set>
#include <string>

namespace kelo::test {
namespace {

using namespace driver;

using WindowNames = GroupSession;

TEST_F(WindowNames, EveryKindOfWindowHasTheClassNameOthersFindItBy) {
    startKelo();
    ASSERT_NE(newLauncher(), nullptr);
    ASSERT_NE(newGroup("G"), nullptr);
    std::set<std::string> seen;
    for (const WindowInfo& w : topWindows(kelo_.pid()))
        seen.insert(w.className);
    for (const char* name : {"dammywc", "mainwc", "smallwc", "rancherwc", "groupwc", "gnextwc",
                             "gpreviouswc", "blindwc"})
        EXPECT_EQ(seen.count(name), 1u) << "no window of the class " << name;
}

}  // namespace
}  // namespace kelo::test
