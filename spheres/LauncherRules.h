#pragma once
// Launcher rules that need no window: where a new launcher appears, how its
// name is laid out, and the parameter text for files dropped on it.
#include "base/Point.h"
#include "spheres/SphereGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelo {

// Beside the menu sphere: 200 pixels to its left, or 224 to its right when
// the left place would start off screen; never above the top of the screen.
// The distances are those of a 96 DPI screen, scaled by `g`.
Point ungroupedLauncherStart(int menuX, int menuY, const SphereGeometry& g = kBaseGeometry);

// Whether a launcher's name is drawn with word breaks rather than on one
// line: the name's estimated width (half the font height per character)
// against the 52 pixels of the text rectangle.
bool launcherNameWraps(std::size_t nameLength, std::int32_t fontHeight);

// How many half-height widths a label's text takes, for the two wrap rules:
// one for each character, two for one of the East Asian scripts' full-width
// characters, as their code pages counted them in bytes. A character beyond
// the basic plane counts once, whether it comes as a UTF-16 pair or whole.
std::size_t labelLength(const std::wstring& text);

// The parameter text for files handed to a launcher's target: each path in
// double quotes, single blanks between them, none at the end.
std::string dropParameters(const std::vector<std::string>& files);
std::wstring dropParameters(const std::vector<std::wstring>& files);

}  // namespace kelo
