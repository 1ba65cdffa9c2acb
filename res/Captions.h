#pragma once
// The captions of the program's message boxes. Tests find the boxes by them,
// so they are part of what the program shows the outside and never change.

namespace kelo {

// Every warning and question, spelt as the program always has.
inline constexpr char WarningCaption[] = "worning";
inline constexpr wchar_t WarningCaptionW[] = L"worning";
// A write of the data file that failed.
inline constexpr char CannotSaveCaption[] = "Kelo-worning";

}  // namespace kelo
