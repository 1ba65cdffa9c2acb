// A folder whose path does not fit where Kelo keeps it: Kelo says so at
// start, and reads and writes no data file anywhere else, such as the root
// of the drive, which is where a cut or empty path would lead.
#include "tests/steps/DataFileFixture.h"
#include "tests/steps/KeloSession.h"

#include <algorithm>
#include <string>

namespace kelo::test {
namespace {

using namespace driver;

std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// Makes `base` + "\" + name components until the path is `length`
// characters long; the path, or "" when it could not be made.
std::string makeDirOfLength(const std::string& base, std::size_t length) {
    std::string path = base;
    while (path.size() < length) {
        const std::size_t room = length - path.size() - 1;
        if (room == 0) {
            path += "x";  // no component of length 0: make the last one longer
            break;
        }
        path += "\\" + std::string(std::min<std::size_t>(room, 60), 'd');
        if (!CreateDirectoryW((L"\\\\?\\" + wide(path)).c_str(), nullptr) &&
            GetLastError() != ERROR_ALREADY_EXISTS)
            return "";
    }
    if (path.size() != length)
        return "";
    CreateDirectoryW((L"\\\\?\\" + wide(path)).c_str(), nullptr);
    return path;
}

bool existsWide(const std::string& path) {
    return GetFileAttributesW((L"\\\\?\\" + wide(path)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

class LongStartDir : public KeloSession {};

TEST_F(LongStartDir, IsRefusedAtStartAndNoDataFileGoesElsewhere) {
    struct Case {
        const char* what;
        std::size_t length;
    };
    const Case cases[] = {
        {"too long for the data file itself", 258},
        {"kept whole, but too long for the file's temporary beside it", 250},
    };
    const std::string root = "C:\\kelo.dat";
    ASSERT_FALSE(fileExists(root)) << "a data file at the root before the test";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = makeDirOfLength(makeTempDir(), c.length);
        ASSERT_FALSE(dir.empty()) << "the folder could not be made";
        ASSERT_TRUE(kelo_.start(dir)) << "Kelo did not start in " << dir;
        HWND box = waitDialog("worning", kelo_.pid(), 10000);
        ASSERT_NE(box, nullptr) << "no message";
        const std::string text = messageText(box);
        EXPECT_NE(text.find("too long"), std::string::npos) << text;
        pressButton(box, IDOK);
        EXPECT_EQ(kelo_.waitExit(10000), 0) << "Kelo did not end";
        EXPECT_FALSE(existsWide(dir + "\\kelo.dat"));
        EXPECT_FALSE(fileExists(root)) << "a data file was written at the root of the drive";
    }
}

}  // namespace
}  // namespace kelo::test
