// The per-user installer as a user meets it, in a prefix where nothing was
// installed before (CTest makes it anew): installed silently, Kelo started
// from its Start menu shortcut, an arrangement made, the newer installer run
// over the running Kelo, the older one refused, the whole removed with Kelo
// running. The installers are named by KELO_MSI and KELO_NEXT_MSI, the
// program the newer one holds by KELO_NEXT_EXE.
#include "res/WindowClasses.h"
#include "tests/steps/GroupSteps.h"

#include <windows.h>
#include <msi.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

std::string environment(const char* name) {
    char value[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? windowsPath(value) : std::string();
}

std::string knownFolder(int csidl) {
    char path[MAX_PATH];
    return SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path
                                                                                          : "";
}

bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string msiexecPath() {
    char system[MAX_PATH];
    const UINT length = GetSystemDirectoryA(system, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(system) + "\\msiexec.exe" : "";
}

// msiexec's exit code, or -1 when it does not end within two minutes.
int msiexec(const std::string& arguments) {
    KeloProcess run;
    return run.startProgram(msiexecPath(), "", arguments) ? run.waitExit(120000) : -1;
}

struct Shortcut {
    std::string target;
    std::string startFolder;
};

// What the shell reads from a shortcut file, as a double-click would start it.
bool readShortcut(const std::string& path, Shortcut& out) {
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return false;
    IPersistFile* file = nullptr;
    bool read = false;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        const std::wstring widePath(path.begin(), path.end());
        char target[MAX_PATH] = "";
        char folder[MAX_PATH] = "";
        read = SUCCEEDED(file->Load(widePath.c_str(), STGM_READ)) &&
               SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0)) &&
               SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH));
        out = {target, folder};
        file->Release();
    }
    link->Release();
    return read;
}

// The product codes installed under Kelo's upgrade code.
std::vector<std::string> installedKelos() {
    std::vector<std::string> codes;
    char code[39];
    for (DWORD i = 0; MsiEnumRelatedProductsA(KELO_UPGRADE_CODE, 0, i, code) == ERROR_SUCCESS; ++i)
        codes.push_back(code);
    return codes;
}

std::string productInfo(const std::string& code, const char* property) {
    char value[256] = "";
    DWORD length = sizeof value;
    return MsiGetProductInfoA(code.c_str(), property, value, &length) == ERROR_SUCCESS ? value : "";
}

// The entry that "Installed apps" lists, for either scope.
bool uninstallEntry(const std::string& code) {
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + code;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        HKEY opened = nullptr;
        if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &opened) == ERROR_SUCCESS) {
            RegCloseKey(opened);
            return true;
        }
    }
    return false;
}

// Whether the group's name was written to the file.
bool holdsName(const std::string& path, const std::string& name) {
    const std::vector<std::uint8_t> bytes = fileBytes(path);
    return std::search(bytes.begin(), bytes.end(), name.begin(), name.end()) != bytes.end();
}

