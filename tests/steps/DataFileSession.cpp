/*
 * Runs Kelo against a data file in a fresh temporary directory and compares what it shows and
 * saves with a model of that file. A test writes the file, starts Kelo while answering its message
 * boxes, and calls waitRunning, which fills the window handles that the later checks use. The
 * comparisons return text that is empty on agreement, so one failure can report several
 * differences. Quitting comes last, since the saved file is read after the process has been told
 * to end.
 */
#include "tests/steps/DataFileSession.h"

#include "res/WindowClasses.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace kelo::test {

using namespace driver;

namespace {

using Place = std::pair<int, int>;

// Top-left corners in sorted order, so that two lists compare equal whatever order the windows
// were found in. Equal corners are kept: two spheres on one spot must be matched by two in the
// file.
std::vector<Place> placesOf(const std::vector<HWND>& windows) {
    std::vector<Place> places;
    for (HWND h : windows) {
        const RECT r = windowRect(h);
        places.emplace_back(r.left, r.top);
    }
    std::sort(places.begin(), places.end());
    return places;
}

std::string listed(const std::vector<Place>& places) {
    std::ostringstream out;
    for (const Place& p : places)
        out << "(" << p.first << ", " << p.second << ")";
    return out.str();
}

}  // namespace

void DataFileSession::SetUp() {
    // The base set-up runs first because it waits until no earlier Kelo is left and notes the
    // running processes that TearDown compares with.
    GroupSession::SetUp();
    dir_ = makeTempDir();
    ASSERT_FALSE(dir_.empty());
}

void DataFileSession::writeData(const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(writeWholeFile(dataPath(), bytes)) << dataPath();
}

std::vector<std::uint8_t> DataFileSession::dataOnDisk() const {
    std::vector<std::uint8_t> bytes;
    // The result can be ignored here: readAll clears the vector first, so a file that cannot be
    // opened comes back as no bytes.
    readWholeFile(dataPath(), bytes);
    return bytes;
}

// Stops at the first box that is missing or reads differently. It does not look for boxes beyond
// the list; anotherMessage does that, so a test that must rule out an extra box calls it
// afterwards.
std::string DataFileSession::startAnswering(const std::vector<std::string>& messages) {
    if (!kelo_.start(dir_))
        return "kelo.exe did not start";
    for (size_t i = 0; i < messages.size(); ++i) {
        HWND box = waitDialog("worning", kelo_.pid(), 10000);
        if (!box)
            return "message " + std::to_string(i + 1) + " (\"" + messages[i] + "\") did not come";
        // The text is taken before OK is pressed, while the box still exists, and compared only
        // once the box has gone. A wrong text therefore does not leave its box open.
        const std::string text = messageText(box);
        pressButton(box, IDOK);
        waitGone(box);
        if (text != messages[i])
            return "message " + std::to_string(i + 1) + " reads \"" + text + "\", not \"" +
                   messages[i] + "\"";
    }
    return "";
}

bool DataFileSession::waitRunning(bool shown) {
    // The menu sphere gets the longest wait and is the only one whose visibility is asked for. The
    // handles are stored even when the result is false, so a caller must check it before using
    // them.
    menu_ = waitWindow(MenuSphereClass, kelo_.pid(), shown, 10000);
    orbit_ = waitWindow(OrbitSphereClass, kelo_.pid());
    owner_ = waitWindow(OwnerWindowClass, kelo_.pid());
    // The ring's buttons are the last windows a load makes.
    return menu_ && orbit_ && owner_ && waitWindow(RingPreviousClass, kelo_.pid());
}

bool DataFileSession::anotherMessage(int ms) const {
    return waitDialog("worning", kelo_.pid(), ms) != nullptr;
}

