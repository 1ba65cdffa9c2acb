// Writes the data file fuzzers' seeds into the two folders it is given: small
// files of both formats, whole and cut short, so that the fuzzers start
// from inputs that reach every record; and, for the fuzzer of the block of
// full names, blocks and their entries.
#include "store/DataFormat.h"
#include "store/NameBlock.h"
#include "tests/fuzz/NameBlockRecords.h"
#include "tests/model/DataFileModel.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The folder must already exist, since fopen creates only the file; an older seed of the same name
// is overwritten.
bool save(const std::string& folder, const char* name, const Bytes& bytes) {
    const std::string path = folder + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first in the test so that the file is closed even after a short write, and
    // buffered bytes that fail to reach the disk count as a failure too.
    return std::fclose(file) == 0 && written;
}

// The third base field follows the parity of `x`: 10 gives {10, 20, true}, 11 gives {11, 22,
// false}. The texts are copied unchecked, so each must fit its field with its null.
kelo::store::LauncherRecord launcher(std::int32_t x, const char* name, const char* path) {
    kelo::store::LauncherRecord l;
    l.base = {x, 2 * x, x % 2 == 0};
    std::strcpy(l.name, name);
    std::strcpy(l.path, path);
    return l;
}

Bytes arrangement() {
    using namespace kelo::store;
    DataFile f;
    f.flags = {true, false, true, false, true, false};
    f.menu.base = {500, 300, false};
    f.menu.hueShift = 45;
    // The face name in a LOGFONTA starts at byte 28, behind five 4-byte LONGs and eight single
    // bytes.
    std::strcpy(reinterpret_cast<char*>(f.menu.style.logFont + 28), "Tahoma");
    f.launchers.push_back(launcher(10, "Editor", "C:\\edit.exe"));
    GroupRecord g;
    g.base = {700, 400, true};
    g.hueShift = -90;
    std::strcpy(g.name, "Tools");
    g.launchers.push_back(launcher(11, "a", "C:\\a.exe"));
    g.launchers.push_back(launcher(12, "b", "C:\\b.exe"));
    // The group is copied here, so its launchers have to be in it by now.
    f.groups.push_back(g);
    f.blind.useBuiltIn = false;
    std::strcpy(f.blind.picturePath, "C:\\sky.jpg");
    return writeDataFile(f);
}

// Slots 0 and 3 used, short strings in the first four, and the whole tail,
// laid out by the tests' model of the file.
Bytes legacy() {
    kelo::test::LegacyFile l;
    l.menuX = 0;
    l.menuY = 40;
    for (int i = 0; i < 32; ++i) {
        kelo::test::LegacySlot& s = l.slots[i];
        s.kind = i == 0 ? 1 : i == 3 ? 2 : 0;
        s.x = 40 * (2 + 2 * i);
        s.y = 40 * (3 + 2 * i);
        if (i < 4) {
            s.label = "app";
            s.path = "C:\\app.exe";
        }
    }
    l.animationOff = 0;
    l.hidden = 1;
    l.blindOn = 1;
    const std::uint8_t white[4] = {0xFF, 0xFF, 0xFF, 0};
    std::memcpy(l.textColor, white, 4);
    for (std::uint32_t& c : l.customColors)
        c = 0x00808080;
    l.alwaysOnTop = 1;
    return kelo::test::legacyFileBytes(l).bytes;
}

// `count` must not exceed the size of `b`.
Bytes cut(const Bytes& b, std::size_t count) {
    return Bytes(b.begin(), b.end() - count);
}

}  // namespace

// The block fuzzer's inputs: a first byte that tells it to make the
// block's header itself (odd) or not (even), then the entries or the block.
bool saveNameSeeds(const std::string& folder) {
    using namespace kelo::store;
    const Bytes block = kelo::fuzz::nameBlock(kelo::fuzz::nameBlockRecordsWithFullTexts());
    Bytes entries = {1};
    entries.insert(entries.end(), block.begin() + kBlockHeaderSize, block.end());
    Bytes whole = {0};
    whole.insert(whole.end(), block.begin(), block.end());
    // Entries keyed to fields that have changed since.
    DataFile changed = kelo::fuzz::nameBlockRecordsWithFullTexts();
    std::strcpy(changed.launchers[0].name, "x");
    std::strcpy(changed.groups[0].name, "x");
    const Bytes stale = kelo::fuzz::nameBlock(changed);
    Bytes staleEntries = {1};
    staleEntries.insert(staleEntries.end(), stale.begin() + kBlockHeaderSize, stale.end());
    return save(folder, "names-entries.bin", entries) && save(folder, "names-block.bin", whole) &&
           save(folder, "names-stale.bin", staleEntries) &&
           save(folder, "names-cut.bin", cut(entries, 5));
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s folder names-folder\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const Bytes whole = arrangement();
    const Bytes old = legacy();
    const bool saved =
        save(folder, "data-empty.dat", kelo::store::writeDataFile({})) &&
        save(folder, "data-arrangement.dat", whole) &&
        save(folder, "data-cut-in-group.dat", cut(whole, 257 + 2 * 521 + 100)) &&
        save(folder, "legacy-whole.dat", old) &&
        save(folder, "legacy-without-tail.dat", cut(old, 76)) &&
        save(folder, "data-full-names.dat",
             kelo::store::writeDataFile(kelo::fuzz::nameBlockRecordsWithFullTexts())) &&
        saveNameSeeds(argv[2]);
    if (!saved)
        std::fprintf(stderr, "%s, %s: cannot write the seeds\n", folder.c_str(), argv[2]);
    return saved ? 0 : 1;
}
