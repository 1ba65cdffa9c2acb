#pragma once
// The screen's DPI for the programs a test starts, as a user sets the scale.
#include <windows.h>

namespace kelo::driver {

// Sets the DPI that Wine reports to programs started from now on (the
// user's "LogPixels"); the value there before comes back at the end, even
// after a failure.
class ScreenDpi {
public:
    explicit ScreenDpi(int dpi);
    ~ScreenDpi();
    ScreenDpi(const ScreenDpi&) = delete;
    ScreenDpi& operator=(const ScreenDpi&) = delete;
    bool set() const { return set_; }

private:
    HKEY key_ = nullptr;
    DWORD old_ = 0;
    bool hadOld_ = false;
    bool set_ = false;
};

}  // namespace kelo::driver
