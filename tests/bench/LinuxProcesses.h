#pragma once
// The Linux processes behind the bench's Windows ones, read through Wine's
// Z: drive, for the figures that only Linux keeps (processor time, peak
// resident memory).
#include <string>
#include <vector>

namespace kelo::bench {

// The whole file, or "" when it cannot be read.
std::string readFile(const std::string& path);
// The names made of digits alone that `pattern` (a directory and a wildcard)
// finds: process or thread ids under Z:\proc.
std::vector<std::string> directoryNumbers(const std::string& pattern);
// "WINEPREFIX=" and this bench's prefix, as the environment of every
// process of this bench holds it.
std::string ourPrefix();
// Linux process ids whose command line contains `needle` and whose
// environment holds `environment`: other Wine benches may run beside this
// one, with programs of the same names.
std::vector<std::string> linuxProcesses(const std::string& needle, const std::string& environment);

}  // namespace kelo::bench
