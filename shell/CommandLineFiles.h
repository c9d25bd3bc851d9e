#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace quellix {

// The project files named on the program's command line, each as an absolute path resolved against
// the folder the program was started in, in the order given. Each argument is one file, as a file
// manager passes them. When the arguments do not all name existing files but all of them joined by
// single spaces does, they are taken as one path that was passed without quotes.
QStringList FilesFromCommandLine(const QStringList& arguments,
                                 const std::function<bool(const QString&)>& fileExists);

} // namespace quellix
