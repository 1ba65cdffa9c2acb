#include "store/ChangeWriter.h"

#include "app/Application.h"

#include <utility>

namespace kelo {

namespace {

const char kCannotSave[] = "Can not save configuration data file";

}  // namespace

bool ChangeWriter::write(const Arrangement& now, std::vector<std::uint8_t>&& bytes) {
    // An image the writer could not lay out is no file to replace one with.
    if (bytes.empty() || !writeDataFile(now.app.dataFolder.dir, bytes))
        return false;
    savedImage_ = std::move(bytes);
    return true;
}

bool ChangeWriter::mayWrite(const Arrangement& now) const {
    return arrangementStands_ && now.app.dataFolder.writable;
}

void ChangeWriter::save(const Arrangement& now) {
    if (!mayWrite(now))
        return;
    if (!write(now, dataFileImage(now)))
        MessageBoxA(nullptr, kCannotSave, "Kelo-worning", MB_OK);
}

void ChangeWriter::noteSavedState(const Arrangement& now, HWND timerWindow) {
    if (pending_ && timerWindow)
        KillTimer(timerWindow, AutosaveTimerId);
    pending_ = false;
    savedImage_ = dataFileImage(now);
    arrangementStands_ = true;
}

void ChangeWriter::endSession(const Arrangement& now, HWND timerWindow) {
    if (pending_)
        KillTimer(timerWindow, AutosaveTimerId);
    pending_ = false;
    save(now);
}

void ChangeWriter::noteChanges(const Arrangement& now, HWND timerWindow) {
    // One timer for a burst of changes: the first arms it, and what the
    // arrangement is when it fires is written.
    if (!mayWrite(now) || pending_ || !timerWindow || !IsWindow(timerWindow))
        return;
    if (dataFileImage(now) == savedImage_)
        return;
    pending_ = SetTimer(timerWindow, AutosaveTimerId, kAutosaveDelayMs, nullptr) != 0;
}

void ChangeWriter::autosave(const Arrangement& now, HWND timerWindow) {
    KillTimer(timerWindow, AutosaveTimerId);
    pending_ = false;
    if (!mayWrite(now))
        return;
    std::vector<std::uint8_t> bytes = dataFileImage(now);
    if (bytes == savedImage_)
        return;
    if (write(now, std::move(bytes))) {
        warned_ = false;
    } else if (!warned_) {
        // Once, not after every change: the end of the run says it again.
        warned_ = true;
        MessageBoxA(nullptr, kCannotSave, "Kelo-worning", MB_OK);
    }
}

}  // namespace kelo
