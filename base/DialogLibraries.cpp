#include "base/DialogLibraries.h"

namespace kelo {
namespace {

// GetProcAddress gives every function the same type; the detour through a
// function type without arguments says that the cast is meant.
template <typename Function>
Function function(HMODULE module, const char* name) {
    using AnyFunction = void (*)();
    return reinterpret_cast<Function>(reinterpret_cast<AnyFunction>(GetProcAddress(module, name)));
}

struct CommonControls {
    using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    using CreatePage = HPROPSHEETPAGE(WINAPI*)(const PROPSHEETPAGEW*);
    using Sheet = INT_PTR(WINAPI*)(const PROPSHEETHEADERW*);
    HMODULE module = nullptr;
    CreatePage createPage = nullptr;
    Sheet sheet = nullptr;
};

struct CommonDialogs {
    using Font = BOOL(WINAPI*)(CHOOSEFONTW*);
    using Colour = BOOL(WINAPI*)(CHOOSECOLORA*);
    using OpenFile = BOOL(WINAPI*)(OPENFILENAMEW*);
    HMODULE module = nullptr;
    Font font = nullptr;
    Colour colour = nullptr;
    OpenFile openFile = nullptr;
};

// Both stay loaded for the rest of the run once loaded: the classes they
// registered and the choosers' state are used by every later dialog.
CommonControls controls;
CommonDialogs dialogs;

bool loadCommonDialogs() {
    if (dialogs.module)
        return true;
    HMODULE module = LoadLibraryA("comdlg32.dll");
    if (!module)
        return false;
    const CommonDialogs loaded{module, function<CommonDialogs::Font>(module, "ChooseFontW"),
                               function<CommonDialogs::Colour>(module, "ChooseColorA"),
                               function<CommonDialogs::OpenFile>(module, "GetOpenFileNameW")};
    if (!loaded.font || !loaded.colour || !loaded.openFile) {
        FreeLibrary(module);
        return false;
    }
    dialogs = loaded;
    return true;
}

}  // namespace

bool loadCommonControls() {
    if (controls.module)
        return true;
    HMODULE module = LoadLibraryA("comctl32.dll");
    if (!module)
        return false;
    auto init = function<CommonControls::Init>(module, "InitCommonControlsEx");
    const CommonControls loaded{
        module, function<CommonControls::CreatePage>(module, "CreatePropertySheetPageW"),
        function<CommonControls::Sheet>(module, "PropertySheetW")};
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    if (!init || !loaded.createPage || !loaded.sheet || !init(&classes)) {
        FreeLibrary(module);
        return false;
    }
    controls = loaded;
    return true;
}

HPROPSHEETPAGE createPropertySheetPage(const PROPSHEETPAGEW& page) {
    return controls.createPage ? controls.createPage(&page) : nullptr;
}

INT_PTR propertySheet(const PROPSHEETHEADERW& header) {
    return controls.sheet ? controls.sheet(&header) : -1;
}

BOOL chooseFont(CHOOSEFONTW& chooser) {
    return loadCommonDialogs() ? dialogs.font(&chooser) : FALSE;
}

BOOL chooseColour(CHOOSECOLORA& chooser) {
    return loadCommonDialogs() ? dialogs.colour(&chooser) : FALSE;
}

BOOL chooseFileToOpen(OPENFILENAMEW& chooser) {
    return loadCommonDialogs() ? dialogs.openFile(&chooser) : FALSE;
}

}  // namespace kelo
