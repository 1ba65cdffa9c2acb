#include "tests/drop/FileDrop.h"

#include "tests/drop/DropRequest.h"
#include "tests/driver/Driver.h"

#include <cstring>

namespace kelo::driver {

namespace {

const DWORD AnswerTimeoutMs = 5000;

// The window Explorer would drop on: the one under the point, or the nearest
// ancestor that accepts files.
HWND acceptingWindowAt(POINT screenPoint) {
    HWND hwnd = WindowFromPoint(screenPoint);
    while (hwnd && !(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
        hwnd = GetAncestor(hwnd, GA_PARENT);
    return hwnd == GetDesktopWindow() ? nullptr : hwnd;
}

// The names one after another, each with its null, and a null to end the list;
// an empty name would end it early, so it is left out.
std::wstring fileList(const std::vector<std::wstring>& windowsPaths) {
    std::wstring list;
    for (const std::wstring& path : windowsPaths) {
        if (path.empty())
            continue;
        list += path;
        list += L'\0';
    }
    list += L'\0';
    return list;
}

std::string besideExecutable(const char* fileName) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path, length);
    return dir.substr(0, dir.find_last_of("\\/") + 1) + fileName;
}

void sendKey(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, static_cast<int>(sizeof input));
}

void moveCursor(POINT screenPoint) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    input.mi.dx = (screenPoint.x * 65535 + width / 2) / (width - 1);
    input.mi.dy = (screenPoint.y * 65535 + height / 2) / (height - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, static_cast<int>(sizeof input));
}

bool altIsDown() {
    return (GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
}

// SendInput returns before the key state changes everywhere.
bool waitForAlt(bool down) {
    for (int waited = 0; waited < 1000; waited += 5) {
        if (altIsDown() == down)
            return true;
        Sleep(5);
    }
    return false;
}

bool pressAlt() {
    if (!altIsDown())
        sendKey(VK_MENU, false);
    return waitForAlt(true);
}

// Alt pressed and released on its own would open the focus window's system
// menu; another key in between tells the system it was a chord.
void releaseAlt() {
    sendKey(VK_CONTROL, false);
    sendKey(VK_CONTROL, true);
    sendKey(VK_MENU, true);
    waitForAlt(false);
}

// The request in a named mapping that the hook in the target opens.
class SharedRequest {
public:
    SharedRequest(HWND target, POINT screenPoint, const std::wstring& files, bool alt) {
        static LONG lastSerial = 0;
        serial_ = static_cast<DWORD>(InterlockedIncrement(&lastSerial));
        char mappingName[64];
        char doneName[64];
        drop::requestNames(GetCurrentProcessId(), serial_, mappingName, doneName);
        const DWORD bytes =
            static_cast<DWORD>(sizeof(drop::Request) + files.size() * sizeof(WCHAR));
        mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, bytes,
                                      mappingName);
        done_ = CreateEventA(nullptr, FALSE, FALSE, doneName);
        if (mapping_)
            view_ =
                static_cast<drop::Request*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        if (!view_ || !done_)
            return;
        POINT client = screenPoint;
        ScreenToClient(target, &client);
        RECT clientRect{};
        GetClientRect(target, &clientRect);
        view_->target = target;
        view_->point = client;
        view_->nonClient = !PtInRect(&clientRect, client);
        view_->alt = alt;
        view_->chars = static_cast<DWORD>(files.size());
        std::memcpy(view_ + 1, files.data(), files.size() * sizeof(WCHAR));
    }
    ~SharedRequest() {
        if (view_)
            UnmapViewOfFile(view_);
        if (mapping_)
            CloseHandle(mapping_);
        if (done_)
            CloseHandle(done_);
    }
    SharedRequest(const SharedRequest&) = delete;
    SharedRequest& operator=(const SharedRequest&) = delete;

    bool ready() const { return view_ && done_; }

    // Posts the request to the target and waits for the hook's answer.
    LONG offer() {
        view_->state = drop::Pending;
        const WPARAM sender = GetCurrentProcessId();
        if (!PostMessageA(view_->target, drop::requestMessage(), sender,
                          static_cast<LPARAM>(serial_)))
            return drop::Failed;
        if (WaitForSingleObject(done_, AnswerTimeoutMs) != WAIT_OBJECT_0)
            return drop::Failed;
        return view_->state;
    }

private:
    HANDLE mapping_ = nullptr;
    HANDLE done_ = nullptr;
    drop::Request* view_ = nullptr;
    DWORD serial_ = 0;
};

