#pragma once
// The time since a moment, from the performance counter: finer than the
// tick count, whose steps of 10 to 16 ms would swamp the figures it takes.
#include <windows.h>

namespace kelo::driver {

// Started when made.
class Stopwatch {
public:
    Stopwatch() {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&start_);
    }
    double milliseconds() const { return 1e3 * seconds(); }
    double microseconds() const { return 1e6 * seconds(); }

private:
    double seconds() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return double(now.QuadPart - start_.QuadPart) / double(frequency_.QuadPart);
    }

    LARGE_INTEGER frequency_, start_;
};

}  // namespace kelo::driver
