/*
 * Lets the user export the harmonic spectra of a project as a CSV file. ExportSpectraCsv first
 * stops with a message when the project has no systems. It then runs CsvConventionDialog modally
 * to pick the separator and decimal convention and asks for a file name. It builds the text with
 * SpectrumCsv from the project and an estimate made aside, and writes it through a StagedFile that
 * is committed only after a successful write. Cancelling either dialog ends the export without a
 * message; a failed write or commit reports the native path and the file's reason.
 */
#include "wizard/SpectraCsvExport.h"

#include "report/StagedFile.h"
#include "ui/QtText.h"
#include "wizard/ExportFileName.h"
#include "wizard/WizardContext.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quellix {

CsvConventionDialog::CsvConventionDialog(bool commaDecimals, QWidget* parent) : QDialog(parent) {
    setObjectName("dlgExportCsv");
    setWindowTitle("Export CSV");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Write the harmonic spectra as:", this));
    m_rfc4180 = new QRadioButton("Comma separated, \".\" decimals (RFC 4180)", this);
    m_rfc4180->setObjectName("rbCsvRfc4180");
    m_locale =
        new QRadioButton("Semicolon separated, \",\" decimals (spreadsheets with \",\" decimals)", this);
    m_locale->setObjectName("rbCsvLocale");
    (commaDecimals ? m_locale : m_rfc4180)->setChecked(true);
    layout->addWidget(m_rfc4180);
    layout->addWidget(m_locale);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("bbxExportCsv");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CsvConvention CsvConventionDialog::convention() const {
    // Only the two buttons exist, so anything but the semicolon button being checked reads as RFC
    // 4180.
    return m_locale->isChecked() ? kSemicolonCommaCsv : kRfc4180Csv;
}

void ExportSpectraCsv(WizardContext& context, QWidget* parent) {
    AppServices& services = context.services;
    const Project& project = context.project();
    if (project.NumSystems <= 0) {
        services.messages.information(
            "This project does not contain any systems: there are no spectra to export.");
        return;
    }
    // A "," decimal separator in the user's number format makes the semicolon convention the
    // initial choice.
    CsvConventionDialog dialog(context.format().decimalSeparator == ",", parent);
    if (services.runModal(dialog) != QDialog::Accepted)
        return;

    const std::optional<QString> chosen = AskExportFileName(context, parent, "Export CSV", "Harmonic spectra",
                                                            "csv", "CSV Files (*.csv)|*.csv|");
    if (!chosen)
        return;
    const QString& fileName = *chosen;

    const std::string csv = SpectrumCsv(project, context.estimateProjectAside(), dialog.convention());
    StagedFile file(fileName);
    // The || short-circuits, so commit is tried only after write succeeded. Either failure leads
    // to the same message with file.reason().
    if (!file.write(QByteArray::fromStdString(csv)) || !file.commit())
        services.messages.error(fromQ("The spectra were not written to " +
                                      QDir::toNativeSeparators(fileName) + ":\n" + file.reason()));
}

} // namespace quellix
