#include "app/ChangeWriter.h"

#include "app/Application.h"
#include "res/Captions.h"

#include <utility>

namespace kelo {

namespace {

const char kCannotSave[] = "Can not save configuration data file";

}  // namespace

bool ChangeWriter::write(std::vector<std::uint8_t>&& bytes) {
    // An image the writer could not lay out is no file to replace one with.
    if (bytes.empty() || !writeDataFile(now_.app.dataFolder.dir, bytes))
        return false;
    savedImage_ = std::move(bytes);
    return true;
}

bool ChangeWriter::mayWrite() const {
    return arrangementStands_ && now_.app.dataFolder.writable;
}

void ChangeWriter::save() {
    if (!mayWrite())
        return;
    if (!write(dataFileImage(now_)))
        MessageBoxA(nullptr, kCannotSave, CannotSaveCaption, MB_OK);
}

void ChangeWriter::noteSavedState(HWND timerWindow) {
    if (pending_ && timerWindow)
        KillTimer(timerWindow, AutosaveTimerId);
    pending_ = false;
    savedImage_ = dataFileImage(now_);
    arrangementStands_ = true;
}

void ChangeWriter::endSession(HWND timerWindow) {
    if (pending_)
        KillTimer(timerWindow, AutosaveTimerId);
    pending_ = false;
    save();
}

void ChangeWriter::noteChanges(HWND timerWindow) {
    // One timer for a burst of changes: the first arms it, and what the
    // arrangement is when it fires is written.
    if (!mayWrite() || pending_ || !timerWindow || !IsWindow(timerWindow))
        return;
    if (dataFileImage(now_) == savedImage_)
        return;
    pending_ = SetTimer(timerWindow, AutosaveTimerId, kAutosaveDelayMs, nullptr) != 0;
}

void ChangeWriter::autosave(HWND timerWindow) {
    KillTimer(timerWindow, AutosaveTimerId);
    pending_ = false;
    if (!mayWrite())
        return;
    std::vector<std::uint8_t> bytes = dataFileImage(now_);
    if (bytes == savedImage_)
        return;
    if (write(std::move(bytes))) {
        warned_ = false;
    } else if (!warned_) {
        // Once, not after every change: the end of the run says it again.
        warned_ = true;
        MessageBoxA(nullptr, kCannotSave, CannotSaveCaption, MB_OK);
    }
}

}  // namespace kelo
