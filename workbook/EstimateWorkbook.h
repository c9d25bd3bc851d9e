#pragma once

#include "core/ProjectEstimate.h"
#include "core/ProjectModel.h"

#include <string>

namespace quellix {

// The estimate as an Excel workbook (.xlsx): the sheet "Summary" (supply, network, totals, verdicts
// and the IEEE 519-2014 check by order at PCC1 and PCC2), the sheet "Total system" and one sheet per
// system ("3 Raw water pumps") with orders 1..50 as rows and a column chart of the current spectra.
// Every figure is a number cell holding the stored value.
struct WorkbookBytes {
    std::string bytes;   // the .xlsx file; empty when it could not be made
    std::string failure; // why it could not be made, "" when it was
};
WorkbookBytes EstimateWorkbook(const Project& project, const ProjectEstimate& estimate);

inline constexpr const char* kTotalSystemSheetName = "Total system";

// The message of a workbook that was not written: "The workbook was not written to FILE:\nREASON".
std::string WorkbookNotWritten(const std::string& file, const std::string& reason);

} // namespace quellix
