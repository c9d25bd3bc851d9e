#pragma once

#include "core/Ieee519OrderCheck.h"
#include "core/ProjectEstimate.h"
#include "core/ProjectModel.h"
#include "workbook/SheetWriter.h"

namespace quellix {

// The sheet "Summary": the project, the supply as the calculation read it, the network, the totals
// and verdicts of the total system and its IEEE 519-2014 check by order, at PCC1 and PCC2 side by side,
// then the supply message and the calculation's errors. `pointChecks` are the checks of PCC1 and PCC2.
void AddSummarySheet(lxw_workbook* workbook, const WorkbookFormats& formats, const Project& project,
                     const ProjectEstimate& estimate, const std::array<Ieee519OrderCheck, 2>& pointChecks);

inline constexpr const char* kSummarySheetName = "Summary";

} // namespace quellix
