#pragma once

#include "core/NumberFormat.h"
#include "core/ProjectEstimate.h"
#include "persistence/SettingsStore.h"

#include <ostream>
#include <string>
#include <vector>

namespace quellix {

// Runs one quellix-cli command line (without the program name). Exit codes: 0 done, 1 the project
// could not be read or written, 2 bad usage. Settings are read from `settings`; nothing is written
// back to it. Every command that reads figures makes one estimate with `estimator`.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const SettingsStore& settings, const NumberFormat& format, const std::string& today,
           const ProjectEstimator& estimator = EstimateProject);

} // namespace quellix
