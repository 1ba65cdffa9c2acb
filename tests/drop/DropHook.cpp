// Runs inside the process that owns the drop target: Wine loads this DLL there
// when the target's thread next retrieves a message after the test installed
// the hook.
#include "tests/drop/DropRequest.h"

#include <shlobj.h>

#include <cstring>

namespace {

using kelo::drop::Request;

// Explorer hands over a moveable, zeroed block in the wide form; DragFinish
// frees it in the target, which is why it must be allocated here.
HGLOBAL makeDropBlock(const Request& request) {
    const SIZE_T filesBytes = request.chars * sizeof(WCHAR);
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + filesBytes);
    if (!block)
        return nullptr;
    auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
    if (!drop) {
        GlobalFree(block);
        return nullptr;
    }
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = request.point;
    drop->fNC = request.nonClient;
    drop->fWide = TRUE;
    std::memcpy(drop + 1, &request + 1, filesBytes);
    GlobalUnlock(block);
    return block;
}

// Turns the request message in place into the WM_DROPFILES that the target's
// own loop then dispatches.
void answer(MSG& msg) {
    char mappingName[64];
    char doneName[64];
    kelo::drop::requestNames(static_cast<DWORD>(msg.wParam), static_cast<DWORD>(msg.lParam),
                             mappingName, doneName);
    msg.message = WM_NULL;
    msg.wParam = 0;
    msg.lParam = 0;

    HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, mappingName);
    if (!mapping)
        return;
    HANDLE done = OpenEventA(EVENT_MODIFY_STATE, FALSE, doneName);
    auto* request = static_cast<Request*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (request) {
        // The program reads Alt on this thread while it handles the drop, and
        // the test holds the key until then: what this call sees, it sees.
        const bool altDown = (GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
        if (altDown != (request->alt != FALSE)) {
            request->state = kelo::drop::AltDiffers;
        } else {
            HGLOBAL block = request->target == msg.hwnd ? makeDropBlock(*request) : nullptr;
            if (block) {
                msg.message = WM_DROPFILES;
                msg.wParam = reinterpret_cast<WPARAM>(block);
            }
            request->state = block ? kelo::drop::Delivered : kelo::drop::Failed;
        }
        UnmapViewOfFile(request);
    }
    if (done) {
        SetEvent(done);
        CloseHandle(done);
    }
    CloseHandle(mapping);
}

}  // namespace

extern "C" LRESULT CALLBACK keloDropHook(int code, WPARAM removal, LPARAM lParam) {
    // A message that is only peeked at comes back later with PM_REMOVE.
    if (code == HC_ACTION && removal == PM_REMOVE) {
        MSG& msg = *reinterpret_cast<MSG*>(lParam);
        if (msg.message == kelo::drop::requestMessage())
            answer(msg);
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}
