/*
 * Finds Linux processes from a Windows program by walking Z:\proc and searching the text files
 * kept there for each process. linuxProcesses takes its candidate pids from directoryNumbers and
 * reads both of a candidate's files through readFile, while ourPrefix builds an environment entry
 * that can be passed in to match.
 */
#include "tests/bench/LinuxProcesses.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace kelo::bench {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> directoryNumbers(const std::string& pattern) {
    std::vector<std::string> found;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        const std::string name = entry.cFileName;
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
            found.push_back(name);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return found;
}

std::string ourPrefix() {
    char prefix[1024] = {};
    GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
    return std::string("WINEPREFIX=") + prefix;
}

std::vector<std::string> linuxProcesses(const std::string& needle, const std::string& environment) {
    std::vector<std::string> found;
    for (const std::string& pid : directoryNumbers("Z:\\proc\\*")) {
        if (readFile("Z:\\proc\\" + pid + "\\cmdline").find(needle) == std::string::npos)
            continue;
        // Each entry in environ ends with a null byte, so the added '\0' ties the match to the end
        // of the value: "WINEPREFIX=/a" does not match "WINEPREFIX=/ab".
        if (readFile("Z:\\proc\\" + pid + "\\environ").find(environment + '\0') ==
            std::string::npos)
            continue;
        found.push_back(pid);
    }
    return found;
}

}  // namespace kelo::bench
