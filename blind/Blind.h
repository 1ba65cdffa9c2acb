#pragma once
// The desktop picture laid over the work area, at the bottom of the z-order.
// It follows the taskbar and the screen size, polling both every 500 ms.
// Startup needs its reading of the taskbar before any window exists.
#include "blind/TaskbarLayout.h"
#include "store/DataFormat.h"

#include <windows.h>

#include <cstdint>

namespace kelo {

class Application;

constexpr UINT_PTR BlindTimerId = 32766;

class Blind {
public:
    Blind();
    ~Blind();
    Blind(const Blind&) = delete;
    Blind& operator=(const Blind&) = delete;

    // False when there is no taskbar window.
    bool classifyTaskbar(Application& app);
    // Stretches the built-in picture or the chosen file to the screen size;
    // a file that gives no picture is given up for the built-in one, with a
    // message owned by `owner`.
    bool reloadPicture(Application& app, HWND owner);
    bool createWindow(Application& app);
    void applyVisibility(Application& app);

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
    HBITMAP loadPicture(Application& app, HWND owner);
    void tick(Application& app);
    void onPaint(Application& app);

    HBITMAP pictureBitmap_;  // selected into pictureDC
    ScreenRect lastTaskbarRect_;
};

}  // namespace kelo
