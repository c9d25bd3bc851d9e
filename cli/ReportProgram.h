#pragma once

#include <ostream>

namespace quellix {

// The report command draws its pages with Qt's painting and widget libraries; they are linked into a
// program of their own, quellix-cli-report beside quellix-cli, so that the other commands start
// without loading them.
inline constexpr const char* kReportProgramName = "quellix-cli-report";

// Replaces this process with the report program, given the same command line. Returns (with exit
// code 1, after saying why on `err`) only when the program cannot be started.
int RunReportProgram(char* argv[], std::ostream& err);

} // namespace quellix
