// Names in full: launchers' names and paths and groups' names in scripts the
// bench's code page 1252 lacks (Japanese, Cyrillic, a character beyond the
// basic plane) and in one it holds (accented Latin), made through a drop,
// the launcher dialog's chooser and typing into the dialogs. Each launcher
// must open its own file with the dropped files in full, each label show its
// name, and all of it come back after "Quit" and a start.
#include "tests/drop/FileDrop.h"
#include "tests/driver/Screen.h"
#include "tests/steps/GroupSteps.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace kelo::test {
namespace {

using namespace driver;

constexpr int kName = 1000, kFile = 1001, kOpenFile = 1002;  // the launcher dialog
constexpr int kChooserNameBox = 0x47c, kOldChooserNameBox = 0x480;
constexpr RECT kGroupLabel = {10, 20, 84, 72};
constexpr RECT kLauncherLabel = {8, 15, 60, 54};
constexpr int kGroupX = 500, kGroupY = 400;

struct NameCase {
    const char* script;
    std::wstring folder;  // the folder in the start folder that holds the files
    std::wstring word;    // typed as names, and the stem of every file's name
    bool inCodePage;      // 1252 holds it: the data file keeps it as today
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.script;
}

const NameCase kCases[] = {
    {"Japanese", L"\x8A18\x9332", L"\x65E5\x672C", false},
    {"Cyrillic", L"\x041F\x0430\x043F\x043A\x0430", L"\x0417\x0430\x043F", false},
    {"Accented", L"Caf\xE9",
     L"\xDC"
     L"ber",
     true},
    // U+20BB7, the variant of the first character of "Yoshino".
    {"BeyondTheBasicPlane", L"\xD842\xDFB7", L"\xD842\xDFB7\x91CE", false},
};

std::wstring widen(const std::string& text) {
    const int chars = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(chars > 0 ? static_cast<size_t>(chars) : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], chars);
    wide.resize(wide.size() - 1);
    return wide;
}

std::wstring fromUtf8(const std::string& text) {
    const int chars =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(chars, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], chars);
    return wide;
}

std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::wstring wideControlText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control ? wideText(control) : L"";
}

BOOL CALLBACK collectWideStatics(HWND child, LPARAM param) {
    char cls[16] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0)
        *reinterpret_cast<std::wstring*>(param) += wideText(child);
    return TRUE;
}

std::wstring wideMessageText(HWND box) {
    std::wstring text;
    EnumChildWindows(box, collectWideStatics, reinterpret_cast<LPARAM>(&text));
    return text;
}

// Empties the edit field `id` of `dialog`, clicks into it and types `text`.
// On Windows the edit fields of a dialog made by the A functions turn typed
// characters the code page lacks into '?'; the bench's keep them whatever
// made the dialog, so the dialog must also be a Unicode window.
void typeInto(HWND dialog, int id, const std::wstring& text) {
    EXPECT_TRUE(IsWindowUnicode(dialog)) << "a dialog of the A functions";
    setControlText(dialog, id, "");
    const RECT r = windowRect(GetDlgItem(dialog, id));
    click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Sleep(100);
    typeUnicode(text);
    waitUntil([&] { return wideControlText(dialog, id) == text; }, 2000);
}

