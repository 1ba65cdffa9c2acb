#include "blind/Blind.h"

#include "base/Gdi.h"
#include "base/WideText.h"
#include "blind/PictureLoad.h"
#include "desk/Desk.h"
#include "res/Captions.h"
#include "res/WindowClasses.h"
#include "spheres/GroupRing.h"
#include "spheres/MenuSphere.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace kelo {

Blind* theBlind = nullptr;
namespace {

bool taskbarRect(ScreenRect& out) {
    HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    RECT r;
    if (!taskbar || !GetWindowRect(taskbar, &r))
        return false;
    out = {r.left, r.top, r.right, r.bottom};
    return true;
}

CoverSize coverOfScreen(const Desk& app) {
    return {static_cast<std::uint32_t>(app.screenWidth > 0 ? app.screenWidth : 0),
            static_cast<std::uint32_t>(app.screenHeight > 0 ? app.screenHeight : 0)};
}

}  // namespace

Blind::Blind()
    : hwnd(nullptr),
      pictureDC(nullptr),
      useBuiltIn(true),
      workRect{0, 0, 0, 0},
      taskbarEdge(0),
      taskbarThickness(0),
      pictureBitmap_(nullptr),
      lastTaskbarRect_{0, 0, 0, 0},
      pictureOwner_(nullptr),
      requests_(0),
      pictureStopped_(false) {
    std::wmemset(picturePath, L'\0', sizeof picturePath / sizeof picturePath[0]);
}

Blind::~Blind() {
    pictureWorker_.stop();
    deleteDC(pictureDC);
    deleteObject(pictureBitmap_);
}

bool Blind::classifyTaskbar(Desk& app) {
    ScreenRect r;
    if (!taskbarRect(r))
        return false;
    const TaskbarLayout layout = classifyTaskbarRect(r, app.screenWidth, app.screenHeight);
    workRect = layout.work;
    taskbarEdge = layout.edge;
    taskbarThickness = layout.thickness;
    return true;
}

HBITMAP Blind::pictureFrom(Desk& app, HWND owner, PictureRead read, const PictureData& data,
                           const wchar_t* path) {
    if (!useBuiltIn) {
        HBITMAP file = read == PictureRead::kRead ? makePictureBitmap(data, read) : nullptr;
        if (file)
            return file;
        showPictureReadMessage(read, path);
        MessageBoxW(owner, L"Can not find blind picture file.", WarningCaptionW, MB_OK);
        // The choice of the file is given up, and saved so.
        useBuiltIn = true;
    }
    return LoadBitmapA(app.hInstance, "IDB_BLIND");
}

bool Blind::reloadPicture(Desk& app, HWND owner) {
    pictureWorker_.stop();
    pictureStopped_ = false;
    ++requests_;
    PictureData data;
    PictureRead read = PictureRead::kNoPicture;
    if (!useBuiltIn)
        // Decoded no larger than the stretch needs.
        read = readPictureFile(picturePath, coverOfScreen(app), data);
    showPicture(app, pictureFrom(app, owner, read, data, picturePath));
    return true;
}

bool Blind::requestPicture(Desk& app, HWND owner) {
    pictureStopped_ = false;
    if (useBuiltIn || !hwnd)
        return reloadPicture(app, owner);
    ++requests_;
    pictureOwner_ = owner;
    if (!pictureWorker_.start(hwnd, PictureReadyMessage, picturePath, coverOfScreen(app)))
        return reloadPicture(app, owner);
    return true;
}

void Blind::stopPicture() {
    if (pictureWorker_.running())
        pictureStopped_ = true;
    pictureWorker_.stop();
}

void Blind::resumePicture(Desk& app) {
    if (pictureStopped_)
        requestPicture(app, nullptr);
}

