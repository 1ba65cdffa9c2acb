#pragma once
// The write on change: the arrangement reaches the data file soon after it
// changes, so that a crash or a kill loses no more than the last moment's.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "store/DataFile.h"

namespace kelo {

constexpr UINT_PTR AutosaveTimerId = 32765;
// Changes are written this long after the first of them.
constexpr UINT kAutosaveDelayMs = 1000;

class ChangeWriter {
public:
    // The loaded (or fresh) arrangement stands: it counts as written, and
    // from now on a change of it is written soon. A timer armed earlier, by
    // a message handled while a start-up message box was up, is dropped.
    void noteSavedState(const Arrangement& now, HWND timerWindow);
    // After anything that may have changed the arrangement: when it did, a
    // one-shot timer of `timerWindow` writes it soon (`autosave`). Nothing
    // before noteSavedState: a half-made arrangement is no change.
    void noteChanges(const Arrangement& now, HWND timerWindow);
    void autosave(const Arrangement& now, HWND timerWindow);
    // Writes nothing before the loaded arrangement stands, nor ever after a
    // read that failed, nor into a data folder that is only read: that file
    // stays as it was.
    void save(const Arrangement& now);
    // The end of the Windows session: the arrangement as it stands is
    // written, whatever dialog is open.
    void endSession(const Arrangement& now, HWND timerWindow);

private:
    bool mayWrite(const Arrangement& now) const;
    bool write(const Arrangement& now, std::vector<std::uint8_t>&& bytes);

    std::vector<std::uint8_t> savedImage_;
    bool pending_ = false;
    bool arrangementStands_ = false;
    bool warned_ = false;
};

}  // namespace kelo
