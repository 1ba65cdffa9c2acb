#pragma once
// The ids of the program's timers, one table, so that no two share an id
// whichever windows they end up on.
#include <cstdint>

namespace kelo {

// The orbiting sphere's steps (OrbitSphere).
inline constexpr std::uintptr_t OrbitTimerId = 32767;
// The owner window's look at the desktop twice a second: the taskbar's place
// for the blind, and the window in front for FullScreenWatch. One timer for
// both, so that an idle Kelo wakes no more often than the blind needs.
inline constexpr std::uintptr_t DesktopPollTimerId = 32766;
inline constexpr unsigned kDesktopPollMs = 500;
// The owner window's write of a change a moment after it (ChangeWriter).
inline constexpr std::uintptr_t AutosaveTimerId = 32765;
// The owner window's note of the changes a command sent to one of the
// program's windows made, a moment after it.
inline constexpr std::uintptr_t NoteChangesTimerId = 32764;

}  // namespace kelo
