/*
 * Folds the blind's switch and the picture choice into one mode, then looks up which controls that
 * mode enables.
 */
#include "app/ConfigRules.h"

namespace kelo {

PictureMode pictureMode(bool blindOn, bool original) {
    if (!blindOn)
        return PictureMode::BlindOff;
    return original ? PictureMode::Original : PictureMode::File;
}

PictureEnables pictureEnables(PictureMode mode) {
    // Rows stand in the order of PictureMode's values, which index them.
    static constexpr PictureEnables kTable[] = {
        {false, false},  // BlindOff
        {true, false},   // Original
        {true, true},    // File
    };
    return kTable[static_cast<int>(mode)];
}

}  // namespace kelo
