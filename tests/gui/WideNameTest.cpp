// Files whose names the ANSI code page cannot hold (Japanese names on the
// bench's code page 1252), dropped from the shell and chosen in the file
// choosers, and a name the code page does hold, which must stay as it was.
#include "tests/drop/FileDrop.h"
#include "tests/gui/LauncherSteps.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace kelo::test {
namespace {

using namespace driver;

constexpr int kName = 1000, kFile = 1001, kOpenFile = 1002;                 // the launcher dialog
constexpr int kBlindFile = 1029, kBlindPath = 1030, kBlindOpenFile = 1031;  // the sheet's page
constexpr int kChooserNameBox = 0x47c, kOldChooserNameBox = 0x480;

// Japanese for "record", "Japan" and "photo one": none of these characters
// is in 1252.
const std::wstring kRecorderName = L"\x8A18\x9332.exe";
const std::wstring kFirstDocument = L"\x65E5\x672C.txt";
const std::wstring kSecondDocument = L"\x5199\x771F \x4E00.txt";

std::wstring widen(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    const int chars = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                          &wide[0], static_cast<int>(wide.size()));
    wide.resize(chars > 0 ? static_cast<size_t>(chars) : 0);
    return wide;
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

// The file that an ASCII (short) name stands for, in full.
std::wstring longPathOf(const std::string& path) {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD chars = GetLongPathNameW(widen(path).c_str(), buffer, MAX_PATH);
    return chars > 0 && chars < MAX_PATH ? std::wstring(buffer, chars) : std::wstring();
}

// The last `count` quoted parts of a command line: the parameters of a drop.
std::vector<std::string> lastQuoted(const std::string& commandLine, size_t count) {
    std::vector<std::string> parts;
    for (size_t open = commandLine.find('"'); open != std::string::npos;) {
        const size_t close = commandLine.find('"', open + 1);
        if (close == std::string::npos)
            break;
        parts.push_back(commandLine.substr(open + 1, close - open - 1));
        open = commandLine.find('"', close + 1);
    }
    if (parts.size() > count)
        parts.erase(parts.begin(), parts.end() - static_cast<std::ptrdiff_t>(count));
    return parts;
}

bool holdsField(const std::vector<std::uint8_t>& data, const std::string& text) {
    std::vector<std::uint8_t> field(text.begin(), text.end());
    field.push_back(0);
    return std::search(data.begin(), data.end(), field.begin(), field.end()) != data.end();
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
    for (int field = 0; field < 6; ++field)  // no compression, sizes and colour counts left 0
        put(0, 4);
    for (int pixel = 0; pixel < 16; ++pixel)
        put(GetBValue(colour) | GetGValue(colour) << 8 | GetRValue(colour) << 16, 3);
    return file;
}

class WideNames : public LauncherSession {
protected:
    std::wstring wideWorkDir() const { return widen(kelo_.workDir()); }

    std::wstring makeFile(const std::wstring& name, const std::string& content) {
        const std::wstring path = wideWorkDir() + L"\\" + name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
        return path;
    }

    std::wstring copyRecorderAs(const std::wstring& name) {
        const std::wstring path = wideWorkDir() + L"\\" + name;
        EXPECT_TRUE(CopyFileW(widen(besideMe("recorder.exe")).c_str(), path.c_str(), FALSE));
        return path;
    }

    std::vector<std::uint8_t> dataFile() const {
        return fileBytes(kelo_.workDir() + "\\kelo.dat");
    }

    void expectTarget(HWND launcher, const std::string& name, const std::string& path) {
        HWND dialog = openLauncherDialog(launcher);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(controlText(dialog, kName), name);
        EXPECT_EQ(controlText(dialog, kFile), path);
        pressButton(dialog, IDCANCEL);
        waitGone(dialog);
    }

    // Clicks the launcher, then drops both documents on it; the recorder
    // must have been opened once more for each, the second time with
    // parameters that name exactly those files.
    void expectOpensAndPasses(HWND launcher, const std::vector<std::wstring>& documents) {
        const size_t before = recorderRuns().size();
        const POINT c = centreOf(launcher);
        click(c.x, c.y);
        ASSERT_EQ(waitRecorderRuns(before + 1).size(), before + 1) << "the click opened nothing";
        ASSERT_TRUE(dropFiles(c, documents));
        const auto runs = waitRecorderRuns(before + 2);
        ASSERT_EQ(runs.size(), before + 2) << "the drop opened nothing";
        const std::vector<std::string> passed = lastQuoted(runs.back(), documents.size());
        ASSERT_EQ(passed.size(), documents.size()) << runs.back();
        for (size_t i = 0; i < documents.size(); ++i)
            EXPECT_EQ(lstrcmpiW(longPathOf(passed[i]).c_str(), documents[i].c_str()), 0)
                << "parameter " << i << ": " << passed[i];
    }

