#pragma once

#include "core/NumberFormat.h"
#include "core/ProjectEstimate.h"
#include "persistence/SettingsStore.h"

#include <ostream>
#include <string>
#include <vector>

namespace quellix {

// `quellix-cli report ...` (args[0] is "report"). Needs a QApplication (charts are drawn with Qt).
// Exit codes: 0 written, 1 the project cannot be read or reported, 2 bad usage. The project is
// estimated once, with `estimator`: the refusal, page 1, the tables and the charts read that estimate.
int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const SettingsStore& settings, const NumberFormat& format, const std::string& today,
                     const ProjectEstimator& estimator = EstimateProject);

} // namespace quellix