// Needs menu_ from waitRunning: it is both the window measured here and the owner by which
// ungrouped launchers are found.
std::string DataFileSession::arrangementDifferences(const CurrentFile& file) const {
    std::ostringstream out;
    const bool shown = !file.hidden;
    const WindowInfo menu = windowInfo(menu_);
    if (menu.rect.left != file.menu.x || menu.rect.top != file.menu.y)
        out << "the menu sphere stands at (" << menu.rect.left << ", " << menu.rect.top << "); ";
    if (menu.visible != shown)
        out << "the menu sphere is " << (menu.visible ? "shown" : "hidden") << "; ";

    // The model's corners are gathered in file order and sorted below, to match the order placesOf
    // gives. Grouped launchers are only counted, as they stay hidden until a ring opens.
    std::vector<Place> wantLoose, wantGroups;
    size_t grouped = 0;
    for (const StoredLauncher& l : file.launchers)
        wantLoose.emplace_back(l.sphere.x, l.sphere.y);
    for (const StoredGroup& g : file.groups) {
        wantGroups.emplace_back(g.sphere.x, g.sphere.y);
        grouped += g.launchers.size();
    }
    std::sort(wantLoose.begin(), wantLoose.end());
    std::sort(wantGroups.begin(), wantGroups.end());

    const std::vector<HWND> loose = launchersOwnedBy(menu_);
    const std::vector<HWND> groups = groupWindows();
    const std::vector<Place> seenLoose = placesOf(loose), seenGroups = placesOf(groups);
    if (seenLoose != wantLoose)
        out << "ungrouped launchers at " << listed(seenLoose) << ", not " << listed(wantLoose)
            << "; ";
    if (seenGroups != wantGroups)
        out << "groups at " << listed(seenGroups) << ", not " << listed(wantGroups) << "; ";
    // Visibility is checked apart from position, since hidden windows are listed too. With
    // everything hidden, a launcher at the right corner must still not be visible.
    for (HWND h : loose)
        if ((IsWindowVisible(h) != FALSE) != shown)
            out << "an ungrouped launcher is " << (shown ? "hidden" : "shown") << "; ";
    size_t seenGrouped = 0;
    for (HWND g : groups) {
        if ((IsWindowVisible(g) != FALSE) != shown)
            out << "a group is " << (shown ? "hidden" : "shown") << "; ";
        for (HWND l : launchersOwnedBy(g)) {
            ++seenGrouped;
            // Tested without `shown`: a grouped launcher must be hidden even when its group is
            // visible.
            if (IsWindowVisible(l))
                out << "a grouped launcher is shown; ";
        }
    }
    if (seenGrouped != grouped)
        out << seenGrouped << " grouped launchers, not " << grouped << "; ";
    // The blind follows its own flag and not `hidden`, so it can be expected on screen while the
    // spheres are not.
    HWND blind = findWindow(BlindClass, kelo_.pid());
    if (!blind)
        out << "no blind; ";
    else if ((IsWindowVisible(blind) != FALSE) != (file.blindOn != 0))
        out << "the blind is " << (file.blindOn ? "hidden" : "shown") << "; ";
    return out.str();
}

std::vector<std::uint8_t> DataFileSession::quitAndExpectFile(const CurrentFile& expected) {
    // quitFromTray waits for the process to exit, so the file is read after Kelo has finished with
    // it. The checks are EXPECTs, which let the bytes be returned even when one fails.
    EXPECT_EQ(quitFromTray(), 0) << "Kelo did not end with 0 after Quit";
    const std::vector<std::uint8_t> written = dataOnDisk();
    EXPECT_EQ(fieldDifferences(currentFileBytes(expected), written), "")
        << "the file written at Quit";
    EXPECT_FALSE(fileExists(dataPath() + ".new")) << "a temporary file was left behind";
    return written;
}

std::string DataFileSession::submenuDifferences(HWND sphere, Button button, int item,
                                                const std::vector<MenuLine>& lines) {
    const MenuPicture reference = drawReferenceMenu(lines);
    if (!reference.problem.empty())
        return reference.problem;
    const POINT c = centreOf(sphere);
    click(c.x, c.y, button);
    if (!waitPopupMenu())
        return "no menu opened";
    // Noted before the submenu opens: the submenu is then recognised as the menu window that is
    // not in this list.
    const std::vector<HWND> first = openMenuWindows(kelo_.pid());
    // Home gives a known starting item, so `item` is the number of Down presses after it: 2 means
    // Home, Down, Down.
    keyTap(VK_HOME);
    for (int i = 0; i < item; ++i)
        keyTap(VK_DOWN);
    keyTap(VK_RIGHT);
    HWND submenu = nullptr;
    waitUntil([&] {
        for (HWND h : openMenuWindows(kelo_.pid()))
            if (std::find(first.begin(), first.end(), h) == first.end())
                submenu = h;
        return submenu != nullptr;
    });
    std::string found = submenu ? "" : "no submenu opened";
    if (submenu) {
        const int last = static_cast<int>(lines.size()) - 1;
        // The highlight moves as the keys are taken: wait for the picture.
        std::string withFirst, withLast;
        // Each poll overwrites the string, so after a timeout it holds the differences of the last
        // picture compared.
        waitUntil(
            [&] { return (withFirst = menuDifferences(submenu, reference, lines, 0)).empty(); },
            2000);
        keyTap(VK_END);
        waitUntil(
            [&] { return (withLast = menuDifferences(submenu, reference, lines, last)).empty(); },
            2000);
        found = withFirst.empty() && withLast.empty() ? "" : withFirst + withLast;
    }
    // One Escape closes one level, the submenu and then the menu. A third is sent only if a menu
    // is still open, so that it does not stay in the way of the next step.
    keyTap(VK_ESCAPE);
    keyTap(VK_ESCAPE);
    if (!waitNoPopupMenu()) {
        keyTap(VK_ESCAPE);
        waitNoPopupMenu();
    }
    return found;
}

// The lock line depends on both locks. With menu.locked 1 and lockAll 0 its first flag is true;
// with lockAll 1 that flag is false and the second is true, whatever menu.locked says.
std::vector<MenuLine> DataFileSession::optionsMenu(const CurrentFile& file) {
    const bool hidden = file.hidden != 0, lockAll = file.lockAll != 0;
    return {
        {"Blind", file.blindOn != 0, false},
        {"Small sphere animation", file.animateOrbit != 0, hidden},
        {"Always on top", file.alwaysOnTop != 0, hidden},
        {},
        {"Lock menu position", file.menu.locked != 0 && !lockAll, hidden || lockAll},
        {},
        {"Configure"},
    };
}

}  // namespace kelo::test
