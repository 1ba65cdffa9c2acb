#pragma once
// What every draggable round window shares: its window and place, its
// region, its rendered picture, its own lock, and the press-move-release
// state machine that tells a drag from a click.
#include "spheres/LauncherRules.h"
#include "store/DataFormat.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kelo {

struct Desk;

class Sphere {
public:
    Sphere();
    virtual ~Sphere();
    Sphere(const Sphere&) = delete;
    Sphere& operator=(const Sphere&) = delete;

    // The place and lock that begin every sphere's record in the data file.
    bool save(store::SphereBase& record) const;
    bool load(const store::SphereBase& record);
    // The file holds places of a 96 DPI screen, whatever screen wrote it;
    // save and load convert them, and so does every other reader of places.
    void placeFromFile(std::int32_t fileX, std::int32_t fileY);

    // Inverts the sphere for 100 ms to acknowledge a click or an addition.
    void flash(Desk& app);
    // `pos` is the WM_LBUTTONDOWN position word.
    void beginDrag(LPARAM pos, Desk& app);
    bool dragMove(Desk& app);
    // True when the sphere moved since the button went down, false for a click.
    bool endDrag();
    // Hands `rgn` to `window` and lets the window take dropped files.
    void applyRegion(HWND window, HRGN rgn);

    // Neither this sphere's lock nor the global one holds.
    bool movable(const Desk& app) const;
    // Sets x and y from the window rectangle, after WM_MOVE.
    void trackWindowPosition();

    // While a dialog or question of this sphere is open, the sphere is the
    // dialog's to change: nothing else may delete or merge it.
    bool dialogOpen() const { return openDialogs > 0; }
    // Brings the open dialog or question of this sphere to the front; false
    // when it has none.
    bool showOpenDialog() const;
    // Two places: where the window is shown (x, y) and the user's own, which
    // the data file keeps. They differ only while no monitor shows the
    // user's place and the sphere is shown on one instead.
    Point storedPlace() const;
    // Shows the sphere at `shown` while its own place stays `stored`.
    void showAway(Point stored, Point shown);
    // The user put the sphere where it stands: that is its own place now.
    void settlePlace() { displaced = false; }

    std::uint8_t dragState;  // 0 idle, 1 pressed, 2 moved since the press
    std::int32_t grabX;
    std::int32_t grabY;
    HRGN region;
    std::int32_t size;
    HWND hwnd;
    std::int32_t x;
    std::int32_t y;
    HDC imageDC;
    bool locked;
    bool displaced;
    std::int32_t ownX;  // the user's place while `displaced`
    std::int32_t ownY;
    // The user's place when the button went down: what the file keeps while
    // a drag is under way.
    std::int32_t pressX;
    std::int32_t pressY;
    std::int32_t openDialogs;  // dialogs and questions owned by the window, open now
};

// Counts a modal dialog or question of `sphere` for as long as it runs.
class DialogScope {
public:
    explicit DialogScope(Sphere& sphere) : sphere_(sphere) { ++sphere_.openDialogs; }
    ~DialogScope() { --sphere_.openDialogs; }
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

private:
    Sphere& sphere_;
};

// Inverts the `size` x `size` square of `window` with `flashDC` for 100 ms.
void flashWindow(HWND window, int size, HDC flashDC);

// The first file of a drop on `window`, in full; finishes the drop and
// brings the window forward. False when the drop names no file, which would
// only make an empty launcher the user did not ask for, and when its path is
// longer than a launcher keeps, which the user is told.
bool takeFirstDroppedFile(HDROP drop, HWND window, std::wstring& file);
// The same for names already taken from a drop.
bool firstKeepableFile(const std::vector<std::wstring>& files, HWND window, std::wstring& file);

// `text` in a name's or a path's field, cut to the 255 units it holds (never
// between the two halves of a character beyond the basic plane), zeros after.
void setFieldText(wchar_t (&field)[256], const std::wstring& text);

// The whole text of the control `id` of `dialog`, for setFieldText to cut.
std::wstring dialogItemText(HWND dialog, int id);

}  // namespace kelo
