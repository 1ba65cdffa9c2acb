// The picture readers as the blind calls them, on real files: the pixels of
// the bitmaps they give, read back from GDI, against ImageMagick's reading of
// the same files; and the message boxes of the JPEG reader.
#include "blind/PictureLoad.h"
#include "tests/data/pictures/JpegFixtures.h"
#include "tests/driver/Driver.h"
#include "tests/driver/Screen.h"

#include <gtest/gtest.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace kelo {
namespace {

namespace fs = std::filesystem;

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, rows from the top
};

// The pixels of a picture a reader gave, which is then deleted.
Pixels takePixels(HBITMAP bitmap) {
    Pixels p;
    driver::ScreenImage image;
    if (driver::readBitmap(bitmap, image)) {
        p.width = image.width;
        p.height = image.height;
        p.rgb = std::move(image.pixels);
    }
    DeleteObject(bitmap);
    return p;
}

// A binary PPM of 8-bit samples, as ImageMagick writes it.
bool readPpm(const fs::path& path, Pixels& p) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> p.width >> p.height >> maxValue) || magic != "P6" || maxValue != 255)
        return false;
    in.get();
    std::vector<unsigned char> bytes(std::size_t(p.width) * p.height * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return false;
    p.rgb.resize(std::size_t(p.width) * p.height);
    for (std::size_t i = 0; i < p.rgb.size(); ++i)
        p.rgb[i] = std::uint32_t(bytes[3 * i]) << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
    return true;
}

// Files the reader gives no picture for: what GDI cannot draw, and what
// does not fit in the file.
const char* const kRefused[] = {
    "q/pal1huffmsb.bmp",     // Huffman codes, which only OS/2 knew
    "q/pal2.bmp",            // 2 bits a pixel, which GDI never drew
    "q/pal2color.bmp",       //
    "q/pal8os2v2-16.bmp",    // a 16-byte header
    "q/rgb24jpeg.bmp",       // JPEG and PNG inside a BMP
    "q/rgb24png.bmp",        //
    "q/rgb24rle24.bmp",      // OS/2's 24-bit run-length codes
    "q/rgba32abf.bmp",       // bit fields with alpha, which only Windows CE knew
    "q/rgba64.bmp",          // 64 bits a pixel
    "b/badbitcount.bmp",     //
    "b/badheadersize.bmp",   //
    "b/badpalettesize.bmp",  // a colour table past the bits
    "b/badplanes.bmp",       //
    "b/badwidth.bmp",        // a negative width
    "b/reallybig.bmp",       // 3,000,000 x 2,000,000 pixels
    "b/rletopdown.bmp",      // run-length codes from the top down
    "b/shortfile.bmp",       // cut short
};

// Files GDI draws differently from ImageMagick in some pixels, and how far
// each channel may differ there. A channel of n bits is widened to 8 by GDI
// with zeros below, by ImageMagick to the full scale: they differ by less
// than 2^(8 - n), and by 1 where n is above 8 and one cuts what the other
// rounds. Where run-length codes draw past the picture's edge, or pixels
// name colours the table lacks, the two readers draw what they like; those
// files are only shown, at their size.
struct NearPicture {
    const char* file;
    int tolerance;
};

constexpr int kAnything = 255;

const NearPicture kNearPictures[] = {
    {"q/rgb16-231.bmp", 128},        {"q/rgb16-3103.bmp", 32},
    {"q/rgba16-1924.bmp", 128},      {"q/rgba16-4444.bmp", 16},
    {"q/rgb32-111110.bmp", 1},       {"q/rgb32-7187.bmp", 2},
    {"q/rgba32-1010102.bmp", 1},     {"q/rgba32-61754.bmp", 8},
    {"q/rgba32-81284.bmp", 1},       {"b/badrle.bmp", kAnything},
    {"b/badrle4.bmp", kAnything},    {"b/badrle4bis.bmp", kAnything},
    {"b/badrle4ter.bmp", kAnything}, {"b/badrlebis.bmp", kAnything},
    {"b/badrleter.bmp", kAnything},  {"b/pal8badindex.bmp", kAnything},
};

