/*
 * Takes a tagged block of entries apart and puts what holds into records that were read before it.
 * The tag, the length and a CRC over all entries are checked first, so a damaged block changes
 * nothing in the file's records. Each entry then stands by itself: a name is looked up by kind and
 * record number, and is stored only if the checksum of its ANSI field and its UTF-8 both hold,
 * while a setting goes straight into the settings. The lookup table points into the records, so
 * these must stay where they are until the last entry is done.
 */
#include "store/NameBlock.h"

#include "store/ByteStream.h"

#include <array>
#include <cstring>
#include <string>

namespace kelo::store {

namespace {

// Each entry is its index put through eight steps of the bitwise CRC, low bit first. Index 128
// shifts down to 1 in seven steps, and the eighth leaves 0xEDB88320.
constexpr std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = crcTable();

// One text field that a full text may stand beside.
template <typename Text>
struct Field {
    NameKind kind;
    std::uint32_t record;
    const char* ansi;
    std::size_t width;
    // Text is already a reference type, const when the file is const, so this refers to the
    // record's own string and is not a copy.
    Text& full;
    std::size_t mostUnits;
};

// Every text field of `file`, in the file's order, with the key the reader
// finds it by; the writer counts the records the same way as it lays them
// out one by one (DataFileWriter), and the round trips of the tests hold
// the two together.
template <typename File, typename Visit>
void forEachField(File& file, Visit&& visit) {
    using Text = decltype((file.menu.style.fullFaceName));
    auto face = [](auto& style) {
        return reinterpret_cast<const char*>(style.logFont + kFaceOffset);
    };
    visit(Field<Text>{NameKind::kMenuFace, 0, face(file.menu.style), kFaceSize,
                      file.menu.style.fullFaceName, kMostFaceUnits});
    // One count runs through the loose launchers and then those of each group: with 3 loose ones,
    // the first launcher in a group is record 3. Changing the order of the visits would attach
    // texts to other records.
    std::uint32_t launcher = 0;
    auto launcherFields = [&](auto& l) {
        visit(Field<Text>{NameKind::kLauncherName, launcher, l.name, kTextSize, l.fullName,
                          kMostTextUnits});
        visit(Field<Text>{NameKind::kLauncherPath, launcher, l.path, kTextSize, l.fullPath,
                          kMostTextUnits});
        ++launcher;
    };
    for (auto& l : file.launchers)
        launcherFields(l);
    std::uint32_t group = 0;
    for (auto& g : file.groups) {
        visit(Field<Text>{NameKind::kGroupFace, group, face(g.style), kFaceSize,
                          g.style.fullFaceName, kMostFaceUnits});
        visit(Field<Text>{NameKind::kGroupName, group, g.name, kTextSize, g.fullName,
                          kMostTextUnits});
        ++group;
        for (auto& l : g.launchers)
            launcherFields(l);
    }
    visit(Field<Text>{NameKind::kPicturePath, 0, file.blind.picturePath, kTextSize,
                      file.blind.fullPicturePath, kMostTextUnits});
}

// A field the reader may fill, and whether an entry already did.
struct Slot {
    const char* ansi = nullptr;
    std::size_t width = 0;
    std::string* full = nullptr;
    std::size_t mostUnits = 0;
    bool taken = false;
};

// Kinds run from 1 to this number and index the table as kind - 1; a new name kind needs it
// raised.
constexpr std::size_t kNameKinds = 6;

// The fields of each kind, by record.
class Slots {
public:
    // Records of a kind are visited in rising order from 0, so a slot's place in its vector is its
    // record number. The slots keep pointers into the file, so its launcher and group vectors must
    // not grow or shrink while they are in use.
    explicit Slots(DataFile& file) {
        forEachField(file, [this](const Field<std::string&>& f) {
            byKind_[std::size_t(f.kind) - 1].push_back({f.ansi, f.width, &f.full, f.mostUnits});
        });
    }

