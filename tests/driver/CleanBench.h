#pragma once
// The bench as it starts: what one test leaves behind on its desktop must not
// meet the next test, nor the same test run again.
#include <windows.h>

namespace kelo::driver {

// The desktop's size and its taskbar's place when the bench starts.
constexpr int kBenchScreenWidth = 1024;
constexpr int kBenchScreenHeight = 768;
constexpr RECT kBenchTaskbar = {0, 748, 1024, 768};

// Releases mouse buttons and modifier keys that are still down, closes popup
// menus and tray tooltips that were left open, and puts the screen size and
// the taskbar back where the bench starts them. Says on stdout what it found,
// since a test that left it so has a fault of its own.
void cleanBench();

}  // namespace kelo::driver
