#pragma once

#include "core/NumberFormat.h"
#include "core/ProjectEstimate.h"
#include "core/ProjectModel.h"

#include <ostream>
#include <string>

namespace quellix {

// The estimate as one JSON object (numbers are the stored single-precision values).
std::string EstimateJson(const std::string& file, const Project& project, const ProjectEstimate& estimate);
// The same text written to `out` piece by piece, never whole in memory.
void WriteEstimateJson(std::ostream& out, const std::string& file, const Project& project,
                       const ProjectEstimate& estimate);

// The estimate as a readable summary in the user's number format.
void WriteEstimateSummary(std::ostream& out, const std::string& file, const Project& project,
                          const ProjectEstimate& estimate, const NumberFormat& format);

} // namespace quellix
