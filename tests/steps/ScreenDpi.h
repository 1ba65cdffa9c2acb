#pragma once
// The screen's scale for the tests of the real exe: the driver's ScreenDpi,
// which sets it for the programs a test starts, and the file where a test
// leaves a screenshot of what it showed.
#include "tests/driver/ScreenDpi.h"

#include <string>

namespace kelo::test {

using driver::ScreenDpi;

// `name` in the folder where failed tests leave their screenshots.
std::string artifactFile(const std::string& name);

}  // namespace kelo::test
