// Any bytes as a data file of either format, read by the program's readers
// and by the tests' own model of the file, which were made apart from the
// one description: they take and refuse the same files, find the same
// fields in every record both read whole, and the same full names hold. A
// file the model calls one the program writes comes back from the model's
// writer byte for byte.
#include "store/DataFormat.h"
#include "store/LegacyFormat.h"
#include "tests/model/DataFileModel.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using kelo::test::FullNameKind;

void check(bool holds) {
    if (!holds)
        std::abort();
}

// A text as the program ends it in its field of `width` bytes.
std::string ended(const std::string& text, std::size_t width) {
    const std::string s = text.substr(0, text.find('\0'));
    return s.size() < width ? s : s.substr(0, width - 1);
}

std::string held(const kelo::test::CurrentFile& model, FullNameKind kind, std::int32_t record) {
    const std::string* text = kelo::test::heldFullName(model, kind, record);
    return text ? *text : "";
}

void checkSphere(const kelo::store::SphereBase& b, const kelo::test::StoredSphere& s) {
    check(b.x == s.x && b.y == s.y && b.locked == (s.locked != 0));
}

void checkStyle(const kelo::store::StoredStyle& style, const kelo::test::StoredStyle& s) {
    std::int32_t height = 0;
    std::memcpy(&height, style.logFont, 4);
    check(height == s.font.height && style.logFont[20] == s.font.italic);
    check(std::string(reinterpret_cast<const char*>(style.logFont + 28)) == ended(s.font.face, 32));
    check(style.textColor[0] == s.blue && style.textColor[2] == s.red);
    check(std::memcmp(style.customColors, s.customColors, sizeof s.customColors) == 0);
}

void checkLauncher(const kelo::store::LauncherRecord& l, const kelo::test::StoredLauncher& m,
                   const kelo::test::CurrentFile& model, std::int32_t record) {
    checkSphere(l.base, m.sphere);
    check(std::string(l.name) == ended(m.name, 256) && std::string(l.path) == ended(m.path, 256));
    check(l.fullName == held(model, FullNameKind::launcherName, record));
    check(l.fullPath == held(model, FullNameKind::launcherPath, record));
}

void checkCurrent(const std::vector<std::uint8_t>& bytes) {
    using namespace kelo::store;
    DataFile file;
    const ReadResult result = readDataFile(bytes.data(), bytes.size(), file);
    kelo::test::CurrentFile model;
    kelo::test::CurrentRead how;
    const bool whole = kelo::test::readCurrentFile(bytes, model, how);
    // The model has no bound on the counts; a file of more spheres than the
    // program takes is far larger than these inputs.
    if (result == ReadResult::kTooLarge)
        return;
    // The program refuses only what ends before the menu's record is whole.
    check((result == ReadResult::kDamaged) == !model.groupCount.has_value());
    if (!whole)
        return;
    check(file.flags.lockAll == (model.lockAll != 0) && file.flags.hidden == (model.hidden != 0));
    checkSphere(file.menu.base, model.menu);
    check(file.menu.hueShift == model.menuHue);
    checkStyle(file.menu.style, model.menuStyle);
    check(file.menu.style.fullFaceName == held(model, FullNameKind::menuFace, 0));
    check(file.launchers.size() == model.launchers.size());
    check(file.groups.size() == model.groups.size());
    std::int32_t record = 0;
    for (std::size_t i = 0; i < model.launchers.size(); ++i, ++record)
        checkLauncher(file.launchers[i], model.launchers[i], model, record);
    for (std::size_t g = 0; g < model.groups.size(); ++g) {
        const GroupRecord& group = file.groups[g];
        const kelo::test::StoredGroup& m = model.groups[g];
        checkSphere(group.base, m.sphere);
        check(group.hueShift == m.hueShift && std::string(group.name) == ended(m.name, 256));
        checkStyle(group.style, m.style);
        check(group.fullName == held(model, FullNameKind::groupName, std::int32_t(g)));
        check(group.style.fullFaceName == held(model, FullNameKind::groupFace, std::int32_t(g)));
        check(group.launchers.size() == m.launchers.size());
        for (std::size_t i = 0; i < m.launchers.size(); ++i, ++record)
            checkLauncher(group.launchers[i], m.launchers[i], model, record);
    }
    check(file.blind.useBuiltIn == (model.blind.useBuiltIn != 0));
    check(std::string(file.blind.picturePath) == ended(model.blind.picturePath, 256));
    check(file.blind.fullPicturePath == held(model, FullNameKind::picturePath, 0));

    if (kelo::test::readWrittenFile(bytes, model).empty())
        check(kelo::test::currentFileBytes(model).bytes == bytes);
}

void checkLegacy(const std::vector<std::uint8_t>& bytes) {
    kelo::store::LegacyFile file;
    const bool read = kelo::store::readLegacyFile(bytes.data(), bytes.size(), file);
    kelo::test::LegacyFile model;
    std::size_t end = 0;
    const bool taken = kelo::test::readLegacyFile(bytes, model, end).empty();
    check(read == taken);
    if (!read)
        return;
    check(model.tailParts == 4 - file.missingTailParts());
    check(file.menuX == model.menuX && file.menuY == model.menuY);
    check(file.hidden == model.hidden && file.alwaysOnTop == model.alwaysOnTop);
    check(std::memcmp(file.customColors, model.customColors, sizeof model.customColors) == 0);
    for (int i = 0; i < kelo::store::kLegacySlots; ++i) {
        const kelo::store::LegacySlot& s = file.slots[i];
        const kelo::test::LegacySlot& m = model.slots[i];
        check(s.kind == m.kind && s.x == m.x && s.y == m.y);
        check(std::string(s.label) == ended(m.label, 256));
        check(std::string(s.path) == ended(m.path, 256));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    checkCurrent(bytes);
    checkLegacy(bytes);
    return 0;
}