// Files that show the same picture as a good one, which stands in for
// ImageMagick's reading of them: it refuses them or, for the OS/2 2.x
// header, takes colours from the wrong place.
struct SamePicture {
    const char* file;
    const char* as;
};

const SamePicture kSamePictures[] = {
    {"q/pal8os2v2.bmp", "g/pal8.bmp"},       {"q/pal8os2v2-sz.bmp", "g/pal8.bmp"},
    {"q/pal8oversizepal.bmp", "g/pal8.bmp"},  // 300 colours
    {"b/badfilesize.bmp", "g/pal1.bmp"},      // a wrong file size field
    {"q/pal8os2-hs.bmp", "g/pal8.bmp"},       // wrong size fields, which newer
    {"q/pal8os2-sz.bmp", "g/pal8.bmp"},       // ImageMagicks refuse
    {"q/pal8os2v2-40sz.bmp", "g/pal8.bmp"},   //
    {"b/pal8badindex.bmp", "g/pal8.bmp"},     // only its size is compared
};

// Run-length codes that skip pixels, and the whole picture they were made
// from; newer ImageMagicks refuse them.
const SamePicture kCutPictures[] = {
    {"q/pal4rlecut.bmp", "g/pal4rle.bmp"},
    {"q/pal8rlecut.bmp", "g/pal8rle.bmp"},
};

fs::path referenceOf(const std::string& name) {
    std::string reference = name;
    for (const SamePicture& same : kSamePictures) {
        if (name == same.file)
            reference = same.as;
    }
    return fs::path(KELO_BMPSUITE_REFERENCES) / fs::path(reference).replace_extension(".ppm");
}

// Every good file shows, and every other shows the right pixels (within how
// the readers may differ) or nothing.
TEST(BmpReader, BmpSuiteShowsImageMagicksPixelsOrNothing) {
    std::size_t files = 0, refused = 0, shown = 0;
    for (const char* folder : {"g", "q", "b"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(KELO_BMPSUITE_DIR) / folder)) {
            ++files;
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            HBITMAP bitmap = loadBmpFile(entry.path().wstring().c_str());
            const bool expectRefused =
                std::find_if(std::begin(kRefused), std::end(kRefused),
                             [&](const char* r) { return name == r; }) != std::end(kRefused);
            if (expectRefused) {
                ++refused;
                EXPECT_EQ(bitmap, nullptr) << name << " shows a picture";
                DeleteObject(bitmap);
                continue;
            }
            ++shown;
            ASSERT_NE(bitmap, nullptr) << name << " gives no picture";
            if (std::find_if(std::begin(kCutPictures), std::end(kCutPictures),
                             [&](const SamePicture& c) { return name == c.file; }) !=
                std::end(kCutPictures)) {
                DeleteObject(bitmap);
                continue;  // compared below
            }
            const Pixels got = takePixels(bitmap);
            Pixels want;
            ASSERT_TRUE(readPpm(referenceOf(name), want)) << name << ": no reference";
            ASSERT_EQ(got.width, want.width) << name;
            ASSERT_EQ(got.height, want.height) << name;
            int tolerance = 0;
            for (const NearPicture& close : kNearPictures) {
                if (name == close.file)
                    tolerance = close.tolerance;
            }
            int worst = 0;
            std::size_t differing = 0, at = 0;
            for (std::size_t i = 0; i < got.rgb.size(); ++i) {
                int most = 0;
                for (int shift : {0, 8, 16}) {
                    most = std::max(most, std::abs(int(got.rgb[i] >> shift & 0xFF) -
                                                   int(want.rgb[i] >> shift & 0xFF)));
                }
                differing += most > 0;
                if (most > worst)
                    worst = most, at = i;
            }
            if (differing > 0) {
                std::printf("%s: %zu pixels differ from ImageMagick's, by %d at most\n",
                            name.c_str(), differing, worst);
            }
            if (worst > tolerance) {
                ADD_FAILURE() << name << ": pixel " << at % got.width << "," << at / got.width
                              << " is " << std::hex << got.rgb[at] << ", not " << want.rgb[at];
            }
        }
    }
    EXPECT_EQ(refused, std::size(kRefused)) << "a refused file is missing from the suite";
    std::printf("BMP Suite: %zu files, %zu shown, %zu refused\n", files, shown, refused);
}

