#pragma once
// Where the data file lives: the folder Kelo started in, unless Windows
// refuses writes there, in which case the user's own data folder takes it,
// or the file there is read and nothing is written.
#include <windows.h>

namespace kelo {

struct DataFolder {
    // The folder of "kelo.dat" and its temporary, "kelo.dat.new".
    wchar_t dir[MAX_PATH] = {};
    // False: the file is read, and nothing is ever written to it.
    bool writable = true;
};

// `name` in `dir`; false when the path would not fit a MAX_PATH buffer.
bool pathInFolder(const wchar_t* dir, const wchar_t* name, wchar_t (&path)[MAX_PATH]);

// Probes the start folder `startDir` (whose file paths must fit) before
// anything is read, and tells the user, once, when the arrangement cannot
// be kept there.
DataFolder chooseDataFolder(const wchar_t* startDir);

}  // namespace kelo
