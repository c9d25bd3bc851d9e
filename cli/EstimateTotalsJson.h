#pragma once

#include "cli/JsonWriter.h"
#include "core/ProjectEstimate.h"

namespace quellix {

// The member "totals" of the estimate's JSON object: both points and the total load.
void WriteEstimateTotalsJson(JsonWriter& json, const ProjectEstimate& estimate);

} // namespace quellix
