/*
 * Argument 0, the program itself, is skipped; each remaining argument becomes an absolute path.
 */
#include "shell/CommandLineFiles.h"

#include <QFileInfo>

#include <algorithm>

namespace quellix {

QStringList FilesFromCommandLine(const QStringList& arguments,
                                 const std::function<bool(const QString&)>& fileExists) {
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        files.append(QFileInfo(arguments[i]).absoluteFilePath());
    // This applies only to two or more arguments: "My" and "Plant.qlx" become one path when "My
    // Plant.qlx" exists.
    if (files.size() > 1 && !std::all_of(files.begin(), files.end(), fileExists)) {
        const QString joined = QFileInfo(arguments.mid(1).join(' ')).absoluteFilePath();
        if (fileExists(joined))
            return {joined};
    }
    return files;
}

} // namespace quellix
