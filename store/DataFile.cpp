// Reading and writing "kelo.dat" in the directory the program started in:
// the whole arrangement, built from the file's records at startup and
// written back at the end of the run.
#include "app/Application.h"
#include "app/OwnerWindow.h"
#include "blind/Blind.h"
#include "spheres/GroupRing.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"
#include "spheres/SphereList.h"
#include "store/DataFormat.h"
#include "store/FileBytes.h"
#include "store/LegacyFormat.h"

#include <cstdio>
#include <cstring>

namespace kelo {

namespace {

const char kCannotLoad[] = "Can not load save data certainly";
const char kDishonest[] = "Configuration file is dishonest";
const char kPartMissing[] =
    "A part of save data can't load\nperhaps it is old version Kelo's data\nthis data renew at "
    "the end";

// No file of either format needs more: bytes behind the last record are
// never looked at.
constexpr std::size_t kMostBytesRead = store::dataFileSize(store::kMostSpheres, 0);

void warn(const char* text) {
    MessageBoxA(nullptr, text, "worning", MB_OK);
}

// `name` in `dir`; false when the path would not fit.
bool pathInDirectory(const char* dir, const char* name, char (&path)[MAX_PATH]) {
    const std::size_t length = std::strlen(dir);
    const char* separator = length > 0 && dir[length - 1] == '\\' ? "" : "\\";
    const int written = std::snprintf(path, sizeof path, "%s%s%s", dir, separator, name);
    return written > 0 && static_cast<std::size_t>(written) < sizeof path;
}

// Puts a sphere read from the file at its stored place and shows it.
void showAtStoredPlace(Sphere& sphere) {
    MoveWindow(sphere.hwnd, sphere.x, sphere.y, sphere.size, sphere.size, FALSE);
    ShowWindow(sphere.hwnd, SW_SHOW);
    UpdateWindow(sphere.hwnd);
}

// The blind's and the menu sphere's windows, once their records are read.
// The blind comes first: windows made after it stay above it, and a window
// system that never lowers a window gives no other way.
bool createStoredWindows(Application& app) {
    if (!theBlind->createWindow(app)) {
        warn(kDishonest);
        return false;
    }
    if (!theMenu->createWindow(app)) {
        DestroyWindow(theOwner->hwnd);
        warn(kCannotLoad);
        return false;
    }
    return true;
}

// After the spheres: the ring's buttons, every sphere back on a screen that
// may have become smaller since the file was written, the z-order of every
// window, and all hidden again if they were so when the file was written.
bool finishLoading(Application& app) {
    if (!theRing->createButtons(app)) {
        warn(kDishonest);
        return false;
    }
    app.rescueStrandedSpheres();
    app.applyTopmost();
    if (app.hidden) {
        app.hidden = false;
        app.toggleHidden();
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> Application::dataFileImage() const {
    store::DataFile file;
    file.flags = {animateOrbit, hidden, alwaysOnTop, blindOn, shareStyle, lockAll};
    MenuSphere& menu = *theMenu;
    menu.save(file.menu);
    for (LauncherSphere* l = menu.launchers; l; l = l->next) {
        file.launchers.emplace_back();
        l->save(file.launchers.back());
    }
    for (GroupSphere* g = menu.groups; g; g = g->next) {
        file.groups.emplace_back();
        store::GroupRecord& record = file.groups.back();
        g->save(record);
        for (LauncherSphere* l = g->launchers; l; l = l->next) {
            record.launchers.emplace_back();
            l->save(record.launchers.back());
        }
    }
    theBlind->save(file.blind);
    return store::writeDataFile(file);
}

bool Application::writeDataFile(const std::vector<std::uint8_t>& bytes) {
    // Written beside the old file and put in its place in one step, so that
    // a crash, a kill or a full disk leaves the old file as it was.
    char path[MAX_PATH];
    char temporary[MAX_PATH];
    const bool written = pathInDirectory(startDir, "kelo.dat", path) &&
                         pathInDirectory(startDir, "kelo.dat.new", temporary) &&
                         replaceFile(path, temporary, bytes.data(), bytes.size());
    if (written)
        savedImage_ = bytes;
    return written;
}

void Application::saveDataFile() {
    if (!arrangementStands_)
        return;
    if (!writeDataFile(dataFileImage()))
        MessageBoxA(nullptr, "Can not save configuration data file", "Kelo-worning", MB_OK);
}

void Application::noteSavedState() {
    if (autosavePending_ && theOwner->hwnd)
        KillTimer(theOwner->hwnd, AutosaveTimerId);
    autosavePending_ = false;
    savedImage_ = dataFileImage();
    arrangementStands_ = true;
}

void Application::endSession() {
    if (autosavePending_)
        KillTimer(theOwner->hwnd, AutosaveTimerId);
    autosavePending_ = false;
    saveDataFile();
}

bool Application::startDirectoryFits() {
    char path[MAX_PATH];
    startDirFits_ = startDir[0] != '\0' && pathInDirectory(startDir, "kelo.dat.new", path);
    if (!startDirFits_)
        MessageBoxA(nullptr,
                    "The path of the folder Kelo started in is too long.\n"
                    "Kelo can neither read nor save its data file (kelo.dat) there.\n"
                    "Start Kelo in a folder with a shorter path.",
                    "worning", MB_OK);
    return startDirFits_;
}

void Application::noteChanges() {
    // One timer for a burst of changes: the first arms it, and what the
    // arrangement is when it fires is written.
    if (!arrangementStands_ || autosavePending_ || !theOwner->hwnd || !IsWindow(theOwner->hwnd))
        return;
    if (dataFileImage() == savedImage_)
        return;
    autosavePending_ = SetTimer(theOwner->hwnd, AutosaveTimerId, kAutosaveDelayMs, nullptr) != 0;
}

void Application::autosave() {
    KillTimer(theOwner->hwnd, AutosaveTimerId);
    autosavePending_ = false;
    if (!arrangementStands_)
        return;
    const std::vector<std::uint8_t> bytes = dataFileImage();
    if (bytes == savedImage_)
        return;
    if (writeDataFile(bytes)) {
        autosaveWarned_ = false;
    } else if (!autosaveWarned_) {
        // Once, not after every change: the end of the run says it again.
        autosaveWarned_ = true;
        MessageBoxA(nullptr, "Can not save configuration data file", "Kelo-worning", MB_OK);
    }
}

bool Application::loadDataFile() {
    if (!theOwner->createWindow(*this))
        return false;
    char path[MAX_PATH];
    FileBytes file;
    if (!pathInDirectory(startDir, "kelo.dat", path) ||
        !readFileStart(path, kMostBytesRead, file)) {
        warn(kCannotLoad);
        return false;
    }
    bool read = false;
    switch (store::fileKind(file.data.get(), file.size)) {
        case store::FileKind::kCurrent: read = readCurrentFormat(file.data.get(), file.size); break;
        case store::FileKind::kLegacy: read = readLegacyFormat(file.data.get(), file.size); break;
        case store::FileKind::kUnknown: warn(kCannotLoad); return false;
    }
    if (read)
        return true;
    // The file stays as it was: without the owner window the program ends
    // before anything is written.
    if (theOwner->hwnd && IsWindow(theOwner->hwnd))
        DestroyWindow(theOwner->hwnd);
    theMenu->deleteMembers();
    return false;
}

bool Application::readCurrentFormat(const std::uint8_t* bytes, std::size_t size) {
    store::DataFile file;
    if (store::readDataFile(bytes, size, file) != store::ReadResult::kRead) {
        warn(kCannotLoad);
        return false;
    }
    animateOrbit = file.flags.animateOrbit;
    hidden = file.flags.hidden;
    alwaysOnTop = file.flags.alwaysOnTop;
    blindOn = file.flags.blindOn;
    shareStyle = file.flags.shareStyle;
    lockAll = file.flags.lockAll;

    MenuSphere& menu = *theMenu;
    menu.load(file.menu);
    menu.orbit.hueShift = menu.hueShift;
    menu.style.makeFont();
    theBlind->load(file.blind);
    if (!createStoredWindows(*this))
        return false;
    for (const store::LauncherRecord& record : file.launchers) {
        LauncherSphere* launcher =
            menu.addLauncher(*this, nullptr, false) ? listTail(menu.launchers) : nullptr;
        if (!launcher)
            continue;
        launcher->load(record);
        showAtStoredPlace(*launcher);
    }
    for (const store::GroupRecord& record : file.groups) {
        GroupSphere* group = menu.addGroup(*this, false) ? listTail(menu.groups) : nullptr;
        if (!group)
            continue;
        group->load(record);
        group->style.makeFont();
        group->setHue(*this, group->hueShift);
        // Hidden until the ring shows them.
        for (const store::LauncherRecord& member : record.launchers) {
            LauncherSphere* launcher =
                group->addLauncher(*this, nullptr, false) ? listTail(group->launchers) : nullptr;
            if (launcher)
                launcher->load(member);
        }
        showAtStoredPlace(*group);
    }
    return finishLoading(*this);
}

bool Application::readLegacyFormat(const std::uint8_t* bytes, std::size_t size) {
    store::LegacyFile file;
    if (!store::readLegacyFile(bytes, size, file)) {
        warn(kCannotLoad);
        return false;
    }
    for (int i = file.missingTailParts(); i > 0; --i)
        warn(kPartMissing);
    // What the old format did not hold stays as it was made.
    shareStyle = true;
    animateOrbit = file.animationOff == 0;
    hidden = file.hidden != 0;
    if (file.hasBlindOn)
        blindOn = file.blindOn != 0;
    if (file.hasAlwaysOnTop)
        alwaysOnTop = file.alwaysOnTop != 0;
    MenuSphere& menu = *theMenu;
    if (file.hasTextColor)
        std::memcpy(&menu.style.textColor, file.textColor, sizeof file.textColor);
    if (file.hasCustomColors)
        std::memcpy(menu.style.customColors, file.customColors, sizeof file.customColors);
    menu.placeFromFile(file.menuX, file.menuY);

    if (!createStoredWindows(*this))
        return false;
    for (const store::LegacySlot& slot : file.slots) {
        LauncherSphere* launcher = slot.used() && menu.addLauncher(*this, slot.path, false)
                                       ? listTail(menu.launchers)
                                       : nullptr;
        if (!launcher)
            continue;
        std::memcpy(launcher->name, slot.label, sizeof launcher->name);
        launcher->placeFromFile(slot.x, slot.y);
        showAtStoredPlace(*launcher);
    }
    return finishLoading(*this);
}

}  // namespace kelo
