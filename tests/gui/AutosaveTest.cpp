// Changes reach the data file soon after they are made, not only at the end
// of the run: a kill at any moment loses no more than the last second.
#include "res/WindowClasses.h"
#include "tests/steps/DataFileFixture.h"
#include "tests/steps/KeloSession.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;
using Bytes = std::vector<std::uint8_t>;

// The longest a change may wait to be written.
constexpr int kWrittenWithinMs = 2000;

class Autosave : public KeloSession {
protected:
    void startIn(const std::string& dir) {
        ASSERT_TRUE(kelo_.startAndWait(dir)) << "kelo.exe did not show its menu sphere";
        menu_ = waitWindow(MenuSphereClass, kelo_.pid(), true);
        ASSERT_NE(menu_, nullptr);
    }

    std::string dataFile() const { return kelo_.workDir() + "\\kelo.dat"; }

    // Whether the data file is, field for field, the one of a fresh start
    // whose menu sphere was moved to `place`.
    bool holdsMenuAt(POINT place) const {
        CurrentFile expected;
        expected.menu.x = place.x;
        expected.menu.y = place.y;
        return fieldDifferences(currentFileBytes(expected), fileBytes(dataFile())).empty();
    }

    // Drags the menu sphere so that its top-left corner lands on `to`.
    POINT moveMenuTo(POINT to) {
        const RECT r = menuRect();
        const POINT from = centreOf(menu_);
        dragSphere(menu_, from, {from.x + to.x - r.left, from.y + to.y - r.top});
        const RECT now = menuRect();
        return {now.left, now.top};
    }
};

TEST_F(Autosave, AChangeIsWrittenWithinTwoSecondsAndNothingWithoutOne) {
    startIn(makeTempDir());
    // A fresh start that nobody touches writes nothing before the end.
    Sleep(kWrittenWithinMs + 500);
    EXPECT_EQ(GetFileAttributesA(dataFile().c_str()), INVALID_FILE_ATTRIBUTES);

    const POINT moved = moveMenuTo({500, 300});
    const DWORD dropped = GetTickCount();
    ASSERT_TRUE(waitUntil([&] { return holdsMenuAt(moved); }, 5000))
        << "the new place was not written";
    EXPECT_LE(GetTickCount() - dropped, DWORD(kWrittenWithinMs));

    // Written once: nothing changes it while nothing changes.
    const Bytes written = fileBytes(dataFile());
    WIN32_FILE_ATTRIBUTE_DATA before{}, after{};
    GetFileAttributesExA(dataFile().c_str(), GetFileExInfoStandard, &before);
    Sleep(kWrittenWithinMs + 500);
    GetFileAttributesExA(dataFile().c_str(), GetFileExInfoStandard, &after);
    EXPECT_EQ(CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime), 0);

    kelo_.kill();
    startIn(kelo_.workDir());
    const RECT r = menuRect();
    EXPECT_EQ(r.left, moved.x);
    EXPECT_EQ(r.top, moved.y);
}

// A drag that begins while an earlier change waits to be written: the write
// comes with the sphere half-way, and keeps where it was picked up from, a
// place the user chose, not one the sphere passes on its way.
TEST_F(Autosave, AWriteDuringADragKeepsThePlaceBeforeIt) {
    startIn(makeTempDir());
    const POINT moved = moveMenuTo({500, 300});
    const POINT from = centreOf(menu_);
    mouseMove(from.x, from.y);
    mouseDown(Button::Left);
    mouseMove(from.x - 100, from.y - 60);
    mouseMove(from.x - 200, from.y - 120);
    ASSERT_TRUE(waitUntil([&] { return menuRect().left == moved.x - 200; }, 2000))
        << "the menu sphere did not follow the held button";
    // Past the write of the first move, the button still held.
    Sleep(kWrittenWithinMs);
    const bool keptBefore = holdsMenuAt(moved);
    mouseUp(Button::Left);
    EXPECT_TRUE(keptBefore) << "the file holds the place of a drag under way";

    const RECT r = menuRect();
    EXPECT_TRUE(waitUntil([&] { return holdsMenuAt({r.left, r.top}); }, kWrittenWithinMs + 500))
        << "the place it was dropped on was not written";
}

