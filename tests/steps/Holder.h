#pragma once
// Another program on the bench that holds a file open or a named mutex
// (tests/probe/Holder.cpp), as an indexer, a backup client or another
// version of Kelo does.
#include "tests/driver/Driver.h"

#include <windows.h>

#include <string>

namespace kelo::test {

class Holder {
public:
    Holder() = default;
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() {
        letGo();
        if (ready_)
            CloseHandle(ready_);
    }

    // Starts holder.exe with `arguments` (its options but --ready) and waits
    // until it holds; false when it did not get there.
    bool hold(const std::string& arguments) {
        static unsigned counter = 0;
        const std::string name = "KeloHolderReady-" + std::to_string(GetCurrentProcessId()) + "-" +
                                 std::to_string(++counter);
        if (ready_)
            CloseHandle(ready_);
        ready_ = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
        if (!ready_ || !process_.startProgram(driver::besideMe("holder.exe"), "",
                                              arguments + " --ready " + name))
            return false;
        // A holder that could not take what it was told to ends at once.
        driver::waitUntil(
            [&] { return WaitForSingleObject(ready_, 0) == WAIT_OBJECT_0 || !process_.running(); },
            10000);
        return WaitForSingleObject(ready_, 0) == WAIT_OBJECT_0;
    }
    bool holding() const { return process_.running(); }
    // Ends the hold at once, as a kill does.
    void letGo() {
        if (process_.running())
            process_.kill();
        process_.waitExit(5000);
    }
    // Waits for a hold of limited time to end by itself; its exit code, or
    // -1 when it still holds after `timeoutMs`.
    int waitEnd(int timeoutMs) { return process_.waitExit(timeoutMs); }

private:
    driver::KeloProcess process_;
    HANDLE ready_ = nullptr;
};

}  // namespace kelo::test
