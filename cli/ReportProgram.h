#pragma once

#include <filesystem>
#include <ostream>

namespace quellix {

// The report command draws its pages with Qt's painting and widget libraries; they are linked into a
// program of their own, quellix-cli-report, so that the other commands start without loading them.
// It is an internal helper, not a command of its own: installed, it lives under
// <prefix>/libexec/quellix; in the build tree, beside quellix-cli.
inline constexpr const char* kReportProgramName = "quellix-cli-report";

// Where quellix-cli running from `programFolder` finds the report program: in the installed tree's
// helper folder if it is there, else beside quellix-cli if it is there, else (to be named when it
// cannot be started) the installed tree's place.
std::filesystem::path ReportProgramPath(const std::filesystem::path& programFolder);

// Replaces this process with the report program, given the same command line. Returns (with exit
// code 1, after saying why on `err`) only when the program cannot be started.
int RunReportProgram(char* argv[], std::ostream& err);

} // namespace quellix
