// The blind's picture in a folder and under a file name the bench's code
// page 1252 cannot hold (Japanese, Cyrillic, accented Latin, a character
// beyond the basic plane), and one it can: chosen in the sheet's chooser or
// typed into its path box, a BMP and a JPEG each fill the blind, the box
// shows the whole name, the file keeps a form an older reader can open, and
// the next start shows the picture again under its whole name.
#include "tests/data/pictures/JpegFixtures.h"
#include "tests/steps/DataFileFixture.h"
#include "tests/steps/KeloSession.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

constexpr int kBlindFile = 1029, kBlindPath = 1030, kBlindOpenFile = 1031;  // the sheet's page
constexpr int kChooserNameBox = 0x47c, kOldChooserNameBox = 0x480;

enum class Kind { Bmp, Jpeg };
enum class Way { Chooser, Typed };

struct PictureCase {
    const wchar_t* name;  // of the folder and of the file
    Kind kind;
    Way way;
    bool inCodePage;  // the whole path is held by code page 1252
};

// Each name once as a BMP and once as a JPEG, each kind once chosen and once
// typed.
const wchar_t kJapanese[] = L"\x5199\x771F";  // "photo"
const wchar_t kCyrillic[] = L"\x0444\x043E\x0442\x043E";
const wchar_t kAccented[] =
    L"Cr\x00E8me br\x00FBl\x00E9"
    L"e \x0151";  // the last letter is not in 1252
const wchar_t kBeyondPlane[] = L"\xD83C\xDF04 sunrise";
const wchar_t kLatinOne[] =
    L"Cr\x00E8me br\x00FBl\x00E9"
    L"e";

const PictureCase kCases[] = {
    {kJapanese, Kind::Bmp, Way::Chooser, false},  {kJapanese, Kind::Jpeg, Way::Typed, false},
    {kCyrillic, Kind::Bmp, Way::Typed, false},    {kCyrillic, Kind::Jpeg, Way::Chooser, false},
    {kAccented, Kind::Bmp, Way::Chooser, false},  {kAccented, Kind::Jpeg, Way::Typed, false},
    {kBeyondPlane, Kind::Bmp, Way::Typed, false}, {kBeyondPlane, Kind::Jpeg, Way::Chooser, false},
    {kLatinOne, Kind::Jpeg, Way::Chooser, true},
};

std::string describe(const PictureCase& c) {
    std::string text;
    for (const wchar_t* p = c.name; *p; ++p) {
        char unit[8];
        std::snprintf(unit, sizeof unit, *p < 0x80 ? "%c" : "U+%04X", unsigned(*p));
        text += unit;
    }
    text += c.kind == Kind::Bmp ? " BMP" : " JPEG";
    text += c.way == Way::Chooser ? ", chosen" : ", typed";
    return text;
}

std::wstring widen(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    const int chars =
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(chars > 0 ? static_cast<std::size_t>(chars - 1) : 0);
    return wide;
}

// A 4 x 4 picture of one colour in a 24-bit BMP file.
std::string flatBmp(COLORREF colour) {
    std::string file;
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put('B' | 'M' << 8, 2), put(14 + 40 + 48, 4), put(0, 4), put(14 + 40, 4);
    put(40, 4), put(4, 4), put(4, 4), put(1, 2), put(24, 2);
    for (int field = 0; field < 6; ++field)
        put(0, 4);
    for (int pixel = 0; pixel < 16; ++pixel)
        put(GetBValue(colour) | GetGValue(colour) << 8 | GetRValue(colour) << 16, 3);
    return file;
}

// The short name that the file system gives `path`, which must be plain ASCII.
std::string shortPathOf(const std::wstring& path) {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD chars = GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
    std::string ascii;
    for (DWORD i = 0; i < chars && i < MAX_PATH; ++i) {
        if (buffer[i] > 0x7F)
            return "";
        ascii += static_cast<char>(buffer[i]);
    }
    return ascii;
}

std::string inCodePage1252(const std::wstring& text) {
    char bytes[1024] = {};
    BOOL lost = FALSE;
    WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, bytes, sizeof bytes, nullptr,
                        &lost);
    return lost ? "" : bytes;
}

bool holdsField(const std::vector<std::uint8_t>& data, const std::string& text) {
    std::vector<std::uint8_t> field(text.begin(), text.end());
    field.push_back(0);
    return std::search(data.begin(), data.end(), field.begin(), field.end()) != data.end();
}

