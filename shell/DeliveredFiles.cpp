/*
 * The folder is found by looking for the help contents page beside the executable, then for the
 * installed data folder reached by a build-defined path from the executable's folder. When neither
 * is found, the executable's folder is used.
 */
#include "shell/DeliveredFiles.h"

#include "shell/HelpSystem.h"

#include <QDir>
#include <QFileInfo>

namespace quellix {

QString DeliveredFilesFolder(const QString& executableDirectory) {
    const QDir beside(executableDirectory);
    if (QFileInfo(beside.filePath(QString(kHelpFolder) + "/" + kHelpContentsTopic + ".htm")).isFile())
        return beside.path();
    const QString installed = QDir::cleanPath(beside.filePath(QStringLiteral(QUELLIX_DATA_FROM_BINDIR)));
    if (QFileInfo(installed).isDir())
        return installed;
    return beside.path();
}

} // namespace quellix
