// The data file's reads and its folder's probe as Windows answers them: a
// file that is not there is told apart from one that is held, a holder that
// shares everything is no obstacle, and the paths formed in a folder stop
// exactly where a MAX_PATH buffer ends.
#include "store/DataFolder.h"
#include "store/FileBytes.h"
#include "tests/driver/Driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelo {
namespace {

// Each byte becomes one wide character with no code page conversion, so this is right only for
// ASCII text; the folder handed to it in SetUp must have such a name.
std::wstring widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

class FileBytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = widen(driver::makeTempDir());
        ASSERT_FALSE(dir_.empty());
        file_ = dir_ + L"\\kelo.dat";
        // The share mode 0 shuts out every other open while this handle lives, so it must be
        // closed before a test body starts or the reads below would meet a sharing violation.
        HANDLE h = CreateFileW(file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD put = 0;
        // Nine bytes, three for "K3" and its newline and six digits; the terminating zero is not
        // written.
        WriteFile(h, "K3\n123456", 9, &put, nullptr);
        CloseHandle(h);
    }
    void TearDown() override { DeleteFileW(file_.c_str()); }

    // The handle asks for write access too, so a reader gets past it only if the reader's own open
    // shares writing, however much `share` allows. The caller closes it, before TearDown deletes
    // the file.
    HANDLE hold(DWORD share) const {
        return CreateFileW(file_.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    std::wstring dir_, file_;
};

TEST_F(FileBytesTest, AMissingFileIsToldApartFromEveryOtherFailure) {
    struct Case {
        const char* what;
        std::wstring path;
        DWORD error;
    };
    // Opening a folder as if it were a plain file is answered by Windows with access denied, not
    // with "not found".
    const Case cases[] = {
        {"no such file", dir_ + L"\\none.dat", ERROR_FILE_NOT_FOUND},
        {"no such folder", dir_ + L"\\none\\kelo.dat", ERROR_PATH_NOT_FOUND},
        {"a folder where the file would be", dir_, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileBytes out;
        // Starts as NO_ERROR so that a failure which leaves the code unset does not pass the
        // comparison.
        DWORD error = NO_ERROR;
        EXPECT_FALSE(readFileStart(c.path.c_str(), 100, out, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(FileBytesTest, AHolderSharingEverythingIsNoObstacleAndOneSharingNothingIsWaitedFor) {
    HANDLE sharing = hold(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_NE(sharing, INVALID_HANDLE_VALUE);
    FileBytes out;
    // The bound of 5 is below the file's 9 bytes: a short read is a success and gives the first
    // five.
    EXPECT_TRUE(readFileStart(file_.c_str(), 5, out));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data.get()), out.size), "K3\n12")
        << "not the first bytes up to the bound";
    CloseHandle(sharing);

    HANDLE exclusive = hold(0);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    // The unsigned difference of two tick counts stays right even when the counter wraps between
    // them.
    const DWORD start = GetTickCount();
    DWORD error = NO_ERROR;
    EXPECT_FALSE(readFileStart(file_.c_str(), 100, out, &error));
    const DWORD waited = GetTickCount() - start;
    // After the wait the caller still gets the holder's own error code.
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_GE(waited, 1900u) << "the holder was not waited for";
    EXPECT_LT(waited, 6000u);
    CloseHandle(exclusive);
}

TEST_F(FileBytesTest, TheProbeLeavesNothingAndOnlyARefusalCountsAsOne) {
    const std::wstring temporary = dir_ + L"\\kelo.dat.new";
    EXPECT_EQ(probeFolderAccess(temporary.c_str()), FolderAccess::kWritable);
    EXPECT_EQ(GetFileAttributesW(temporary.c_str()), INVALID_FILE_ATTRIBUTES);
    // Not there at all: the write would fail too, but nothing refused it.
    const std::wstring nowhere = dir_ + L"\\none\\kelo.dat.new";
    // A missing folder gives kFailed, the answer for a failure that is no refusal.
    EXPECT_EQ(probeFolderAccess(nowhere.c_str()), FolderAccess::kFailed);
}

TEST(PathInFolder, JoinsOnceAndStopsAtTheBuffersEnd) {
    struct Case {
        std::wstring dir;
        const wchar_t* name;
        bool fits;
        std::wstring path;
    };
    // 259 characters is the longest path a MAX_PATH buffer holds.
    const std::wstring longest(259 - 13, L'd');
    // The name "kelo.dat.new" and its backslash take 13 characters, so a folder of 246 gives 259,
    // which with the terminator fills the 260 of MAX_PATH; one more "d" no longer fits. "C:\"
    // already ends in a backslash and gets no second one.
    const Case cases[] = {
        {L"C:\\", L"kelo.dat", true, L"C:\\kelo.dat"},
        {L"C:\\dir", L"kelo.dat", true, L"C:\\dir\\kelo.dat"},
        {longest, L"kelo.dat.new", true, longest + L"\\kelo.dat.new"},
        {longest + L"d", L"kelo.dat.new", false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dir.size()) + " characters");
        wchar_t path[MAX_PATH];
        ASSERT_EQ(pathInFolder(c.dir.c_str(), c.name, path), c.fits);
        // When the path does not fit, only the return value is checked, not what the buffer holds.
        if (c.fits) {
            EXPECT_EQ(std::wstring(path), c.path);
        }
    }
}

}  // namespace
}  // namespace kelo
