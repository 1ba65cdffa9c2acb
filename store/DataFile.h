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
bool startDirectoryFits(const char* startDir);

// Makes the owner window first, then every window of the stored
// arrangement. A file that cannot be read leaves nothing made and stays as
// it was.
bool loadDataFile(Application& app, OwnerWindow& owner, Blind& blind, MenuSphere& menu,
                  GroupRing& ring);

// What the data file would hold now, byte for byte.
std::vector<std::uint8_t> dataFileImage(const Arrangement& arrangement);

// `bytes` as the data file in `startDir`, replacing the old one in one step.
bool writeDataFile(const char* startDir, const std::vector<std::uint8_t>& bytes);

}  // namespace kelo