// Run-length codes that skip pixels and end rows and the picture early: what
// they draw is the whole picture's, and what they skip shows the colour table's
// first entry, as GDI fills it.
TEST(BmpReader, SkippedRunLengthPixelsShowTheFirstColour) {
    for (const SamePicture& cut : kCutPictures) {
        SCOPED_TRACE(cut.file);
        const fs::path file = fs::path(KELO_BMPSUITE_DIR) / cut.file;
        HBITMAP bitmap = loadBmpFile(file.wstring().c_str());
        ASSERT_NE(bitmap, nullptr);
        const Pixels got = takePixels(bitmap);
        Pixels whole;
        ASSERT_TRUE(readPpm(referenceOf(cut.as), whole));
        ASSERT_EQ(got.width, whole.width);
        ASSERT_EQ(got.height, whole.height);
        // The table follows the 14-byte file header and the 40-byte one, as
        // blue, green, red and a spare byte.
        const std::vector<unsigned char> bytes = driver::fileBytes(file.string());
        ASSERT_GT(bytes.size(), 58u);
        const std::uint32_t first = std::uint32_t(bytes[56]) << 16 | bytes[55] << 8 | bytes[54];
        std::size_t skipped = 0, wrong = 0, firstWrong = 0;
        for (std::size_t i = 0; i < got.rgb.size(); ++i) {
            if (got.rgb[i] == whole.rgb[i])
                continue;
            if (got.rgb[i] == first) {
                ++skipped;
            } else if (wrong++ == 0) {
                firstWrong = i;
            }
        }
        EXPECT_GT(skipped, 0u) << "no pixel was skipped";
        EXPECT_EQ(wrong, 0u) << "pixel " << firstWrong % got.width << "," << firstWrong / got.width
                             << " is " << std::hex << got.rgb[firstWrong] << ", not "
                             << whole.rgb[firstWrong];
    }
}

// A reader run on a thread of its own, while this one watches for message
// boxes of that thread, reads and closes them.
struct Watched {
    HBITMAP bitmap = nullptr;
    std::vector<std::wstring> captions;
    std::vector<std::wstring> texts;
    bool finished = false;
};

struct ReaderCall {
    HBITMAP (*reader)(const wchar_t*);
    std::wstring path;
    HBITMAP bitmap = nullptr;
};

DWORD WINAPI runReader(void* parameter) {
    auto* call = static_cast<ReaderCall*>(parameter);
    call->bitmap = call->reader(call->path.c_str());
    return 0;
}

std::wstring windowText(HWND hwnd) {
    wchar_t text[1024] = {};
    GetWindowTextW(hwnd, text, 1024);
    return text;
}

BOOL CALLBACK collectBox(HWND hwnd, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    if (std::wstring(name) == L"#32770" && IsWindowVisible(hwnd))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
    return TRUE;
}

BOOL CALLBACK findText(HWND child, LPARAM text) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    const std::wstring shown = windowText(child);
    if (std::wstring(name) == L"Static" && !shown.empty())
        *reinterpret_cast<std::wstring*>(text) = shown;
    return TRUE;
}

