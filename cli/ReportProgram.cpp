/*
 * Finds the separate report program and replaces the current process with it, passing the same
 * arguments.
 */
#include "cli/ReportProgram.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <unistd.h>

namespace quellix {

namespace {

// The folder of the running program: the kernel's link to it, or the folder the command line named.
std::filesystem::path programFolder(const char* argv0) {
    std::error_code error;
    // This link names the running executable even when it was started through PATH; argv[0] is
    // only the fallback.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.parent_path();
    return std::filesystem::absolute(argv0, error).parent_path();
}

bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

std::filesystem::path ReportProgramPath(const std::filesystem::path& programFolder) {
    const std::filesystem::path installed =
        (programFolder / QUELLIX_HELPERS_FROM_BINDIR / kReportProgramName).lexically_normal();
    const std::filesystem::path beside = programFolder / kReportProgramName;
    // The installed place wins unless it is missing and a copy exists beside this program, so a
    // failed start names the installed path.
    if (!isFile(installed) && isFile(beside))
        return beside;
    return installed;
}

int RunReportProgram(char* argv[], std::ostream& err) {
    std::string program = ReportProgramPath(programFolder(argv[0])).string();
    // program must stay alive until execv, which returns only on failure and leaves errno for the
    // message.
    argv[0] = program.data();
    execv(program.c_str(), argv);
    err << "error: cannot start " << program << ": " << std::strerror(errno) << '\n';
    return 1;
}

} // namespace quellix
