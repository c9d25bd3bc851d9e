#pragma once

class QWidget;

namespace quellix {

class WizardContext;

// "Export Excel…": the estimate as an Excel workbook (summary, total system and every system, with
// charts of the current spectra) into a .xlsx file the user names. Says so when the project has no
// systems or the file cannot be written.
void ExportEstimateWorkbook(WizardContext& context, QWidget* parent);

inline constexpr const char* kExportExcelCaption = "Export Excel…";
inline constexpr const char* kExportExcelToolTip =
    "Save the results and the harmonic spectra of the total system and of every system as an Excel workbook";

} // namespace quellix