Watched loadWatched(HBITMAP (*reader)(const wchar_t*), const std::wstring& path) {
    Watched watched;
    ReaderCall call{reader, path};
    DWORD threadId = 0;
    HANDLE thread = CreateThread(nullptr, 0, runReader, &call, 0, &threadId);
    if (!thread)
        return watched;
    for (int i = 0; i < 400; ++i) {
        if (WaitForSingleObject(thread, 25) == WAIT_OBJECT_0) {
            watched.finished = true;
            break;
        }
        std::vector<HWND> boxes;
        EnumThreadWindows(threadId, collectBox, reinterpret_cast<LPARAM>(&boxes));
        for (HWND box : boxes) {
            std::wstring text;
            EnumChildWindows(box, findText, reinterpret_cast<LPARAM>(&text));
            watched.captions.push_back(windowText(box));
            watched.texts.push_back(text);
            SendMessageW(box, WM_COMMAND, IDOK, 0);
        }
    }
    if (!watched.finished)
        TerminateThread(thread, 1);
    CloseHandle(thread);
    watched.bitmap = call.bitmap;
    return watched;
}

std::wstring widen(const std::string& text) {
    wchar_t wide[1024] = {};
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide, 1024);
    return wide;
}

Watched loadWatched(HBITMAP (*reader)(const wchar_t*), const std::string& path) {
    return loadWatched(reader, widen(path));
}

// The reader's message as the system shows it: written here in Japanese
// characters, turned into Shift-JIS, formatted with the path, and read in the
// system's code page, as MessageBoxA reads it.
std::wstring expectedMessage(const wchar_t* format, const std::string& path) {
    char shiftJis[256] = {};
    EXPECT_GT(WideCharToMultiByte(932, 0, format, -1, shiftJis, 256, nullptr, nullptr), 0);
    char formatted[1024];
    std::snprintf(formatted, sizeof formatted, shiftJis, path.c_str());
    wchar_t shown[1024] = {};
    MultiByteToWideChar(CP_ACP, 0, formatted, -1, shown, 1024);
    return shown;
}

// "Error: %s cannot be opened."
const wchar_t kCannotOpen[] =
    L"\u30A8\u30E9\u30FC: %s \u304C\u958B\u304D\u307E\u305B\u3093\u3002\n";
// "Error: the picture buffer could not be allocated. (%s)"
const wchar_t kNoBuffer[] =
    L"\u30A8\u30E9\u30FC: \u753B\u50CF\u30D0\u30C3\u30D5\u30A1\u306E\u78BA\u4FDD\u306B"
    L"\u5931\u6557\u3057\u307E\u3057\u305F\u3002(%s)\n";

// The message box may keep or drop the line break at the end.
std::wstring withoutLineEnd(std::wstring text) {
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
    return text;
}

// The JPEG reader as a reader of one argument, keeping the picture's size.
HBITMAP loadJpegOwnSize(const wchar_t* path) {
    return loadJpegFile(path);
}

std::string picture(const char* name) {
    return (fs::path(KELO_TEST_PICTURES) / name).string();
}

// The reader ended with no picture after one message box of its own, which
// said `message`.
void expectOneError(const Watched& w, const std::wstring& message) {
    ASSERT_TRUE(w.finished);
    EXPECT_EQ(w.bitmap, nullptr);
    ASSERT_EQ(w.texts.size(), 1u);
    EXPECT_EQ(w.captions[0], L"error!");
    EXPECT_EQ(withoutLineEnd(w.texts[0]), withoutLineEnd(message));
}

TEST(JpegReader, UprightColoursAndGrey) {
    for (const fixtures::JpegFixture& f : fixtures::kJpegFixtures) {
        const Watched w = loadWatched(loadJpegOwnSize, picture(f.file));
        ASSERT_TRUE(w.finished) << f.file;
        EXPECT_TRUE(w.texts.empty()) << f.file << " gave a message";
        ASSERT_NE(w.bitmap, nullptr) << f.file;
        const Pixels got = takePixels(w.bitmap);
        ASSERT_EQ(got.width, f.width) << f.file;
        ASSERT_EQ(got.height, f.height) << f.file;
        for (int i = 0; i < f.width * f.height; ++i) {
            const std::uint32_t c = got.rgb[i];
            const int rgb[3] = {int(c >> 16), int(c >> 8 & 0xFF), int(c & 0xFF)};
            const int want[3] = {f.rows[i].r, f.rows[i].g, f.rows[i].b};
            for (int k = 0; k < 3; ++k) {
                EXPECT_LE(std::abs(rgb[k] - want[k]), fixtures::kJpegTolerance)
                    << f.file << " pixel " << i % f.width << "," << i / f.width;
            }
        }
    }
}

