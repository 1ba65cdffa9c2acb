// Where the programs that launchers open start, how launchers made from
// shortcuts and drive roots are labelled, and which copy of a System32
// program starts: what a user of the shell expects of each.
#include "tests/drop/FileDrop.h"
#include "tests/steps/LauncherSteps.h"

#include <windows.h>
#include <shlobj.h>

#include <fstream>

namespace kelo::test {
namespace {

using namespace driver;

constexpr int kName = 1000;
constexpr int kFile = 1001;

// A folder of its own below `parent`; its path.
std::string makeFolder(const std::string& parent, const char* name) {
    const std::string folder = parent + "\\" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The first line of a file, once it has one.
std::string firstLine(const std::string& file) {
    std::string line;
    waitUntil([&] {
        std::ifstream in(file);
        return static_cast<bool>(std::getline(in, line));
    });
    return line;
}

// A shortcut at `link` to `target`, starting in `startFolder` (none when empty),
// written as the shell writes one.
bool makeShortcut(const std::string& link, const std::string& target,
                  const std::string& startFolder) {
    IShellLinkA* shortcut = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&shortcut))))
        return false;
    bool ok =
        SUCCEEDED(shortcut->SetPath(target.c_str())) &&
        (startFolder.empty() || SUCCEEDED(shortcut->SetWorkingDirectory(startFolder.c_str())));
    IPersistFile* file = nullptr;
    ok = ok &&
         SUCCEEDED(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    if (file) {
        wchar_t wide[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
        ok = ok && SUCCEEDED(file->Save(wide, TRUE));
        file->Release();
    }
    shortcut->Release();
    return ok;
}

class LaunchFolder : public LauncherSession {
protected:
    void SetUp() override {
        LauncherSession::SetUp();
        com_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }
    void TearDown() override {
        LauncherSession::TearDown();
        if (SUCCEEDED(com_))
            CoUninitialize();
    }

    // The recorder copied into a folder of its own: its path.
    std::string recorderIn(const std::string& folder) {
        const std::string target = folder + "\\recorder.exe";
        CopyFileA(besideMe("recorder.exe").c_str(), target.c_str(), FALSE);
        return target;
    }

    // Chooses `file` in the launcher's "OPEN FILE" chooser after browsing to
    // its folder as a user goes there, and confirms the dialog.
    void chooseInDialog(HWND launcher, const std::string& folder, const std::string& file) {
        HWND dialog = openLauncherDialog(launcher);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NO_FATAL_FAILURE(chooseInOpenFile(dialog, folder, file));
        pressButton(dialog, IDOK);
        ASSERT_TRUE(waitGone(dialog));
    }

    HRESULT com_ = E_FAIL;
};

// The chooser leaves Kelo's current directory where it was: the folder
// browsed to is not held (a stick could be ejected), and a program opened
// afterwards still starts in its own folder.
TEST_F(LaunchFolder, AProgramStartsInItsOwnFolderAlsoAfterTheChooserBrowsedElsewhere) {
    startKelo();
    const std::string base = makeTempDir();
    const std::string own = makeFolder(base, "own");
    const std::string stick = makeFolder(base, "stick");
    const std::string recorder = recorderIn(own);
    const std::string onStick = stick + "\\edit.exe";
    ASSERT_TRUE(CopyFileA(besideMe("recorder.exe").c_str(), onStick.c_str(), FALSE));

    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseInDialog(launcher, stick, "edit.exe"));
    ASSERT_TRUE(configure(launcher, "rec", recorder));
    const POINT c = centreOf(launcher);
    click(c.x, c.y);
    ASSERT_TRUE(waitUntil([&] { return exists(own + "\\recorder.dir"); }))
        << "the launcher did not open its program";
    EXPECT_EQ(firstLine(own + "\\recorder.dir"), own);

    ASSERT_TRUE(DeleteFileA(onStick.c_str()));
    EXPECT_TRUE(RemoveDirectoryA(stick.c_str()))
        << "the folder the chooser browsed to is held (error " << GetLastError() << ")";
}

// A file type of the tests' own, opened by the recorder: registered for the
// test's length as an installed program registers its documents.
class RecorderDocuments {
public:
    explicit RecorderDocuments(const std::string& recorder) {
        const std::string command = "\"" + recorder + "\" \"%1\"";
        ok_ = setDefault(".kelodoc", "Kelo.TestDocument") &&
              setDefault("Kelo.TestDocument\\shell\\open\\command", command);
    }
    ~RecorderDocuments() {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, ".kelodoc");
        RegDeleteTreeA(HKEY_CLASSES_ROOT, "Kelo.TestDocument");
    }
    bool ok() const { return ok_; }

