// Draws the shell's icon for a file onto a picture, as a program that asks
// the shell itself would, on the screen's scale this program was started at:
//
//   shellicon.exe PICTURE SIZE SIDE LEFT TOP [PATH]
//
// PICTURE holds SIZE x SIZE pixels of 32 bits, rows from the top, and is
// written back with the icon drawn SIDE pixels wide at LEFT, TOP. Without
// PATH, the icon is the shell's for a file of no type, as for a file that is
// gone. Exits 0 when it drew.
#include "tests/driver/DibCanvas.h"

#include <windows.h>
#include <commctrl.h>
#include <commoncontrols.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

const GUID kImageListId = {
    0x46eb5926, 0x582e, 0x4017, {0x9f, 0xdf, 0xe8, 0x99, 0x8d, 0xaa, 0x09, 0x50}};

HICON shellIcon(const wchar_t* path, int side) {
    SHFILEINFOW info{};
    if (path)
        SHGetFileInfoW(path, 0, &info, sizeof info, SHGFI_SYSICONINDEX);
    else
        SHGetFileInfoW(L"file", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                       SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES);
    // The smallest of the shell's lists that holds the side.
    IImageList* list = nullptr;
    for (int which : {SHIL_LARGE, SHIL_EXTRALARGE, SHIL_JUMBO}) {
        if (list)
            list->Release();
        list = nullptr;
        int cx = 0, cy = 0;
        if (SUCCEEDED(SHGetImageList(which, kImageListId, reinterpret_cast<void**>(&list))) &&
            list && SUCCEEDED(list->GetIconSize(&cx, &cy)) && cx >= side)
            break;
    }
    HICON icon = nullptr;
    if (list) {
        list->GetIcon(info.iIcon, ILD_TRANSPARENT, &icon);
        list->Release();
    }
    return icon;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 6)
        return 2;
    const int size = _wtoi(argv[2]), side = _wtoi(argv[3]), left = _wtoi(argv[4]),
              top = _wtoi(argv[5]);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    FILE* in = _wfopen(argv[1], L"rb");
    if (!in || std::fread(pixels.data(), 4, pixels.size(), in) != pixels.size())
        return 3;
    std::fclose(in);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HICON icon = shellIcon(argc > 6 ? argv[6] : nullptr, side);
    if (!icon)
        return 4;
    {
        kelo::driver::DibCanvas canvas(size, size);
        if (!canvas.ok())
            return 4;
        canvas.load(pixels);
        DrawIconEx(canvas.dc(), left, top, icon, side, side, 0, nullptr, DI_NORMAL);
        pixels = canvas.pixels();
    }
    DestroyIcon(icon);
    FILE* out = _wfopen(argv[1], L"wb");
    if (!out || std::fwrite(pixels.data(), 4, pixels.size(), out) != pixels.size())
        return 5;
    std::fclose(out);
    return 0;
}