TEST(JpegReader, MissingFileGivesItsOwnMessage) {
    const std::string path = picture("missing.jpg");
    const Watched w = loadWatched(loadJpegOwnSize, path);
    expectOneError(w, expectedMessage(kCannotOpen, path));
}

TEST(JpegReader, OversizedPictureGivesTheBufferMessage) {
    // colour4x2.jpg claiming 8,193 x 8,192 pixels, one past the bound.
    std::vector<std::uint8_t> bytes = driver::fileBytes(picture("colour4x2.jpg"));
    const std::uint8_t marker[] = {0xFF, 0xC0};
    const auto sof = std::search(bytes.begin(), bytes.end(), marker, marker + 2);
    ASSERT_NE(sof, bytes.end());
    const std::uint8_t size[4] = {0x20, 0x00, 0x20, 0x01};
    std::copy(size, size + 4, sof + 5);
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string path = std::string(dir) + "kelo-oversized.jpg";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));

    const Watched w = loadWatched(loadJpegOwnSize, path);
    DeleteFileA(path.c_str());
    expectOneError(w, expectedMessage(kNoBuffer, path));
}

TEST(JpegReader, DamagedFilesGiveNoPictureAndNoMessage) {
    const std::vector<std::uint8_t> whole = driver::fileBytes(picture("plasma64x48.jpg"));
    ASSERT_FALSE(whole.empty());
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string path = std::string(dir) + "kelo-damaged.jpg";
    const std::size_t cuts[] = {whole.size() / 2, whole.size() - 2, 3};
    for (std::size_t cut : cuts) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(whole.data()), static_cast<std::streamsize>(cut));
        const Watched w = loadWatched(loadJpegOwnSize, path);
        EXPECT_TRUE(w.finished) << cut;
        EXPECT_EQ(w.bitmap, nullptr) << "cut to " << cut;
        EXPECT_TRUE(w.texts.empty()) << "cut to " << cut;
    }
    DeleteFileA(path.c_str());
    const Watched notJpeg =
        loadWatched(loadJpegOwnSize, (fs::path(KELO_BMPSUITE_DIR) / "g/pal8.bmp").string());
    EXPECT_EQ(notJpeg.bitmap, nullptr);
    EXPECT_TRUE(notJpeg.texts.empty());
}

// Folders and files named beyond the code page (Japanese, Cyrillic, accented
// Latin, a character beyond the basic plane): each reader shows the same
// pixels as from a plain name, and a missing JPEG's message names it in full.
const wchar_t* const kWideNames[] = {
    L"\x5199\x771F",              // Japanese "photo"
    L"\x0444\x043E\x0442\x043E",  // Cyrillic "photo"
    L"Cr\x00E8me br\x00FBl\x00E9"
    L"e \x0151",              // accented, the last not in 1252
    L"\xD83C\xDF04 sunrise",  // beyond the basic plane
};

class WideNamedPictures : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        root_ = std::wstring(temp) + L"kelo-\x540D\x524D";
        CreateDirectoryW(root_.c_str(), nullptr);
    }
    void TearDown() override { fs::remove_all(fs::path(root_)); }

    // A copy of `source` named `name`.`ext` in a folder of the same name.
    std::wstring copyAs(const std::string& source, const wchar_t* name, const wchar_t* ext) {
        const std::wstring folder = root_ + L"\\" + name;
        CreateDirectoryW(folder.c_str(), nullptr);
        const std::wstring path = folder + L"\\" + name + L"." + ext;
        EXPECT_TRUE(CopyFileW(widen(source).c_str(), path.c_str(), FALSE));
        return path;
    }

    std::wstring root_;
};

