/*
 * Builds the estimate's workbook in memory, then writes it through QSaveFile, which replaces
 * `file` only when commit succeeds; a build failure or a write failure is reported with the file
 * name, and false is returned.
 */
#include "cli/WorkbookOutput.h"

#include "workbook/EstimateWorkbook.h"

#include <QSaveFile>

namespace quellix {

bool WriteEstimateWorkbook(const std::string& file, const Project& project, const ProjectEstimate& estimate,
                           Messages& messages) {
    const WorkbookBytes workbook = EstimateWorkbook(project, estimate);
    if (!workbook.failure.empty()) {
        messages.error(WorkbookNotWritten(file, workbook.failure));
        return false;
    }
    QSaveFile out(QString::fromStdString(file));
    const auto size = static_cast<qint64>(workbook.bytes.size());
    // A short write fails just as a failed open or commit does, and evaluation stops at the first
    // step that fails.
    if (!out.open(QIODevice::WriteOnly) || out.write(workbook.bytes.data(), size) != size || !out.commit()) {
        messages.error(WorkbookNotWritten(file, out.errorString().toStdString()));
        return false;
    }
    return true;
}

} // namespace quellix