void Blind::onPictureReady(Desk& app, WPARAM ticket) {
    PictureRead read = PictureRead::kNoPicture;
    PictureData data;
    std::wstring path;
    if (!pictureWorker_.take(ticket, read, data, path))
        return;
    const unsigned request = requests_;
    // A sheet closed meanwhile leaves the message without an owner.
    HWND owner = pictureOwner_ && IsWindow(pictureOwner_) ? pictureOwner_ : nullptr;
    HBITMAP picture = pictureFrom(app, owner, read, data, path.c_str());
    // A picture chosen while a message was up is the one that counts.
    if (request != requests_) {
        DeleteObject(picture);
        return;
    }
    showPicture(app, picture);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void Blind::showPicture(Desk& app, HBITMAP picture) {
    deleteDC(pictureDC);
    // A deleted DC leaves its bitmap behind: the old screen-sized picture is
    // ours to free.
    deleteObject(pictureBitmap_);
    pictureDC = CreateCompatibleDC(nullptr);
    HDC holder = CreateCompatibleDC(nullptr);
    BITMAP info = {};
    GetObjectA(picture, sizeof info, &info);
    HGDIOBJ previous = SelectObject(holder, picture);
    // Compatible with the holder, so it takes the picture's format.
    pictureBitmap_ = CreateCompatibleBitmap(holder, app.screenWidth, app.screenHeight);
    SelectObject(pictureDC, pictureBitmap_);
    // Stretched once per load, so that painting is a plain copy. A picture
    // larger than the screen loses rows and columns here; the default mode
    // would blend each lost one into its neighbour by AND and strew a
    // photograph with dark dots.
    SetStretchBltMode(pictureDC, COLORONCOLOR);
    StretchBlt(pictureDC, 0, 0, app.screenWidth, app.screenHeight, holder, 0, 0, info.bmWidth,
               info.bmHeight, SRCCOPY);
    SelectObject(holder, previous);
    DeleteDC(holder);
    DeleteObject(picture);
}

bool Blind::createWindow(Desk& app) {
    hwnd =
        CreateWindowExA(WS_EX_TOOLWINDOW, BlindClass, "Kelo", WS_POPUP, workRect.left, workRect.top,
                        workRect.width, workRect.height, nullptr, nullptr, app.hInstance, nullptr);
    if (!hwnd)
        return false;
    // The spheres are made and shown while the picture is read.
    requestPicture(app, nullptr);
    if (app.flags.blindOn) {
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
    } else {
        ShowWindow(hwnd, SW_HIDE);
    }
    return true;
}

void Blind::applyVisibility(Desk& app) {
    ShowWindow(hwnd, app.flags.blindOn ? SW_SHOW : SW_HIDE);
}

void Blind::tick(Desk& app) {
    ScreenRect r;
    if (!taskbarRect(r))
        return;
    // The stored top is compared with the new right edge, which never holds
    // for a taskbar of a screen wider than high: the screen size below is
    // looked at on every tick.
    const ScreenRect& last = lastTaskbarRect_;
    if (r.left == last.left && r.right == last.right && r.bottom == last.bottom &&
        r.right == last.top)
        return;
    lastTaskbarRect_ = r;
    bool reloaded = false;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (width != app.screenWidth || height != app.screenHeight) {
        app.screenWidth = width;
        app.screenHeight = height;
        requestPicture(app, nullptr);
        reloaded = true;
    }
    const TaskbarLayout layout = classifyTaskbarRect(r, app.screenWidth, app.screenHeight);
    if (layout.edge == taskbarEdge && layout.thickness == taskbarThickness && !reloaded)
        return;
    workRect = layout.work;
    taskbarEdge = layout.edge;
    taskbarThickness = layout.thickness;
    MoveWindow(hwnd, workRect.left, workRect.top, workRect.width, workRect.height, FALSE);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void Blind::onPaint(Desk& app) {
    PaintScope ps(hwnd);
    const PictureCopy c =
        blindPictureCopy(taskbarEdge, taskbarThickness, app.screenWidth, app.screenHeight);
    // Until its first picture is read the blind stands in its class's
    // black, as any window does before its first paint.
    if (!pictureDC) {
        RECT all;
        GetClientRect(hwnd, &all);
        FillRect(ps.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    } else if (c.width > 0 && c.height > 0)
        BitBlt(ps.dc(), 0, 0, c.width, c.height, pictureDC, c.sourceX, c.sourceY, SRCCOPY);
}

namespace {

// The short form of `path` when the file system gives one that the code page
// holds exactly: what an older reader of the file can still open. Empty
// otherwise (no such file, a volume without short names).
std::string shortFormInCodePage(const wchar_t* path) {
    wchar_t shortPath[MAX_PATH] = {};
    const DWORD units = GetShortPathNameW(path, shortPath, MAX_PATH);
    if (units == 0 || units >= MAX_PATH)
        return std::string();
    bool exact = false;
    const std::string local = codePageFromWide(shortPath, &exact);
    return exact ? local : std::string();
}

}  // namespace

bool Blind::save(store::BlindRecord& record) const {
    record.useBuiltIn = useBuiltIn;
    const std::wstring path(picturePath);
    bool exact = false;
    codePageFromWide(path, &exact);
    const std::string fallback = exact ? std::string() : shortFormInCodePage(picturePath);
    storeText(path, record.picturePath, sizeof record.picturePath, record.fullPicturePath,
              fallback.c_str());
    return true;
}

bool Blind::load(const store::BlindRecord& record) {
    if (record.fieldsRead > 0)
        useBuiltIn = record.useBuiltIn;
    if (record.fieldsRead > 1) {
        char field[sizeof record.picturePath + 1] = {};
        std::memcpy(field, record.picturePath, sizeof record.picturePath);
        const std::wstring path = restoreText(field, record.fullPicturePath);
        const std::size_t most = sizeof picturePath / sizeof picturePath[0] - 1;
        const std::size_t kept = path.size() < most ? path.size() : most;
        std::wmemcpy(picturePath, path.data(), kept);
        std::wmemset(picturePath + kept, L'\0', most + 1 - kept);
    }
    return true;
}

LRESULT CALLBACK Blind::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Blind& blind = *theBlind;
    Desk& app = *theDesk;
    switch (message) {
        case WM_MOVE:
        case WM_ACTIVATE:
            // Clicked or moved, the blind goes back under every other window.
            SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
            if (blind.hwnd)
                blind.tick(app);
            return 0;
        case WM_WINDOWPOSCHANGING: {
            // Whatever raises the blind (a click, an activation, being shown)
            // leaves it under every other window.
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            pos->hwndInsertAfter = HWND_BOTTOM;
            pos->flags &= ~SWP_NOZORDER;
            return 0;
        }
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_CLOSE: return 0;
        case WM_PAINT: blind.onPaint(app); return 0;
        case PictureReadyMessage: blind.onPictureReady(app, wParam); return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONUP: theRing->close(app, *theMenu); return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace kelo
