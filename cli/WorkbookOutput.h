#pragma once

#include "core/Messages.h"
#include "core/ProjectEstimate.h"
#include "core/ProjectModel.h"

#include <string>

namespace quellix {

// Writes the estimate's workbook to `file` (replacing it only once the whole workbook is written);
// on failure tells `messages` which file and why, and returns false.
bool WriteEstimateWorkbook(const std::string& file, const Project& project, const ProjectEstimate& estimate,
                           Messages& messages);

} // namespace quellix
