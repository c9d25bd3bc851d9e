/*
 * Exports the project's estimate as a workbook file. It refuses a project without systems, asks
 * for a file name and builds the workbook bytes from the project and the context's estimate aside.
 * It then writes the bytes through a staged file, and each failure ends in an error message that
 * names the file.
 */
#include "wizard/WorkbookExport.h"

#include "report/StagedFile.h"
#include "ui/QtText.h"
#include "wizard/ExportFileName.h"
#include "wizard/WizardContext.h"
#include "workbook/EstimateWorkbook.h"

#include <QDir>

namespace quellix {

void ExportEstimateWorkbook(WizardContext& context, QWidget* parent) {
    AppServices& services = context.services;
    const Project& project = context.project();
    // A project with zero systems is stopped before the file dialog opens, so no empty file is
    // ever created.
    if (project.NumSystems <= 0) {
        services.messages.information(
            "This project does not contain any systems: there is no estimate to export.");
        return;
    }
    const std::optional<QString> chosen = AskExportFileName(
        context, parent, "Export Excel", "Harmonic estimate", "xlsx", "Excel Workbooks (*.xlsx)|*.xlsx|");
    if (!chosen)
        return;
    const QString& fileName = *chosen;

    // The native-separator form is only for messages; the file itself is written under the chosen
    // name.
    const std::string shownName = fromQ(QDir::toNativeSeparators(fileName));
    const WorkbookBytes workbook = EstimateWorkbook(project, context.estimateProjectAside());
    if (!workbook.failure.empty()) {
        services.messages.error(WorkbookNotWritten(shownName, workbook.failure));
        return;
    }
    StagedFile file(fileName);
    // Because of the short-circuit, commit runs only after a successful write, and either failure
    // reports the staged file's reason.
    if (!file.write(QByteArray::fromStdString(workbook.bytes)) || !file.commit())
        services.messages.error(WorkbookNotWritten(shownName, fromQ(file.reason())));
}

} // namespace quellix
