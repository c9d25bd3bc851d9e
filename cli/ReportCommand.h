#pragma once

#include "core/NumberFormat.h"
#include "core/ProjectEstimate.h"
#include "persistence/SettingsStore.h"

#include <ostream>
#include <string>
#include <vector>

namespace quellix {

inline constexpr const char* kReportUsage =
    "       quellix-cli report FILE OUT [--summary] [--no-system-data] [--no-charts] [--graphs LIST]\n"
    "                                   [--ieee519-2014]\n"
    "           --ieee519-2014 adds the IEEE 519-2014 by-order page of the total system;\n"
    "           OUT ends in .pdf, .rtf, .html, .htm, .gif, .bmp, .jpg, .jpeg, .tif or .tiff;\n"
    "           LIST names the graphs 1..6 that are on, e.g. --graphs 1,5\n"
    "       \"--\" ends the options: the files named after it may start with \"-\"\n";

// `quellix-cli report ...` (args[0] is "report"). Needs a QApplication (charts are drawn with Qt).
// Exit codes: 0 written, 1 the project cannot be read or reported, 2 bad usage. The project is
// estimated once, with `estimator`: the refusal, page 1, the tables and the charts read that estimate.
int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const SettingsStore& settings, const NumberFormat& format, const std::string& today,
                     const ProjectEstimator& estimator = EstimateProject);

} // namespace quellix
