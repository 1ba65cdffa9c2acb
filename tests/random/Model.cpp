/*
 * Reads a data file into plain values and holds it against the arrangement that the tester's own
 * actions should have produced. readFileSeen fills a FileSeen; fileHolds walks it beside the Model
 * in a Stood, switches first, then the menu sphere, the ungrouped launchers and the groups, and
 * returns the first difference in words, empty text meaning agreement. The Model's lists hold
 * window handles and its `launchers` map holds the record for each handle, so methods that edit
 * one must keep the other in step. Where several windows could hold each other's records,
 * tellApart uses the file to settle which has which.
 */
#include "tests/random/Model.h"

#include "tests/model/DataFileModel.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kelo::random {

namespace {

using test::FullNameKind;

// The length -1 makes both conversions count the terminator: "abc" gives 4 units, then 4 bytes,
// and the last resize leaves 3. Without that resize the text would end in a zero character and
// differ from the same name in the model.
std::string utf8FromAnsi(const std::string& text) {
    const int units = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    // One unit is the terminator alone, and 0 means that the conversion failed; both come back as
    // an empty text.
    if (units <= 1)
        return "";
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], units);
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &out[0], bytes, nullptr, nullptr);
    out.resize(static_cast<size_t>(bytes - 1));
    return out;
}

// A text field as a reader takes it: the full name the block holds for it,
// or the ANSI field.
std::string textOf(const test::CurrentFile& file, FullNameKind kind, std::int32_t record,
                   const std::string& field) {
    // The full name wins over the ANSI field, which can hold no more than the system code page
    // has. Both ways give UTF-8, so the result can be compared with the model's names directly.
    const std::string* full = test::heldFullName(file, kind, record);
    return full ? *full : utf8FromAnsi(field);
}

// Two styles are equal when these texts are, so a field left out here would never be compared.
// `record` is the number under which the face is looked up: 0 for the menu sphere, the group's
// index for a group.
StyleSeen styleOf(const test::CurrentFile& file, const test::StoredStyle& s, FullNameKind faceKind,
                  std::int32_t record) {
    const test::StoredFont& f = s.font;
    std::ostringstream out;
    // The casts to int make a byte-wide field print as a number and not as a character.
    out << f.height << " " << f.width << " " << f.escapement << " " << f.orientation << " "
        << f.weight << " " << int(f.italic) << int(f.underline) << int(f.strikeOut) << " "
        << int(f.charSet) << " " << int(f.outPrecision) << int(f.clipPrecision) << int(f.quality)
        << " " << int(f.pitchAndFamily) << " " << textOf(file, faceKind, record, f.face)
        << "; colour " << int(s.red) << "," << int(s.green) << "," << int(s.blue) << ","
        << int(s.spare) << "; custom";
    for (std::uint32_t c : s.customColors)
        out << " " << c;
    return {out.str()};
}

LauncherSeen launcherOf(const test::CurrentFile& file, const test::StoredLauncher& l,
                        std::int32_t record) {
    return {{l.sphere.x, l.sphere.y},
            l.sphere.locked != 0,
            textOf(file, FullNameKind::launcherName, record, l.name),
            textOf(file, FullNameKind::launcherPath, record, l.path)};
}

}  // namespace