// Another program reading kelo.dat (a backup, an indexer) holds it open a
// moment, and the old file cannot be replaced meanwhile: the write waits for
// the reader instead of failing and warning. The reader lets go only once
// the write has begun, which its temporary file beside the old one shows.
TEST_F(Autosave, AReaderHoldingTheFileDelaysTheWriteAndFailsNothing) {
    startIn(makeTempDir());
    const POINT first = moveMenuTo({500, 300});
    ASSERT_TRUE(waitUntil([&] { return holdsMenuAt(first); }, 5000))
        << "the first place was not written";

    HANDLE reader = CreateFileA(dataFile().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    const POINT second = moveMenuTo({300, 200});
    const std::string temporary = dataFile() + ".new";
    HWND warning = nullptr;
    const bool begun = waitUntil(
        [&] {
            warning = findWindow("#32770", kelo_.pid(), true);
            return warning || GetFileAttributesA(temporary.c_str()) != INVALID_FILE_ATTRIBUTES;
        },
        5000);
    CloseHandle(reader);
    ASSERT_TRUE(begun) << "no write began while the reader held the file";
    EXPECT_EQ(warning, nullptr) << "the write failed and warned while a reader held the file";
    EXPECT_TRUE(waitUntil([&] { return holdsMenuAt(second); }, kWrittenWithinMs))
        << "the second place was not written once the reader let go";
    EXPECT_EQ(findWindow("#32770", kelo_.pid(), true), nullptr) << "a warning came after all";
}

// A write that fails warns, but once, not after each change that fails as
// well; a write that succeeds ends that, and the next failure warns again.
// A folder in the place of the write's temporary file makes every write
// fail, the way a folder that refuses writes does.
TEST_F(Autosave, AFailedWriteWarnsOnceAndAgainAfterAWriteThatSucceeded) {
    startIn(makeTempDir());
    const std::string blocker = dataFile() + ".new";
    auto warned = [&](int withinMs) {
        HWND box = waitDialog("Kelo-worning", kelo_.pid(), withinMs);
        if (!box)
            return false;
        EXPECT_EQ(messageText(box), "Can not save configuration data file");
        pressButton(box, IDOK);
        EXPECT_TRUE(waitGone(box)) << "the warning stayed";
        return true;
    };
    const POINT written = moveMenuTo({500, 300});
    ASSERT_TRUE(waitUntil([&] { return holdsMenuAt(written); }, 5000))
        << "the first place was not written";

    struct Step {
        POINT place;
        bool writable;
        bool warns;
        const char* what;
    };
    const Step steps[] = {
        {{300, 200}, false, true, "the first failed write"},
        {{520, 380}, false, false, "a second failed write"},
        {{160, 460}, true, false, "a write that succeeds"},
        {{420, 120}, false, true, "the first failure after it"},
    };
    POINT kept = written;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const bool blocked = GetFileAttributesA(blocker.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (step.writable && blocked) {
            ASSERT_TRUE(RemoveDirectoryA(blocker.c_str()));
        }
        if (!step.writable && !blocked) {
            ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), nullptr));
        }
        const POINT moved = moveMenuTo(step.place);
        // The warning of a failure comes with the write, within the bound; a
        // step without one waits as long before it counts as silent.
        EXPECT_EQ(warned(kWrittenWithinMs + kProgramStartMs), step.warns);
        if (step.writable) {
            EXPECT_TRUE(waitUntil([&] { return holdsMenuAt(moved); }, kWrittenWithinMs))
                << "the change was not written once the folder took writes";
            kept = moved;
        } else {
            EXPECT_TRUE(holdsMenuAt(kept)) << "a failed write changed the file";
        }
    }
    // The end of the run writes what the failed ones could not.
    ASSERT_TRUE(RemoveDirectoryA(blocker.c_str()));
    const RECT now = menuRect();
    EXPECT_EQ(quitFromTray(), 0);
    EXPECT_TRUE(holdsMenuAt({now.left, now.top})) << "Quit did not write the last place";
}

