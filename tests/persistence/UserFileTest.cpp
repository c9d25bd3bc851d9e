/*
 * Tests of reading a user-chosen file. ReadUserFile accepts only a regular file no larger than a
 * byte limit and otherwise reports a UserFileProblem, with errno for system errors.
 * UserFileProblemText turns a refusal into a sentence. WaitForRead runs a read with a patience and
 * reports NoAnswer once that patience runs out. ReadUserFileWithin sends the real read through the
 * same wait. Each test works in its own temporary folder, which is removed afterwards.
 */
#include "persistence/UserFile.h"
#include "core/Messages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace quellix {
namespace {

class UserFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep concurrent runs and separate tests from sharing a
        // folder.
        folder = std::filesystem::temp_directory_path() /
                 ("quellix-user-file-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        // Gives locked.png its owner permissions back before the folder is removed. The ignored
        // error code covers tests that never created that file.
        std::filesystem::permissions(folder / "locked.png", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = folder / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::filesystem::path folder;
};

// A small limit keeps the oversize file at only 1001 bytes.
constexpr std::uint64_t kLimit = 1000;

TEST_F(UserFileTest, OnlyARegularFileWithinTheLimitIsRead) {
    const std::filesystem::path fifo = folder / "pipe.png";
    // A FIFO with no writer must be refused as not regular rather than opened; the timing check
    // below catches a read that would block.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path regular = write("logo.png", "picture bytes");
    const std::filesystem::path atLimit = write("full.png", std::string(kLimit, 'x'));
    const std::filesystem::path oversize = write("huge.png", std::string(kLimit + 1, 'x'));
    const std::filesystem::path locked = write("locked.png", "secret");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // The superuser reads a file whatever its permissions.
    const bool lockedIsReadable = ::access(locked.c_str(), R_OK) == 0;

    struct Case {
        const char* name;
        std::filesystem::path path;
        UserFileProblem problem;
        int error;
        std::string bytes;
    };
    // The exact-limit file is accepted and one byte more gives TooLarge. A folder is reported as a
    // system error (EISDIR), not as NotARegularFile.
    const Case cases[] = {
        {"a regular file", regular, UserFileProblem::None, 0, "picture bytes"},
        {"a file of exactly the limit", atLimit, UserFileProblem::None, 0, std::string(kLimit, 'x')},
        {"a FIFO without a writer (an open that waits would never return)", fifo,
         UserFileProblem::NotARegularFile, 0, ""},
        {"an endless device", "/dev/zero", UserFileProblem::NotARegularFile, 0, ""},
        {"an empty device", "/dev/null", UserFileProblem::NotARegularFile, 0, ""},
        {"a folder", folder, UserFileProblem::SystemError, EISDIR, ""},
        {"a file over the limit", oversize, UserFileProblem::TooLarge, 0, ""},
        {"a missing file", folder / "missing.png", UserFileProblem::SystemError, ENOENT, ""},
        {"a path through a file", regular / "logo.png", UserFileProblem::SystemError, ENOTDIR, ""},
        lockedIsReadable
            ? Case{"an unreadable file (read by the superuser)", locked, UserFileProblem::None, 0, "secret"}
            : Case{"an unreadable file", locked, UserFileProblem::SystemError, EACCES, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto started = std::chrono::steady_clock::now();
        const UserFileRead read = ReadUserFile(c.path.string(), kLimit);
        // Two seconds bounds each case, so a blocking FIFO or an endless /dev/zero read shows up
        // as a failure instead of a hang.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.ok(), c.problem == UserFileProblem::None);
        EXPECT_EQ(read.bytes, c.bytes);
    }
}

TEST_F(UserFileTest, EveryRefusalIsExplainedInWords) {
    UserFileRead read;
    // A default-constructed read has no problem and gives empty text.
    EXPECT_EQ(UserFileProblemText(read, kLimit), "");
    read.problem = UserFileProblem::NotARegularFile;
    EXPECT_EQ(UserFileProblemText(read, kLimit),
              "It is not a regular file (a device, a pipe or another special file).");
    read.problem = UserFileProblem::TooLarge;
    // The limit is shown in megabytes: 64 * 1024 * 1024 bytes reads as "64 MB".
    EXPECT_EQ(UserFileProblemText(read, 64ull * 1024 * 1024), "It is larger than 64 MB.");
    read.problem = UserFileProblem::SystemError;
    read.error = EACCES;
    EXPECT_EQ(UserFileProblemText(read, kLimit), SystemErrorText(EACCES) + ".");
}

// A file system that does not answer (a network share that cannot be reached) holds the read inside
// the operating system; the caller stops waiting after its patience and is told so.
TEST_F(UserFileTest, AReadThatDoesNotAnswerInTimeIsGivenUp) {
    struct Case {
        const char* name;
        std::chrono::milliseconds readTakes;
        UserFileProblem problem;
    };
    const Case cases[] = {
        {"answers in time", std::chrono::milliseconds(0), UserFileProblem::None},
        {"does not answer", std::chrono::milliseconds(2000), UserFileProblem::NoAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shared ownership lets an abandoned read set the flag after WaitForRead has returned and
        // the case has moved on.
        auto finished = std::make_shared<std::atomic<bool>>(false);
        const auto started = std::chrono::steady_clock::now();
        // With a patience of 200 ms, a read that sleeps 2000 ms comes back as NoAnswer with no
        // bytes. The 1500 ms bound shows the caller did not wait for it.
        const UserFileRead read = WaitForRead(
            [takes = c.readTakes, finished] {
                std::this_thread::sleep_for(takes);
                UserFileRead done;
                done.bytes = "content";
                *finished = true;
                return done;
            },
            std::chrono::milliseconds(200));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.bytes, c.problem == UserFileProblem::None ? "content" : "");
        // The abandoned read still finishes on its own (waited for here so the test ends cleanly).
        while (!*finished)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The real read of a regular file through the same wait.
    const UserFileRead file = ReadUserFileWithin(write("logo.png", "picture bytes").string(), kLimit);
    EXPECT_EQ(file.problem, UserFileProblem::None);
    EXPECT_EQ(file.bytes, "picture bytes");
}

} // namespace
} // namespace quellix
