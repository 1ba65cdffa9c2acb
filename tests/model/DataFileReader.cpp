// The model's reader of both formats: every field taken back into the
// structs the writer lays out, and what it found around them (where the file
// ends, the block's state, bytes a write would not give back).
#include "tests/model/DataFileModel.h"

#include <algorithm>
#include <sstream>

namespace kelo::test {
namespace {

// The block's entries may take room for every name of the largest file at
// its longest, twice over: 2 x (2 x 4000 spheres + 2) entries of 6 + 8 + 3 x
// 255 bytes. A block that claims more is void.
constexpr std::size_t kMostEntryBytes = 2 * (2 * 4000 + 2) * (6 + 8 + 3 * 255);

// A bounds-checked walk over the bytes from `at` up to `end`, shared by both formats. A read that
// doesn't fit returns false, moves nothing and leaves its target as it was. Failure isn't sticky:
// with 3 bytes left a u32 fails, yet a u8 after it would succeed, so callers chain reads with &&
// or a flag and stop at the first false.
class Cursor {
public:
    // Needs `at` <= `end` <= bytes.size(), since left() subtracts unsigned values and would wrap.
    // The vector is held by reference, so it must outlive the cursor unchanged.
    Cursor(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t end)
        : bytes_(bytes), at_(at), end_(end) {}

    // Counted from the start of the vector, not from where this cursor began, so it can be used
    // directly as a file offset.
    std::size_t at() const { return at_; }
    std::size_t left() const { return end_ - at_; }
    // Where the bytes ran out first, by the name of the field asked for.
    const std::string& endedIn() const { return endedIn_; }
    const std::vector<std::string>& oddities() const { return oddities_; }

