#pragma once
// Kelo started in a directory whose "kelo.dat" the test wrote: the messages
// a start answers, the arrangement it shows, and the file it writes at Quit.
#include "tests/steps/DataFileFixture.h"
#include "tests/steps/GroupSteps.h"
#include "tests/steps/MenuPicture.h"

#include <string>
#include <vector>

namespace kelo::test {

constexpr const char* kCannotLoad = "Can not load save data certainly";
constexpr const char* kPartMissing =
    "A part of save data can't load\nperhaps it is old version Kelo's data\nthis data renew at the "
    "end";
constexpr const char* kPictureMissing = "Can not find blind picture file.";

class DataFileSession : public GroupSession {
protected:
    void SetUp() override;

    std::string dataPath() const { return dir_ + "\\kelo.dat"; }
    void writeData(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> dataOnDisk() const;

    // Starts kelo.exe in the directory and answers the "worning" boxes it
    // shows, which must read `messages` in this order; "" or what went wrong.
    std::string startAnswering(const std::vector<std::string>& messages);
    // Waits for the menu sphere's window (shown, unless everything starts
    // hidden) and the other windows every run has; false when they do not come.
    bool waitRunning(bool shown = true);
    // Whether another "worning" box comes within `ms`.
    bool anotherMessage(int ms = 700) const;

    // How the windows on screen differ from `file`'s arrangement as loaded:
    // the menu sphere, every ungrouped launcher and group shown at its
    // place, the grouped launchers made but hidden, the blind shown when
    // `blindOn`; empty when they agree.
    std::string arrangementDifferences(const CurrentFile& file) const;

    // "Quit" from the tray; the file it left, which must be `expected` in
    // every field but the font handles (checked with EXPECT).
    std::vector<std::uint8_t> quitAndExpectFile(const CurrentFile& expected);

    // Opens the menu of `sphere` with a click of `button`, then its submenu
    // at `item`, and compares that with `lines` on screen, first with its
    // first item highlighted, then with its last; closes the menus. "" when
    // it matches.
    std::string submenuDifferences(HWND sphere, driver::Button button, int item,
                                   const std::vector<MenuLine>& lines);
    // The main menu's "Options" as `file`'s flags and lock make it.
    static std::vector<MenuLine> optionsMenu(const CurrentFile& file);

    std::string dir_;
};

}  // namespace kelo::test
