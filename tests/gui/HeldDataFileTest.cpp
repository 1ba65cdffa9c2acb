// A data file that another program holds open while Kelo starts, as
// indexers, virus scanners and backup or sync clients do: Kelo reads it
// once the holder lets it, asks when it never does, and never puts its
// defaults in the place of a file it could not read.
#include "res/WindowClasses.h"
#include "tests/steps/DataFileSession.h"
#include "tests/steps/Holder.h"

#include <string>
#include <vector>

namespace kelo::test {
namespace {

using namespace driver;

// Nothing of it is where a first start puts things.
CurrentFile arranged() {
    CurrentFile f;
    f.blindOn = 0;
    f.menu = {500, 300, 0};
    f.launchers = {{{100, 100, 0}, "one", "C:\\one.exe"}};
    StoredGroup g;
    g.sphere = {300, 400, 0};
    g.name = "tools";
    g.launchers = {{{0, 0, 0}, "inside", "C:\\inside.exe"}};
    f.groups = {g};
    return f;
}

class HeldDataFile : public DataFileSession {
protected:
    std::string holdArguments(const char* share) const {
        return std::string("--file \"") + dataPath() + "\" --share " + share;
    }

    // The question that the file could not be read, which must name it.
    HWND waitQuestion(int timeoutMs = 10000) {
        HWND box = waitDialog("worning", kelo_.pid(), timeoutMs);
        if (!box)
            return nullptr;
        const std::string text = messageText(box);
        EXPECT_NE(text.find(dataPath()), std::string::npos)
            << "the question names no file: " << text;
        EXPECT_NE(GetDlgItem(box, IDRETRY), nullptr) << "no Retry: " << text;
        EXPECT_NE(GetDlgItem(box, IDCANCEL), nullptr) << "no Cancel: " << text;
        return box;
    }
};

// Holders that let go in time: the one sharing everything does not stand in
// the way at all, and the one sharing nothing is waited out.
TEST_F(HeldDataFile, AHolderThatLetsGoInTimeCostsNothing) {
    struct Case {
        const char* what;
        const char* arguments;
    };
    const Case cases[] = {
        {"sharing read, write and delete for as long as it runs", "ALL"},
        {"sharing nothing for 1.5 s", "NONE --ms 1500"},
    };
    const CurrentFile file = arranged();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_ = makeTempDir();
        writeData(currentFileBytes(file).bytes);
        Holder holder;
        ASSERT_TRUE(holder.hold(holdArguments(c.arguments))) << "the holder did not hold";
        ASSERT_EQ(startAnswering({}), "");
        ASSERT_TRUE(waitRunning()) << "no arrangement";
        EXPECT_FALSE(anotherMessage()) << "a message at start";
        EXPECT_EQ(arrangementDifferences(file), "");
        // A holder on the bench also keeps the file from being replaced,
        // which Windows allows while it shares deletion; here it goes first.
        holder.letGo();
        quitAndExpectFile(file);
        closeLeftoverTrayTooltips();
    }
}

TEST_F(HeldDataFile, AHolderThatNeverLetsGoIsAskedAboutAndCancelLeavesTheFile) {
    const std::vector<std::uint8_t> bytes = currentFileBytes(arranged()).bytes;
    writeData(bytes);
    Holder holder;
    ASSERT_TRUE(holder.hold(holdArguments("NONE")));
    ASSERT_TRUE(kelo_.start(dir_));
    HWND question = waitQuestion();
    ASSERT_NE(question, nullptr) << "no question";
    EXPECT_EQ(findWindow(MenuSphereClass, kelo_.pid()), nullptr)
        << "an arrangement shows while the file is not read";
    pressButton(question, IDCANCEL);
    EXPECT_EQ(kelo_.waitExit(10000), 0) << "Kelo did not end at Cancel";
    holder.letGo();
    EXPECT_EQ(dataOnDisk(), bytes) << "the file changed";
    EXPECT_FALSE(fileExists(dataPath() + ".new"));
    closeLeftoverTrayTooltips();
}

TEST_F(HeldDataFile, RetryReadsTheFileOnceTheHolderLetsGo) {
    const CurrentFile file = arranged();
    writeData(currentFileBytes(file).bytes);
    Holder holder;
    ASSERT_TRUE(holder.hold(holdArguments("NONE")));
    ASSERT_TRUE(kelo_.start(dir_));
    HWND question = waitQuestion();
    ASSERT_NE(question, nullptr) << "no question";
    // Still held: asked again.
    pressButton(question, IDRETRY);
    ASSERT_TRUE(waitGone(question));
    question = waitQuestion();
    ASSERT_NE(question, nullptr) << "no question after a Retry while the file is held";
    holder.letGo();
    pressButton(question, IDRETRY);
    ASSERT_TRUE(waitRunning()) << "no arrangement after the Retry";
    EXPECT_FALSE(anotherMessage());
    EXPECT_EQ(arrangementDifferences(file), "");
    quitAndExpectFile(file);
}

}  // namespace
}  // namespace kelo::test
