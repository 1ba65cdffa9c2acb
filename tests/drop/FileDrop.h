#pragma once
// Drops files onto a window of another process the way Explorer does for a
// window that called DragAcceptFiles: the window receives WM_DROPFILES with a
// DROPFILES block that lives in its own process.
//
// Wine's DoDragDrop only talks to IDropTarget windows and its X drag and drop
// posts a handle of the wrong process inside a virtual desktop, so the block
// is built inside the target by a WH_GETMESSAGE hook (kelo_drop_hook.dll,
// which must sit beside the test executable).
#include <windows.h>

#include <string>
#include <vector>

namespace kelo::driver {

// Moves the cursor to `screenPoint` and drops `windowsPaths` (empty names are
// left out) on the window under it, or the nearest ancestor that accepts
// files. The window must belong to another thread. With `holdAlt`, Alt is held
// until the drop has been handled, and the drop waits until the target sees it
// pressed; without, it waits until the target sees Alt released. Returns true
// once the program's WM_DROPFILES handler has run and its thread is back in its
// message loop (typically 30-70 ms plus the handler's own time, up to about
// 150 ms with Alt); false when no window there accepts files,
// kelo_drop_hook.dll is missing, or the target did not take the drop within a
// few seconds.
bool dropFiles(POINT screenPoint, const std::vector<std::string>& windowsPaths,
               bool holdAlt = false);
// The same for names in UTF-16, as the shell hands them over, whatever the
// code page can hold.
bool dropFiles(POINT screenPoint, const std::vector<std::wstring>& windowsPaths,
               bool holdAlt = false);

// The two halves of a drop, for a caller that must know the window before
// the drop reaches it (the windows' order may change in between): the window
// a drop at `screenPoint` reaches, the cursor moved there first (null when
// none accepts files), and the drop on that window.
HWND dropTargetAt(POINT screenPoint);
bool dropFilesOn(HWND target, POINT screenPoint, const std::vector<std::wstring>& windowsPaths,
                 bool holdAlt = false);

}  // namespace kelo::driver