// The pixels of `sphere`'s label: how many of the label rectangle differ
// from `bare` (the same sphere's picture without a label) with `text` drawn
// over it by this test, in the default label font and colour, on one line or
// broken into words, whichever comes closer.
int labelMismatch(HWND sphere, const ScreenImage& bare, const RECT& label,
                  const std::wstring& text) {
    ScreenImage shown;
    const RECT r = windowRect(sphere);
    if (!captureScreen(r, shown) || shown.width != bare.width || shown.height != bare.height)
        return -1;
    LOGFONTW lf = {};
    lf.lfHeight = 18;
    lf.lfWidth = 9;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfCharSet = 1;
    lf.lfPitchAndFamily = 0x30;
    lstrcpyW(lf.lfFaceName, L"Arial");
    HFONT font = CreateFontIndirectW(&lf);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The corners of a label's rectangle lie outside the round window: a
    // launcher's (68 pixels) is the ellipse in 1, 1, 66, 66, a group's in
    // 1, 1, 91, 91.
    const int end = bare.width == 68 ? 66 : 91;
    HRGN round = CreateEllipticRgn(1, 1, end, end);
    int best = -1;
    const UINT formats[] = {DT_SINGLELINE | DT_VCENTER | DT_CENTER,
                            DT_WORDBREAK | DT_EDITCONTROL | DT_VCENTER | DT_CENTER,
                            DT_WORDBREAK | DT_VCENTER | DT_CENTER};
    for (UINT format : formats) {
        HBITMAP bitmap = CreateCompatibleBitmap(screen, bare.width, bare.height);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = bare.width;
        info.bmiHeader.biHeight = -bare.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        SetDIBits(screen, bitmap, 0, bare.height, bare.pixels.data(), &info, DIB_RGB_COLORS);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        HGDIOBJ oldFont = SelectObject(dc, font);
        SetTextColor(dc, RGB(150, 150, 255));
        SetBkMode(dc, TRANSPARENT);
        RECT place = label;
        DrawTextW(dc, text.c_str(), -1, &place, format);
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        ScreenImage drawn;
        readBitmap(bitmap, drawn);
        DeleteObject(bitmap);
        int differing = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x)
                differing += PtInRegion(round, x, y) &&
                             (drawn.at(x, y) & 0xFFFFFF) != (shown.at(x, y) & 0xFFFFFF);
        if (best < 0 || differing < best)
            best = differing;
    }
    DeleteObject(round);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return best;
}

// Each line of recorder.wlog in `folder`: the recorder's own path, and the
// command line it was given.
struct RecordedRun {
    std::wstring program;
    std::wstring commandLine;
};

std::vector<RecordedRun> recordedRuns(const std::wstring& folder) {
    std::vector<RecordedRun> runs;
    HANDLE file =
        CreateFileW((folder + L"\\recorder.wlog").c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return runs;
    std::string bytes(65536, '\0');
    DWORD got = 0;
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            runs.push_back({fromUtf8(line.substr(0, tab)), fromUtf8(line.substr(tab + 1))});
    }
    return runs;
}

// A command line's program, without its quotes, and what follows it.
void splitCommandLine(const std::wstring& line, std::wstring& program, std::wstring& rest) {
    size_t end;
    if (!line.empty() && line[0] == L'"') {
        end = line.find(L'"', 1);
        program = line.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
        end = end == std::wstring::npos ? line.size() : end + 1;
    } else {
        end = std::min(line.find(L' '), line.size());
        program = line.substr(0, end);
    }
    while (end < line.size() && line[end] == L' ')
        ++end;
    rest = line.substr(end);
}

class WideNames : public GroupSession, public ::testing::WithParamInterface<NameCase> {
protected:
    // The files of the case, in a folder of its name.
    struct Files {
        std::wstring folder;
        std::wstring dropped, chosen, typed, member;  // four copies of the recorder
        std::vector<std::wstring> documents;
    };

    // The windows of one arrangement made as a user makes it, and what each
    // should hold.
    struct Made {
        HWND dropped = nullptr, chosen = nullptr, typed = nullptr, group = nullptr;
        ScreenImage bareLauncher, bareGroup;
    };

