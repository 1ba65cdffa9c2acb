// A kill, a read-only directory and a full disk while Kelo writes its data
// file: none of them may cost the user the file that was there.
#include "res/WindowClasses.h"
#include "res/resource.h"
#include "tests/driver/Stopwatch.h"
#include "tests/steps/DataFileFixture.h"
#include "tests/steps/KeloSession.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;
using Bytes = std::vector<std::uint8_t>;

bool writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return bool(out.flush());
}

std::string readText(const std::string& path) {
    const Bytes bytes = fileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// A first start's flags and styles with `ungrouped` launchers beside the
// menu sphere and `groups` groups that share `grouped` launchers between them,
// every sphere on a grid over the work area and every text field used. With
// `beyondCodePage`, every third launcher and every group has a Cyrillic name
// (and such a launcher a Cyrillic path), which the file keeps in its block of
// full names: the code page of the bench holds none of it.
CurrentFile largeArrangement(int ungrouped, int groups, int grouped, bool beyondCodePage = false) {
    auto onGrid = [](int index, int size) {
        const int columns = (1024 - size) / 24, rows = (748 - size) / 24;
        return StoredSphere{(index % columns) * 24, (index / columns % rows) * 24,
                            std::uint8_t(index % 7 == 0)};
    };
    CurrentFile file;
    // "Пуск", "Группа" and "Программы" in UTF-8, and as the code page's
    // fields hold them.
    const std::string start = "\xD0\x9F\xD1\x83\xD1\x81\xD0\xBA";
    const std::string groupWord = "\xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0";
    const std::string programs =
        "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD1\x8B";
    auto fullName = [&](FullNameKind kind, int record, const std::string& text) {
        FullName entry;
        entry.kind = kind;
        entry.record = record;
        entry.text = text;
        file.fullNames.push_back(entry);
    };
    int next = 0;
    auto launcher = [&] {
        const int index = next++;
        const std::string number = std::to_string(index);
        if (beyondCodePage && index % 3 == 0) {
            fullName(FullNameKind::launcherName, index, start + " " + number);
            fullName(FullNameKind::launcherPath, index, "C:\\" + programs + "\\" + number + ".exe");
            return StoredLauncher{onGrid(index, 68), "???? " + number,
                                  "C:\\?????????\\" + number + ".exe"};
        }
        return StoredLauncher{onGrid(index, 68), "Launcher " + number, "C:\\windows\\notepad.exe"};
    };
    for (int i = 0; i < ungrouped; ++i)
        file.launchers.push_back(launcher());
    for (int g = 0; g < groups; ++g) {
        StoredGroup group;
        group.sphere = onGrid(g * 5 + 3, 92);
        group.hueShift = g % 361 - 180;
        group.name = "Group " + std::to_string(g);
        if (beyondCodePage) {
            group.name = "?????? " + std::to_string(g);
            fullName(FullNameKind::groupName, g, groupWord + " " + std::to_string(g));
        }
        const int members = grouped / groups + (g < grouped % groups ? 1 : 0);
        for (int m = 0; m < members; ++m)
            group.launchers.push_back(launcher());
        file.groups.push_back(group);
    }
    return file;
}

class SaveSafety : public KeloSession {
protected:
    // Answers the message that the data file could not be written, which
    // must come within `timeoutMs`.
    void answerSaveFailure(const char* when, int timeoutMs) {
        HWND box = waitDialog("Kelo-worning", kelo_.pid(), timeoutMs);
        ASSERT_NE(box, nullptr) << "no message that the data file could not be saved " << when;
        EXPECT_EQ(messageText(box), "Can not save configuration data file");
        pressButton(box, IDOK);
        ASSERT_TRUE(waitGone(box)) << "the message stayed";
    }

    // A change, which Kelo tries to write a second later, then Quit through
    // the tray as a user does: both writes fail, and each says so.
    void changeAndQuitFailingToSave(const std::function<void()>& change) {
        change();
        ASSERT_NO_FATAL_FAILURE(answerSaveFailure("after a change", 5000));
        POINT tray;
        ASSERT_TRUE(trayIconPoint(tray));
        click(tray.x, tray.y, Button::Right);
        ASSERT_NE(waitPopupMenu(), nullptr);
        chooseOpenMenuItem(kQuit);
        ASSERT_NO_FATAL_FAILURE(answerSaveFailure("at Quit", 10000));
        EXPECT_EQ(kelo_.waitExit(10000), 0);
    }

    // Answers the "worning" message that must come at start, whose text
    // holds each of `parts`.
    void answerAtStart(const std::vector<std::string>& parts) {
        HWND box = waitDialog("worning", kelo_.pid(), 10000);
        ASSERT_NE(box, nullptr) << "no message at start";
        const std::string text = messageText(box);
        for (const std::string& part : parts)
            EXPECT_NE(text.find(part), std::string::npos) << "\"" << part << "\" not in: " << text;
        pressButton(box, IDOK);
        ASSERT_TRUE(waitGone(box)) << "the message stayed";
    }

    void waitSpheres() {
        menu_ = waitWindow(MenuSphereClass, kelo_.pid(), true, 10000);
        owner_ = waitWindow(OwnerWindowClass, kelo_.pid());
        ASSERT_NE(menu_, nullptr) << "no menu sphere";
        ASSERT_NE(owner_, nullptr);
        // The ring's buttons are the last windows a start makes.
        ASSERT_NE(waitWindow(RingNextClass, kelo_.pid(), false, 10000), nullptr);
    }

    // The user's local application data folder, as Kelo finds it.
    static std::string userDataFolder() {
        PWSTR path = nullptr;
        std::string found;
        if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path))) {
            char local[MAX_PATH] = "";
            WideCharToMultiByte(CP_ACP, 0, path, -1, local, MAX_PATH, nullptr, nullptr);
            found = local;
        }
        CoTaskMemFree(path);
        return found;
    }

    // Why the file systems of these tests are not there, or "" when they are.
    static std::string mountsMissing() {
        const std::string status = readText(windowsPath(mounts() + "/status"));
        if (status.empty())
            return "no file systems for this test: CTest's fixture kelo_save_mounts mounts them";
        if (status != "ok\n")
            return status;
        const std::string mounted = readText("Z:\\proc\\mounts");
        for (const char* m : {"/full ", "/read-only "})
            if (mounted.find(' ' + mounts() + m) == std::string::npos)
                return mounts() + m + "is not mounted";
        return "";
    }
    static std::string mounts() { return KELO_SAVE_MOUNTS; }
};

