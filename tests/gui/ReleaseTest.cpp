// The unpacked release, started from its own folder as a user who has just
// unpacked it does: the folder, which CTest fills from the ZIP, is named by
// KELO_RELEASE_DIR.
#include "tests/steps/KeloSession.h"

#include <windows.h>

#include <string>

namespace kelo::test {
namespace {

using namespace driver;

std::string releaseDir() {
    char dir[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("KELO_RELEASE_DIR", dir, MAX_PATH);
    return length > 0 && length < MAX_PATH ? windowsPath(dir) : std::string();
}

using Release = KeloSession;

TEST_F(Release, StartsFromItsFolderAndQuitsWithZero) {
    const std::string dir = releaseDir();
    ASSERT_FALSE(dir.empty()) << "KELO_RELEASE_DIR names no folder";
    startKelo(dir + "\\kelo.exe", dir);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(quitFromTray(), 0);
    EXPECT_NE(GetFileAttributesA((dir + "\\kelo.dat").c_str()), INVALID_FILE_ATTRIBUTES)
        << "the data file was not written in the folder it started from";
}

}  // namespace
}  // namespace kelo::test