private:
    static bool setDefault(const char* key, const std::string& value) {
        HKEY opened = nullptr;
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened,
                            nullptr) != ERROR_SUCCESS)
            return false;
        const LONG set =
            RegSetValueExA(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1));
        RegCloseKey(opened);
        return set == ERROR_SUCCESS;
    }
    bool ok_ = false;
};

// A document opens in its program, which starts in the document's folder,
// as from a double click in the shell, and not where its program lies.
TEST_F(LaunchFolder, ADocumentOpensItsProgramInTheDocumentsFolder) {
    startKelo();
    const std::string base = makeTempDir();
    const std::string program = makeFolder(base, "program");
    const RecorderDocuments documents(recorderIn(program));
    ASSERT_TRUE(documents.ok());
    const std::string folder = makeFolder(base, "letters");
    const std::string letter = folder + "\\letter.kelodoc";
    std::ofstream(letter) << "dear";

    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(configure(launcher, "letter", letter));
    const POINT c = centreOf(launcher);
    click(c.x, c.y);
    const std::string dirFile = program + "\\recorder.dir";
    ASSERT_TRUE(waitUntil([&] { return exists(dirFile); }))
        << "the document's program did not start";
    EXPECT_EQ(firstLine(dirFile), folder);
    Sleep(kProgramStartMs);
}

// Handed the shortcut itself, the shell starts its program in the folder
// written in it; a label typed for it stays as typed.
TEST_F(LaunchFolder, AShortcutStartsItsProgramInItsOwnStartFolder) {
    startKelo();
    const std::string base = makeTempDir();
    const std::string recorder = recorderIn(makeFolder(base, "program"));
    const std::string start = makeFolder(base, "start in");
    const std::string link = makeFolder(base, "links") + "\\Recorder.lnk";
    ASSERT_TRUE(makeShortcut(link, recorder, start));

    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(configure(launcher, "Recorder.lnk", link));
    const POINT c = centreOf(launcher);
    click(c.x, c.y);
    const std::string dirFile = base + "\\program\\recorder.dir";
    ASSERT_TRUE(waitUntil([&] { return exists(dirFile); }))
        << "the shortcut's program did not start";
    EXPECT_EQ(firstLine(dirFile), start);

    HWND dialog = openLauncherDialog(launcher);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(controlText(dialog, kName), "Recorder.lnk") << "the typed label changed";
    EXPECT_EQ(controlText(dialog, kFile), link);
    pressButton(dialog, IDCANCEL);
    waitGone(dialog);
}

// The shell's name for a drive root, as a user reads it: without the blanks
// around it, which Wine puts before a drive without a volume label.
std::string driveDisplayName(const char* root) {
    SHFILEINFOA info = {};
    if (!SHGetFileInfoA(root, 0, &info, sizeof info, SHGFI_DISPLAYNAME))
        return std::string();
    std::string name = info.szDisplayName;
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// Dropped on the menu sphere or chosen in the dialog, a shortcut, a web link
// or a drive root makes a launcher labelled as the shell shows it, which
// still opens the path it was given.
TEST_F(LaunchFolder, ShortcutsWebLinksAndDriveRootsAreLabelledAsTheShellShowsThem) {
    startKelo();
    const std::string base = makeTempDir();
    const std::string recorder = recorderIn(makeFolder(base, "program"));
    const std::string link = base + "\\Notepad.lnk";
    ASSERT_TRUE(makeShortcut(link, recorder, ""));
    const std::string web = base + "\\News.URL";
    std::ofstream(web) << "[InternetShortcut]\r\nURL=http://localhost/\r\n";
    const std::string pif = base + "\\Game.pif";
    std::ofstream(pif) << "pif";
    const std::string drive = driveDisplayName("C:\\");
    ASSERT_NE(drive.find("(C:)"), std::string::npos) << drive;

    struct {
        std::string path, label;
    } const cases[] = {
        {link, "Notepad"},          {web, "News"}, {pif, "Game"}, {"C:\\", drive},
        {recorder, "recorder.exe"},
    };
    for (const auto& c : cases) {
        const std::vector<HWND> before = launcherWindows();
        ASSERT_TRUE(dropFiles(menuCentre(), {c.path}));
        HWND launcher = waitNewLauncher(before);
        ASSERT_NE(launcher, nullptr) << c.path;
        HWND dialog = openLauncherDialog(launcher);
        ASSERT_NE(dialog, nullptr) << c.path;
        EXPECT_EQ(controlText(dialog, kName), c.label) << c.path;
        EXPECT_EQ(controlText(dialog, kFile), c.path);
        pressButton(dialog, IDCANCEL);
        ASSERT_TRUE(waitGone(dialog));
        // Out of the way of the next one, which appears at the same place.
        const POINT from = centreOf(launcher);
        dragSphere(launcher, from, {from.x - 150, from.y + 120});
    }

    // Chosen, the shortcut stays itself, so that its start folder counts.
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseInDialog(launcher, base, "Notepad.lnk"));
    HWND dialog = openLauncherDialog(launcher);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(controlText(dialog, kName), "Notepad");
    EXPECT_EQ(controlText(dialog, kFile), link);
    pressButton(dialog, IDCANCEL);
    waitGone(dialog);
}

