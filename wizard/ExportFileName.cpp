/*
 * Suggests a save path from the project's file name and asks the context's file dialog service for
 * the export's name, adding the extension when the chosen name has none.
 */
#include "wizard/ExportFileName.h"

#include "ui/QtText.h"
#include "wizard/WizardContext.h"

#include <QDir>
#include <QFileInfo>

namespace quellix {

std::optional<QString> AskExportFileName(WizardContext& context, QWidget* parent, const QString& caption,
                                         const QString& untitledName, const QString& extension,
                                         const QString& filter) {
    const std::string& projectFile = context.project().ProjectFileName;
    // An unsaved project (empty file name) starts in the home folder. Otherwise the project file's
    // folder is used, and completeBaseName keeps inner dots: "/p/site.v2.prj" suggests "site.v2".
    const QString folder =
        projectFile.empty() ? QDir::homePath() : QFileInfo(toQ(projectFile)).absolutePath();
    const QString base = projectFile.empty() ? untitledName : QFileInfo(toQ(projectFile)).completeBaseName();
    const std::optional<QString> chosen = context.services.fileDialogs.saveFileName(
        parent, caption, QDir(folder).filePath(base + "." + extension), filter);
    // An empty name is treated like a cancel.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    QString fileName = *chosen;
    // Only a name with no suffix at all gets the extension; "out.txt" is kept as typed.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += "." + extension;
    return fileName;
}

} // namespace quellix
