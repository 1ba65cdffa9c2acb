// Kelo started in a folder whose name the ANSI code page cannot hold (the
// bench's code page is 1252): its data file there is read, a change is
// written to it, and the next start reads that.
#include "tests/steps/DataFileSession.h"

#include <windows.h>

#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

std::wstring widen(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    const int chars =
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(chars > 0 ? static_cast<size_t>(chars - 1) : 0);
    return wide;
}

// Empty when the file cannot be read.
std::vector<std::uint8_t> readWide(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    readWholeFile(path, bytes);
    return bytes;
}

CurrentFile arranged() {
    CurrentFile f;
    f.menu = {500, 300, 0};
    f.launchers = {{{100, 100, 0}, "one", "C:\\one.exe"}};
    StoredGroup g;
    g.sphere = {300, 400, 0};
    g.name = "tools";
    f.groups = {g};
    return f;
}

class WideStartFolder : public DataFileSession {
protected:
    // Starts Kelo in `dir` and waits for the arrangement, which must come
    // without any message.
    void startIn(const std::wstring& dir) {
        ASSERT_TRUE(kelo_.startInFolder(dir));
        ASSERT_TRUE(waitRunning()) << "no arrangement";
        EXPECT_FALSE(anotherMessage()) << "a message at start";
    }
};

TEST_F(WideStartFolder, KeepsItsFileThereFromRunToRun) {
    struct Case {
        const char* what;
        std::wstring name;
    };
    const Case cases[] = {
        // "Japanese"
        {"Japanese", L"\x65E5\x672C\x8A9E"},
        // A CJK character beyond the Basic Multilingual Plane (U+20BB7),
        // two UTF-16 units, beside Cyrillic and an accented letter.
        {"beyond the BMP", L"\xD842\xDFB7 \x0416 \x00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring dir = widen(makeTempDir()) + L"\\" + c.name;
        ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
        const std::wstring data = dir + L"\\kelo.dat";
        CurrentFile file = arranged();
        ASSERT_TRUE(writeWholeFile(data, currentFileBytes(file).bytes));

        ASSERT_NO_FATAL_FAILURE(startIn(dir));
        EXPECT_EQ(arrangementDifferences(file), "") << "the file there was not read";
        runMenuCommand(kOptions, kBlind);
        file.blindOn = 0;
        EXPECT_TRUE(waitUntil(
            [&] { return fieldDifferences(currentFileBytes(file), readWide(data)).empty(); }, 5000))
            << "the change was not written: "
            << fieldDifferences(currentFileBytes(file), readWide(data));
        EXPECT_EQ(quitFromTray(), 0);
        EXPECT_EQ(fieldDifferences(currentFileBytes(file), readWide(data)), "");
        EXPECT_EQ(GetFileAttributesW((data + L".new").c_str()), INVALID_FILE_ATTRIBUTES);

        ASSERT_NO_FATAL_FAILURE(startIn(dir));
        EXPECT_EQ(arrangementDifferences(file), "") << "the next start did not read the change";
        EXPECT_EQ(quitFromTray(), 0);
        closeLeftoverTrayTooltips();
    }
}

}  // namespace
}  // namespace kelo::test
