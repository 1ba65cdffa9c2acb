#pragma once
// Text between Windows' UTF-16, the ANSI code page of the data file's fixed
// fields, and the UTF-8 of the file's block of full names.
#include <cstddef>
#include <string>

namespace kelo {

std::string utf8FromWide(const std::wstring& text);
// Bytes that are not UTF-8 give an empty text.
std::wstring wideFromUtf8(const std::string& text);

// `text` in the ANSI code page, without best fit: a character the code page
// lacks becomes '?', never a look-alike that names another file. `exact`,
// when given, tells whether the result converts back to `text` unchanged.
std::string codePageFromWide(const std::wstring& text, bool* exact = nullptr);
std::wstring wideFromCodePage(const char* text);

// Puts `text` into a fixed field of `width` bytes (its NUL included) as the
// data file keeps it: the code page's form when that holds it exactly and
// fits, and then `full` is emptied; otherwise `fallback` when one is given
// (the short form of a path, which an older reader can still open), else
// the code page's form cut to the field, and `full` gets the whole text in
// UTF-8 for the block of full names.
void storeText(const std::wstring& text, char* field, std::size_t width, std::string& full,
               const char* fallback = nullptr);
// storeText for a text that seldom changes between calls, as a sphere's name
// between two images of the data file (one is made after every input): the
// conversion is made again only when the text or the fallback changed.
class StoredTextCache {
public:
    void store(const wchar_t* text, char* field, std::size_t width, std::string& full,
               const char* fallback = nullptr);

private:
    bool valid_ = false;
    std::wstring text_;
    std::string fallback_;
    std::string field_;  // up to its NUL
    std::string full_;
};

// The text a field stands for: `full` when it holds one, else the field.
std::wstring restoreText(const char* field, const std::string& full);

}  // namespace kelo