// A file that is not there returns the empty text as well, so a caller has to look at `exists`
// before taking empty for a whole file. A file that cannot be opened for some other reason counts
// as absent too. When the parse fails, `out` keeps the default values set at the start.
std::string readFileSeen(const std::string& path, FileSeen& out, bool& exists) {
    out = FileSeen{};
    // Binary mode keeps the bytes as they are: text mode would turn CR LF into LF and stop at a
    // 0x1A byte.
    std::ifstream in(path, std::ios::binary);
    exists = static_cast<bool>(in);
    if (!exists)
        return "";
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    test::CurrentFile file;
    const std::string wrong = test::readWrittenFile(bytes, file);
    if (!wrong.empty())
        return wrong;
    // The order is that of the enum Switch, by which fileHolds and Model::locked index the
    // switches.
    out.flags = {file.animateOrbit != 0, file.hidden != 0,     file.alwaysOnTop != 0,
                 file.blindOn != 0,      file.shareStyle != 0, file.lockAll != 0};
    out.menuPlace = {file.menu.x, file.menu.y};
    out.menuLocked = file.menu.locked != 0;
    out.menuHue = file.menuHue;
    out.menuStyle = styleOf(file, file.menuStyle, FullNameKind::menuFace, 0);
    // Launchers are numbered through the whole file, the ungrouped ones first, so the counter is
    // not set back for a group. With 2 ungrouped launchers, the first group's begin at record 2.
    // Groups have a count of their own.
    std::int32_t launcher = 0;
    for (const test::StoredLauncher& l : file.launchers)
        out.launchers.push_back(launcherOf(file, l, launcher++));
    std::int32_t group = 0;
    for (const test::StoredGroup& g : file.groups) {
        GroupSeen seen;
        seen.place = {g.sphere.x, g.sphere.y};
        seen.locked = g.sphere.locked != 0;
        seen.hue = g.hueShift;
        seen.style = styleOf(file, g.style, FullNameKind::groupFace, group);
        seen.name = textOf(file, FullNameKind::groupName, group, g.name);
        for (const test::StoredLauncher& l : g.launchers)
            seen.launchers.push_back(launcherOf(file, l, launcher++));
        out.groups.push_back(seen);
        ++group;
    }
    return "";
}

// The pointer leads into `groups`, so it holds only until a group is added or removed.
GroupModel* Model::group(HWND hwnd) {
    for (GroupModel& g : groups)
        if (g.hwnd == hwnd)
            return &g;
    return nullptr;
}

// The other overload only searches, so casting const away here changes nothing in the model.
const GroupModel* Model::group(HWND hwnd) const {
    return const_cast<Model*>(this)->group(hwnd);
}

// Gives the list itself, not a copy, so that unlink can erase from it. Like the pointer from
// group(), one into a group's list must not be kept while groups are added or removed.
std::vector<HWND>* Model::listOf(HWND launcher) {
    if (std::find(ungrouped.begin(), ungrouped.end(), launcher) != ungrouped.end())
        return &ungrouped;
    for (GroupModel& g : groups)
        if (std::find(g.launchers.begin(), g.launchers.end(), launcher) != g.launchers.end())
            return &g.launchers;
    return nullptr;
}

const GroupModel* Model::groupOf(HWND launcher) const {
    for (const GroupModel& g : groups)
        if (std::find(g.launchers.begin(), g.launchers.end(), launcher) != g.launchers.end())
            return &g;
    return nullptr;
}

// The switch that locks everything goes before a sphere's own lock. A window that is neither the
// menu sphere nor a known group or launcher counts as unlocked.
bool Model::locked(HWND sphere, HWND menu) const {
    if (flags[kLockAll])
        return true;
    if (sphere == menu)
        return menuLocked;
    if (const GroupModel* g = group(sphere))
        return g->locked;
    auto l = launchers.find(sphere);
    return l != launchers.end() && l->second.locked;
}

// listOf has just found the launcher in this list, so the find cannot give end(), which erase must
// not be handed.
void Model::unlink(HWND launcher) {
    if (std::vector<HWND>* list = listOf(launcher))
        list->erase(std::find(list->begin(), list->end(), launcher));
}

// The handle has to leave `uncertain` too. Left there, it would add a record in tellApart that no
// list has a slot for, and the comparison there would fail for each later file.
void Model::removeLauncher(HWND launcher) {
    uncertain.erase(launcher);
    unlink(launcher);
    launchers.erase(launcher);
}

// Only the group and its list go. The records of its launchers stay in `launchers`, so those have
// to be removed or relinked separately.
void Model::removeGroup(HWND hwnd) {
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [&](const GroupModel& g) { return g.hwnd == hwnd; }),
                 groups.end());
}

