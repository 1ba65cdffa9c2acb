// Reading and writing "kelo.dat" in the directory the program started in:
// the whole arrangement, built from the file's records at startup and
// written back at the end of the run.
#include "app/DataFile.h"

#include "store/DataFileWriter.h"

#include "app/Application.h"
#include "app/OwnerWindow.h"
#include "base/WideText.h"
#include "blind/Blind.h"
#include "res/Captions.h"
#include "spheres/GroupRing.h"
#include "spheres/GroupSphere.h"
#include "spheres/LauncherSphere.h"
#include "spheres/MenuSphere.h"
#include "spheres/SphereList.h"
#include "store/DataFolder.h"
#include "store/DataFormat.h"
#include "store/FileBytes.h"
#include "store/LegacyFormat.h"

#include <cstring>
#include <string>

namespace kelo {

namespace {

const char kCannotLoad[] = "Can not load save data certainly";
const char kDishonest[] = "Configuration file is dishonest";
const char kPartMissing[] =
    "A part of save data can't load\nperhaps it is old version Kelo's data\nthis data renew at "
    "the end";

// No file of either format needs more: bytes behind the last record are
// never looked at.
constexpr std::size_t kMostBytesRead = store::kMostFileBytes;

void warn(const char* text) {
    MessageBoxA(nullptr, text, WarningCaption, MB_OK);
}

// Asks whether to read the data file at `path` again after `error`, with
// Windows' own words for it: Cancel ends Kelo, and the file stays as it was.
bool askToReadAgain(const wchar_t* path, DWORD error) {
    wchar_t* words = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    std::wstring reason = words ? words : L"Error " + std::to_wstring(error) + L".";
    LocalFree(words);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r'))
        reason.pop_back();
    const std::wstring text = std::wstring(L"Kelo cannot read its data file:\n\n") + path +
                              L"\n\n" + reason +
                              L"\n\nRetry reads it again. Cancel ends Kelo and leaves the file "
                              L"as it is.";
    return MessageBoxW(nullptr, text.c_str(), WarningCaptionW, MB_RETRYCANCEL) == IDRETRY;
}

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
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
bool createStoredWindows(Application& app, OwnerWindow& owner, Blind& blind, MenuSphere& menu) {
    if (!blind.createWindow(app)) {
        warn(kDishonest);
        return false;
    }
    if (!menu.createWindow(app, owner.hwnd)) {
        DestroyWindow(owner.hwnd);
        warn(kCannotLoad);
        return false;
    }
    return true;
}

// After the spheres: the ring's buttons, every sphere back on a screen that
// may have become smaller since the file was written, the z-order of every
// window, and all hidden again if they were so when the file was written.
bool finishLoading(Application& app, GroupRing& ring, HWND owner) {
    if (!ring.createButtons(app, owner)) {
        warn(kDishonest);
        return false;
    }
    app.rescueStrandedSpheres();
    app.applyTopmost();
    if (app.flags.hidden) {
        app.flags.hidden = false;
        app.toggleHidden();
    }
    return true;
}

// The objects a read fills, besides the program-wide state.
struct Loading {
    Application& app;
    OwnerWindow& owner;
    Blind& blind;
    MenuSphere& menu;
    GroupRing& ring;
};

bool readCurrentFormat(const Loading& into, const std::uint8_t* bytes, std::size_t size);
bool readLegacyFormat(const Loading& into, const std::uint8_t* bytes, std::size_t size);

}  // namespace

std::vector<std::uint8_t> dataFileImage(const Arrangement& arrangement) {
    // Made after every input and at "Quit": each sphere's record is laid
    // out as it is made, in one record reused, with no copy of the whole
    // arrangement in between.
    const MenuSphere& menu = arrangement.menu;
    std::size_t ungrouped = 0, groups = 0, launchers = 0;
    for (LauncherSphere* l = menu.launchers; l; l = l->next)
        ++ungrouped;
    for (GroupSphere* g = menu.groups; g; g = g->next) {
        ++groups;
        for (LauncherSphere* l = g->launchers; l; l = l->next)
            ++launchers;
    }
    store::MenuRecord menuRecord;
    menu.save(menuRecord);
    store::DataFileWriter file(arrangement.app.flags, menuRecord, ungrouped, groups,
                               ungrouped + launchers);
    store::LauncherRecord launcher;
    for (LauncherSphere* l = menu.launchers; l; l = l->next) {
        l->save(launcher);
        file.launcher(launcher);
    }
    store::GroupRecord group;
    for (GroupSphere* g = menu.groups; g; g = g->next) {
        g->save(group);
        std::size_t own = 0;
        for (LauncherSphere* l = g->launchers; l; l = l->next)
            ++own;
        file.group(group, own);
        for (LauncherSphere* l = g->launchers; l; l = l->next) {
            l->save(launcher);
            file.launcher(launcher);
        }
    }
    store::BlindRecord blind;
    arrangement.blind.save(blind);
    return file.finish(blind, arrangement.app.settings);
}

bool writeDataFile(const wchar_t* dir, const std::vector<std::uint8_t>& bytes) {
    // Written beside the old file and put in its place in one step, so that
    // a crash, a kill or a full disk leaves the old file as it was.
    wchar_t path[MAX_PATH];
    wchar_t temporary[MAX_PATH];
    return pathInFolder(dir, L"kelo.dat", path) && pathInFolder(dir, L"kelo.dat.new", temporary) &&
           replaceFile(path, temporary, bytes.data(), bytes.size());
}

bool startDirectoryFits(const wchar_t* startDir) {
    wchar_t path[MAX_PATH];
    const bool fits = startDir[0] != L'\0' && pathInFolder(startDir, L"kelo.dat.new", path);
    if (!fits)
        MessageBoxA(nullptr,
                    "The path of the folder Kelo started in is too long.\n"
                    "Kelo can neither read nor save its data file (kelo.dat) there.\n"
                    "Start Kelo in a folder with a shorter path.",
                    WarningCaption, MB_OK);
    return fits;
}

bool loadDataFile(Application& app, OwnerWindow& owner, Blind& blind, MenuSphere& menu,
                  GroupRing& ring) {
    if (!owner.createWindow(app))
        return false;
    const Loading into{app, owner, blind, menu, ring};
    wchar_t path[MAX_PATH];
    if (!pathInFolder(app.dataFolder.dir, L"kelo.dat", path)) {
        warn(kCannotLoad);
        return false;
    }
    FileBytes file;
    for (;;) {
        DWORD error = NO_ERROR;
        if (readFileStart(path, kMostBytesRead, file, &error))
            break;
        // Only a file that is not there makes a first start: one that is
        // there but could not be read must not be replaced by the defaults.
        if (isMissing(error)) {
            warn(kCannotLoad);
            return false;
        }
        if (!askToReadAgain(path, error) || !IsWindow(owner.hwnd)) {
            // Without the owner window the program ends before anything is
            // written.
            if (IsWindow(owner.hwnd))
                DestroyWindow(owner.hwnd);
            return false;
        }
    }
    bool read = false;
    switch (store::fileKind(file.data.get(), file.size)) {
        case store::FileKind::kCurrent:
            read = readCurrentFormat(into, file.data.get(), file.size);
            break;
        case store::FileKind::kLegacy:
            read = readLegacyFormat(into, file.data.get(), file.size);
            break;
        case store::FileKind::kUnknown: warn(kCannotLoad); return false;
    }
    if (read)
        return true;
    // The file stays as it was: without the owner window the program ends
    // before anything is written.
    if (owner.hwnd && IsWindow(owner.hwnd))
        DestroyWindow(owner.hwnd);
    menu.deleteMembers();
    return false;
}

namespace {

bool readCurrentFormat(const Loading& into, const std::uint8_t* bytes, std::size_t size) {
    Application& app = into.app;
    store::DataFile file;
    if (store::readDataFile(bytes, size, file) != store::ReadResult::kRead) {
        warn(kCannotLoad);
        return false;
    }
    app.flags = file.flags;
    app.settings = file.settings;

    MenuSphere& menu = into.menu;
    menu.load(file.menu);
    menu.orbit.hueShift = menu.hueShift;
    menu.style.makeFont();
    into.blind.load(file.blind);
    if (!createStoredWindows(app, into.owner, into.blind, menu))
        return false;
    for (const store::LauncherRecord& record : file.launchers) {
        LauncherSphere* launcher =
            menu.addLauncher(app, nullptr, false) ? listTail(menu.launchers) : nullptr;
        if (!launcher)
            continue;
        launcher->load(record);
        showAtStoredPlace(*launcher);
    }
    for (const store::GroupRecord& record : file.groups) {
        GroupSphere* group = menu.addGroup(app, into.ring, false) ? listTail(menu.groups) : nullptr;
        if (!group)
            continue;
        group->load(record);
        group->style.makeFont();
        group->setHue(app, menu, into.ring, group->hueShift);
        // Hidden until the ring shows them.
        for (const store::LauncherRecord& member : record.launchers) {
            LauncherSphere* launcher = group->addLauncher(app, menu, into.ring, nullptr, false)
                                           ? listTail(group->launchers)
                                           : nullptr;
            if (launcher)
                launcher->load(member);
        }
        showAtStoredPlace(*group);
    }
    return finishLoading(app, into.ring, into.menu.hwnd);
}

bool readLegacyFormat(const Loading& into, const std::uint8_t* bytes, std::size_t size) {
    Application& app = into.app;
    store::LegacyFile file;
    if (!store::readLegacyFile(bytes, size, file)) {
        warn(kCannotLoad);
        return false;
    }
    for (int i = file.missingTailParts(); i > 0; --i)
        warn(kPartMissing);
    // What the old format did not hold stays as it was made.
    app.flags.shareStyle = true;
    app.flags.animateOrbit = file.animationOff == 0;
    app.flags.hidden = file.hidden != 0;
    if (file.hasBlindOn)
        app.flags.blindOn = file.blindOn != 0;
    if (file.hasAlwaysOnTop)
        app.flags.alwaysOnTop = file.alwaysOnTop != 0;
    MenuSphere& menu = into.menu;
    if (file.hasTextColor)
        std::memcpy(&menu.style.textColor, file.textColor, sizeof file.textColor);
    if (file.hasCustomColors)
        std::memcpy(menu.style.customColors, file.customColors, sizeof file.customColors);
    menu.placeFromFile(file.menuX, file.menuY);

    if (!createStoredWindows(app, into.owner, into.blind, menu))
        return false;
    for (const store::LegacySlot& slot : file.slots) {
        // The old format knew only the code page.
        const std::wstring path = wideFromCodePage(slot.path);
        LauncherSphere* launcher = slot.used() && menu.addLauncher(app, path.c_str(), false)
                                       ? listTail(menu.launchers)
                                       : nullptr;
        if (!launcher)
            continue;
        setFieldText(launcher->name, wideFromCodePage(slot.label));
        launcher->placeFromFile(slot.x, slot.y);
        showAtStoredPlace(*launcher);
    }
    return finishLoading(app, into.ring, into.menu.hwnd);
}

}  // namespace

}  // namespace kelo
