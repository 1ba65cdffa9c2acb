#pragma once
// The desktop picture laid over the work area, at the bottom of the z-order.
// It follows the taskbar and the screen size, polling both every 500 ms.
// Startup needs its reading of the taskbar before any window exists.
#include "blind/TaskbarLayout.h"
#include "res/Timers.h"
#include "store/DataFormat.h"

#include <windows.h>

#include <cstdint>

namespace kelo {

struct Desk;

class Blind {
public:
    Blind();
    ~Blind();
    Blind(const Blind&) = delete;
    Blind& operator=(const Blind&) = delete;

    // False when there is no taskbar window.
    bool classifyTaskbar(Desk& app);
    // Stretches the built-in picture or the chosen file to the screen size;
    // a file that gives no picture is given up for the built-in one, with a
    // message owned by `owner`.
    bool reloadPicture(Desk& app, HWND owner);
    bool createWindow(Desk& app);
    void applyVisibility(Desk& app);

    // The blind's record in the data file; `load` takes the fields the file
    // held. A path the code page cannot hold is kept in the record's full
    // text, its field holding the short form where the code page holds that.
    bool save(store::BlindRecord& record) const;
    bool load(const store::BlindRecord& record);

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd;
    HDC pictureDC;
    bool useBuiltIn;
    wchar_t picturePath[256];  // in full, at most 255 units
    WorkArea workRect;
    std::int32_t taskbarEdge;
    std::int32_t taskbarThickness;

private:
    HBITMAP loadPicture(Desk& app, HWND owner);
    void tick(Desk& app);
    void onPaint(Desk& app);

    HBITMAP pictureBitmap_;  // selected into pictureDC
    ScreenRect lastTaskbarRect_;
};

// The one blind of the run, reached by its window procedure.
extern Blind* theBlind;

}  // namespace kelo
