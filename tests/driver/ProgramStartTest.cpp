// How long the bench takes from a program's ShellExecute, as Kelo opens a
// launcher's file, to the first thing the opened program does. The tests
// that look for "nothing was opened", and the check for programs left
// running, wait that long (kProgramStartMs); this holds the bench to it.
#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Driver.h"
#include "Leaks.h"

namespace kd = kelo::driver;

namespace {

TEST(ProgramStart, AnOpenedProgramRunsWithinTheTimeTheTestsWaitForIt) {
    const std::string dir = kd::makeTempDir();
    const std::string recorder = dir + "\\recorder.exe";
    ASSERT_TRUE(CopyFileA(kd::besideMe("recorder.exe").c_str(), recorder.c_str(), FALSE));
    const std::string log = dir + "\\recorder.log";
    const std::vector<kd::ProcessEntry> before = kd::runningProcesses();
    DWORD slowest = 0;
    for (int run = 0; run < 5; ++run) {
        DeleteFileA(log.c_str());
        const DWORD start = GetTickCount();
        const auto opened = reinterpret_cast<INT_PTR>(
            ShellExecuteA(nullptr, "open", recorder.c_str(), "x", nullptr, SW_SHOWNORMAL));
        ASSERT_GT(opened, 32) << "ShellExecute failed";
        ASSERT_TRUE(kd::waitUntil(
            [&] { return GetFileAttributesA(log.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000))
            << "the program never ran";
        slowest = std::max(slowest, GetTickCount() - start);
        // Gone before the next, so that each start is measured alone.
        kd::waitUntil([&] { return kd::programsLeftRunning(before).empty(); }, 5000);
    }
    std::printf("the slowest of 5 starts took %lu ms\n", static_cast<unsigned long>(slowest));
    EXPECT_LT(slowest, static_cast<DWORD>(kd::kProgramStartMs));
}

}  // namespace