// The record is copied before its old key is erased. `list` may be the one the launcher is already
// in: with [A, B], relinking A to C gives [B, C]. An uncertain launcher stays uncertain under its
// new handle.
void Model::relink(HWND from, HWND to, std::vector<HWND>& list) {
    if (uncertain.erase(from))
        uncertain.insert(to);
    const LauncherModel record = launchers[from];
    unlink(from);
    launchers.erase(from);
    launchers[to] = record;
    list.push_back(to);
}

bool Model::takeUnlocked(HWND launcher, const std::map<HWND, Place>& places) {
    const std::vector<HWND>* list = listOf(launcher);
    if (!list || !uncertain.count(launcher))
        return false;
    // The record assumed for it is unlocked already, which agrees with the drag, so nothing has to
    // be exchanged.
    if (!launchers[launcher].locked)
        return true;
    // A window with no known place gets -1,-1, so two such launchers of one list count as standing
    // together.
    auto placeOf = [&](HWND h) {
        auto p = places.find(h);
        return p == places.end() ? Place{-1, -1} : p->second;
    };
    for (HWND other : *list)
        if (other != launcher && uncertain.count(other) && placeOf(other) == placeOf(launcher) &&
            !launchers[other].locked) {
            // A swap, not a copy, keeps the same records in the list. If A was taken for the
            // locked one and B for the unlocked one, A is now unlocked and B locked, and tellApart
            // can still match both records to the file.
            std::swap(launchers[launcher], launchers[other]);
            return true;
        }
    return false;
}

// Has to be called before the change, as it compares the records as they are now. With A and B
// alike in name, path and lock and C different, changing(A) marks A and B and leaves C out.
void Model::changing(HWND launcher) {
    const std::vector<HWND>* list = listOf(launcher);
    if (!list)
        return;
    // A reference into a map stays good when entries are added, so the lookups in the loop do not
    // disturb it.
    const LauncherModel& mine = launchers[launcher];
    for (HWND other : *list) {
        const LauncherModel& theirs = launchers[other];
        if (other != launcher && theirs.name == mine.name && theirs.path == mine.path &&
            theirs.locked == mine.locked) {
            uncertain.insert(other);
            uncertain.insert(launcher);
        }
    }
}

namespace {

std::string describeLauncher(const LauncherModel& l) {
    return "\"" + l.name + "\" \"" + l.path + "\"" + (l.locked ? " locked" : "");
}

std::string describeLauncher(const LauncherSeen& l) {
    return "\"" + l.name + "\" \"" + l.path + "\"" + (l.locked ? " locked" : "") + " at " +
           std::to_string(l.place[0]) + "," + std::to_string(l.place[1]);
}

}  // namespace

// Each handle in a list needs its record in `launchers`: `at` throws for one that has none.
std::string Model::describe() const {
    std::ostringstream out;
    out << "switches";
    for (bool f : flags)
        out << " " << f;
    out << "; menu" << (menuLocked ? " locked" : "") << " hue " << menuHue << "; launchers:";
    for (HWND l : ungrouped)
        out << " " << describeLauncher(launchers.at(l));
    for (const GroupModel& g : groups) {
        out << "; group \"" << g.name << "\" hue " << g.hue << (g.locked ? " locked" : "")
            << (g.open ? " (open)" : "") << " with";
        for (HWND l : g.launchers)
            out << " " << describeLauncher(launchers.at(l));
    }
    return out.str();
}

std::string describe(const FileSeen& file) {
    std::ostringstream out;
    out << "switches";
    for (bool f : file.flags)
        out << " " << f;
    out << "; menu at " << file.menuPlace[0] << "," << file.menuPlace[1]
        << (file.menuLocked ? " locked" : "") << " hue " << file.menuHue << "; launchers:";
    for (const LauncherSeen& l : file.launchers)
        out << " " << describeLauncher(l);
    for (const GroupSeen& g : file.groups) {
        out << "; group \"" << g.name << "\" at " << g.place[0] << "," << g.place[1] << " hue "
            << g.hue << (g.locked ? " locked" : "") << " with";
        for (const LauncherSeen& l : g.launchers)
            out << " " << describeLauncher(l);
    }
    return out.str();
}