    Slot* find(std::uint16_t kind, std::uint32_t record) {
        if (kind < 1 || kind > kNameKinds)
            return nullptr;
        std::vector<Slot>& slots = byKind_[kind - 1u];
        return record < slots.size() ? &slots[record] : nullptr;
    }

private:
    std::vector<Slot> byKind_[kNameKinds];
};

void readNameEntry(Slots& slots, std::uint16_t kind, const std::uint8_t* content,
                   std::size_t size) {
    // Checked before the key is read, and it keeps the subtraction for the text's length from
    // wrapping.
    if (size < kNameKeySize)
        return;
    Slot* slot = slots.find(kind, le32(content));
    // A checksum that differs means the ANSI field is not the one this text was stored for, so the
    // ANSI text stands alone.
    if (!slot || slot->taken || fieldChecksum(slot->ansi, slot->width) != le32(content + 4))
        return;
    const std::uint8_t* text = content + kNameKeySize;
    const std::size_t length = size - kNameKeySize;
    if (!isFullText(text, length, slot->mostUnits))
        return;
    // Marked only once a text is accepted: a bad entry leaves the field open to a later one, while
    // a second good one is ignored.
    slot->taken = true;
    slot->full->assign(reinterpret_cast<const char*>(text), length);
}

bool readSwitch(const std::uint8_t* content, std::size_t size, std::optional<bool>& out) {
    // The size is tested before the byte is read. A switch that is already set keeps its value.
    if (out || size != 1 || content[0] > 1)
        return false;
    out = content[0] == 1;
    return true;
}

// Settings are not keyed to a record: a kind below them is a name.
void readSettingEntry(BlockSettings& settings, std::uint16_t kind, const std::uint8_t* content,
                      std::size_t size) {
    switch (static_cast<SettingKind>(kind)) {
        case SettingKind::kShowIcons: readSwitch(content, size, settings.showIcons); return;
        case SettingKind::kHotkey:
            if (!settings.hotkey && size == 2)
                settings.hotkey = std::uint16_t(content[0] | content[1] << 8);
            return;
        case SettingKind::kFullScreenAside:
            readSwitch(content, size, settings.fullScreenAside);
            return;
    }
}

}  // namespace

// The register starts with all bits set and is inverted at the end, so no bytes at all give 0.
std::uint32_t crc32(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = kCrcTable[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t fieldChecksum(const char* field, std::size_t width) {
    // The last byte of the field is left out of the search: a field with no NUL before it counts
    // as width - 1 bytes, whatever that byte holds.
    const void* nul = std::memchr(field, 0, width - 1);
    const std::size_t length = nul ? std::size_t(static_cast<const char*>(nul) - field) : width - 1;
    return crc32(reinterpret_cast<const std::uint8_t*>(field), length);
}

bool isFullText(const std::uint8_t* bytes, std::size_t size, std::size_t mostUnits) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t lead = bytes[i];
        std::size_t length = 1;
        // The smallest code that needs this many bytes; C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        std::uint32_t code = lead, least = 0;
        if (lead >= 0xF0 && lead < 0xF8) {
            length = 4, code = lead & 0x07u, least = 0x10000;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3, code = lead & 0x0Fu, least = 0x800;
        } else if (lead >= 0xC0 && lead < 0xE0) {
            length = 2, code = lead & 0x1Fu, least = 0x80;
        } else if (lead >= 0x80 || lead == 0) {
            return false;  // a continuation byte without its lead, a lead of old or a NUL
        }
        // Written as a subtraction because i is below size here, so it cannot wrap, and no byte
        // past the end is read below.
        if (length > size - i)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
            code = code << 6 | (bytes[i + k] & 0x3Fu);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        // Codes from 0x10000 up take a surrogate pair in UTF-16, so they count twice against the
        // limit.
        units += code >= 0x10000 ? 2 : 1;
        if (units > mostUnits)
            return false;
        i += length;
    }
    return units > 0;
}

BlockResult readNameBlock(const std::uint8_t* bytes, std::size_t size, DataFile& file) {
    if (size < sizeof kBlockTag || std::memcmp(bytes, kBlockTag, sizeof kBlockTag) != 0)
        return BlockResult::kAbsent;
    if (size < kBlockHeaderSize)
        return BlockResult::kIgnored;
    const std::size_t length = le32(bytes + 4);
    // Both bounds must hold before the CRC runs over the entries; the header check above keeps the
    // subtraction from wrapping.
    if (length > kMostBlockEntryBytes || length > size - kBlockHeaderSize)
        return BlockResult::kIgnored;
    const std::uint8_t* entries = bytes + kBlockHeaderSize;
    if (crc32(entries, length) != le32(bytes + 8))
        return BlockResult::kIgnored;

    Slots slots(file);
    ByteReader in(entries, length);
    const std::uint8_t* head = nullptr;
    // Ends when too few bytes are left for an entry's header. An entry longer than the rest also
    // ends the walk, but what was stored before it stays and the block still counts as read.
    while (in.take(kEntryHeaderSize, head)) {
        const std::uint16_t kind = std::uint16_t(head[0] | head[1] << 8);
        const std::uint8_t* content = nullptr;
        if (!in.take(le32(head + 2), content))
            break;
        // Kinds of neither sort are passed over by their length, so the entries after them are
        // still read.
        if (kind >= static_cast<std::uint16_t>(SettingKind::kShowIcons))
            readSettingEntry(file.settings, kind, content, le32(head + 2));
        else
            readNameEntry(slots, kind, content, le32(head + 2));
    }
    return BlockResult::kRead;
}

}  // namespace kelo::store