    bool u8(const std::string& name, std::uint8_t& v) {
        if (!has(name, 1))
            return false;
        v = bytes_[at_++];
        return true;
    }
    bool u16(const std::string& name, std::uint16_t& v) {
        std::uint32_t wide = 0;
        if (!little(name, 2, wide))
            return false;
        v = static_cast<std::uint16_t>(wide);
        return true;
    }
    bool u32(const std::string& name, std::uint32_t& v) { return little(name, 4, v); }
    bool i32(const std::string& name, std::int32_t& v) {
        std::uint32_t u = 0;
        if (!little(name, 4, u))
            return false;
        // Stored FF FF FF FF becomes -1 here; as a record count that names no record.
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool i16(const std::string& name, std::int16_t& v) {
        std::uint32_t u = 0;
        if (!little(name, 2, u))
            return false;
        // Stored FF FF becomes -1, which lets readLegacyFile refuse it as a length below 0.
        v = static_cast<std::int16_t>(static_cast<std::uint16_t>(u));
        return true;
    }
    // A NUL-ended text in a field of `width` bytes: the bytes before its NUL,
    // or all of them when it has none.
    bool text(const std::string& name, std::size_t width, std::string& v) {
        // The whole width must be there, even when the NUL comes early in it.
        if (!has(name, width))
            return false;
        const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(at_);
        const auto last = first + static_cast<std::ptrdiff_t>(width);
        const auto nul = std::find(first, last, std::uint8_t(0));
        // Without a NUL, v takes the full width, 256 characters for a name; asStored later cuts
        // such a text to 255.
        v.assign(first, nul);
        if (nul == last)
            oddities_.push_back(name + " has no NUL");
        else if (std::any_of(nul, last, [](std::uint8_t b) { return b != 0; }))
            oddities_.push_back(name + " holds bytes behind its NUL");
        // Moves by the field's width and not by the text's length, so the next field is read from
        // its own place.
        at_ += width;
        return true;
    }
    // `size` bytes as they stand.
    bool raw(const std::string& name, std::size_t size, std::string& v) {
        if (!has(name, size))
            return false;
        // A NUL is kept like any other byte, and a size of 0 succeeds even at the end, giving an
        // empty string.
        v.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return true;
    }

private:
    // Compares against what is left instead of adding to the offset, so a huge size can't overflow
    // the sum. The first name that fails is kept, and later failures don't replace it.
    bool has(const std::string& name, std::size_t size) {
        if (size <= left())
            return true;
        if (endedIn_.empty())
            endedIn_ = name;
        return false;
    }
    bool little(const std::string& name, int size, std::uint32_t& v) {
        if (!has(name, std::size_t(size)))
            return false;
        v = 0;
        // Lowest byte first in the file, so it builds from the last byte down: 34 12 gives 0x12,
        // then 0x1234.
        for (int i = size - 1; i >= 0; --i)
            v = v << 8 | bytes_[at_ + std::size_t(i)];
        at_ += std::size_t(size);
        return true;
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_;
    std::size_t end_;
    std::string endedIn_;
    std::vector<std::string> oddities_;
};

// The && chain reads in file order and stops at the first field that doesn't fit. A sphere takes 9
// bytes: 4 + 4 + 1.
bool readSphere(Cursor& c, const std::string& what, StoredSphere& s) {
    return c.i32(what + " x", s.x) && c.i32(what + " y", s.y) && c.u8(what + " locked", s.locked);
}

// Takes 132 bytes: the handle's 4, the font's 60 (five 4-byte numbers, eight single bytes, a face
// of 32), the text colour's 4 and 16 custom colours of 4. The order of the calls is the file's
// layout, so moving one shifts what the later ones read.
bool readStyle(Cursor& c, const std::string& what, StoredStyle& s) {
    StoredFont& f = s.font;
    const std::string font = what + " font ";
    bool ok = c.u32(what + " font handle", s.fontHandle) && c.i32(font + "height", f.height) &&
              c.i32(font + "width", f.width) && c.i32(font + "escapement", f.escapement) &&
              c.i32(font + "orientation", f.orientation) && c.i32(font + "weight", f.weight) &&
              c.u8(font + "italic", f.italic) && c.u8(font + "underline", f.underline) &&
              c.u8(font + "strike out", f.strikeOut) && c.u8(font + "char set", f.charSet) &&
              c.u8(font + "out precision", f.outPrecision) &&
              c.u8(font + "clip precision", f.clipPrecision) && c.u8(font + "quality", f.quality) &&
              c.u8(font + "pitch and family", f.pitchAndFamily) &&
              c.text(font + "face", 32, f.face) && c.u8(what + " text blue", s.blue) &&
              c.u8(what + " text green", s.green) && c.u8(what + " text red", s.red) &&
              c.u8(what + " text spare", s.spare);
    for (int i = 0; ok && i < 16; ++i)
        ok = c.u32(what + " custom colour " + std::to_string(i), s.customColors[i]);
    return ok;
}

// 521 bytes: a sphere of 9 and two fixed fields of 256.
bool readLauncher(Cursor& c, const std::string& what, StoredLauncher& l) {
    return readSphere(c, what, l.sphere) && c.text(what + " name", 256, l.name) &&
           c.text(what + " path", 256, l.path);
}

// The records behind the header, in the file's order.
bool readRecords(Cursor& c, CurrentFile& out) {
    std::int32_t launchers = 0, groups = 0;
    if (!readSphere(c, "menu", out.menu) || !c.i32("menu hue", out.menuHue) ||
        !readStyle(c, "menu", out.menuStyle) || !c.i32("menu launcherCount", launchers) ||
        !c.i32("menu groupCount", groups))
        return false;
    // Kept as read, beside the lists, so that a count that differs from its list's length, such as
    // -1 with no launchers, survives a write of the model.
    out.launcherCount = launchers;
    out.groupCount = groups;
    // The signed compare makes a count of 0 or less run no pass. Nothing is reserved from the
    // count, so an enormous one costs no memory up front and simply stops where the file's bytes
    // do.
    for (std::int32_t i = 0; i < launchers; ++i) {
        StoredLauncher l;
        if (!readLauncher(c, "launcher " + std::to_string(i), l))
            return false;
        // Appended once it is whole; a launcher cut off by the end of the file is dropped.
        out.launchers.push_back(l);
    }
    for (std::int32_t g = 0; g < groups; ++g) {
        const std::string what = "group " + std::to_string(g);
        StoredGroup group;
        std::int32_t count = 0;
        if (!readSphere(c, what, group.sphere) || !c.i32(what + " hue", group.hueShift) ||
            !readStyle(c, what, group.style) || !c.text(what + " name", 256, group.name) ||
            !c.i32(what + " launcherCount", count))
            return false;
        group.launcherCount = count;
        // The group is in the file from its record on, even when its
        // launchers are not.
        out.groups.push_back(group);
        for (std::int32_t i = 0; i < count; ++i) {
            StoredLauncher l;
            if (!readLauncher(c, what + " launcher " + std::to_string(i), l))
                return false;
            // `group` was copied into the list above, so launchers must go to the list's own
            // element.
            out.groups.back().launchers.push_back(l);
        }
    }
    return c.u8("blind useBuiltIn", out.blind.useBuiltIn) &&
           c.text("blind picturePath", 256, out.blind.picturePath);
}

// Splits the block into entries of a 2-byte kind, a 4-byte length and the content. A pass that
// goes on takes at least 6 bytes, so the loop ends. At an entry that runs past the end it stops
// with a blockProblem, while the entries before it stay in `out` and the block still counts as
// read.
void readEntries(Cursor& c, CurrentFile& out, CurrentRead& how) {
    while (c.left() > 0) {
        const std::size_t at = c.at();
        std::uint16_t kind = 0;
        std::uint32_t length = 0;
        if (!c.u16("kind", kind) || !c.u32("length", length) || length > c.left()) {
            how.blockProblem =
                "the entry at offset " + std::to_string(at) + " runs past the block's entries";
            return;
        }
        std::string content;
        // The result needs no check: `length` was just compared with what is left.
        c.raw("content", length, content);
        // A full name needs 8 bytes before its text, 4 for the record and 4 for the key. A kind
        // from 1 to 6 with shorter content, say 5 bytes, is kept raw among the other entries.
        if (kind >= 1 && kind <= 6 && length >= 8) {
            FullName n;
            n.kind = static_cast<FullNameKind>(kind);
            std::uint32_t record = 0, key = 0;
            // Both numbers have their lowest byte first: the record in bytes 0 to 3, the key in 4
            // to 7. The cast to an unsigned byte matters, as a signed char of 0xFF would widen to
            // 0xFFFFFFFF and overwrite the higher bytes.
            for (int i = 3; i >= 0; --i) {
                record = record << 8 | std::uint8_t(content[std::size_t(i)]);
                key = key << 8 | std::uint8_t(content[std::size_t(4 + i)]);
            }
            n.record = static_cast<std::int32_t>(record);
            n.key = key;
            n.text = content.substr(8);
            // With exactly 8 bytes of content the text is empty, which isFullText refuses later.
            out.fullNames.push_back(n);
        } else {
            out.otherEntries.push_back(
                {kind, std::vector<std::uint8_t>(content.begin(), content.end())});
        }
    }
}

// Relies on how.recordsEnd being set, so it runs after the records have been read whole. The
// checks go from the tag to the header, the claimed length and last the CRC, and entries are taken
// once they have passed. Until then how.end stays behind the records.
void readBlock(const std::vector<std::uint8_t>& bytes, CurrentFile& out, CurrentRead& how) {
    const std::size_t start = how.recordsEnd;
    const std::uint8_t tag[4] = {'K', '3', 'B', 0x0A};
    if (bytes.size() - start < 4 ||
        !std::equal(tag, tag + 4, bytes.begin() + std::ptrdiff_t(start)))
        return;
    // Set before the checks, so that each early return below leaves the block marked as ignored.
    how.block = BlockState::ignored;
    Cursor header(bytes, start + 4, bytes.size());
    std::uint32_t length = 0, crc = 0;
    if (!header.u32("block length", length) || !header.u32("block CRC", crc)) {
        how.blockProblem = "the file ends inside the block's header";
        return;
    }
    if (length > kMostEntryBytes) {
        how.blockProblem = "the block claims " + std::to_string(length) + " bytes of entries";
        return;
    }
    // Must come before the CRC, which would otherwise run past the end of the vector.
    if (header.left() < length) {
        how.blockProblem = "the file ends inside the block's entries";
        return;
    }
    // The CRC covers the entries alone, not the tag, the length or the CRC field itself.
    if (crc32Of(bytes.data() + header.at(), length) != crc) {
        how.blockProblem = "the block's CRC does not match its entries";
        return;
    }
    how.block = BlockState::read;
    // Bounded by the block's length and not the file's end, so an entry can't reach into bytes
    // behind the block.
    Cursor entries(bytes, header.at(), header.at() + length);
    readEntries(entries, out, how);
    // Counts the full claimed length, even when readEntries stopped at a bad entry before it.
    how.end = header.at() + length;
}

// The text of a field as a reader ends it: up to its NUL, at most
// `width` - 1 bytes.
std::string asStored(const std::string& text, std::size_t width) {
    // Without a NUL, find gives npos and substr keeps the whole text. The limit leaves room for
    // the NUL: 255 bytes for a name, 31 for a face.
    std::string s = text.substr(0, text.find('\0'));
    return s.size() < width ? s : s.substr(0, width - 1);
}

std::uint32_t crcOfText(const std::string& s) {
    return crc32Of(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// Walks the lists as they are, ignoring the launcherCount values. With 2 ungrouped launchers and
// groups of 3 and 1, record 5 becomes 3 after the ungrouped ones, then 0 after the first group:
// the second group's launcher 0. The pointer goes into the file's vectors, so a change to them may
// invalidate it.
const StoredLauncher* launcherAt(const CurrentFile& file, std::int32_t record) {
    if (record < 0)
        return nullptr;
    std::size_t i = std::size_t(record);
    if (i < file.launchers.size())
        return &file.launchers[i];
    i -= file.launchers.size();
    for (const StoredGroup& g : file.groups) {
        if (i < g.launchers.size())
            return &g.launchers[i];
        i -= g.launchers.size();
    }
    return nullptr;
}

// The field an entry stands for, with its width; false when its record is
// not in the file.
bool fieldOf(const CurrentFile& file, FullNameKind kind, std::int32_t record, std::string& text,
             std::size_t& width) {
    // Both lookups are done whatever the kind, as they merely give null for a record out of range;
    // the switch picks the one that applies. The returned pointers turn into true when the record
    // was found.
    const StoredLauncher* l = launcherAt(file, record);
    const StoredGroup* g = record >= 0 && std::size_t(record) < file.groups.size()
                               ? &file.groups[std::size_t(record)]
                               : nullptr;
    width = 256;
    switch (kind) {
        case FullNameKind::launcherName: text = l ? l->name : ""; return l;
        case FullNameKind::launcherPath: text = l ? l->path : ""; return l;
        case FullNameKind::groupName: text = g ? g->name : ""; return g;
        case FullNameKind::groupFace:
            width = 32;
            text = g ? g->style.font.face : "";
            return g;
        case FullNameKind::menuFace:
            width = 32;
            text = file.menuStyle.font.face;
            return record == 0;
        case FullNameKind::picturePath: text = file.blind.picturePath; return record == 0;
    }
    return false;
}

}  // namespace

// Decodes one code point per pass: the lead byte sets how many bytes follow and the least value
// that length may encode. C3 A9 gives 3 << 6 | 0x29 = 0xE9, one unit.
bool isFullText(const std::string& text, std::size_t mostUnits) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint8_t lead = std::uint8_t(text[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0, least = 0;
        if (lead == 0)
            return false;
        if (lead < 0x80) {
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, cp = lead & 0x1Fu, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, cp = lead & 0x0Fu, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, cp = lead & 0x07u, least = 0x10000;
        } else {
            return false;
        }
        // Needs the lead and its `extra` bytes: a lead of E2 with one byte behind it has 2 <= 2
        // and is refused before the loop reads past the end.
        if (text.size() - i <= extra)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const std::uint8_t b = std::uint8_t(text[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (b & 0x3Fu);
        }
        // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates (ED A0 80 gives
        // 0xD800) and values past Unicode's end (F4 90 80 80 gives 0x110000).
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        // Above 0xFFFF a character takes a surrogate pair in UTF-16, so the limit counts it twice.
        units += cp >= 0x10000 ? 2 : 1;
        i += extra + 1;
    }
    return units >= 1 && units <= mostUnits;
}

// An entry that fails any test is passed over and the search goes on, so a stale one doesn't hide
// a later one that holds. The result points into file.fullNames and lasts as long as that list is
// unchanged.
const std::string* heldFullName(const CurrentFile& file, FullNameKind kind, std::int32_t record) {
    const bool face = kind == FullNameKind::menuFace || kind == FullNameKind::groupFace;
    for (const FullName& n : file.fullNames) {
        std::string field;
        std::size_t width = 0;
        if (n.kind != kind || n.record != record || !fieldOf(file, kind, record, field, width))
            continue;
        const std::string stored = asStored(field, width);
        // The stored key wins, then keyText, then the field itself. With neither set the key
        // matches by construction, so an entry built by hand holds as long as its text is valid.
        const std::uint32_t key = n.key ? *n.key : crcOfText(n.keyText ? *n.keyText : stored);
        if (key == crcOfText(stored) && isFullText(n.text, face ? 31 : 255))
            return &n.text;
    }
    return nullptr;
}

// Both outputs are reset first, and what was read before a failure stays in them.
bool readCurrentFile(const std::vector<std::uint8_t>& bytes, CurrentFile& out, CurrentRead& how) {
    out = CurrentFile{};
    how = CurrentRead{};
    Cursor c(bytes, 0, bytes.size());
    bool ok = c.u8("magic 0", out.magic[0]) && c.u8("magic 1", out.magic[1]) &&
              c.u8("magic 2", out.magic[2]);
    // The third byte is read and kept but not tested. This return leaves endedIn empty, which is
    // how readWrittenFile tells a wrong magic from a file cut short.
    if (ok && (out.magic[0] != 'K' || out.magic[1] != '3'))
        return false;
    ok = ok && c.u8("animateOrbit", out.animateOrbit) && c.u8("hidden", out.hidden) &&
         c.u8("alwaysOnTop", out.alwaysOnTop) && c.u8("blindOn", out.blindOn) &&
         c.u8("shareStyle", out.shareStyle) && c.u8("lockAll", out.lockAll) && readRecords(c, out);
    // Filled in before the result is tested, so a failed read still says where it stopped. In that
    // case recordsEnd is the start of the field that didn't fit.
    how.endedIn = c.endedIn();
    how.oddities = c.oddities();
    how.recordsEnd = how.end = c.at();
    if (!ok)
        return false;
    readBlock(bytes, out, how);
    return true;
}

std::string readWrittenFile(const std::vector<std::uint8_t>& bytes, CurrentFile& out) {
    CurrentRead how;
    const std::string size = " (" + std::to_string(bytes.size()) + " bytes)";
    if (!readCurrentFile(bytes, out, how)) {
        if (how.endedIn.empty())
            return "the file has no current magic" + size;
        return "the file ends inside " + how.endedIn + size;
    }
    std::ostringstream problems;
    // One finding about the block at most: an ignored or cut block would otherwise also show up as
    // bytes left over or as a failed rewrite.
    if (how.block == BlockState::ignored)
        problems << "its block of full names is void: " << how.blockProblem << "; ";
    else if (!how.blockProblem.empty())
        problems << "its block of full names is cut: " << how.blockProblem << "; ";
    else if (how.end != bytes.size())
        problems << bytes.size() - how.end << " bytes behind what it holds; ";
    for (const std::string& odd : how.oddities)
        problems << odd << "; ";
    // The rewrite is compared when nothing else was found, as a file with oddities or leftover
    // bytes would differ anyway and add a misleading line.
    if (problems.tellp() == 0 && currentFileBytes(out).bytes != bytes)
        problems << "its block's entries are not in the order of their fields; ";
    const std::string text = problems.str();
    // Each problem ends in "; ", so the leading space of `size` is dropped.
    return text.empty() ? "" : text + size.substr(1);
}

// The layout goes by column, not by slot: 32 kinds, the menu's place, 32 places, 32 pairs of
// lengths, then the texts. With the magic the fixed part is 3 + 32 + 8 + 256 + 128 = 427 bytes.
// `ok` carries the first failure through the steps, so later ones are skipped.
std::string readLegacyFile(const std::vector<std::uint8_t>& bytes, LegacyFile& out,
                           std::size_t& end) {
    out = LegacyFile{};
    // The struct's default is 4, for writing; a read counts up from 0 as parts prove whole.
    out.tailParts = 0;
    Cursor c(bytes, 0, bytes.size());
    bool ok = c.u8("magic 0", out.magic[0]) && c.u8("magic 1", out.magic[1]) &&
              c.u8("magic 2", out.magic[2]);
    end = c.at();
    if (ok && (out.magic[0] != 'K' || out.magic[1] != 'D'))
        return "no legacy magic";
    for (int i = 0; ok && i < 32; ++i)
        ok = c.u8("slot " + std::to_string(i) + " kind", out.slots[i].kind);
    ok = ok && c.i32("menu x", out.menuX) && c.i32("menu y", out.menuY);
    for (int i = 0; ok && i < 32; ++i)
        ok = c.i32("slot " + std::to_string(i) + " x", out.slots[i].x) &&
             c.i32("slot " + std::to_string(i) + " y", out.slots[i].y);
    // Held aside because the texts start after the last length. They don't go into the slots'
    // labelLength and pathLength.
    std::int16_t lengths[32][2] = {};
    for (int i = 0; ok && i < 32; ++i)
        ok = c.i16("slot " + std::to_string(i) + " label length", lengths[i][0]) &&
             c.i16("slot " + std::to_string(i) + " path length", lengths[i][1]);
    for (int i = 0; ok && i < 32; ++i) {
        const char* parts[2] = {" label", " path"};
        std::string* texts[2] = {&out.slots[i].label, &out.slots[i].path};
        for (int part = 0; ok && part < 2; ++part) {
            const std::string what = "slot " + std::to_string(i) + parts[part];
            // Tested before the cast to size_t, where -1 would become a huge size. The test runs
            // when the text is due, so `end` is the place where that text would start.
            if (lengths[i][part] < 0 || lengths[i][part] > 255) {
                end = c.at();
                return what + " length " + std::to_string(lengths[i][part]) +
                       " is outside 0 to 255";
            }
            // raw and not text: these strings have no fixed width, and their length alone says
            // where they end.
            ok = c.raw(what, std::size_t(lengths[i][part]), *texts[part]);
        }
    }
    ok = ok && c.i32("animation off", out.animationOff) && c.i32("hidden", out.hidden);
    end = c.at();
    if (!ok)
        return "the file ends inside " + c.endedIn();
    // A part the file ends inside of is missing whole, as are those after it.
    std::int32_t blindOn = 0, alwaysOnTop = 0;
    // Read into locals first, so a part that is cut leaves the defaults in `out`. With 6 bytes of
    // tail, blind on is taken and the 2 colour bytes are dropped: tailParts is 1 and `end` lies
    // behind the first 4.
    std::uint8_t colour[4] = {};
    std::uint32_t custom[16] = {};
    bool more = c.i32("blind on", blindOn);
    if (more) {
        out.blindOn = blindOn;
        out.tailParts = 1;
        end = c.at();
    }
    for (int i = 0; more && i < 4; ++i)
        more = c.u8("text colour", colour[i]);
    if (more) {
        std::copy(colour, colour + 4, out.textColor);
        out.tailParts = 2;
        end = c.at();
    }
    for (int i = 0; more && i < 16; ++i)
        more = c.u32("custom colour", custom[i]);
    if (more) {
        std::copy(custom, custom + 16, out.customColors);
        out.tailParts = 3;
        end = c.at();
    }
    if (more && c.i32("always on top", alwaysOnTop)) {
        out.alwaysOnTop = alwaysOnTop;
        out.tailParts = 4;
        end = c.at();
    }
    // A short or absent tail is no error; tailParts tells the caller how much there was.
    return "";
}

}  // namespace kelo::test
