#pragma once

#include <cstdint>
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
};

struct UserFileRead {
    std::string bytes;
    UserFileProblem problem = UserFileProblem::None;
    int error = 0;

    bool ok() const { return problem == UserFileProblem::None; }
};

UserFileRead ReadUserFile(const std::string& path, std::uint64_t maxBytes);

// Why a read failed, as a sentence for a message ("" for a read that succeeded).
std::string UserFileProblemText(const UserFileRead& read, std::uint64_t maxBytes);

} // namespace quellix