    void makeFiles() {
        const NameCase& c = GetParam();
        files_.folder = widen(kelo_.workDir()) + L"\\" + c.folder;
        ASSERT_TRUE(CreateDirectoryW(files_.folder.c_str(), nullptr));
        const std::wstring recorder = widen(besideMe("recorder.exe"));
        std::wstring* copies[] = {&files_.dropped, &files_.chosen, &files_.typed, &files_.member};
        for (int i = 0; i < 4; ++i) {
            *copies[i] = files_.folder + L"\\" + c.word + std::to_wstring(i + 1) + L".exe";
            ASSERT_TRUE(CopyFileW(recorder.c_str(), copies[i]->c_str(), FALSE));
        }
        for (const wchar_t* suffix : {L" a.txt", L" b.txt"}) {
            files_.documents.push_back(files_.folder + L"\\" + c.word + suffix);
            HANDLE f = CreateFileW(files_.documents.back().c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(f, INVALID_HANDLE_VALUE);
            CloseHandle(f);
        }
    }

    static std::wstring namePart(const std::wstring& path) {
        return path.substr(path.rfind(L'\\') + 1);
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

    // The launcher made by a drop on the menu sphere, one whose file comes
    // from the dialog's chooser, one whose name and file are typed into the
    // dialog, and a group whose name is typed, with a launcher dropped on it.
    void arrange(Made& made) {
        const NameCase& c = GetParam();
        // An empty launcher shows the bare picture every label is drawn on.
        // Each is moved to a place of its own: new ones stand on one spot.
        made.typed = newLauncher();
        ASSERT_NE(made.typed, nullptr);
        placeSphere(made.typed, 100, 100);
        Sleep(200);  // past the flash of a new launcher
        ASSERT_TRUE(captureScreen(windowRect(made.typed), made.bareLauncher));

        std::vector<HWND> before = launcherWindows();
        ASSERT_TRUE(dropFiles(menuCentre(), std::vector<std::wstring>{files_.dropped}));
        made.dropped = waitNewLauncher(before);
        ASSERT_NE(made.dropped, nullptr) << "the drop made no launcher";
        placeSphere(made.dropped, 200, 100);

        made.chosen = newLauncher();
        ASSERT_NE(made.chosen, nullptr);
        placeSphere(made.chosen, 300, 100);
        HWND dialog = openLauncherDialog(made.chosen);
        ASSERT_NE(dialog, nullptr);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kOpenFile, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, kOpenFile)));
        ASSERT_NO_FATAL_FAILURE(chooseInChooser("OPEN FILE", files_.chosen));
        EXPECT_EQ(wideControlText(dialog, kFile), files_.chosen);
        EXPECT_EQ(wideControlText(dialog, kName), namePart(files_.chosen));
        pressButton(dialog, IDOK);
        ASSERT_TRUE(waitGone(dialog));

        dialog = openLauncherDialog(made.typed);
        ASSERT_NE(dialog, nullptr);
        typeInto(dialog, kName, c.word);
        typeInto(dialog, kFile, files_.typed);
        EXPECT_EQ(wideControlText(dialog, kName), c.word) << "typing lost characters";
        EXPECT_EQ(wideControlText(dialog, kFile), files_.typed) << "typing lost characters";
        pressButton(dialog, IDOK);
        ASSERT_TRUE(waitGone(dialog));

