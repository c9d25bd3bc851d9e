#pragma once

#include "core/Ieee519OrderCheck.h"
#include "core/ProjectEstimate.h"
#include "workbook/SheetWriter.h"

#include <array>
#include <string>

namespace quellix {

// What one spectrum sheet shows: the figures at PCC1 and PCC2 and the IEEE 519-2014 check by order
// of each point (for the total system the point's own, for a system its contribution against the
// point's limits).
struct SpectrumSheetData {
    std::string name;
    std::string title; // over the chart
    const std::array<PccFigures, 2>* figures = nullptr;
    std::array<Ieee519OrderCheck, 2> checks;
};

// Orders 1..50 as rows: per point the current in A and in % of the fundamental, the voltage in V and
// in % of the nominal voltage, the IEEE 519-2014 current and voltage limit of each order and its
// margin; beside the table a column chart of the current spectra (orders 2..50, % of the fundamental).
// False when the workbook refuses the sheet's name.
bool AddSpectrumSheet(lxw_workbook* workbook, const WorkbookFormats& formats, const SpectrumSheetData& data);

} // namespace quellix
