#pragma once
// The names under which the program registers its window classes. Tests
// find the program's windows by them, so they are part of what the program
// shows the outside and never change.

namespace kelo {

// The menu sphere: MenuSphere, MenuSphere::windowProc.
inline constexpr char MenuSphereClass[] = "mainwc";
// A launcher sphere: LauncherSphere, LauncherSphere::windowProc.
inline constexpr char LauncherSphereClass[] = "rancherwc";
// A group sphere: GroupSphere, GroupSphere::windowProc.
inline constexpr char GroupSphereClass[] = "groupwc";
// The orbiting sphere: OrbitSphere, OrbitSphere::windowProc.
inline constexpr char OrbitSphereClass[] = "smallwc";
// The blind: Blind, Blind::windowProc.
inline constexpr char BlindClass[] = "blindwc";
// The hidden owner of every top-level window: OwnerWindow, OwnerWindow::windowProc.
inline constexpr char OwnerWindowClass[] = "dammywc";
// The ring's "next" button: GroupRing, GroupRing::windowProc.
inline constexpr char RingNextClass[] = "gnextwc";
// The ring's "previous" button: GroupRing, GroupRing::windowProc.
inline constexpr char RingPreviousClass[] = "gpreviouswc";

// The mutex that a running Kelo holds, in the session's own namespace
// (Application), by which the installer's helper knows that one runs.
inline constexpr wchar_t InstanceMutexName[] = L"Local\\Kelo";

}  // namespace kelo
