#pragma once
// The random tester's own account of the arrangement: what the user's actions
// made of it, kept apart from what the program shows or writes, and the data
// file as read back, so that the two can be held to each other field by field.
#include <windows.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kelo::random {

using Place = std::array<int, 2>;

// The six switches in the order the file's header holds them.
enum Switch { kAnimate, kHidden, kOnTop, kBlind, kShareStyle, kLockAll, kSwitches };

// A label style as the file holds it, without the font handle, which belongs
// to the run that wrote it: the font, its face in full, the text colour and
// the custom colours, in words.
struct StyleSeen {
    std::string text;
    bool operator==(const StyleSeen& o) const { return text == o.text; }
    bool operator!=(const StyleSeen& o) const { return !(*this == o); }
};

struct LauncherSeen {
    Place place{};
    bool locked = false;
    std::string name;  // UTF-8, the full text where the file keeps one
    std::string path;
};

struct GroupSeen {
    Place place{};
    bool locked = false;
    int hue = 0;
    StyleSeen style;
    std::string name;
    std::vector<LauncherSeen> launchers;
};

// The data file read back.
struct FileSeen {
    std::array<bool, kSwitches> flags{};
    Place menuPlace{};
    bool menuLocked = false;
    int menuHue = 0;
    StyleSeen menuStyle;
    std::vector<LauncherSeen> launchers;  // the ungrouped ones
    std::vector<GroupSeen> groups;
};

// Reads the data file at `path`. Empty when it is whole; otherwise what is
// wrong with it. `exists` is false when there is no file at all.
std::string readFileSeen(const std::string& path, FileSeen& out, bool& exists);

std::string describe(const FileSeen& file);

struct LauncherModel {
    std::string name;
    std::string path;
    bool locked = false;
};

struct GroupModel {
    HWND hwnd = nullptr;
    std::string name;
    int hue = 0;
    bool locked = false;
    // A new group whose dialog still asks for its name, or one whose end is
    // under way: the file may hold it or not.
    bool open = false;
    // Learned from the first file that holds the group, then held: no action
    // of the tester's changes a style.
    bool styleKnown = false;
    StyleSeen style;
    std::vector<HWND> launchers;  // in list order
};

struct Model {
    std::array<bool, kSwitches> flags{};
    bool menuLocked = false;
    int menuHue = 0;
    bool menuStyleKnown = false;
    StyleSeen menuStyle;
    std::vector<HWND> ungrouped;  // in list order
    std::vector<GroupModel> groups;
    std::map<HWND, LauncherModel> launchers;
    // Launchers whose windows a start made alike (at one place, or hidden in
    // one group) though their records differ: which window holds which
    // record is not known until a file tells (`tellApart`).
    std::set<HWND> uncertain;

    GroupModel* group(HWND hwnd);
    const GroupModel* group(HWND hwnd) const;
    // The list that holds `launcher`, or null when none does.
    std::vector<HWND>* listOf(HWND launcher);
    // The group that holds `launcher`, or null when it is ungrouped or unknown.
    const GroupModel* groupOf(HWND launcher) const;
    bool isLauncher(HWND hwnd) const { return launchers.count(hwnd) != 0; }
    // Whether a press on `sphere` (the menu sphere's window is `menu`) can drag it.
    bool locked(HWND sphere, HWND menu) const;
    // Takes the launcher out of its list, keeping its record.
    void unlink(HWND launcher);
    void removeLauncher(HWND launcher);
    void removeGroup(HWND group);
    // The launcher's record under a new window, at the tail of `list`.
    void relink(HWND from, HWND to, std::vector<HWND>& list);
    // A launcher whose record is not known holds one of the records of the
    // uncertain launchers of its list that stood where it stood (`places`,
    // before the step; a grouped one's place is the ring's). One that a drag
    // moved holds an unlocked one: it takes such a record, and the launcher
    // that had it takes its own. False when none of them is unlocked.
    bool takeUnlocked(HWND launcher, const std::map<HWND, Place>& places);
    // The launcher's record is about to change. Where another launcher of
    // its list holds the same record, which of the two stands where in the
    // list never showed, and now it matters: both become uncertain.
    void changing(HWND launcher);
    std::string describe() const;
};

// Where the windows stood when the model was taken: the places of the
// menu sphere, the groups and the ungrouped launchers.
struct Stood {
    Model model;
    HWND menu = nullptr;
    std::map<HWND, Place> places;
    int width = 0;
    int height = 0;
    int bigSize = 0;    // of the menu sphere's and the groups' windows
    int smallSize = 0;  // of a launcher's
    bool due = false;   // a write of it was due
};

// Empty when the file holds `stood` field by field: the switches, the
// spheres in list order with their names, paths, locks, hues, styles and
// places, the groups' launchers. A sphere whose own place no pixel of the
// screen shows may be shown anywhere wholly on it instead. `learn` takes the
// styles the model does not know yet from the file.
std::string fileHolds(const FileSeen& file, Stood& stood, bool learn);

// When the file holds the model's uncertain launchers as some order of their
// records, takes that order: an ungrouped launcher takes the record saved
// where it stands, a grouped one the record saved at its slot. True when it
// did; which of them stay uncertain is the caller's to say.
bool tellApart(const FileSeen& file, Stood& stood);

}  // namespace kelo::random