TEST_F(WideNamedPictures, ReadersOpenThemAndNameAMissingOneInFull) {
    const std::string bmp = (fs::path(KELO_BMPSUITE_DIR) / "g/rgb24.bmp").string();
    const std::string jpg = picture("colour4x2.jpg");
    const Pixels bmpPixels = takePixels(loadBmpFile(widen(bmp).c_str()));
    const Pixels jpgPixels = takePixels(loadJpegFile(widen(jpg).c_str()));
    ASSERT_FALSE(bmpPixels.rgb.empty());
    ASSERT_FALSE(jpgPixels.rgb.empty());
    for (const wchar_t* name : kWideNames) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        const Watched fromBmp = loadWatched(loadBmpFile, copyAs(bmp, name, L"bmp"));
        ASSERT_TRUE(fromBmp.finished);
        EXPECT_TRUE(fromBmp.texts.empty());
        EXPECT_EQ(takePixels(fromBmp.bitmap).rgb, bmpPixels.rgb);
        const Watched fromJpg = loadWatched(loadJpegOwnSize, copyAs(jpg, name, L"JPG"));
        ASSERT_TRUE(fromJpg.finished);
        EXPECT_TRUE(fromJpg.texts.empty());
        EXPECT_EQ(takePixels(fromJpg.bitmap).rgb, jpgPixels.rgb);

        const std::wstring missing = root_ + L"\\" + name + L"\\gone.jpg";
        std::wstring message = expectedMessage(kCannotOpen, "<path>");
        message.replace(message.find(L"<path>"), 6, missing);
        expectOneError(loadWatched(loadJpegOwnSize, missing), message);
    }
}

// Live GDI objects of this process. Windows counts them for GetGuiResources;
// Wine answers 0 there but keeps the handle table the process environment
// block points to (byte 0x94): 65,536 entries of 24 bytes, live when the
// object type at byte 14 is not 0.
int liveGdiObjects() {
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return static_cast<int>(counted);
    using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (!query || query(GetCurrentProcess(), 0 /* ProcessBasicInformation */, &basic, sizeof basic,
                        nullptr) != 0)
        return -1;
    const auto* peb = reinterpret_cast<const std::uint8_t*>(basic.PebBaseAddress);
    const auto* table = *reinterpret_cast<const std::uint8_t* const*>(peb + 0x94);
    int live = 0;
    for (int i = 0; i < 65536; ++i)
        live += table[i * 24 + 14] != 0;
    return live;
}

void loadEveryKind() {
    const fs::path suite(KELO_BMPSUITE_DIR);
    for (const char* bmp : {"g/pal8rle.bmp", "g/rgb24.bmp", "g/pal8topdown.bmp", "b/shortfile.bmp"})
        DeleteObject(loadBmpFile((suite / bmp).wstring().c_str()));
    DeleteObject(loadBmpFile(widen(picture("missing.bmp")).c_str()));
    DeleteObject(loadJpegFile(widen(picture("colour3x2.jpg")).c_str()));
    DeleteObject(loadJpegFile(widen(picture("grey4x2.jpg")).c_str()));
    DeleteObject(loadJpegFile(widen(picture("cmyk4x2.jpg")).c_str()));
}

TEST(PictureReaders, ReleaseEveryGdiObjectTheyMake) {
    loadEveryKind();  // whatever GDI keeps for a first drawing
    const int before = liveGdiObjects();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 20; ++i)
        loadEveryKind();
    EXPECT_EQ(liveGdiObjects(), before);
}

TEST(BmpReader, NoPictureAndNoMessageFromOtherFiles) {
    for (const std::string& path :
         {picture("missing.bmp"), picture("colour3x2.jpg"), std::string(KELO_TEST_PICTURES)}) {
        const Watched w = loadWatched(loadBmpFile, path);
        EXPECT_TRUE(w.finished) << path;
        EXPECT_EQ(w.bitmap, nullptr) << path;
        EXPECT_TRUE(w.texts.empty()) << path;
    }
}

}  // namespace
}  // namespace kelo
