#pragma once
// What the test process hands to the hook in the target process. Both sides
// are built from this header for the same architecture.
#include <windows.h>

#include <cstdio>

namespace kelo::drop {

// Posted to the target window; wParam is the sender's process id, lParam the
// request number. The hook turns it into WM_DROPFILES.
inline UINT requestMessage() {
    static const UINT message = RegisterWindowMessageA("Kelo.DropFilesRequest");
    return message;
}

// AltDiffers: the target saw Alt otherwise than asked and dropped nothing.
enum RequestState : LONG { Pending = 0, Delivered = 1, Failed = 2, AltDiffers = 3 };

// Lies at the start of a named file mapping, followed by `chars` WCHARs: the
// files, each ending in a null, and one more null, as in DROPFILES itself.
struct Request {
    HWND target;
    POINT point;     // client coordinates of `target`
    BOOL nonClient;  // the point lies outside the client area
    BOOL alt;        // Alt must be down while WM_DROPFILES is handled
    volatile LONG state;
    DWORD chars;
};

// The mapping is named after the request; the event beside it is set once the
// hook has answered.
inline void requestNames(DWORD pid, DWORD serial, char (&mapping)[64], char (&done)[64]) {
    std::snprintf(mapping, sizeof mapping, "Kelo.DropFiles.%lu.%lu",
                  static_cast<unsigned long>(pid), static_cast<unsigned long>(serial));
    std::snprintf(done, sizeof done, "%s.done", mapping);
}

}  // namespace kelo::drop
