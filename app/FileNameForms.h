#pragma once
// Which form of a file's name fits a fixed field of the ANSI code page, for
// a name that is kept only there (the blind's picture, chosen with
// chooseFileToKeep). Names come from the shell and the file chooser in
// UTF-16; launchers keep theirs in full. A name that the code page holds is
// kept as it is; one that it does not is kept as its short (8.3) name, which
// is plain ASCII and opens the same file.
#include <cstddef>
#include <string>

namespace kelo {

// One file's name as the code page sees it, found by the Windows layer.
struct NameForms {
    std::string longName;    // the full name, '?' for each character the code page lacks
    bool longExact = false;  // longName converts back to the name itself
    std::string shortName;   // the short name; empty when the volume has none
    bool shortExact = false;
};

struct KeptName {
    bool kept = false;  // false: no form fits and opens the file again
    std::string path;   // what is stored, opened and passed on
    std::string label;  // what a launcher shows: the long name's last part
};

// The long name when it is exact and fits in `capacity` bytes, else the short
// name on the same terms, else nothing. The label is always the long name's.
KeptName keepName(const NameForms& forms, std::size_t capacity);

// The UTF-16 name with each character made of a surrogate pair (or a stray
// half of one) replaced by a single '?', so that the code page's conversion
// shows one '?' for each character it lacks, not one for each half.
std::wstring oneUnitPerCharacter(const std::wstring& name);

}  // namespace kelo