namespace {

// The two tests are not opposites. On a screen 800 wide, a sphere of size 40 is out of sight at x
// = 800 or x = -40 and wholly shown from 0 to 760; at 780 it shows in part, and neither test is
// true.
struct Screen {
    int width;
    int height;
    bool showsNothingOf(const Place& p, int size) const {
        return p[0] >= width || p[1] >= height || p[0] + size <= 0 || p[1] + size <= 0;
    }
    bool showsAllOf(const Place& p, int size) const {
        return p[0] >= 0 && p[1] >= 0 && p[0] + size <= width && p[1] + size <= height;
    }
};

std::string at(const Place& p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]);
}

// The file's place of a sphere shown at `shown`: the same, or one that no
// pixel of the screen shows while the window stands wholly on it.
std::string placeHolds(const Place& inFile, const Place& shown, int size, const Screen& screen) {
    // With those numbers, a sphere saved at 900,10 may be shown at 760,10. One saved at 780,10 is
    // partly visible, so it must be shown exactly there.
    if (inFile == shown || (screen.showsNothingOf(inFile, size) && screen.showsAllOf(shown, size)))
        return "";
    // The text begins with a space because the callers put the sphere's name before it.
    return " is shown at " + at(shown) + " but saved at " + at(inFile);
}

// The place is not judged here, because the model's record has none; listHolds does that.
std::string launcherHolds(const LauncherSeen& f, const LauncherModel& m) {
    if (f.name != m.name || f.path != m.path || f.locked != m.locked)
        return " is " + describeLauncher(m) + " but saved as " + describeLauncher(f);
    return "";
}

// The lists are matched by index, so the same launchers in another order are a difference.
// `placed` is true for the ungrouped launchers and false for a group's, whose saved places are not
// compared.
std::string listHolds(const std::vector<LauncherSeen>& file, const std::vector<HWND>& list,
                      const Stood& stood, bool placed, const std::string& where) {
    const Screen screen{stood.width, stood.height};
    if (file.size() != list.size())
        return where + " holds " + std::to_string(list.size()) + " launcher(s) but " +
               std::to_string(file.size()) + " are saved";
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string what = where + "'s launcher " + std::to_string(i);
        std::string wrong = launcherHolds(file[i], stood.model.launchers.at(list[i]));
        if (wrong.empty() && placed) {
            // A launcher whose place was not taken passes on its record alone.
            auto p = stood.places.find(list[i]);
            if (p != stood.places.end())
                wrong = placeHolds(file[i].place, p->second, stood.smallSize, screen);
        }
        if (!wrong.empty())
            return what + wrong;
    }
    return "";
}

// Whether the file's group `f` is the model's `g` as far as an open group
// can be told: its place and its launchers.
bool mayBe(const GroupSeen& f, const GroupModel& g, const Stood& stood) {
    // The places must be equal here, without the allowance that placeHolds makes for one off the
    // screen. A group whose place was not taken cannot be recognised and is treated as not saved.
    auto p = stood.places.find(g.hwnd);
    return f.launchers.size() == g.launchers.size() && p != stood.places.end() &&
           p->second == f.place;
}