// Files put into the system folders, and the witness's log named to the
// programs Kelo starts: taken back however the test ends.
struct SystemPlacements {
    std::vector<std::string> files;
    ~SystemPlacements() {
        for (const std::string& file : files)
            DeleteFileA(file.c_str());
        SetEnvironmentVariableA("KELO_WITNESS_LOG", nullptr);
    }
};

bool underWow64() {
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

// A launcher to a program of C:\Windows\System32: on 64-bit Windows the
// program of that folder is the 64-bit one, which only the alias reaches from
// a 32-bit process; where only a 32-bit copy exists, that one starts. In a
// 32-bit prefix System32 is the 32-bit folder and nothing changes. The
// witness says which copy ran, and where it started.
TEST_F(LaunchFolder, ASystem32ProgramStartsAsTheShellStartsIt) {
    wchar_t windowsFolder[MAX_PATH];
    ASSERT_GT(GetWindowsDirectoryW(windowsFolder, MAX_PATH), 0u);
    char windows[MAX_PATH];
    WideCharToMultiByte(CP_ACP, 0, windowsFolder, -1, windows, MAX_PATH, nullptr, nullptr);
    const std::string system32 = std::string(windows) + "\\system32";
    const bool wow64 = underWow64();
    const std::string witness64 = besideMe("witness64.exe");
    if (wow64) {
        ASSERT_TRUE(exists(witness64)) << "no 64-bit witness was built";
    }

    const std::string log = makeTempDir() + "\\witness.log";
    SystemPlacements placed;
    SetEnvironmentVariableA("KELO_WITNESS_LOG", log.c_str());
    startKelo();
    struct {
        const char* name;
        bool native;  // a 64-bit copy in the 64-bit folder beside the 32-bit one
        const char* bits;
    } const cases[] = {
        {"kelo-witness-both.exe", true, wow64 ? "64" : "32"},
        {"kelo-witness-32.exe", false, "32"},
    };
    HWND launcher = newLauncher();
    ASSERT_NE(launcher, nullptr);
    for (const auto& c : cases) {
        // Through redirection, a 32-bit process writing to System32 writes
        // to the 32-bit folder; the alias reaches the 64-bit one.
        const std::string copy32 = system32 + "\\" + c.name;
        ASSERT_TRUE(CopyFileA(besideMe("witness.exe").c_str(), copy32.c_str(), FALSE));
        placed.files.push_back(copy32);
        if (c.native && wow64) {
            const std::string copy64 = std::string(windows) + "\\Sysnative\\" + c.name;
            ASSERT_TRUE(CopyFileA(witness64.c_str(), copy64.c_str(), FALSE));
            placed.files.push_back(copy64);
        }
        DeleteFileA(log.c_str());
        ASSERT_TRUE(configure(launcher, "tool", copy32));
        const POINT p = centreOf(launcher);
        click(p.x, p.y);
        ASSERT_TRUE(waitUntil([&] { return exists(log); })) << c.name << " did not start";
        const std::string line = firstLine(log);
        EXPECT_EQ(line.substr(0, line.find('\t')), c.bits) << c.name;
        EXPECT_EQ(
            CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE,
                           line.substr(line.find('\t') + 1).c_str(), -1, system32.c_str(), -1),
            CSTR_EQUAL)
            << c.name << " started in " << line;
        Sleep(kProgramStartMs);
    }
}

}  // namespace
}  // namespace kelo::test
