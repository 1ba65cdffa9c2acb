// The floor under Kelo's load figure: the windows Kelo makes for the
// "kelo.dat" in the current directory, and nothing else. The same kinds of
// window (popup windows with round regions of 68 and 92 pixels and one
// private DC each), owned as Kelo owns them, with Kelo's extended styles, at
// the stored places; shown and painted where Kelo shows them, with a plain
// brush for a picture. The last two windows it makes are of the class
// "floorlast", as Kelo's last are the group ring's buttons; the owner window
// is of the class "floorownerwc". Closed through its owner window, it writes
// the arrangement back as Kelo does at Quit: the same bytes, replacing
// "kelo.dat" in one step.
//
//   kelo_floor.exe [--plain]
//
// With --plain no window is in the topmost band: not the owner window,
// which Kelo makes topmost before it has read the file, nor any sphere.
#include "store/DataFormat.h"
#include "store/FileBytes.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

LRESULT CALLBACK floorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

bool registerClass(HINSTANCE instance, const char* name, HBRUSH brush) {
    WNDCLASSA c{};
    c.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    c.lpfnWndProc = floorProc;
    c.hInstance = instance;
    c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    c.hbrBackground = brush;
    c.lpszClassName = name;
    return RegisterClassA(&c) != 0;
}

struct Styles {
    DWORD owner, menu, orbit, launcher, group, ring;
};

// A window of `size` pixels with a round region, shown and painted when
// `shown`.
HWND roundWindow(const char* className, DWORD exStyle, DWORD style, int x, int y, int size,
                 HWND owner, bool shown) {
    HWND hwnd = CreateWindowExA(exStyle, className, "Kelo", WS_POPUP | style, x, y, size, size,
                                owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!hwnd)
        return nullptr;
    SetWindowRgn(hwnd, CreateEllipticRgn(1, 1, size - 1, size - 1), TRUE);
    if (shown) {
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
    }
    return hwnd;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    std::ifstream in("kelo.dat", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    in.close();  // replaced at the end
    kelo::store::DataFile file;
    if (kelo::store::readDataFile(bytes.data(), bytes.size(), file) !=
        kelo::store::ReadResult::kRead)
        return 1;
    const bool plain = std::strstr(commandLine, "--plain") != nullptr;
    const bool top = file.flags.alwaysOnTop && !plain;
    const DWORD tool = WS_EX_TOOLWINDOW, topmost = top ? WS_EX_TOPMOST : 0;
    const Styles styles{
        plain ? tool : DWORD{WS_EX_TOPMOST},  // made before the flags are read
        tool | topmost,
        tool,
        top ? DWORD{WS_EX_TOPMOST} : tool,
        tool | topmost,
        tool | topmost,
    };
    HBRUSH brush = CreateSolidBrush(RGB(90, 90, 200));
    if (!registerClass(instance, "floorwc", brush) || !registerClass(instance, "floorlast", brush) ||
        !registerClass(instance, "floorownerwc", brush))
        return 1;

    HWND owner = CreateWindowExA(styles.owner, "floorownerwc", "Kelo", WS_POPUP | WS_SYSMENU, -100, -100,
                                 50, 50, nullptr, nullptr, instance, nullptr);
    HWND blind = CreateWindowExA(WS_EX_TOOLWINDOW, "floorwc", "Kelo", WS_POPUP, 0, 0, 1024, 748,
                                 nullptr, nullptr, instance, nullptr);
    if (file.flags.blindOn) {
        ShowWindow(blind, SW_SHOW);
        UpdateWindow(blind);
    }
    const kelo::store::SphereBase& m = file.menu.base;
    HWND menu = roundWindow("floorwc", styles.menu, 0, m.x, m.y, 92, owner, true);
    roundWindow("floorwc", styles.orbit, 0, m.x - 30, m.y + 30, 30, menu, true);
    for (const kelo::store::LauncherRecord& l : file.launchers)
        roundWindow("floorwc", styles.launcher, WS_SYSMENU, l.base.x, l.base.y, 68, menu, true);
    for (const kelo::store::GroupRecord& g : file.groups) {
        HWND group = roundWindow("floorwc", styles.group, 0, g.base.x, g.base.y, 92, menu, false);
        for (const kelo::store::LauncherRecord& l : g.launchers)
            roundWindow("floorwc", styles.launcher, WS_SYSMENU, l.base.x, l.base.y, 68, group,
                        false);
        ShowWindow(group, SW_SHOW);
        UpdateWindow(group);
    }
    roundWindow("floorlast", styles.ring, 0, 0, 0, 68, menu, false);
    roundWindow("floorlast", styles.ring, WS_SYSMENU, 0, 0, 68, menu, false);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    DeleteObject(brush);
    const std::vector<std::uint8_t> again = kelo::store::writeDataFile(file);
    return kelo::replaceFile(L"kelo.dat", L"kelo.dat.new", again.data(), again.size()) ? 0 : 1;
}