// Rounds of: start, move the menu sphere to a new place, wait a random time,
// kill. The file is always whole; a change older than the bound is always in
// it, a younger one may or may not be. Eight seeds of 25 rounds each; every
// seed's rounds are dealt to two shards that run side by side, each from a
// fresh directory, the second taking up the seed's random sequence where the
// first left it.
constexpr int kRounds = 25;
constexpr int kShardsPerSeed = 2;

class AutosaveKills : public Autosave,
                      public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(AutosaveKills, AKillLosesOnlyTheLastMoment) {
    const auto [seed, shard] = GetParam();
    std::mt19937 random(static_cast<unsigned>(seed));
    // Half the kills come while a change may still be waiting, half after
    // the bound.
    std::uniform_int_distribution<int> early(0, 1200);
    std::uniform_int_distribution<int> late(kWrittenWithinMs, kWrittenWithinMs + 400);
    int waits[kRounds];
    for (int round = 0; round < kRounds; ++round)
        waits[round] = round % 2 ? late(random) : early(random);
    const int first = shard * kRounds / kShardsPerSeed;
    const int last = (shard + 1) * kRounds / kShardsPerSeed;

    // Three places, so that one always differs both from where the sphere
    // stands and from what the file holds: a round that lost its write
    // restarts at the place before it, and a move there would change nothing.
    const POINT places[] = {{300, 200}, {520, 380}, {160, 460}};
    auto same = [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; };
    const std::string dir = makeTempDir();
    POINT before{-1, -1};
    int kept = 0, lost = 0;
    for (int round = first; round < last; ++round) {
        startIn(dir);
        if (HasFatalFailure())
            return;
        const RECT start = menuRect();
        const POINT standing = {start.left, start.top};
        POINT target = places[round % 3];
        for (int i = 1; same(target, standing) || same(target, before); ++i)
            target = places[(round + i) % 3];
        const POINT moved = moveMenuTo(target);
        // The change is on screen before the kill, and the file does not
        // hold it yet.
        ASSERT_FALSE(same(moved, standing)) << "round " << round << ": the sphere did not move";
        ASSERT_FALSE(same(moved, before)) << "round " << round << ": moved to the place written";
        const int wait = waits[round];
        Sleep(static_cast<DWORD>(wait));
        kelo_.kill();
        closeLeftoverTrayTooltips();

        const bool exists = GetFileAttributesA(dataFile().c_str()) != INVALID_FILE_ATTRIBUTES;
        if (!exists) {
            // Only before anything was ever written, and only by a kill that
            // came before the first change was due.
            ASSERT_EQ(before.x, -1) << "round " << round << ": kelo.dat is gone";
            EXPECT_LT(wait, kWrittenWithinMs)
                << "round " << round << ": a change " << wait << " ms old was lost: no kelo.dat";
            ++lost;
            continue;
        }
        const bool holdsMoved = holdsMenuAt(moved);
        const bool holdsBefore = before.x != -1 && holdsMenuAt(before);
        ASSERT_TRUE(holdsMoved || holdsBefore)
            << "round " << round << ": kelo.dat is broken, or holds neither the old nor the "
            << "new place";
        if (wait >= kWrittenWithinMs) {
            EXPECT_TRUE(holdsMoved) << "round " << round << ": a change " << wait
                                    << " ms old was lost";
        }
        holdsMoved ? ++kept : ++lost;
        if (holdsMoved)
            before = moved;
    }
    std::printf("kills: %d with the change written, %d before it was\n", kept, lost);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutosaveKills,
                         ::testing::Combine(::testing::Range(1, 9),
                                            ::testing::Range(0, kShardsPerSeed)));

}  // namespace
}  // namespace kelo::test
