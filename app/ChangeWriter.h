#pragma once
// The write on change: the arrangement reaches the data file soon after it
// changes, so that a crash or a kill loses no more than the last moment's.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "app/DataFile.h"
#include "res/Timers.h"

namespace kelo {

// Changes are written this long after the first of them.
constexpr UINT kAutosaveDelayMs = 1000;

class ChangeWriter {
public:
    // Writes `arrangement`, whose objects outlive the writer.
    explicit ChangeWriter(const Arrangement& arrangement) : now_(arrangement) {}

    // The loaded (or fresh) arrangement stands: it counts as written, and
    // from now on a change of it is written soon. A timer armed earlier, by
    // a message handled while a start-up message box was up, is dropped.
    void noteSavedState(HWND timerWindow);
    // After anything that may have changed the arrangement: when it did, a
    // one-shot timer of `timerWindow` writes it soon (`autosave`). Nothing
    // before noteSavedState: a half-made arrangement is no change.
    void noteChanges(HWND timerWindow);
    void autosave(HWND timerWindow);
    // Writes nothing before the loaded arrangement stands, nor ever after a
    // read that failed, nor into a data folder that is only read: that file
    // stays as it was.
    void save();
    // The end of the Windows session: the arrangement as it stands is
    // written, whatever dialog is open.
    void endSession(HWND timerWindow);

private:
    bool mayWrite() const;
    bool write(std::vector<std::uint8_t>&& bytes);

    const Arrangement now_;

    std::vector<std::uint8_t> savedImage_;
    bool pending_ = false;
    bool arrangementStands_ = false;
    bool warned_ = false;
};

}  // namespace kelo
