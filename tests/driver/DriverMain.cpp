// main() for the GUI tests: GoogleTest, a clean bench before each test, plus
// a report of what was on the screen whenever a test fails, since a failed
// GUI test is hard to read from its assertion alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CleanBench.h"
#include "Driver.h"

namespace {

// Before the test's fixture starts anything.
class BenchCleaner : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { kelo::driver::cleanBench(); }
};

// Reports at the first failed assertion of a test, not at its end: by then
// the fixture has gone and taken the program under test with it.
class FailureReporter : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { reported_ = false; }

    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (!result.failed() || reported_)
            return;
        reported_ = true;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        kelo::driver::reportFailure(test ? std::string(test->test_suite_name()) + "." + test->name()
                                         : "unknown");
    }

    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests)) {
        int stray = kelo::driver::endStrayKelo();
        if (stray > 0)
            printf("ended %d kelo process(es) left running by an earlier test\n", stray);
    }
    kelo::driver::setStepFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    testing::UnitTest::GetInstance()->listeners().Append(new BenchCleaner);
    testing::UnitTest::GetInstance()->listeners().Append(new FailureReporter);
    return RUN_ALL_TESTS();
}
