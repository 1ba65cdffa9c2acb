#include "spheres/Sphere.h"

#include "base/Gdi.h"
#include "base/WideFileNames.h"
#include "desk/Desk.h"
#include "spheres/LauncherSphere.h"
#include "spheres/ScreenGeometry.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>

namespace kelo {

Sphere::Sphere()
    : dragState(0),
      grabX(0),
      grabY(0),
      region(nullptr),
      size(0),
      hwnd(nullptr),
      x(0),
      y(0),
      imageDC(nullptr),
      locked(false),
      displaced(false),
      ownX(0),
      ownY(0),
      pressX(0),
      pressY(0),
      openDialogs(0) {}

Sphere::~Sphere() {
    deleteDC(imageDC);
}

void Sphere::flash(Desk& app) {
    flashWindow(hwnd, size, app.flashDC);
}

void flashWindow(HWND window, int size, HDC flashDC) {
    HDC dc = GetDC(window);
    BitBlt(dc, 0, 0, size, size, flashDC, 0, 0, SRCINVERT);
    // Blocks for 100 ms and handles no message, like Sleep, but as a wait of
    // the window thread: a window manager that copies window pictures to the
    // screen when the thread goes idle shows the inverted picture meanwhile.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, 0);
    BitBlt(dc, 0, 0, size, size, flashDC, 0, 0, SRCINVERT);
    ReleaseDC(window, dc);
}

void Sphere::beginDrag(LPARAM pos, Desk& app) {
    dragState = 1;
    const Point own = storedPlace();
    pressX = own.x;
    pressY = own.y;
    // Client coordinates of a press inside the window are never negative.
    grabX = LOWORD(pos);
    grabY = HIWORD(pos);
    if (movable(app))
        SetCapture(hwnd);
}

bool Sphere::dragMove(Desk& app) {
    if (!movable(app) || dragState == 0)
        return false;
    POINT cursor;
    GetCursorPos(&cursor);
    x = cursor.x - grabX;
    y = cursor.y - grabY;
    RECT r;
    GetWindowRect(hwnd, &r);
    // Windows sends mouse moves without motion, for instance when the capture
    // is taken; they must not turn a click into a drag.
    if (x == r.left && y == r.top)
        return false;
    dragState = 2;
    settlePlace();
    app.popupWindow = nullptr;
    MoveWindow(hwnd, x, y, size, size, TRUE);
    return true;
}

bool Sphere::endDrag() {
    ReleaseCapture();
    const bool moved = dragState == 2;
    dragState = 0;
    return moved;
}

void Sphere::applyRegion(HWND window, HRGN rgn) {
    SetWindowRgn(window, rgn, TRUE);
    DragAcceptFiles(window, TRUE);
}

bool Sphere::movable(const Desk& app) const {
    return !locked && !app.flags.lockAll;
}

void Sphere::trackWindowPosition() {
    // WM_MOVE also arrives while CreateWindowEx runs, before hwnd is known.
    RECT r;
    if (hwnd && GetWindowRect(hwnd, &r)) {
        x = r.left;
        y = r.top;
    }
}

Point Sphere::storedPlace() const {
    return displaced ? Point{ownX, ownY} : Point{x, y};
}

void Sphere::showAway(Point stored, Point shown) {
    displaced = stored.x != shown.x || stored.y != shown.y;
    ownX = stored.x;
    ownY = stored.y;
    if (shown.x != x || shown.y != y)
        MoveWindow(hwnd, shown.x, shown.y, size, size, TRUE);
}

bool Sphere::save(store::SphereBase& record) const {
    // A write that comes in the middle of a drag (the timer of an earlier
    // change) keeps the place the sphere was picked up from: where it is
    // just passing is no place the user put it. A drag whose capture was
    // taken away ends where the sphere stands: no button-up will come.
    const bool held = dragState == 2 && hwnd && GetCapture() == hwnd;
    const Point place = held ? Point{pressX, pressY} : storedPlace();
    record.x = screenGeometry().toFile(place.x);
    record.y = screenGeometry().toFile(place.y);
    record.locked = locked;
    return true;
}

bool Sphere::load(const store::SphereBase& record) {
    displaced = false;
    placeFromFile(record.x, record.y);
    locked = record.locked;
    return true;
}

namespace {

struct OwnedDialogSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK findOwnedDialog(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<OwnedDialogSearch*>(param);
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (GetWindow(window, GW_OWNER) != search.owner || lstrcmpA(className, "#32770") != 0)
        return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

bool Sphere::showOpenDialog() const {
    if (!dialogOpen() || !hwnd)
        return false;
    OwnedDialogSearch search = {hwnd, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), findOwnedDialog, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return false;
    SetForegroundWindow(search.found);
    return true;
}

void Sphere::placeFromFile(std::int32_t fileX, std::int32_t fileY) {
    x = screenGeometry().fromFile(fileX);
    y = screenGeometry().fromFile(fileY);
}

bool takeFirstDroppedFile(HDROP drop, HWND window, std::wstring& file) {
    const std::vector<std::wstring> files = takeDroppedFiles(drop);
    SetForegroundWindow(window);
    return firstKeepableFile(files, window, file);
}

bool firstKeepableFile(const std::vector<std::wstring>& files, HWND window, std::wstring& file) {
    if (files.empty() || files.front().empty())
        return false;
    const std::wstring& name = files.front();
    constexpr std::size_t most = sizeof LauncherSphere::path / sizeof(wchar_t) - 1;
    if (name.size() > most) {
        sayNameTooLong(window, name, most);
        return false;
    }
    file = name;
    return true;
}

std::wstring dialogItemText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    const int length = control ? GetWindowTextLengthW(control) : 0;
    if (length <= 0)
        return std::wstring();
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(control, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

void setFieldText(wchar_t (&field)[256], const std::wstring& text) {
    std::memset(field, 0, sizeof field);
    std::size_t length = std::min(text.size(), std::size(field) - 1);
    if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 &&
        text[length - 1] <= 0xDBFF)
        --length;
    std::wmemcpy(field, text.data(), length);
}

}  // namespace kelo
