#pragma once
// Which of a list of names match a typed text, and in what order they are
// offered: case folded, names that begin with the text first, then names
// that hold it further on, each part in the order of the list.
#include <cstddef>
#include <string>
#include <vector>

namespace kelo {

// The simple case folding of one UTF-16 unit for the scripts whose letters
// come in pairs of cases in the Basic Multilingual Plane's first blocks:
// ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic. Every other unit is
// its own fold; no unit becomes two (a sharp s stays one letter).
wchar_t foldCase(wchar_t unit);
std::wstring foldCase(const std::wstring& text);

// The places in `names` of those that match `text`, in the order offered.
// An empty text matches every name.
std::vector<std::size_t> filterNames(const std::vector<std::wstring>& names,
                                     const std::wstring& text);

}  // namespace kelo