    // Types `path` into the name box of the chooser titled `caption` and
    // confirms, as a user who pastes a name does.
    void chooseInChooser(const char* caption, const std::wstring& path) {
        HWND chooser = waitDialog(caption, kelo_.pid());
        ASSERT_NE(chooser, nullptr) << "no file chooser";
        HWND nameBox = GetDlgItem(chooser, kChooserNameBox);
        if (!nameBox)
            nameBox = GetDlgItem(chooser, kOldChooserNameBox);
        ASSERT_NE(nameBox, nullptr);
        SetWindowTextW(nameBox, path.c_str());
        pressButton(chooser, IDOK);
        ASSERT_TRUE(waitGone(chooser));
    }

    void restartInTheSameDirectory() {
        const std::string dir = kelo_.workDir();
        ASSERT_EQ(quitFromTray(), 0);
        ASSERT_NO_FATAL_FAILURE(startKelo(besideMe("kelo.exe"), dir));
    }
};

TEST_F(WideNames, DroppedFilesOpenAndArePassedOnBeforeAndAfterQuit) {
    startKelo();
    const std::wstring recorder = copyRecorderAs(kRecorderName);
    const std::vector<std::wstring> documents = {makeFile(kFirstDocument, "1"),
                                                 makeFile(kSecondDocument, "2")};
    const std::string shortRecorder = shortPathOf(recorder);
    ASSERT_FALSE(shortRecorder.empty()) << "the bench gives no ASCII short name";

    const std::vector<HWND> before = launcherWindows();
    ASSERT_TRUE(dropFiles(menuCentre(), std::vector<std::wstring>{recorder, documents[0]}));
    HWND launcher = waitNewLauncher(before);
    ASSERT_NE(launcher, nullptr) << "the drop made no launcher";
    expectTarget(launcher, "??.exe", shortRecorder);
    expectOpensAndPasses(launcher, documents);

    restartInTheSameDirectory();
    EXPECT_TRUE(holdsField(dataFile(), shortRecorder)) << "kelo.dat lacks " << shortRecorder;
    std::vector<HWND> loaded;
    ASSERT_TRUE(waitUntil([&] { return (loaded = launcherWindows()).size() == 1; }))
        << loaded.size() << " launchers came back";
    expectTarget(loaded[0], "??.exe", shortRecorder);
    expectOpensAndPasses(loaded[0], documents);
}

TEST_F(WideNames, LauncherChooserAndBlindChooserKeepWhatTheyChose) {
    startKelo();
    const std::wstring recorder = copyRecorderAs(kRecorderName);
    const std::vector<std::wstring> documents = {makeFile(kFirstDocument, "1")};
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    HWND dialog = openLauncherDialog(launcher);
    ASSERT_NE(dialog, nullptr);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kOpenFile, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, kOpenFile)));
    ASSERT_NO_FATAL_FAILURE(chooseInChooser("OPEN FILE", recorder));
    EXPECT_EQ(controlText(dialog, kFile), shortPathOf(recorder));
    EXPECT_EQ(controlText(dialog, kName), "??.exe");
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitGone(dialog));
    expectOpensAndPasses(launcher, documents);

    // Stretched to the work area, every pixel of the blind shows its colour.
    const COLORREF colour = RGB(40, 160, 90);
    const std::wstring picture = makeFile(L"\x58C1\x7D19.bmp", flatBmp(colour));  // "wallpaper"
    runMenuCommand(kOptions, kConfigure);
    HWND sheet = waitDialog("Configuration", kelo_.pid());
    ASSERT_NE(sheet, nullptr);
    HWND page = sheetPage(sheet, 1, kBlindPath, 5000);
    ASSERT_TRUE(page != nullptr);
    pressButton(page, kBlindFile);
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(kBlindOpenFile, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, kBlindOpenFile)));
    ASSERT_NO_FATAL_FAILURE(chooseInChooser("Open file", picture));
    const std::string shortPicture = shortPathOf(picture);
    EXPECT_EQ(controlText(page, kBlindPath), shortPicture);
    pressButton(sheet, IDOK);
    ASSERT_TRUE(waitGone(sheet));
    const auto showsPicture = [&] { return screenPixel(100, 50) == colour; };
    EXPECT_TRUE(waitUntil(showsPicture)) << "the blind does not show the chosen picture";

    restartInTheSameDirectory();
    const std::vector<std::uint8_t> data = dataFile();
    EXPECT_TRUE(holdsField(data, shortPicture)) << "kelo.dat lacks " << shortPicture;
    EXPECT_TRUE(waitUntil(showsPicture)) << "the picture did not come back";
    std::vector<HWND> loaded;
    ASSERT_TRUE(waitUntil([&] { return (loaded = launcherWindows()).size() == 1; }))
        << loaded.size() << " launchers came back";
    expectOpensAndPasses(loaded[0], documents);
}

