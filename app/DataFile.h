#pragma once
// The arrangement's file, "kelo.dat" in the directory the program started
// in: read at start-up into the objects it describes, written from them.
#include <cstdint>
#include <vector>

namespace kelo {

class Application;
class Blind;
class GroupRing;
class MenuSphere;
class OwnerWindow;

// What the data file is made of.
struct Arrangement {
    const Application& app;
    const MenuSphere& menu;
    const Blind& blind;
};

// Whether the data file's place in `startDir` fits its fields; when it does
// not, the user is told once and nothing is read or written anywhere else.
bool startDirectoryFits(const wchar_t* startDir);

// Makes the owner window first, then every window of the stored
// arrangement, read from the application's data folder. A missing file, or
// one of no known format, makes a first start: false, the owner window
// kept. A file that is there but cannot be read is asked about (Retry /
// Cancel); one left unread at Cancel, or rejected by its reader, leaves
// nothing made, not even the owner window, so that the program ends and the
// file stays as it was.
bool loadDataFile(Application& app, OwnerWindow& owner, Blind& blind, MenuSphere& menu,
                  GroupRing& ring);

// What the data file would hold now, byte for byte.
std::vector<std::uint8_t> dataFileImage(const Arrangement& arrangement);

// `bytes` as the data file in `dir`, replacing the old one in one step.
bool writeDataFile(const wchar_t* dir, const std::vector<std::uint8_t>& bytes);

}  // namespace kelo
