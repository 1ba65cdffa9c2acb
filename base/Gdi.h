#pragma once
// Small owners for GDI handles, so that each one is released exactly once by
// whoever made it.
#include <windows.h>

namespace kelo {

// The screen's device context for the length of a scope.
class ScreenDC {
public:
    ScreenDC() : dc_(GetDC(nullptr)) {}
    ~ScreenDC() { ReleaseDC(nullptr, dc_); }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// A window's device context, or the one given by the caller (BeginPaint's),
// which then stays the caller's to release.
class WindowDC {
public:
    WindowDC(HWND hwnd, HDC given)
        : hwnd_(hwnd), dc_(given ? given : GetDC(hwnd)), owned_(given == nullptr) {}
    ~WindowDC() {
        if (owned_)
            ReleaseDC(hwnd_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
    bool owned_;
};

// Selects an object for a scope and puts the previous one back.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectGuard() { SelectObject(dc_, previous_); }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// BeginPaint and EndPaint around a WM_PAINT handler.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) : hwnd_(hwnd) { BeginPaint(hwnd_, &ps_); }
    ~PaintScope() { EndPaint(hwnd_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return ps_.hdc; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
};

// A bitmap static of a dialog template loads its picture itself. Windows
// deletes that picture with the control, Wine's static control never does,
// and the dialogs that have one open again and again. Taken back with
// STM_SETIMAGE, the picture is the caller's on both (the control then
// deletes nothing): call it while the dialog is being destroyed.
inline void releaseStaticBitmap(HWND dialog, int id) {
    const LRESULT picture = SendDlgItemMessageA(dialog, id, STM_SETIMAGE, IMAGE_BITMAP, 0);
    if (picture)
        DeleteObject(reinterpret_cast<HBITMAP>(picture));
}

inline void deleteDC(HDC& dc) {
    if (dc) {
        DeleteDC(dc);
        dc = nullptr;
    }
}

template <typename T>
void deleteObject(T& object) {
    if (object) {
        DeleteObject(object);
        object = nullptr;
    }
}

}  // namespace kelo
