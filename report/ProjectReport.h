#pragma once

#include "core/NumberFormat.h"
#include "core/ProjectEstimate.h"
#include "core/ProjectModel.h"
#include "persistence/ProgramOptions.h"
#include "report/ReportDocument.h"
#include "report/ReportOptions.h"

#include <functional>
#include <string>
#include <vector>

namespace quellix {

// Everything a report of a project is made from.
struct ProjectReportRequest {
    const Project* project = nullptr;
    ProgramOptions options;      // Program Setup: limits, L1, L5, L7, chart units, report texts
    ReportOptions reportOptions; // the final-report page's choices
    NumberFormat format;
    std::string date;             // printed on page 1
    std::vector<int> systemOrder; // the systems tree's order; empty: SystemsInCategoryOrder
};

// Builds the report of the project from its one estimate (EstimateProject): page 1, the tables and
// the charts all read `estimate`. `progress` (done, total) is asked once per system; false stops the
// build early.
ReportDocument MakeProjectReport(const ProjectReportRequest& request, const ProjectEstimate& estimate,
                                 const std::function<bool(int, int)>& progress = {});

// The systems as the systems tree lists them: by category (linear, 6 pulse, 18 pulse, passive filter,
// active filter), in project order within a category; systems of a configuration without a category
// follow at the end, so that every system the totals count is reported.
std::vector<int> SystemsInCategoryOrder(const Project& project);

// Program Setup keeps multi-line texts with CR LF line ends; the report shows plain lines.
std::string ReportLines(const std::string& storedText);

} // namespace quellix
