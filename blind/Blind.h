#pragma once
// The desktop picture laid over the work area, at the bottom of the z-order.
// It follows the taskbar and the screen size, polling both every 500 ms.
// Startup needs its reading of the taskbar before any window exists.
#include "blind/PictureWorker.h"
#include "blind/TaskbarLayout.h"
#include "res/Timers.h"
#include "store/DataFormat.h"

#include <windows.h>

#include <cstdint>

namespace kelo {

struct Desk;

// Posted to the blind's window by its picture's reading thread when done.
constexpr UINT PictureReadyMessage = WM_APP + 102;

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
    // The same, with the file read on a thread of its own: the call returns
    // at once, and the picture shown stays (none at start) until the new
    // one is ready. The built-in picture is taken at once.
    bool requestPicture(Desk& app, HWND owner);
    // Tells a picture still being read to stop and waits for its thread:
    // nothing it read is shown, and its choice of file stands as it was.
    void stopPicture();
    // Reads again a picture that stopPicture stopped half-way.
    void resumePicture(Desk& app);
    // The read's message: shows the picture or gives up the file as
    // reloadPicture does.
    void onPictureReady(Desk& app, WPARAM ticket);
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

    // Follows the taskbar: at the owner window's poll of the desktop.
    void tick(Desk& app);

private:
    // What a read gave, or the built-in picture, with the messages of a
    // file that gave none.
    HBITMAP pictureFrom(Desk& app, HWND owner, PictureRead read, const PictureData& data,
                        const wchar_t* path);
    void showPicture(Desk& app, HBITMAP picture);
    void onPaint(Desk& app);

    HBITMAP pictureBitmap_;  // selected into pictureDC
    ScreenRect lastTaskbarRect_;
    PictureWorker pictureWorker_;
    HWND pictureOwner_;    // of the messages of the read under way
    unsigned requests_;    // made so far: tells one made while a message is up
    bool pictureStopped_;  // half-way, by stopPicture
};

// The one blind of the run, reached by its window procedure.
extern Blind* theBlind;

}  // namespace kelo
