/*
 * Builds data files byte by byte for tests, in the current and the legacy layout, and records
 * beside the bytes the name, offset and size of each field. `Writer` appends to one
 * `FixtureBytes`, so the order of its calls is the file's layout. `currentFileBytes` writes the
 * records first and then lets `writeBlock` append the full names, because a name's key is taken
 * from record bytes already written. The two `fieldDifferences` turn the recorded fields into
 * readable messages, one comparing by offset and the other by name, and `fontHandles` reads back
 * the values both of them skip.
 */
#include "tests/model/DataFileModel.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace kelo::test {
namespace {

// Has no state but the output it refers to, so two writers on one `FixtureBytes` continue each
// other. Field names are built from the `what` prefix; `fieldName` and the comparison by names
// rely on their exact spelling.
class Writer {
public:
    explicit Writer(FixtureBytes& out) : out_(out) {}

    void u8(const std::string& name, std::uint8_t value) { put(name, &value, 1); }
    void i16(const std::string& name, std::int16_t value) {
        // The cast through the unsigned type keeps the two's complement bits: -2 is stored as FE
        // FF. The temporary vector lives until `put` returns, so its pointer is good for the call.
        put(name, littleEndian(static_cast<std::uint16_t>(value), 2).data(), 2);
    }
    void i32(const std::string& name, std::int32_t value) {
        put(name, littleEndian(static_cast<std::uint32_t>(value), 4).data(), 4);
    }
    void u32(const std::string& name, std::uint32_t value, bool fontHandle = false) {
        put(name, littleEndian(value, 4).data(), 4, fontHandle);
    }
    // The text, its NUL and zeros to the end of the field.
    void text(const std::string& name, const std::string& value, std::size_t width) {
        std::vector<std::uint8_t> field(width, 0);
        // Stops one byte short of the width, so the last byte stays zero however long the value
        // is: a face of 40 characters in 32 bytes keeps its first 31.
        for (std::size_t i = 0; i < value.size() && i + 1 < width; ++i)
            field[i] = static_cast<std::uint8_t>(value[i]);
        put(name, field.data(), width);
    }
    // Bytes without a terminator, as the legacy strings are stored.
    void raw(const std::string& name, const std::string& value) {
        // A reader can find the end of such a string only from a length stored elsewhere. An empty
        // value still records a field, of size 0.
        put(name, reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
    }

    // 9 bytes: two 32-bit coordinates and the lock byte.
    void sphere(const std::string& what, const StoredSphere& s) {
        i32(what + " x", s.x);
        i32(what + " y", s.y);
        u8(what + " locked", s.locked);
    }
    // 132 bytes without padding: the handle 4, the font 60 (five 32-bit numbers, eight single
    // bytes, 32 for the face), the text colour 4 and the custom colours 64.
    void style(const std::string& what, const StoredStyle& s) {
        // Marked as a font handle so that the comparisons pass over its value and `fontHandles`
        // can find it.
        u32(what + " font handle", s.fontHandle, true);
        const StoredFont& f = s.font;
        const std::string font = what + " font ";
        i32(font + "height", f.height);
        i32(font + "width", f.width);
        i32(font + "escapement", f.escapement);
        i32(font + "orientation", f.orientation);
        i32(font + "weight", f.weight);
        u8(font + "italic", f.italic);
        u8(font + "underline", f.underline);
        u8(font + "strike out", f.strikeOut);
        u8(font + "char set", f.charSet);
        u8(font + "out precision", f.outPrecision);
        u8(font + "clip precision", f.clipPrecision);
        u8(font + "quality", f.quality);
        u8(font + "pitch and family", f.pitchAndFamily);
        text(font + "face", f.face, 32);
        u8(what + " text blue", s.blue);
        u8(what + " text green", s.green);
        u8(what + " text red", s.red);
        u8(what + " text spare", s.spare);
        for (int i = 0; i < 16; ++i)
            u32(what + " custom colour " + std::to_string(i), s.customColors[i]);
    }
    void bytes(const std::string& name, const std::vector<std::uint8_t>& value) {
        put(name, value.data(), value.size());
    }
    // 521 bytes, 9 + 256 + 256, alike for launchers inside and outside a group.
    void launcher(const std::string& what, const StoredLauncher& l) {
        sphere(what, l.sphere);
        text(what + " name", l.name, 256);
        text(what + " path", l.path, 256);
    }

private:
    // Shifts the value instead of copying its memory, so the result does not depend on the host's
    // byte order.
    static std::vector<std::uint8_t> littleEndian(std::uint32_t value, int size) {
        std::vector<std::uint8_t> b;
        for (int i = 0; i < size; ++i)
            b.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        return b;
    }
    void put(const std::string& name, const std::uint8_t* data, std::size_t size,
             bool fontHandle = false) {
        // The field must be recorded before the bytes are appended, as its offset is the size of
        // the output so far. This also keeps `fields` in ascending order of offset.
        out_.fields.push_back({name, out_.bytes.size(), size, fontHandle});
        out_.bytes.insert(out_.bytes.end(), data, data + size);
    }

    FixtureBytes& out_;
};

std::string hexBytes(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t size) {
    std::string out;
    // Long fields are cut to 16 bytes and end in "...". The loop also stops at the end of `bytes`,
    // so a field the file was too short to hold shows fewer digits, or none.
    const std::size_t shown = size > 16 ? 16 : size;
    for (std::size_t i = 0; i < shown && offset + i < bytes.size(); ++i) {
        char b[4];
        std::snprintf(b, sizeof b, "%02x", bytes[offset + i]);
        out += b;
    }
    return shown < size ? out + "..." : out;
}

// A text field as text when it holds one, for a readable message.
std::string shownValue(const std::vector<std::uint8_t>& bytes, const FileField& f) {
    // The size alone decides: numbers and flags are below 32 bytes, while a face, at exactly 32,
    // is already shown as text. The hex follows the text because bytes behind the first NUL may
    // differ too.
    if (f.size < 32)
        return hexBytes(bytes, f.offset, f.size);
    std::string text;
    for (std::size_t i = f.offset; i < f.offset + f.size && i < bytes.size() && bytes[i]; ++i)
        text += static_cast<char>(bytes[i]);
    return "\"" + text + "\" " + hexBytes(bytes, f.offset, f.size);
}

const char* kindName(FullNameKind kind) {
    switch (kind) {
        case FullNameKind::launcherName: return "launcher name";
        case FullNameKind::launcherPath: return "launcher path";
        case FullNameKind::groupName: return "group name";
        case FullNameKind::picturePath: return "picture path";
        case FullNameKind::menuFace: return "menu face";
        case FullNameKind::groupFace: return "group face";
    }
    return "?";
}

// The name of the field a full name stands for, as `currentFileBytes` names
// the fields; "" when its record is not in the file.
std::string fieldName(const CurrentFile& file, const std::vector<std::string>& launchers,
                      const FullName& n) {
    // The sign is tested before the cast, which would turn a negative record into a huge index.
    // Launcher records count through the whole file, the ungrouped ones first: with two of those,
    // record 2 is "group 0 launcher 0". The menu and the blind have one record each, so only 0
    // fits them.
    const bool group = n.record >= 0 && std::size_t(n.record) < file.groups.size();
    const bool launcher = n.record >= 0 && std::size_t(n.record) < launchers.size();
    const std::string g = "group " + std::to_string(n.record);
    switch (n.kind) {
        case FullNameKind::launcherName: return launcher ? launchers[n.record] + " name" : "";
        case FullNameKind::launcherPath: return launcher ? launchers[n.record] + " path" : "";
        case FullNameKind::groupName: return group ? g + " name" : "";
        case FullNameKind::groupFace: return group ? g + " font face" : "";
        case FullNameKind::menuFace: return n.record == 0 ? "menu font face" : "";
        case FullNameKind::picturePath: return n.record == 0 ? "blind picturePath" : "";
    }
    return "";
}

// The block behind the records already in `out`.
void writeBlock(FixtureBytes& out, const CurrentFile& file,
                const std::vector<std::string>& launchers) {
    // Points into `out.fields`, so nothing may be added to `out` until the last lookup in the loop
    // over `placed` is done. The entries go to a separate `FixtureBytes` meanwhile.
    std::map<std::string, const FileField*> fields;
    for (const FileField& f : out.fields)
        fields[f.name] = &f;
    struct Placed {
        std::size_t offset;
        std::string field;
        const FullName* name;
    };
    std::vector<Placed> placed;
    for (const FullName& n : file.fullNames) {
        const std::string field = fieldName(file, launchers, n);
        // A name whose record is not in the file gets the largest offset and so sorts behind those
        // that have a field.
        placed.push_back({field.empty() ? SIZE_MAX : fields[field]->offset, field, &n});
    }
    // Stable, so that several entries for one field, and those without a field, keep the order the
    // test gave them.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.offset < b.offset; });

    // The entries apart first, for their length and CRC.
    FixtureBytes entries;
    Writer e(entries);
    auto writeOthers = [&file, &e] {
        for (std::size_t i = 0; i < file.otherEntries.size(); ++i) {
            const BlockEntry& other = file.otherEntries[i];
            const std::string what = "other entry " + std::to_string(i);
            e.i16(what + " kind", static_cast<std::int16_t>(other.kind));
            e.u32(what + " length", static_cast<std::uint32_t>(other.content.size()));
            e.bytes(what + " content", other.content);
        }
    };
    if (file.otherEntriesFirst)
        writeOthers();
    std::map<std::string, int> seen;
    for (const Placed& p : placed) {
        std::string keyText;
        // The key is chosen in steps: a `key` given by the test wins, then the CRC of a given
        // `keyText`, then the CRC of the field's stored text. With no field the text is empty and
        // its CRC is 0.
        if (p.name->keyText) {
            keyText = *p.name->keyText;
        } else if (!p.field.empty()) {
            const FileField& f = *fields[p.field];
            // Reads the bytes as written, up to the NUL, and not the test's string, so a text that
            // was cut to its field gives the key of the cut form.
            for (std::size_t i = f.offset; i + 1 < f.offset + f.size && out.bytes[i]; ++i)
                keyText += static_cast<char>(out.bytes[i]);
        }
        const std::uint32_t key =
            p.name->key
                ? *p.name->key
                : crc32Of(reinterpret_cast<const std::uint8_t*>(keyText.data()), keyText.size());
        std::string what = std::string("full ") + kindName(p.name->kind) + " of record " +
                           std::to_string(p.name->record);
        // A second entry for one field is named apart, for the comparison by names.
        if (const int before = seen[what]++)
            what += " (" + std::to_string(before + 1) + ")";
        e.i16(what + " kind", static_cast<std::int16_t>(p.name->kind));
        // Counts what follows the length itself: 4 bytes of record, 4 of key and the text. A text
        // of 5 bytes gives 13, and the whole entry takes 19 with its kind and length.
        e.u32(what + " length", static_cast<std::uint32_t>(8 + p.name->text.size()));
        e.i32(what + " record", p.name->record);
        e.u32(what + " key", key);
        e.raw(what + " text", p.name->text);
    }
    if (!file.otherEntriesFirst)
        writeOthers();

    Writer w(out);
    w.raw("block tag", std::string("K3B\n"));
    // Length and CRC cover the entries alone, not the 12 bytes of tag, length and CRC before them.
    w.u32("block length", static_cast<std::uint32_t>(entries.bytes.size()));
    w.u32("block CRC", crc32Of(entries.bytes.data(), entries.bytes.size()));
    const std::size_t start = out.bytes.size();
    out.bytes.insert(out.bytes.end(), entries.bytes.begin(), entries.bytes.end());
    for (FileField f : entries.fields) {
        // The entries' offsets counted from their own start and are moved to their place in the
        // file. Behind 419 bytes of records, those of a file without launchers or groups, the
        // first entry begins at 419 + 12 = 431.
        f.offset += start;
        out.fields.push_back(f);
    }
}

}  // namespace

std::uint32_t crc32Of(const std::uint8_t* bytes, std::size_t size) {
    // The common reflected CRC-32, bit by bit: "123456789" gives CBF43926, and no bytes give 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= bytes[i];
        // `0u - (c & 1)` is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit.
        for (int bit = 0; bit < 8; ++bit)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

FixtureBytes currentFileBytes(const CurrentFile& file) {
    FixtureBytes out;
    Writer w(out);
    for (int i = 0; i < 3; ++i)
        w.u8("magic " + std::to_string(i), file.magic[i]);
    w.u8("animateOrbit", file.animateOrbit);
    w.u8("hidden", file.hidden);
    w.u8("alwaysOnTop", file.alwaysOnTop);
    w.u8("blindOn", file.blindOn);
    w.u8("shareStyle", file.shareStyle);
    w.u8("lockAll", file.lockAll);
    w.sphere("menu", file.menu);
    w.i32("menu hue", file.menuHue);
    w.style("menu", file.menuStyle);
    // A count given by the test replaces the true one while the launchers written stay the same,
    // so a file can claim more or fewer than it holds.
    w.i32("menu launcherCount",
          file.launcherCount.value_or(static_cast<std::int32_t>(file.launchers.size())));
    w.i32("menu groupCount",
          file.groupCount.value_or(static_cast<std::int32_t>(file.groups.size())));
    // Filled in the order of writing, which makes an index here the record number that a
    // launcher's full name carries.
    std::vector<std::string> launchers;  // every launcher in the file's order
    for (std::size_t i = 0; i < file.launchers.size(); ++i) {
        launchers.push_back("launcher " + std::to_string(i));
        w.launcher(launchers.back(), file.launchers[i]);
    }
    for (std::size_t g = 0; g < file.groups.size(); ++g) {
        const StoredGroup& group = file.groups[g];
        const std::string what = "group " + std::to_string(g);
        w.sphere(what, group.sphere);
        w.i32(what + " hue", group.hueShift);
        w.style(what, group.style);
        w.text(what + " name", group.name, 256);
        w.i32(what + " launcherCount",
              group.launcherCount.value_or(static_cast<std::int32_t>(group.launchers.size())));
        for (std::size_t i = 0; i < group.launchers.size(); ++i) {
            launchers.push_back(what + " launcher " + std::to_string(i));
            w.launcher(launchers.back(), group.launchers[i]);
        }
    }
    w.u8("blind useBuiltIn", file.blind.useBuiltIn);
    w.text("blind picturePath", file.blind.picturePath, 256);
    // Without names and other entries the file ends with the blind's record, with no empty block
    // behind it.
    if (!file.fullNames.empty() || !file.otherEntries.empty())
        writeBlock(out, file, launchers);
    return out;
}

StoredSphere ungroupedLauncherPlace(const StoredSphere& menu) {
    // Left of the menu by 200, or right of it by 224 where that would be negative: a menu at x 900
    // gives 700, at 200 gives 0, at 199 gives 423. A y above the screen's top becomes 0.
    return {menu.x - 200 < 0 ? menu.x + 224 : menu.x - 200, menu.y <= 0 ? 0 : menu.y, 0};
}

StoredSphere groupPlace(const StoredSphere& menu) {
    // Differs from a launcher's place only on the right side, where the distance is 200: a menu at
    // x 199 gives 399.
    return {menu.x - 200 < 0 ? menu.x + 200 : menu.x - 200, menu.y <= 0 ? 0 : menu.y, 0};
}

FixtureBytes legacyFileBytes(const LegacyFile& file) {
    FixtureBytes out;
    Writer w(out);
    for (int i = 0; i < 3; ++i)
        w.u8("magic " + std::to_string(i), file.magic[i]);
    for (int i = 0; i < 32; ++i)
        w.u8("slot " + std::to_string(i) + " kind", file.slots[i].kind);
    w.i32("menu x", file.menuX);
    w.i32("menu y", file.menuY);
    for (int i = 0; i < 32; ++i) {
        w.i32("slot " + std::to_string(i) + " x", file.slots[i].x);
        w.i32("slot " + std::to_string(i) + " y", file.slots[i].y);
    }
    // The lengths of all 32 slots come before the first string, so the strings start at the fixed
    // offset 427. A given length can disagree with the text that is written.
    for (int i = 0; i < 32; ++i) {
        const LegacySlot& s = file.slots[i];
        w.i16("slot " + std::to_string(i) + " label length",
              s.labelLength.value_or(static_cast<std::int16_t>(s.label.size())));
        w.i16("slot " + std::to_string(i) + " path length",
              s.pathLength.value_or(static_cast<std::int16_t>(s.path.size())));
    }
    for (int i = 0; i < 32; ++i) {
        w.raw("slot " + std::to_string(i) + " label", file.slots[i].label);
        w.raw("slot " + std::to_string(i) + " path", file.slots[i].path);
    }
    w.i32("animation off", file.animationOff);
    w.i32("hidden", file.hidden);
    // `tailParts` adds the last fields one after another: 0 ends the file after "hidden", 1 adds
    // the blind, 2 the text colour, 3 the custom colours and 4 the last flag.
    if (file.tailParts > 0)
        w.i32("blind on", file.blindOn);
    if (file.tailParts > 1) {
        w.u8("text blue", file.textColor[0]);
        w.u8("text green", file.textColor[1]);
        w.u8("text red", file.textColor[2]);
        w.u8("text spare", file.textColor[3]);
    }
    for (int i = 0; file.tailParts > 2 && i < 16; ++i)
        w.u32("custom colour " + std::to_string(i), file.customColors[i]);
    if (file.tailParts > 3)
        w.i32("always on top", file.alwaysOnTop);
    return out;
}

std::string fieldDifferences(const FixtureBytes& expected, const std::vector<std::uint8_t>& got) {
    std::ostringstream out;
    // Bytes behind the last expected field show up only in this size message, since the loop below
    // visits expected fields.
    if (got.size() != expected.bytes.size())
        out << got.size() << " bytes, not " << expected.bytes.size() << "; ";
    int shown = 0;
    for (const FileField& f : expected.fields) {
        if (f.fontHandle)
            continue;
        // A field that reaches past the end counts as different, and the test on `same` keeps the
        // loop from reading there.
        bool same = f.offset + f.size <= got.size();
        for (std::size_t i = 0; same && i < f.size; ++i)
            same = got[f.offset + i] == expected.bytes[f.offset + i];
        if (same)
            continue;
        if (++shown > 12) {
            out << "...";
            break;
        }
        out << f.name << ": " << shownValue(got, f) << " for " << shownValue(expected.bytes, f)
            << "; ";
    }
    return out.str();
}

std::string fieldDifferences(const FixtureBytes& expected, const FixtureBytes& got) {
    // Matches by name and not by offset, so one inserted entry is reported once and does not make
    // the fields behind it differ. A field that only moved is no difference.
    std::map<std::string, const FileField*> theirs;
    for (const FileField& f : got.fields)
        theirs[f.name] = &f;
    std::ostringstream out;
    int shown = 0;
    auto note = [&out, &shown](const std::string& text) {
        // Twelve notes are written, the thirteenth becomes "..." and later ones are only counted.
        if (++shown <= 12)
            out << text << "; ";
        else if (shown == 13)
            out << "...";
    };
    for (const FileField& f : expected.fields) {
        const auto it = theirs.find(f.name);
        if (it == theirs.end()) {
            note("no " + f.name + " (" + shownValue(expected.bytes, f) + ")");
            continue;
        }
        const FileField& g = *it->second;
        // Taken out before the font handle is skipped, or the handle would be listed as extra
        // below. `g` refers to the field in `got`, not to the map's node, and outlives the erase.
        theirs.erase(it);
        if (f.fontHandle)
            continue;
        // The sizes are compared first, so `std::equal` does not read past the other field.
        const bool same = f.size == g.size && std::equal(expected.bytes.begin() + f.offset,
                                                         expected.bytes.begin() + f.offset + f.size,
                                                         got.bytes.begin() + g.offset);
        if (!same)
            note(f.name + ": " + shownValue(got.bytes, g) + " for " +
                 shownValue(expected.bytes, f));
    }
    // Left in the order of the file, not of their names.
    std::vector<const FileField*> extra;
    for (const auto& [name, field] : theirs)
        extra.push_back(field);
    std::sort(extra.begin(), extra.end(),
              [](const FileField* a, const FileField* b) { return a->offset < b->offset; });
    for (const FileField* f : extra)
        note("also " + f->name + " (" + shownValue(got.bytes, *f) + ")");
    return out.str();
}

std::vector<std::uint32_t> fontHandles(const FixtureBytes& layout,
                                       const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint32_t> handles;
    for (const FileField& f : layout.fields) {
        // A handle the file is too short to hold is left out, so the result can have fewer entries
        // than the layout has handles.
        if (!f.fontHandle || f.offset + 4 > bytes.size())
            continue;
        std::uint32_t value = 0;
        // From the highest byte down, as the file stores the lowest first: 78 56 34 12 becomes
        // 0x12345678.
        for (int i = 3; i >= 0; --i)
            value = value << 8 | bytes[f.offset + i];
        handles.push_back(value);
    }
    return handles;
}

}  // namespace kelo::test
