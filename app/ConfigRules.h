#pragma once
// Which picture controls of the "Kelo configuration" page a user can reach:
// the whole "Blind picture" group only while the blind is on, and the path
// box with "OPEN FILE" only while a file of the user's is chosen.

namespace kelo {

enum class PictureMode { BlindOff = 0, Original = 1, File = 2 };

// The blind's switch first, then its picture: from the blind when the page
// opens, from the page's own boxes when "Blind ON" is clicked.
PictureMode pictureMode(bool blindOn, bool original);

struct PictureEnables {
    bool pictureGroup;  // the group box and both radio buttons
    bool fileControls;  // the path box and "OPEN FILE"
};

PictureEnables pictureEnables(PictureMode mode);

}  // namespace kelo