// A kill lands anywhere from the moment the save's temporary file appears to
// well after the file was replaced, many times over; each time
// "kelo.dat" must be the file of the run before or a whole new one. The 200
// kills are dealt to shards that run side by side, each taking every
// kKillShards-th kill of the one random sequence.
constexpr int kKills = 200;
constexpr int kKillShards = 5;

class SaveKills : public SaveSafety, public ::testing::WithParamInterface<int> {};

TEST_P(SaveKills, KillWhileSavingLeavesTheOldFileOrTheNew) {
    const int shard = GetParam();
    const std::string dir = makeTempDir();
    const std::string dat = dir + "\\kelo.dat";
    const std::string temporary = dat + ".new";
    // The save's time goes into flushing the file to the disk, about 2 ms
    // for 30 launchers as for 300, while each run makes and destroys every
    // window: 30 keep the runs short.
    CurrentFile arrangement = largeArrangement(20, 2, 10, true);
    ASSERT_TRUE(writeBytes(dat, currentFileBytes(arrangement).bytes));

    // Every run turns the orbit animation over before it quits, so that the
    // file a save leaves differs from the one before it: the arrangement
    // with the flag turned, field for field.
    auto afterSave = [](CurrentFile file) {
        file.animateOrbit = !file.animateOrbit;
        return file;
    };
    // Starts Kelo, quits it without a click (at once, and from the
    // outside, so that the moment is known to a fraction of a millisecond)
    // and waits until its windows are gone, which is when the save begins.
    auto startAndQuit = [&](HWND& owner) {
        ASSERT_TRUE(kelo_.start(dir));
        owner = waitWindow(OwnerWindowClass, kelo_.pid(), false, 10000);
        ASSERT_NE(owner, nullptr);
        // The ring's buttons are the last windows a load makes.
        ASSERT_NE(waitWindow(RingNextClass, kelo_.pid(), false, 20000), nullptr);
        PostMessageA(owner, WM_COMMAND, CMD_ANIMATION, 0);
        PostMessageA(owner, WM_COMMAND, CMD_QUIT, 0);
        const DWORD start = GetTickCount();
        while (IsWindow(owner))
            ASSERT_LT(GetTickCount() - start, 20000u) << "Quit did not destroy the windows";
    };

    auto lastWrite = [&] {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExA(dat.c_str(), GetFileExInfoStandard, &data);
        return data.ftLastWriteTime;
    };
    auto replacedSince = [&](const FILETIME& old) {
        const FILETIME now = lastWrite();
        return CompareFileTime(&now, &old) != 0;
    };

    // Runs that are not killed: what a save gives, and how long the file is
    // replaced after the temporary file appears. The first finds a temporary
    // file left by an earlier kill, as a user's directory may hold one.
    ASSERT_TRUE(writeBytes(temporary, Bytes(1000, 0x55)));
    std::vector<double> writingUs;
    for (int run = 0; run < 3; ++run) {
        Bytes after;
        const FILETIME old = lastWrite();
        HWND owner = nullptr;
        ASSERT_NO_FATAL_FAILURE(startAndQuit(owner));
        const Stopwatch sinceGone;
        double begun = -1, replaced = -1;
        while (kelo_.running() || replaced < 0) {
            if (begun < 0 && fileExists(temporary))
                begun = sinceGone.microseconds();
            if (replaced < 0 && replacedSince(old))
                replaced = sinceGone.microseconds();
            ASSERT_LT(sinceGone.microseconds(), 10e6) << "Kelo did not end after Quit";
        }
        writingUs.push_back(replaced - std::max(begun, 0.0));
        ASSERT_EQ(kelo_.waitExit(), 0);
        ASSERT_TRUE(readWholeFile(dat, after));
        arrangement = afterSave(arrangement);
        const std::string differences = fieldDifferences(currentFileBytes(arrangement), after);
        ASSERT_EQ(differences, "") << "a save without a kill did not store the arrangement";
        ASSERT_FALSE(fileExists(temporary)) << "a save left its temporary file";
    }

    // Each kill is timed from the temporary file's appearance, not from the
    // windows' end: on a busy machine the save begins up to milliseconds
    // later, and kills timed from the windows' end all came before it. Twice
    // the usual writing time covers the writing with room after it.
    std::sort(writingUs.begin(), writingUs.end());
    const double usualUs = writingUs[1];
    const auto spanUs = static_cast<unsigned>(2 * usualUs);
    std::mt19937 random(20240611);
    int kills = 0, oldFile = 0, whileWritten = 0, newFile = 0;
    const Stopwatch all;
    for (int kill = 0; kill < kKills; ++kill) {
        const unsigned draw = random();
        if (kill % kKillShards != shard)
            continue;
        ++kills;
        Bytes before;
        ASSERT_TRUE(readWholeFile(dat, before));
        const CurrentFile saved = afterSave(arrangement);
        const double delayUs = draw % (spanUs + 1);

        const FILETIME old = lastWrite();
        HWND owner = nullptr;
        ASSERT_NO_FATAL_FAILURE(startAndQuit(owner));
        // A save that came and went between two looks has replaced the file.
        const Stopwatch sinceGone;
        while (!fileExists(temporary) && !replacedSince(old))
            ASSERT_LT(sinceGone.microseconds(), 10e6) << "no save began after Quit";
        const Stopwatch sinceBegun;
        while (sinceBegun.microseconds() < delayUs) {
        }
        kelo_.kill();

        Bytes after;
        ASSERT_TRUE(readWholeFile(dat, after))
            << "kelo.dat is gone after a kill " << delayUs << " us into the save";
        if (after == before) {
            ++oldFile;
            if (fileExists(temporary))
                ++whileWritten;
        } else {
            const std::string differences = fieldDifferences(currentFileBytes(saved), after);
            ASSERT_EQ(differences, "") << "kelo.dat is broken after a kill " << delayUs
                                       << " us into the save (" << after.size() << " bytes)";
            arrangement = saved;
            ++newFile;
        }
        // A half-written temporary file is harmless, but would blur the
        // count of the next kill.
        DeleteFileA(temporary.c_str());
        closeLeftoverTrayTooltips();
    }
    std::printf(
        "%d kills within %.1f ms of the temporary file's appearance (it replaced the file %.1f ms "
        "after): "
        "%d left the old file (%d of them while the new one was being written), %d the new; "
        "%.0f s\n",
        kills, spanUs / 1000.0, usualUs / 1000.0, oldFile, whileWritten, newFile,
        all.microseconds() / 1e6);
    // Otherwise the kills missed the save, and the test has shown nothing.
    EXPECT_GT(whileWritten, 0);
    EXPECT_GT(newFile, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, SaveKills, ::testing::Range(0, kKillShards));

// A start folder that refuses writes, holding the user's file: it is read,
// the user is told at once that changes will not be saved, and nothing,
// not even a failed write's message, comes later.
TEST_F(SaveSafety, ReadOnlyFolderWithAFileIsReadAndNeverWritten) {
    const std::string missing = mountsMissing();
    if (!missing.empty())
        GTEST_SKIP() << missing;
    // A folder of this test's own: the test beside it, on another bench,
    // needs one without a file.
    const std::string dir = windowsPath(mounts() + "/read-only") + "\\with-file";
    const std::string writableDir = windowsPath(mounts() + "/writable") + "\\with-file";
    CreateDirectoryA(writableDir.c_str(), nullptr);
    const std::string writable = writableDir + "\\kelo.dat";
    const Bytes good = currentFileBytes(largeArrangement(3, 1, 2)).bytes;
    ASSERT_TRUE(writeBytes(writable, good));
    Bytes seen;
    ASSERT_TRUE(readWholeFile(dir + "\\kelo.dat", seen));
    ASSERT_EQ(seen, good);
    ASSERT_FALSE(writeBytes(dir + "\\probe", Bytes(1))) << dir << " is not read-only";

    ASSERT_TRUE(kelo_.start(dir));
    ASSERT_NO_FATAL_FAILURE(answerAtStart({dir, "will not be saved"}));
    ASSERT_NO_FATAL_FAILURE(waitSpheres());
    EXPECT_EQ(launcherWindows().size(), 5u) << "the file there was not read";
    runMenuCommand(kOptions, kBlind);
    EXPECT_EQ(waitDialog("Kelo-worning", kelo_.pid(), 2500), nullptr)
        << "a failed write was reported after a change";
    // A message at Quit would hold the process.
    EXPECT_EQ(quitFromTray(), 0);
    ASSERT_TRUE(readWholeFile(dir + "\\kelo.dat", seen));
    EXPECT_EQ(seen, good) << "the file changed in a read-only folder";
    DeleteFileA(writable.c_str());
}

// The same folder without a file: the arrangement is kept in the user's
// own data folder, which the user is told once, and read from there by the
// next start in that folder.
TEST_F(SaveSafety, ReadOnlyFolderWithoutAFileKeepsItInTheUsersDataFolder) {
    const std::string missing = mountsMissing();
    if (!missing.empty())
        GTEST_SKIP() << missing;
    const std::string dir = windowsPath(mounts() + "/read-only") + "\\without-file";
    const std::string writable = windowsPath(mounts() + "/writable") + "\\without-file";
    CreateDirectoryA(writable.c_str(), nullptr);
    DeleteFileA((writable + "\\kelo.dat").c_str());
    const std::string userDir = userDataFolder() + "\\Kelo";
    ASSERT_NE(userDir, "\\Kelo") << "no local application data folder";
    const std::string userFile = userDir + "\\kelo.dat";
    DeleteFileA(userFile.c_str());

    ASSERT_TRUE(kelo_.start(dir));
    ASSERT_NO_FATAL_FAILURE(answerAtStart({dir, userDir}));
    ASSERT_NO_FATAL_FAILURE(answerAtStart({"Can not load save data certainly"}));
    ASSERT_NO_FATAL_FAILURE(waitSpheres());
    runMenuCommand(kOptions, kBlind);
    EXPECT_EQ(quitFromTray(), 0);
    CurrentFile changed;
    changed.blindOn = 0;
    Bytes seen;
    ASSERT_TRUE(readWholeFile(userFile, seen)) << "nothing in " << userDir;
    EXPECT_EQ(fieldDifferences(currentFileBytes(changed), seen), "");
    EXPECT_FALSE(fileExists(writable + "\\kelo.dat"));

    ASSERT_TRUE(kelo_.start(dir));
    ASSERT_NO_FATAL_FAILURE(waitSpheres());
    EXPECT_EQ(waitDialog("worning", kelo_.pid(), 1000), nullptr) << "told again";
    HWND blind = findWindow(BlindClass, kelo_.pid());
    EXPECT_TRUE(blind && !IsWindowVisible(blind)) << "the file in " << userDir << " was not read";
    EXPECT_EQ(quitFromTray(), 0);
    DeleteFileA(userFile.c_str());
}

TEST_F(SaveSafety, FullDiskKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string missing = mountsMissing();
    if (!missing.empty())
        GTEST_SKIP() << missing;
    const std::string dir = windowsPath(mounts() + "/full");
    const std::string dat = dir + "\\kelo.dat";
    DeleteFileA(dat.c_str());
    DeleteFileA((dat + ".new").c_str());
    ULARGE_INTEGER capacity{};
    ASSERT_TRUE(GetDiskFreeSpaceExA(dir.c_str(), nullptr, &capacity, nullptr));
    // As many launchers as the disk holds: with one more, the file would not
    // fit even on the empty disk.
    const std::size_t empty = currentFileBytes(CurrentFile{}).bytes.size();
    const std::size_t perLauncher =
        currentFileBytes(largeArrangement(1, 0, 0)).bytes.size() - empty;
    const auto launchers = static_cast<int>((capacity.QuadPart - empty) / perLauncher);
    ASSERT_GT(launchers, 0) << "the disk is too small for any file";
    const Bytes good = currentFileBytes(largeArrangement(launchers, 0, 0)).bytes;
    ASSERT_TRUE(writeBytes(dat, good)) << "the file does not fit on " << dir;

    ASSERT_NO_FATAL_FAILURE(startKelo(besideMe("kelo.exe"), dir));
    ASSERT_NO_FATAL_FAILURE(changeAndQuitFailingToSave([&] {
        const std::vector<HWND> before = launcherWindows();
        runMenuCommand(kNewLauncher);
        ASSERT_NE(waitNewLauncher(before), nullptr);
    }));
    Bytes seen;
    ASSERT_TRUE(readWholeFile(dat, seen)) << "kelo.dat is gone";
    EXPECT_EQ(seen, good) << "kelo.dat changed";
    EXPECT_FALSE(fileExists(dat + ".new")) << "the failed save left its temporary file";
    DeleteFileA(dat.c_str());
}

}  // namespace
}  // namespace kelo::test