bool closeTo(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

struct Probe {
    int x, y;
    COLORREF colour;
};

class BlindPictureNames : public KeloSession {
protected:
    // The picture of case `index` in its folder; the points of the screen
    // that show it, clear of the spheres and above the taskbar.
    std::wstring makePicture(std::size_t index, std::vector<Probe>& probes) {
        const PictureCase& c = kCases[index];
        const std::wstring folder = widen(kelo_.workDir()) + L"\\" + c.name;
        EXPECT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        probes.clear();
        if (c.kind == Kind::Bmp) {
            const std::wstring path = folder + L"\\" + c.name + L".bmp";
            // A colour of its own, so that no earlier picture passes for it.
            const COLORREF colour = RGB(40 + 20 * index, 200 - 15 * index, 90);
            const std::string bmp = flatBmp(colour);
            EXPECT_TRUE(writeWholeFile(path, std::vector<std::uint8_t>(bmp.begin(), bmp.end())));
            for (int x : {100, 500, 800})
                probes.push_back({x, 400, colour});
            return path;
        }
        // colour4x2.jpg stretched to 1024 x 768: blocks of 256 x 384.
        const std::wstring path = folder + L"\\" + c.name + L".jpg";
        const std::string source = std::string(KELO_TEST_PICTURES) + "/colour4x2.jpg";
        EXPECT_TRUE(CopyFileW(widen(source).c_str(), path.c_str(), FALSE));
        const fixtures::JpegFixture& f = fixtures::kJpegFixtures[1];
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 2; ++row) {
                const fixtures::Rgb rgb = f.rows[std::size_t(row * 4 + column)];
                probes.push_back({128 + 256 * column, 100 + 500 * row, RGB(rgb.r, rgb.g, rgb.b)});
            }
        }
        return path;
    }

    static bool shows(const std::vector<Probe>& probes) {
        return std::all_of(probes.begin(), probes.end(), [](const Probe& p) {
            return closeTo(screenPixel(p.x, p.y), p.colour, fixtures::kJpegTolerance + 4);
        });
    }

    HWND openBlindPage(HWND& sheet) {
        runMenuCommand(kOptions, kConfigure);
        sheet = waitDialog("Configuration", kelo_.pid());
        return sheet ? sheetPage(sheet, 1, kBlindPath, 5000) : nullptr;
    }

    static void clickControl(HWND dialog, int id) {
        const RECT r = windowRect(GetDlgItem(dialog, id));
        click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    // Takes `path` through the sheet as the case says and applies it.
    void choosePicture(const PictureCase& c, const std::wstring& path) {
        HWND sheet = nullptr;
        HWND page = openBlindPage(sheet);
        ASSERT_NE(page, nullptr) << "no blind page";
        clickControl(page, kBlindFile);
        if (c.way == Way::Chooser) {
            clickControl(page, kBlindOpenFile);
            HWND chooser = waitDialog("Open file", kelo_.pid());
            ASSERT_NE(chooser, nullptr) << "no file chooser";
            HWND nameBox = GetDlgItem(chooser, kChooserNameBox);
            if (!nameBox)
                nameBox = GetDlgItem(chooser, kOldChooserNameBox);
            ASSERT_NE(nameBox, nullptr);
            SetWindowTextW(nameBox, path.c_str());
            pressButton(chooser, IDOK);
            ASSERT_TRUE(waitGone(chooser)) << "the chooser took no name";
        } else {
            clickControl(page, kBlindPath);
            typeUnicode(path);
        }
        HWND box = GetDlgItem(page, kBlindPath);
        EXPECT_TRUE(waitUntil([&] { return wideText(box) == path; }, 3000))
            << "the path box shows another name";
        pressButton(sheet, IDOK);
        ASSERT_TRUE(waitGone(sheet));
    }

    // The sheet's path box names the picture in full.
    void expectPathBox(const std::wstring& path) {
        HWND sheet = nullptr;
        HWND page = openBlindPage(sheet);
        ASSERT_NE(page, nullptr) << "no blind page";
        EXPECT_EQ(checkState(page, kBlindFile), BST_CHECKED);
        EXPECT_TRUE(wideText(GetDlgItem(page, kBlindPath)) == path)
            << "the path box shows another name";
        pressButton(sheet, IDCANCEL);
        ASSERT_TRUE(waitGone(sheet));
    }

    // What an older reader finds in the picture's field: the path itself
    // where the code page holds it, else its short form.
    void expectStoredField(const PictureCase& c, const std::wstring& path) {
        const std::string field = c.inCodePage ? inCodePage1252(path) : shortPathOf(path);
        ASSERT_FALSE(field.empty()) << "the bench gives no ASCII short name";
        const std::string dat = kelo_.workDir() + "\\kelo.dat";
        EXPECT_TRUE(waitUntil([&] { return holdsField(fileBytes(dat), field); }, 5000))
            << "kelo.dat lacks " << field;
    }
};

TEST_F(BlindPictureNames, ChosenOrTypedTheBlindShowsItAndTheFileKeepsAFormOlderReadersOpen) {
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const PictureCase& c = kCases[i];
        SCOPED_TRACE(describe(c));
        startKelo();
        std::vector<Probe> probes;
        const std::wstring path = makePicture(i, probes);
        ASSERT_FALSE(shows(probes)) << "the built-in picture passes for the chosen one";
        ASSERT_NO_FATAL_FAILURE(choosePicture(c, path));
        EXPECT_TRUE(waitUntil([&] { return shows(probes); })) << "the blind lacks the picture";
        ASSERT_NO_FATAL_FAILURE(expectPathBox(path));
        expectStoredField(c, path);
        ASSERT_EQ(quitFromTray(), 0);
    }
}

// The whole name comes back at the next start only from the file's block of
// full names: the field alone holds its short form.
TEST_F(BlindPictureNames, TheNextStartShowsThePictureUnderItsWholeName) {
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const PictureCase& c = kCases[i];
        SCOPED_TRACE(describe(c));
        startKelo();
        const std::string dir = kelo_.workDir();
        std::vector<Probe> probes;
        const std::wstring path = makePicture(i, probes);
        ASSERT_NO_FATAL_FAILURE(choosePicture(c, path));
        ASSERT_TRUE(waitUntil([&] { return shows(probes); })) << "the blind lacks the picture";
        ASSERT_EQ(quitFromTray(), 0);

        ASSERT_NO_FATAL_FAILURE(startKelo(besideMe("kelo.exe"), dir));
        EXPECT_TRUE(waitUntil([&] { return shows(probes); })) << "the picture did not come back";
        ASSERT_NO_FATAL_FAILURE(expectPathBox(path));
        ASSERT_EQ(quitFromTray(), 0);
    }
}

}  // namespace
}  // namespace kelo::test