        // A blank name draws nothing: the group's bare picture, then its name.
        made.group = newGroup(" ");
        ASSERT_NE(made.group, nullptr);
        placeSphere(made.group, kGroupX, kGroupY);
        Sleep(200);
        ASSERT_TRUE(captureScreen(windowRect(made.group), made.bareGroup));
        dialog = openGroupDialog(made.group);
        ASSERT_NE(dialog, nullptr);
        typeInto(dialog, kGroupName, c.word);
        EXPECT_EQ(wideControlText(dialog, kGroupName), c.word) << "typing lost characters";
        pressButton(dialog, IDOK);
        ASSERT_TRUE(waitGone(dialog));
        ASSERT_TRUE(dropFiles(centreOf(made.group), std::vector<std::wstring>{files_.member}));
        ASSERT_TRUE(waitUntil([&] { return launchersOwnedBy(made.group).size() == 1; }))
            << "the drop on the group made no launcher";
    }

    void expectDialogHolds(HWND launcher, const std::wstring& name, const std::wstring& path) {
        HWND dialog = openLauncherDialog(launcher);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(wideControlText(dialog, kName), name);
        EXPECT_EQ(wideControlText(dialog, kFile), path);
        pressButton(dialog, IDCANCEL);
        waitGone(dialog);
    }

    // The label pixels match `text` drawn by this test, and not the code
    // page's form of it, which shows '?' for what it lacks.
    void expectLabel(HWND sphere, const ScreenImage& bare, const RECT& label,
                     const std::wstring& text) {
        const int off = labelMismatch(sphere, bare, label, text);
        EXPECT_EQ(off, 0) << "the label of \"" << narrow(text) << "\" differs in " << off
                          << " pixels";
        const std::wstring lossy = widen(narrow(text));
        if (lossy != text && !GetParam().inCodePage) {
            EXPECT_GT(labelMismatch(sphere, bare, label, lossy), 20) << "the label shows '?'";
        }
        EXPECT_GT(labelMismatch(sphere, bare, label, L""), 20) << "no label is drawn";
    }

    // Clicks at `where`; the recorder at `program` must have run once more,
    // with its path in full.
    void expectOpens(POINT where, const std::wstring& program) {
        const size_t before = recordedRuns(files_.folder).size();
        click(where.x, where.y);
        std::vector<RecordedRun> runs;
        ASSERT_TRUE(waitUntil([&] { return (runs = recordedRuns(files_.folder)).size() > before; }))
            << "the click opened nothing";
        std::wstring started, rest;
        splitCommandLine(runs.back().commandLine, started, rest);
        EXPECT_EQ(runs.back().program, program) << "another file was opened";
        EXPECT_EQ(started, program) << narrow(runs.back().commandLine);
        EXPECT_EQ(rest, L"") << narrow(runs.back().commandLine);
    }

    // Drops the documents on `launcher`: its recorder gets them in full.
    void expectPasses(HWND launcher, const std::wstring& program) {
        const size_t before = recordedRuns(files_.folder).size();
        ASSERT_TRUE(dropFiles(centreOf(launcher), files_.documents));
        std::vector<RecordedRun> runs;
        ASSERT_TRUE(waitUntil([&] { return (runs = recordedRuns(files_.folder)).size() > before; }))
            << "the drop opened nothing";
        std::wstring started, rest;
        splitCommandLine(runs.back().commandLine, started, rest);
        EXPECT_EQ(started, program);
        EXPECT_EQ(rest, L"\"" + files_.documents[0] + L"\" \"" + files_.documents[1] + L"\"")
            << narrow(runs.back().commandLine);
    }

    // Everything a user sees of the arrangement: the dialogs' texts, the
    // labels, what each launcher opens, the group's name and member.
    void expectArrangement(const Made& made) {
        const NameCase& c = GetParam();
        expectDialogHolds(made.dropped, namePart(files_.dropped), files_.dropped);
        expectDialogHolds(made.chosen, namePart(files_.chosen), files_.chosen);
        expectDialogHolds(made.typed, c.word, files_.typed);
        expectLabel(made.dropped, made.bareLauncher, kLauncherLabel, namePart(files_.dropped));
        expectLabel(made.chosen, made.bareLauncher, kLauncherLabel, namePart(files_.chosen));
        expectLabel(made.typed, made.bareLauncher, kLauncherLabel, c.word);
        expectLabel(made.group, made.bareGroup, kGroupLabel, c.word);
        expectOpens(centreOf(made.dropped), files_.dropped);
        expectOpens(centreOf(made.chosen), files_.chosen);
        expectOpens(centreOf(made.typed), files_.typed);
        expectPasses(made.typed, files_.typed);

        // The ring shows the group's launcher in its first place.
        clickSphere(made.group);
        const std::vector<HWND> members = launchersOwnedBy(made.group);
        ASSERT_EQ(members.size(), 1u);
        ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(members[0]) != FALSE; }))
            << "the ring does not show the group's launcher";
        Sleep(200);
        expectLabel(members[0], made.bareLauncher, kLauncherLabel, namePart(files_.member));
        expectOpens(centreOf(members[0]), files_.member);
    }

    Files files_;
};

TEST_P(WideNames, EachLauncherOpensItsOwnFileAndEachLabelShowsItsName) {
    startKelo();
    ASSERT_NO_FATAL_FAILURE(makeFiles());
    Made made;
    ASSERT_NO_FATAL_FAILURE(arrange(made));
    saveScreenshot(std::string("wide-names-") + GetParam().script + ".png");
    expectArrangement(made);

    // With Alt held the first dropped file becomes the launcher's target.
    ASSERT_TRUE(dropFiles(centreOf(made.dropped), files_.documents, /*holdAlt=*/true));
    expectDialogHolds(made.dropped, namePart(files_.documents[0]), files_.documents[0]);
    expectLabel(made.dropped, made.bareLauncher, kLauncherLabel, namePart(files_.documents[0]));

    // The delete question names the group in full.
    chooseFromGroupMenu(made.group, kGroupDelete);
    HWND box = waitDialog("worning", kelo_.pid());
    ASSERT_NE(box, nullptr) << "no question";
    EXPECT_NE(wideMessageText(box).find(L"Do you delete group " + GetParam().word + L"\xFF1F"),
              std::wstring::npos)
        << narrow(wideMessageText(box));
    pressButton(box, IDCANCEL);
    ASSERT_TRUE(waitGone(box));
}

