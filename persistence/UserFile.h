#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace quellix {

// Every file the user names (a project, a company logo) is read through ReadUserFile. Only a regular
// file is read, and never more than a size that fits what the file is for. Opening never waits: a
// pipe without a writer, a device or a terminal would otherwise hold the program for good. What the
// file is gets judged on the opened descriptor, so a file swapped for a pipe after a look at its name
// is refused all the same.

enum class UserFileProblem {
    None,
    NotARegularFile, // a pipe, a device, a socket
    TooLarge,        // larger than the limit given
    SystemError,     // the operating system's error in `error` (a folder gives EISDIR)
    NoAnswer,        // the file system did not answer in time (a network share that cannot be reached)
};

struct UserFileRead {
    std::string bytes;
    UserFileProblem problem = UserFileProblem::None;
    int error = 0;

    bool ok() const { return problem == UserFileProblem::None; }
};

UserFileRead ReadUserFile(const std::string& path, std::uint64_t maxBytes);

// How long the program waits for a file it reads while the user waits. A file on a network share
// that cannot be reached holds its open or read inside the operating system, where no flag helps.
inline constexpr std::chrono::seconds kUserFilePatience{15};

// ReadUserFile on a thread of its own, waited for at most `patience`. When the time is up the read
// is left to finish in the background (its result is dropped) and NoAnswer is returned. Starting the
// thread costs tens of microseconds: this is for occasional reads such as the company logo, not for
// the project reader, which reads a large project in well under a millisecond.
UserFileRead ReadUserFileWithin(const std::string& path, std::uint64_t maxBytes,
                                std::chrono::milliseconds patience = kUserFilePatience);

// Runs `read` on a thread of its own and waits at most `patience` for it (what ReadUserFileWithin does).
UserFileRead WaitForRead(std::function<UserFileRead()> read, std::chrono::milliseconds patience);

// Why a read failed, as a sentence for a message ("" for a read that succeeded).
std::string UserFileProblemText(const UserFileRead& read, std::uint64_t maxBytes);

} // namespace quellix
