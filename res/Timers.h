#pragma once
// The ids of the program's timers, one table, so that no two share an id
// whichever windows they end up on.
#include <cstdint>

namespace kelo {

// The orbiting sphere's steps (OrbitSphere).
inline constexpr std::uintptr_t OrbitTimerId = 32767;
// The blind's look at the taskbar (Blind).
inline constexpr std::uintptr_t BlindTimerId = 32766;
// The owner window's write of a change a moment after it (ChangeWriter).
inline constexpr std::uintptr_t AutosaveTimerId = 32765;
// The owner window's note of the changes a command sent to one of the
// program's windows made, a moment after it.
inline constexpr std::uintptr_t NoteChangesTimerId = 32764;
// The owner window's look at the window in front (FullScreenWatch).
inline constexpr std::uintptr_t FullScreenTimerId = 32763;

}  // namespace kelo
