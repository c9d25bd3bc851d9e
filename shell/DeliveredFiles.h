#pragma once

#include <QString>

namespace quellix {

// The folder of the files delivered with the program: the help folder (help/) and the series
// brochures. In a build tree they are beside the executable; installed, the executable is in
// <prefix>/bin and they are in <prefix>/share/quellix. The executable's own folder is taken when it
// holds the help, else the installed data folder when it exists, else the executable's folder (where
// the program then finds no help and no brochures, and says so as it would for any missing file).
QString DeliveredFilesFolder(const QString& executableDirectory);

} // namespace quellix
