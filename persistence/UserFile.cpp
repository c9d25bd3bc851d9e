#include "persistence/UserFile.h"

#include "core/Messages.h"

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quellix {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

UserFileRead refused(UserFileProblem problem, int error = 0) {
    UserFileRead read;
    read.problem = problem;
    read.error = error;
    return read;
}

} // namespace

UserFileRead ReadUserFile(const std::string& path, std::uint64_t maxBytes) {
    // O_NONBLOCK lets the open of a FIFO without a writer (or of a device that waits for a carrier)
    // return at once; for a regular file it changes nothing.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return refused(UserFileProblem::SystemError, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return refused(UserFileProblem::SystemError, errno);
    if (S_ISDIR(status.st_mode))
        return refused(UserFileProblem::SystemError, EISDIR);
    if (!S_ISREG(status.st_mode))
        return refused(UserFileProblem::NotARegularFile);
    if (status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > maxBytes)
        return refused(UserFileProblem::TooLarge);

    UserFileRead read;
    read.bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return refused(UserFileProblem::SystemError, errno);
        }
        if (count == 0)
            break;
        if (read.bytes.size() + static_cast<std::size_t>(count) > maxBytes) // grew since it was measured
            return refused(UserFileProblem::TooLarge);
        read.bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return read;
}

UserFileRead WaitForRead(std::function<UserFileRead()> read, std::chrono::milliseconds patience) {
    // Shared with the reading thread, which may outlive this call.
    struct Pending {
        std::mutex mutex;
        std::condition_variable finished;
        std::optional<UserFileRead> result;
    };
    const auto pending = std::make_shared<Pending>();
    std::thread reader([pending, read = std::move(read)] {
        UserFileRead result = read();
        const std::lock_guard lock(pending->mutex);
        pending->result = std::move(result);
        pending->finished.notify_all();
    });
    std::unique_lock lock(pending->mutex);
    if (!pending->finished.wait_for(lock, patience, [&] { return pending->result.has_value(); })) {
        // A read that hangs (a pipe nobody writes to) is left behind; it ends with the program.
        reader.detach();
        return refused(UserFileProblem::NoAnswer);
    }
    UserFileRead result = std::move(*pending->result);
    lock.unlock();
    // The read has finished: the thread only returns now, and no thread is left running.
    reader.join();
    return result;
}

UserFileRead ReadUserFileWithin(const std::string& path, std::uint64_t maxBytes,
                                std::chrono::milliseconds patience) {
    return WaitForRead([path, maxBytes] { return ReadUserFile(path, maxBytes); }, patience);
}

std::string UserFileProblemText(const UserFileRead& read, std::uint64_t maxBytes) {
    switch (read.problem) {
    case UserFileProblem::None:
        return {};
    case UserFileProblem::NotARegularFile:
        return "It is not a regular file (a device, a pipe or another special file).";
    case UserFileProblem::TooLarge:
        return "It is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB.";
    case UserFileProblem::SystemError:
        return SystemErrorText(read.error) + ".";
    case UserFileProblem::NoAnswer:
        return "It did not answer in time; it may be on a network share that cannot be reached.";
    }
    return {};
}

} // namespace quellix