// Without the separator that a folder's name may end with.
std::string folderName(std::string path) {
    while (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    return path;
}

constexpr int kInstallFailed = 1603;
constexpr const char* kGroupName = "Installed arrangement";

class Installer : public GroupSession {
protected:
    void SetUp() override {
        GroupSession::SetUp();
        CoInitialize(nullptr);
        programDir_ = knownFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\Kelo";
        dataDir_ = knownFolder(CSIDL_APPDATA) + "\\Kelo";
        startMenuShortcut_ = knownFolder(CSIDL_PROGRAMS) + "\\Kelo.lnk";
        startupShortcut_ = knownFolder(CSIDL_STARTUP) + "\\Kelo.lnk";
    }
    void TearDown() override {
        GroupSession::TearDown();
        CoUninitialize();
    }

    // Kelo as its Start menu shortcut starts it.
    void startFromShortcut() {
        Shortcut shortcut;
        ASSERT_TRUE(readShortcut(startMenuShortcut_, shortcut)) << startMenuShortcut_;
        EXPECT_EQ(lstrcmpiA(shortcut.target.c_str(), (programDir_ + "\\kelo.exe").c_str()), 0)
            << shortcut.target;
        EXPECT_EQ(lstrcmpiA(folderName(shortcut.startFolder).c_str(), dataDir_.c_str()), 0)
            << shortcut.startFolder;
        startKelo(shortcut.target, shortcut.startFolder);
    }

    // The arrangement back in the running Kelo: its one group.
    bool hasTheGroup() const {
        return waitUntil([&] { return groupWindows().size() == 1; });
    }

    std::string programDir_, dataDir_, startMenuShortcut_, startupShortcut_;
};

TEST_F(Installer, InstallsStartsUpgradesRefusesOlderAndRemovesKeepingTheArrangement) {
    const std::string msi = environment("KELO_MSI");
    const std::string nextMsi = environment("KELO_NEXT_MSI");
    const std::vector<std::uint8_t> nextProgram = fileBytes(environment("KELO_NEXT_EXE"));
    ASSERT_FALSE(msi.empty() || nextMsi.empty() || nextProgram.empty());
    ASSERT_TRUE(installedKelos().empty()) << "the prefix is not fresh";

    // Installed for this user alone, without a question.
    ASSERT_EQ(msiexec("/i \"" + msi + "\" /qn"), 0);
    const std::vector<std::string> first = installedKelos();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(productInfo(first[0], INSTALLPROPERTY_INSTALLEDPRODUCTNAME), "Kelo");
    EXPECT_EQ(productInfo(first[0], INSTALLPROPERTY_VERSIONSTRING), KELO_VERSION);
    EXPECT_EQ(productInfo(first[0], INSTALLPROPERTY_PUBLISHER), "The Kelo developers");
    EXPECT_EQ(productInfo(first[0], INSTALLPROPERTY_ASSIGNMENTTYPE), "0") << "not per user";
    EXPECT_TRUE(uninstallEntry(first[0]));
    EXPECT_TRUE(exists(dataDir_)) << "the installer made no data folder";
    EXPECT_FALSE(exists(dataDir_ + "\\kelo.dat"));

    // An arrangement made in the installed Kelo and written where it started.
    startFromShortcut();
    if (HasFatalFailure())
        return;
    ASSERT_NE(newGroup(kGroupName), nullptr);
    ASSERT_EQ(quitFromTray(), 0);
    ASSERT_TRUE(holdsName(dataDir_ + "\\kelo.dat", kGroupName))
        << "the group was not written to " << dataDir_ << "\\kelo.dat";
    startFromShortcut();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hasTheGroup()) << "the arrangement was not read back from " << dataDir_;

    // The newer installer over the running Kelo: it ends it, which writes the
    // arrangement, and replaces the program.
    ASSERT_EQ(msiexec("/i \"" + nextMsi + "\" /qn"), 0);
    EXPECT_EQ(kelo_.waitExit(5000), 0) << "the upgrade did not end the old Kelo as its Quit does";
    const std::vector<std::string> upgraded = installedKelos();
    ASSERT_EQ(upgraded.size(), 1u) << "the older version is still installed beside the newer";
    EXPECT_NE(upgraded[0], first[0]);
    EXPECT_EQ(productInfo(upgraded[0], INSTALLPROPERTY_VERSIONSTRING), KELO_NEXT_VERSION);
    EXPECT_TRUE(fileBytes(programDir_ + "\\kelo.exe") == nextProgram)
        << "the newer installer's program was not installed";
    ASSERT_TRUE(holdsName(dataDir_ + "\\kelo.dat", kGroupName))
        << "the upgrade lost the arrangement";

    // The older installer, and the newer one again: each says so where a user
    // sees it, in the basic interface, and changes nothing.
    for (const std::string& again : {msi, nextMsi}) {
        KeloProcess run;
        ASSERT_TRUE(run.startProgram(msiexecPath(), "", "/i \"" + again + "\" /qb"));
        HWND message = waitDialog("Error", run.pid(), 30000);
        ASSERT_NE(message, nullptr) << again << " said nothing";
        EXPECT_NE(messageText(message).find("is already installed. Nothing was changed."),
                  std::string::npos)
            << messageText(message);
        pressButton(message, IDOK);
        EXPECT_EQ(run.waitExit(120000), kInstallFailed) << again;
        EXPECT_EQ(installedKelos(), upgraded) << again;
        EXPECT_TRUE(fileBytes(programDir_ + "\\kelo.exe") == nextProgram) << again;
    }

    // The new program runs from the shortcut with the arrangement kept.
    startFromShortcut();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(hasTheGroup()) << "the upgraded Kelo lost the arrangement";

    // A Kelo that holds its mutex but shows no window, as one that asks about
    // its data file at start does, and never ends: the removal fails, after
    // a question where someone watches it that is answered "Cancel", and
    // leaves everything as it was.
    EXPECT_EQ(quitFromTray(), 0);
    HANDLE startingKelo = CreateMutexW(nullptr, TRUE, InstanceMutexName);
    ASSERT_NE(startingKelo, nullptr);
    for (const char* ui : {"/qn", "/qb"}) {
        KeloProcess run;
        ASSERT_TRUE(run.startProgram(msiexecPath(), "", "/x " + upgraded[0] + " " + ui));
        if (std::string(ui) == "/qb") {
            HWND question = waitDialog("Kelo Setup", 0, 40000);
            ASSERT_NE(question, nullptr) << "no question while Kelo runs on";
            EXPECT_NE(messageText(question).find("did not quit"), std::string::npos)
                << messageText(question);
            pressButton(question, IDCANCEL);
        }
        // A failed step of the installer: ERROR_INSTALL_FAILURE, or on Wine's
        // installer ERROR_FUNCTION_FAILED; never a success that wants a restart.
        const int code = run.waitExit(120000);
        EXPECT_TRUE(code == kInstallFailed || code == ERROR_FUNCTION_FAILED) << ui << " " << code;
        EXPECT_EQ(installedKelos(), upgraded) << ui;
        EXPECT_TRUE(fileBytes(programDir_ + "\\kelo.exe") == nextProgram) << ui;
        EXPECT_TRUE(exists(startMenuShortcut_)) << ui;
    }
    CloseHandle(startingKelo);
    startFromShortcut();
    if (HasFatalFailure())
        return;

    // "Start with Windows" leaves a shortcut in the Startup folder; the
    // removal, with Kelo running and its configuration sheet open, takes it
    // with the program and its own.
    ASSERT_TRUE(CopyFileA(startMenuShortcut_.c_str(), startupShortcut_.c_str(), FALSE));
    runMenuCommand(kOptions, kConfigure);
    ASSERT_NE(waitDialog("Configuration", kelo_.pid()), nullptr);
    ASSERT_EQ(msiexec("/x " + upgraded[0] + " /qn"), 0);
    EXPECT_EQ(kelo_.waitExit(5000), 0) << "the removal did not end Kelo as its Quit does";
    EXPECT_TRUE(installedKelos().empty());
    EXPECT_FALSE(uninstallEntry(upgraded[0])) << "Installed apps still lists Kelo";
    EXPECT_FALSE(exists(programDir_ + "\\kelo.exe"));
    EXPECT_FALSE(exists(programDir_)) << "the program folder was left";
    EXPECT_FALSE(exists(startMenuShortcut_));
    EXPECT_FALSE(exists(startupShortcut_));
    EXPECT_TRUE(holdsName(dataDir_ + "\\kelo.dat", kGroupName))
        << "the removal took the user's arrangement";
}

}  // namespace
}  // namespace kelo::test