// Needs the data file's block of full names for every name the code page
// lacks: the records alone keep the code page's form of those.
TEST_P(WideNames, AllOfItComesBackAfterQuitAndAStart) {
    startKelo();
    ASSERT_NO_FATAL_FAILURE(makeFiles());
    Made made;
    ASSERT_NO_FATAL_FAILURE(arrange(made));
    // Places to find each launcher by after the start.
    const RECT places[3] = {windowRect(made.dropped), windowRect(made.chosen),
                            windowRect(made.typed)};
    const std::string dir = kelo_.workDir();
    ASSERT_EQ(quitFromTray(), 0);
    if (GetParam().inCodePage) {
        // Names the code page holds add nothing to today's file.
        const std::vector<std::uint8_t> data = fileBytes(dir + "\\kelo.dat");
        EXPECT_EQ(data.size(), 419u + 521u * 4 + 405u);
        // Its own bytes in 1252, not a short form.
        const std::string folder = dir +
                                   "\\Caf\xE9\\\xDC"
                                   "ber1.exe";
        std::vector<std::uint8_t> field(folder.begin(), folder.end());
        field.push_back(0);
        EXPECT_NE(std::search(data.begin(), data.end(), field.begin(), field.end()), data.end())
            << "the path is not in the file in the code page";
    }
    ASSERT_NO_FATAL_FAILURE(startKelo(besideMe("kelo.exe"), dir));

    Made loaded = made;
    const auto at = [&](const RECT& place) -> HWND {
        for (HWND l : launcherWindows()) {
            const RECT r = windowRect(l);
            if (IsWindowVisible(l) && r.left == place.left && r.top == place.top)
                return l;
        }
        return nullptr;
    };
    // Each at its place and shown, in whatever order the start makes them.
    ASSERT_TRUE(waitUntil([&] {
        return at(places[0]) != nullptr && at(places[1]) != nullptr && at(places[2]) != nullptr;
    })) << "the launchers did not all come back";
    loaded.dropped = at(places[0]);
    loaded.chosen = at(places[1]);
    loaded.typed = at(places[2]);
    ASSERT_NE(loaded.dropped, nullptr);
    ASSERT_NE(loaded.chosen, nullptr);
    const std::vector<HWND> groups = groupWindows();
    ASSERT_EQ(groups.size(), 1u);
    loaded.group = groups[0];
    expectArrangement(loaded);
}

INSTANTIATE_TEST_SUITE_P(Scripts, WideNames, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             return std::string(info.param.script);
                         });

// A path longer than the 255 units a launcher keeps, dropped to make a
// launcher or to become an empty one's target: nothing is made, and the
// user is told which file it was.
class TooLongNames : public LauncherSession {};

TEST_F(TooLongNames, MakeNothingAndSaySo) {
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
    std::wstring dir = widen(kelo_.workDir());
    while (dir.size() + 9 <= 245) {
        dir += L"\\D1234567";
        ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr)) << dir.size();
        tree.dirs.push_back(dir);
    }
    std::wstring name = dir + L"\\\x8A18\x9332";
    while (name.size() < 252)
        name += L'x';
    name += L".txt";
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    tree.file = name;
    ASSERT_EQ(name.size(), 256u);

    const auto expectRefusal = [&](POINT where) {
        ASSERT_TRUE(dropFiles(where, std::vector<std::wstring>{name}));
        HWND box = waitDialog("Kelo", kelo_.pid());
        ASSERT_NE(box, nullptr) << "no message";
        const std::wstring text = wideMessageText(box);
        EXPECT_NE(text.find(L"too long"), std::wstring::npos) << narrow(text);
        EXPECT_NE(text.find(name.substr(name.rfind(L'\\') + 1)), std::wstring::npos)
            << "the file is not named: " << narrow(text);
        pressButton(box, IDOK);
        ASSERT_TRUE(waitGone(box));
    };
    const std::vector<HWND> before = launcherWindows();
    expectRefusal(menuCentre());
    Sleep(300);
    EXPECT_EQ(launcherWindows().size(), before.size()) << "a launcher was made";

    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    expectRefusal(centreOf(launcher));
    HWND dialog = openLauncherDialog(launcher);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(wideControlText(dialog, kFile), L"") << "the empty launcher took the file";
    pressButton(dialog, IDCANCEL);
    waitGone(dialog);
}

}  // namespace
}  // namespace kelo::test
