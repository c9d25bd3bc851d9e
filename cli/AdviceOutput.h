#pragma once

#include "core/MitigationAdvisor.h"
#include "core/NumberFormat.h"

#include <ostream>
#include <string>

namespace quellix {

// The advice as one JSON object: criterion, pcc, passes_now, costs, options and proposals (with
// best_reachable and still_fails when nothing passes).
void WriteAdviceJson(std::ostream& out, const ConfigurationCosts& costs, const MitigationAdvice& advice);

// The advice as readable tables in the user's number format.
void WriteAdviceSummary(std::ostream& out, const std::string& file, const Project& project,
                        const ConfigurationCosts& costs, const MitigationAdvice& advice,
                        const NumberFormat& format);

} // namespace quellix
