#pragma once
// Data files of many spheres, for the tests and the benchmark that need a
// large arrangement: every sphere on the 1024 x 768 bench desktop, every
// text field used, the flags and styles as a first start makes them.
#include "store/DataFormat.h"

namespace kelo::test {

// `ungrouped` launchers beside the menu sphere and `groups` groups that share
// `grouped` launchers between them as evenly as they divide.
store::DataFile largeArrangement(int ungrouped, int groups, int grouped);

// The same with names the code page cannot hold: every launcher's name and
// path and every group's name, in Cyrillic and Japanese, kept in full in the
// file's block, their ANSI fields as the code page gives them ('?' for each
// character it lacks).
store::DataFile largeArrangementWithFullNames(int ungrouped, int groups, int grouped);

}  // namespace kelo::test