std::string groupHolds(const GroupSeen& f, GroupModel& g, Stood& stood, size_t index, bool learn) {
    const Screen screen{stood.width, stood.height};
    const std::string what = "group " + std::to_string(index) + " \"" + g.name + "\"";
    if (!g.open && f.name != g.name)
        return what + " is saved as \"" + f.name + "\"";
    if (f.hue != g.hue)
        return what + " has the hue " + std::to_string(g.hue) + " but is saved with " +
               std::to_string(f.hue);
    if (f.locked != g.locked)
        return what +
               (g.locked ? " is locked but saved unlocked" : " is unlocked but saved locked");
    // While the style is unknown any saved one passes; with `learn` it is then taken over, and
    // later files are held to it.
    if (g.styleKnown && f.style != g.style)
        return what + "'s label style is " + g.style.text + " but saved as " + f.style.text;
    if (learn && !g.styleKnown && !g.open) {
        g.styleKnown = true;
        g.style = f.style;
    }
    auto p = stood.places.find(g.hwnd);
    if (p != stood.places.end()) {
        const std::string wrong = placeHolds(f.place, p->second, stood.bigSize, screen);
        if (!wrong.empty())
            return what + wrong;
    }
    return listHolds(f.launchers, g.launchers, stood, false, what);
}

// The file's groups from `fi` on against the model's from `mi` on; an open
// group of the model may be missing from the file.
std::string groupsHold(const FileSeen& file, size_t fi, Stood& stood, size_t mi, bool learn) {
    std::vector<GroupModel>& groups = stood.model.groups;
    // With the model's groups used up, the file's must be too. `fi` moves on only past a group
    // that exists, so the subtraction cannot go below zero.
    if (mi == groups.size())
        return fi == file.groups.size()
                   ? ""
                   : std::to_string(file.groups.size() - fi) +
                         " group(s) too many are saved, from " + std::to_string(fi) + " on";
    GroupModel& g = groups[mi];
    // An open group is tried as saved first and as missing second. Take A, B (open) and C against
    // a file with A and C: if the saved C does not look like B, or the rest fails once B has taken
    // it, B is skipped and C is held to C. When both ways fail, the text of the second is
    // returned.
    if (g.open) {
        if (fi < file.groups.size() && mayBe(file.groups[fi], g, stood) &&
            groupsHold(file, fi + 1, stood, mi + 1, learn).empty())
            return "";
        return groupsHold(file, fi, stood, mi + 1, learn);
    }
    if (fi == file.groups.size())
        return "group " + std::to_string(mi) + " \"" + g.name + "\" is not saved";
    const std::string wrong = groupHolds(file.groups[fi], g, stood, mi, learn);
    return wrong.empty() ? groupsHold(file, fi + 1, stood, mi + 1, learn) : wrong;
}

// Indexed by the values of Switch, so the order must follow that enum.
const char* const kSwitchNames[] = {"animation", "hidden",       "always on top",
                                    "blind",     "shared style", "lock all"};

}  // namespace

// `stood` is not const because `learn` writes styles into its model. The check stops at the first
// difference, so one text may hide others further down.
std::string fileHolds(const FileSeen& file, Stood& stood, bool learn) {
    Model& m = stood.model;
    for (int i = 0; i < kSwitches; ++i)
        if (file.flags[i] != m.flags[i])
            return std::string("the switch \"") + kSwitchNames[i] + "\" is " +
                   (m.flags[i] ? "on" : "off") + " but saved " + (file.flags[i] ? "on" : "off");
    if (file.menuLocked != m.menuLocked)
        return m.menuLocked ? "the menu sphere is locked but saved unlocked"
                            : "the menu sphere is unlocked but saved locked";
    if (file.menuHue != m.menuHue)
        return "the menu sphere's hue is saved as " + std::to_string(file.menuHue);
    if (m.menuStyleKnown && file.menuStyle != m.menuStyle)
        return "the menu sphere's label style is " + m.menuStyle.text + " but saved as " +
               file.menuStyle.text;
    const Screen screen{stood.width, stood.height};
    auto menu = stood.places.find(stood.menu);
    if (menu != stood.places.end()) {
        const std::string wrong = placeHolds(file.menuPlace, menu->second, stood.bigSize, screen);
        if (!wrong.empty())
            return "the menu sphere" + wrong;
    }
    std::string wrong = listHolds(file.launchers, m.ungrouped, stood, true, "the menu sphere");
    if (wrong.empty())
        wrong = groupsHold(file, 0, stood, 0, learn);
    // Reached with an empty `wrong` only when everything else agreed, so a file that fails does
    // not set the menu sphere's style.
    if (wrong.empty() && learn && !m.menuStyleKnown) {
        m.menuStyleKnown = true;
        m.menuStyle = file.menuStyle;
    }
    return wrong;
}

