/*
 * Puts a file name into the KELO_ARTIFACTS folder; an unset, empty or overlong value leaves the
 * name as it is.
 */
#include "tests/steps/ScreenDpi.h"

#include "tests/driver/Driver.h"

namespace kelo::test {

std::string artifactFile(const std::string& name) {
    char dir[MAX_PATH] = "";
    const DWORD length = GetEnvironmentVariableA("KELO_ARTIFACTS", dir, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? name : driver::windowsPath(dir) + "\\" + name;
}

}  // namespace kelo::test