// An empty launcher takes the first dropped file as its target, and Alt
// retargets one that has a file; the label shows one '?' for each character
// the code page lacks, even for one beyond the basic plane (two UTF-16 units).
TEST_F(WideNames, RetargetingDropsTakeTheShortNameAndShowTheLongOne) {
    startKelo();
    const std::wstring face = {0xD83D, 0xDE00};
    const std::wstring first = makeFile(face + L"\x65E5.txt", "1");
    const std::wstring second = makeFile(kSecondDocument, "2");
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(dropFiles(centreOf(launcher), std::vector<std::wstring>{first, second}));
    expectTarget(launcher, "??.txt", shortPathOf(first));
    ASSERT_TRUE(dropFiles(centreOf(launcher), std::vector<std::wstring>{second}, /*holdAlt=*/true));
    expectTarget(launcher, "?? ?.txt", shortPathOf(second));
}

// A name of the code page beyond ASCII (an e acute, a u umlaut) goes into the
// launcher, the parameters, the chooser's choice and the data file in its own
// bytes, not as a short name.
TEST_F(WideNames, ANameTheCodePageHoldsIsKeptByteForByte) {
    startKelo();
    const std::string recorder = copyRecorder();
    const std::string document = kelo_.workDir() + "\\caf\xE9 \xFC.txt";
    std::ofstream(document) << "x";
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(configure(launcher, "rec", recorder));
    ASSERT_TRUE(dropFiles(centreOf(launcher), std::vector<std::string>{document}));
    const auto runs = waitRecorderRuns(1);
    ASSERT_EQ(runs.size(), 1u);
    const std::string quoted = "\"" + document + "\"";
    ASSERT_GE(runs[0].size(), quoted.size());
    EXPECT_EQ(runs[0].substr(runs[0].size() - quoted.size()), quoted) << runs[0];

    const std::vector<HWND> before = launcherWindows();
    ASSERT_TRUE(dropFiles(menuCentre(), std::vector<std::string>{document}));
    HWND made = waitNewLauncher(before);
    ASSERT_NE(made, nullptr);
    expectTarget(made, "caf\xE9 \xFC.txt", document);

    // The chooser gives the same bytes: chosen for the first launcher.
    HWND dialog = openLauncherDialog(launcher);
    ASSERT_NE(dialog, nullptr);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kOpenFile, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, kOpenFile)));
    ASSERT_NO_FATAL_FAILURE(chooseInChooser("OPEN FILE", widen(document)));
    EXPECT_EQ(controlText(dialog, kFile), document);
    EXPECT_EQ(controlText(dialog, kName), "caf\xE9 \xFC.txt");
    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(waitGone(dialog));
    ASSERT_EQ(quitFromTray(), 0);
    EXPECT_TRUE(holdsField(dataFile(), document));
    EXPECT_TRUE(holdsField(dataFile(), "caf\xE9 \xFC.txt"));
}

// A name the code page lacks whose short form does not fit a launcher's 255
// bytes either, dropped to make a launcher or to become an empty one's
// target: the same refusal as on a volume without short names, which Wine
// cannot make. The directories, of valid 8.3 names, are their own short
// forms; they lie at the root of drive C:, the only place where the path's
// other parts cost no more in full than in short.
TEST_F(WideNames, ANameThatCannotBeKeptMakesNothingAndSaysSo) {
    startKelo();
    struct RemoveTree {
        std::vector<std::wstring> dirs;
        std::wstring file;
        ~RemoveTree() {
            DeleteFileW(file.c_str());
            for (auto d = dirs.rbegin(); d != dirs.rend(); ++d)
                RemoveDirectoryW(d->c_str());
        }
    } tree;
    // Eight characters here bring the directory to 245, with room for the
    // long name within MAX_PATH and none for the short one within 255.
    std::wstring digits = std::to_wstring(GetCurrentProcessId() % 10000000);
    digits.insert(0, 7 - digits.size(), L'0');
    std::wstring dir = L"C:\\K" + digits;
    ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
    tree.dirs.push_back(dir);
    while (dir.size() + 9 <= 245) {
        dir += L"\\D1234567";
        ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr)) << dir.size();
        tree.dirs.push_back(dir);
    }
    const std::wstring name = dir + L"\\\x8A18\x9332\x8A18\x9332\x8A18\x9332.txt";
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    tree.file = name;
    ASSERT_GT(shortPathOf(name).size(), 255u) << shortPathOf(name);

    const auto expectRefusal = [&](POINT where) {
        ASSERT_TRUE(dropFiles(where, std::vector<std::wstring>{name}));
        HWND box = waitDialog("Kelo", kelo_.pid());
        ASSERT_NE(box, nullptr) << "no message";
        const std::string text = messageText(box);
        EXPECT_NE(text.find("This file's name cannot be kept"), std::string::npos) << text;
        EXPECT_NE(text.find("??????.txt"), std::string::npos) << "the file is not named: " << text;
        pressButton(box, IDOK);
        ASSERT_TRUE(waitGone(box));
    };
    const std::vector<HWND> before = launcherWindows();
    expectRefusal(menuCentre());
    Sleep(300);
    EXPECT_EQ(launcherWindows().size(), before.size()) << "a launcher was made";

    // An empty launcher takes the first dropped file as its target.
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    expectRefusal(centreOf(launcher));
    expectTarget(launcher, "", "");
}

}  // namespace
}  // namespace kelo::test