// Goes in two stages: first it checks that the uncertain windows and their slots in the file have
// the same records in some order, then it deals the records out. The lists are not touched before
// the first stage has passed.
bool tellApart(const FileSeen& file, Stood& stood) {
    Model& m = stood.model;
    if (m.uncertain.empty())
        return false;
    struct Slot {
        // Points at the entry in the model's list, so writing through it puts another window into
        // that slot. The lists must not grow or shrink while slots are in use.
        HWND* window;
        const LauncherSeen* saved;
        bool placed;  // an ungrouped launcher, whose window stands where it is saved
    };
    std::vector<Slot> slots;
    auto collect = [&](std::vector<HWND>& list, const std::vector<LauncherSeen>& saved,
                       bool placed) {
        for (size_t i = 0; i < list.size() && i < saved.size(); ++i)
            if (m.uncertain.count(list[i]))
                slots.push_back({&list[i], &saved[i], placed});
    };
    collect(m.ungrouped, file.launchers, true);
    // Groups are paired by index, which means nothing when their numbers differ. Uncertain
    // launchers in groups then get no slot, `mine` comes out longer than `saved`, and the answer
    // is false.
    if (m.groups.size() == file.groups.size())
        for (size_t i = 0; i < m.groups.size(); ++i)
            collect(m.groups[i].launchers, file.groups[i].launchers, false);
    // The line breaks keep the parts separate: without them, name "ab" with path "c" would equal
    // name "a" with path "bc".
    auto key = [](const std::string& name, const std::string& path, bool locked) {
        return name + "\n" + path + "\n" + (locked ? "1" : "0");
    };
    std::vector<std::string> mine, saved;
    for (HWND h : m.uncertain) {
        const LauncherModel& l = m.launchers[h];
        mine.push_back(key(l.name, l.path, l.locked));
    }
    for (const Slot& s : slots)
        saved.push_back(key(s.saved->name, s.saved->path, s.saved->locked));
    // Sorting makes the comparison blind to order but not to repeats: x, y, y matches y, x, y but
    // not x, x, y.
    std::sort(mine.begin(), mine.end());
    std::sort(saved.begin(), saved.end());
    if (mine != saved)
        return false;
    // A group's launchers stay in their list, which their owner windows
    // show: each takes the record saved at its slot. The ungrouped ones
    // take the record saved at the place where they stand, or where places
    // tell nothing, the one saved at their slot.
    std::vector<HWND> pool;
    for (const Slot& s : slots)
        if (s.placed)
            pool.push_back(*s.window);
    std::map<HWND, LauncherModel> records;
    for (const Slot& s : slots) {
        if (s.placed) {
            auto standsThere = [&](HWND h) {
                auto p = stood.places.find(h);
                return p != stood.places.end() && p->second == s.saved->place;
            };
            // Say the list is [A, B], slot 0 is saved at 10,10 and slot 1 at 50,10, while A stands
            // at 50,10 and B at 10,10. Slot 0 then takes B and slot 1 takes A, so the list becomes
            // [B, A], the file's order.
            auto it = std::find_if(pool.begin(), pool.end(), standsThere);
            if (it == pool.end())
                it = std::find(pool.begin(), pool.end(), *s.window);
            // The slot's own window may have gone to an earlier slot; then the first one left will
            // do. The pool cannot be empty, as it began with one window for each placed slot and
            // gives up one at each.
            if (it == pool.end())
                it = pool.begin();
            *s.window = *it;
            pool.erase(it);
        }
        // For a placed slot this is the window just put there, not the one that held the slot
        // before.
        records[*s.window] = {s.saved->name, s.saved->path, s.saved->locked};
    }
    for (const auto& r : records)
        m.launchers[r.first] = r.second;
    return true;
}

}  // namespace kelo::random
