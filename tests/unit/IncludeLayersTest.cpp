// The program's folders are layers: a file includes only its own folder and
// those below it, so that a folder's code compiles and is understood without
// anything above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Bottom to top.
const std::vector<std::string> kLayers = {"res",     "base",  "store", "desk",
                                          "spheres", "blind", "app"};

// A folder that is no layer ranks -1, below "res" at 0, so including from one, such as
// "tests/x.h", is never reported as upward.
int rankOf(const std::string& folder) {
    const auto found = std::find(kLayers.begin(), kLayers.end(), folder);
    return found == kLayers.end() ? -1 : static_cast<int>(found - kLayers.begin());
}

// Each `#include "folder/..."` of `text`, a file of `folder`, that names a
// layer above it: "name:line: includes what", one a line.
std::string upwardIncludes(const std::string& folder, const std::string& name,
                           const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::string found;
    // The count goes up in the loop header, so lines skipped by `continue` are counted too and the
    // reported number is the line's place in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::size_t hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line.compare(hash, 1, "#") != 0)
            continue;
        // Blanks may stand before and after the hash, so "  #  include" is recognised, whereas a
        // comment that merely mentions a path fails the test for the hash above.
        const std::size_t word = line.find_first_not_of(" \t", hash + 1);
        if (word == std::string::npos || line.compare(word, 7, "include") != 0)
            continue;
        const std::size_t open = line.find('"', word);
        const std::size_t slash = line.find('/', open);
        const std::size_t close = line.find('"', open + 1);
        // The searches may have failed by now, and substr below relies on this check. An include
        // in angle brackets has no opening quote. "Local.h" has no slash, and npos is greater than
        // any close, so it is skipped too, as is a slash found only after the closing quote.
        if (open == std::string::npos || close == std::string::npos || slash > close)
            continue;
        const std::string target = line.substr(open + 1, slash - open - 1);
        // Strictly greater, so a folder may include itself: from store, at 2, base at 1 and store
        // pass, but app at 6 is reported.
        if (rankOf(target) > rankOf(folder))
            found += name + ":" + std::to_string(number) + ": includes " +
                     line.substr(open + 1, close - open - 1) + ", from " + target + "/ above " +
                     folder + "/\n";
    }
    return found;
}

// Gathers the findings of all files into one string, so a single failure lists every upward
// include. Only files directly in a layer's folder are read, since directory_iterator does not
// enter subfolders.
TEST(IncludeLayers, NoFileIncludesALayerAboveItsOwn) {
    namespace fs = std::filesystem;
    std::string found;
    int files = 0;
    for (const std::string& folder : kLayers) {
        for (const auto& entry : fs::directory_iterator(fs::path(KELO_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp" && ext != ".rc" && ext != ".in")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            found += upwardIncludes(folder, folder + "/" + entry.path().filename().string(), text);
            ++files;
        }
    }
    // Without this, a run that matched no files would pass, because `found` would be empty as
    // well.
    EXPECT_GT(files, 0) << "no product files under " << KELO_SOURCE_DIR;
    EXPECT_EQ(found, "");
}

TEST(IncludeLayers, ReadsTheIncludeLinesOnly) {
    struct Case {
        const char* folder;
        const char* text;
        const char* found;
    };
    const Case cases[] = {
        {"store", "#include \"base/Gdi.h\"\n#include \"store/X.h\"\n", ""},
        {"store", "// see app/Application.h\n\n  #  include \"app/Application.h\"\n",
         "f:3: includes app/Application.h, from app/ above store/\n"},
        {"spheres", "#include \"blind/Blind.h\"\n#include <app/x.h>\n",
         "f:1: includes blind/Blind.h, from blind/ above spheres/\n"},
        {"app", "#include \"blind/Blind.h\"\n#include \"Local.h\"\n#include \"tests/x.h\"\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(upwardIncludes(c.folder, "f", c.text), c.found) << c.text;
}

}  // namespace
