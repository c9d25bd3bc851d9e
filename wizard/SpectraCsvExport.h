#pragma once

#include "present/SpectrumCsv.h"

#include <QDialog>

class QRadioButton;

namespace quellix {

class WizardContext;

// Asks how the CSV file is to be written: RFC 4180 (",", "." decimals), or the convention of
// spreadsheets set up with "," decimals (";" separated). The second is chosen at first when the
// user's number format has a "," decimal separator.
class CsvConventionDialog : public QDialog {
    Q_OBJECT
public:
    CsvConventionDialog(bool commaDecimals, QWidget* parent = nullptr);
    CsvConvention convention() const;

private:
    QRadioButton* m_rfc4180;
    QRadioButton* m_locale;
};

// "Export CSV…": the harmonic spectra of the total system and of every system, at PCC1 and PCC2,
// into a CSV file the user names. Says so when the project has no systems or the file cannot be
// written.
void ExportSpectraCsv(WizardContext& context, QWidget* parent);

inline constexpr const char* kExportCsvCaption = "Export CSV…";

} // namespace quellix
