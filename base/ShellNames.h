#pragma once
// How the shell names and starts a file, as rules on its path alone: the
// label a launcher takes from a path, the folder a program started from it
// begins in, and the path under which a 32-bit process reaches the 64-bit
// system folder.
#include <string>

namespace kelo {

// "C:\" or "C:": a drive's root, which the shell names by its display name.
bool isDriveRoot(const std::wstring& path);

// The label the shell shows for `path`: its last part, without the extension
// of a shortcut (.lnk), a web link (.url) or an old program's settings
// (.pif), which the shell never shows. A drive root is labelled by
// `driveDisplayName`, the name the shell gives it, or by its letter and colon
// when the shell gives none.
std::wstring shownLabel(const std::wstring& path, const std::wstring& driveDisplayName);

// The folder that `path` lies in, as the directory of a program started from
// it: "C:\" for a file at a drive's root, a drive root for itself, and empty
// for a path without a folder, which leaves the starter's own directory.
std::wstring startFolderOf(const std::wstring& path);

// The same path through the Sysnative alias of `windowsFolder` when it lies
// below that folder's System32, where a 32-bit process on 64-bit Windows is
// sent to the 32-bit copies instead; empty for any other path.
std::wstring nativeSystemPath(const std::wstring& path, const std::wstring& windowsFolder);

}  // namespace kelo