// Wine answers GetAsyncKeyState from a copy that each thread keeps for up to
// 50 ms, and may reset Alt when the focus moves, so the target may not see the
// key at once: the hook refuses a drop whose Alt state differs and it is
// offered again.
bool offerUntilTaken(SharedRequest& request, bool holdAlt) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        const LONG answer = request.offer();
        if (answer != drop::AltDiffers)
            return answer == drop::Delivered;
        if (holdAlt && !pressAlt())
            return false;
        Sleep(20);
    }
    return false;
}

// Installs the hook on the target's thread for one request.
bool deliver(HWND target, DWORD thread, SharedRequest& request, bool holdAlt) {
    HMODULE hookDll = LoadLibraryA(besideExecutable("kelo_drop_hook.dll").c_str());
    if (!hookDll)
        return false;
    // Through a plain function pointer type, which GCC accepts any cast from.
    using AnyFunction = void (*)();
    auto hookProc = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<AnyFunction>(GetProcAddress(hookDll, "keloDropHook")));
    HHOOK hook = hookProc ? SetWindowsHookExA(WH_GETMESSAGE, hookProc, hookDll, thread) : nullptr;
    bool delivered = false;
    if (hook) {
        delivered = offerUntilTaken(request, holdAlt);
        UnhookWindowsHookEx(hook);
    }
    FreeLibrary(hookDll);
    // The target's thread answers a sent message only between the messages it
    // dispatches, so once this returns the drop has been handled.
    DWORD_PTR ignored = 0;
    return delivered &&
           SendMessageTimeoutA(target, WM_NULL, 0, 0, SMTO_NORMAL, AnswerTimeoutMs, &ignored) != 0;
}

}  // namespace

bool dropFiles(POINT screenPoint, const std::vector<std::string>& windowsPaths, bool holdAlt) {
    std::vector<std::wstring> wide;
    for (const std::string& path : windowsPaths) {
        const int chars = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
        std::wstring name(static_cast<size_t>(chars > 1 ? chars : 1), L'\0');
        if (chars > 1)
            MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &name[0], chars);
        name.pop_back();  // the list puts each null back
        wide.push_back(name);
    }
    return dropFiles(screenPoint, wide, holdAlt);
}

bool dropFiles(POINT screenPoint, const std::vector<std::wstring>& windowsPaths, bool holdAlt) {
    return dropFilesOn(dropTargetAt(screenPoint), screenPoint, windowsPaths, holdAlt);
}

HWND dropTargetAt(POINT screenPoint) {
    // A user's drop leaves the cursor over the target, and the program may look.
    moveCursor(screenPoint);
    return acceptingWindowAt(screenPoint);
}

bool dropFilesOn(HWND target, POINT screenPoint, const std::vector<std::wstring>& windowsPaths,
                 bool holdAlt) {
    const std::wstring files = fileList(windowsPaths);
    if (files.size() < 2 || !target)
        return false;
    const DWORD thread = GetWindowThreadProcessId(target, nullptr);
    if (thread == GetCurrentThreadId())
        return false;
    SharedRequest request(target, screenPoint, files, holdAlt);
    if (!request.ready())
        return false;

    if (holdAlt && !pressAlt()) {
        releaseAlt();
        return false;
    }
    const bool delivered = deliver(target, thread, request, holdAlt);
    driver::noteAction();
    if (holdAlt)
        releaseAlt();
    return delivered;
}

}  // namespace kelo::driver
