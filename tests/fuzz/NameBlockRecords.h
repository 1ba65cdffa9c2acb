#pragma once
// The records the block fuzzer puts its blocks behind, and full texts for
// them, shared with the program that writes its seeds: two ungrouped
// launchers and a group of two, with short ANSI texts. Also the list of a
// file's full texts, which the fuzzer and the unit tests of the format
// compare.
#include "store/DataFormat.h"

#include <cstring>
#include <string>
#include <vector>

namespace kelo::fuzz {

inline store::LauncherRecord fuzzLauncher(std::int32_t x, const char* name, const char* path) {
    store::LauncherRecord l;
    l.base = {x, x, false};
    std::strcpy(l.name, name);
    std::strcpy(l.path, path);
    return l;
}

inline store::DataFile nameBlockRecords() {
    store::DataFile f;
    std::strcpy(reinterpret_cast<char*>(f.menu.style.logFont + 28), "Arial");
    f.launchers.push_back(fuzzLauncher(1, "?", "C:\\?.exe"));
    f.launchers.push_back(fuzzLauncher(2, "a", "C:\\A~1.TXT"));
    store::GroupRecord g;
    std::strcpy(reinterpret_cast<char*>(g.style.logFont + 28), "?");
    std::strcpy(g.name, "??");
    g.launchers.push_back(fuzzLauncher(3, "", ""));
    g.launchers.push_back(fuzzLauncher(4, "b", "b"));
    f.groups.push_back(g);
    f.blind.useBuiltIn = false;
    std::strcpy(f.blind.picturePath, "C:\\?\\sky.jpg");
    return f;
}

// The same records with a full text in every field that names one.
inline store::DataFile nameBlockRecordsWithFullTexts() {
    store::DataFile f = nameBlockRecords();
    f.menu.style.fullFaceName = "\xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xAA\xE3\x82\xAA";
    f.launchers[0].fullName = "\xD0\x9F\xD1\x80\xD0\xB8";
    f.launchers[0].fullPath = "C:\\\xF0\x9F\x98\x80.exe";
    f.launchers[1].fullPath = "C:\\caf\xC3\xA9.txt";
    f.groups[0].style.fullFaceName = "\xE6\x97\xA5";
    f.groups[0].fullName = "\xE6\x97\xA5\xE6\x9C\xAC";
    f.groups[0].launchers[1].fullName = "\xC3\xA9t\xC3\xA9";
    f.blind.fullPicturePath = "C:\\\xE7\xA9\xBA\\sky.jpg";
    return f;
}

// Every full text a file's records hold, in the file's order: the menu's
// face; each ungrouped launcher's name and path; each group's face and name,
// then its launchers'; the blind's picture.
inline std::vector<std::string> fullTexts(const store::DataFile& f) {
    std::vector<std::string> texts = {f.menu.style.fullFaceName};
    auto launchers = [&texts](const std::vector<store::LauncherRecord>& list) {
        for (const store::LauncherRecord& l : list) {
            texts.push_back(l.fullName);
            texts.push_back(l.fullPath);
        }
    };
    launchers(f.launchers);
    for (const store::GroupRecord& g : f.groups) {
        texts.push_back(g.style.fullFaceName);
        texts.push_back(g.fullName);
        launchers(g.launchers);
    }
    texts.push_back(f.blind.fullPicturePath);
    return texts;
}

// The block the writer lays out behind `file`'s records (tag, length and
// CRC included): empty when they hold no full text and set no setting.
inline std::vector<std::uint8_t> nameBlock(const store::DataFile& file) {
    std::size_t launchers = file.launchers.size();
    for (const store::GroupRecord& group : file.groups)
        launchers += group.launchers.size();
    const std::vector<std::uint8_t> whole = store::writeDataFile(file);
    const std::size_t records = store::dataFileSize(launchers, file.groups.size());
    return whole.size() > records
               ? std::vector<std::uint8_t>(whole.begin() + std::ptrdiff_t(records), whole.end())
               : std::vector<std::uint8_t>();
}

}  // namespace kelo::fuzz
