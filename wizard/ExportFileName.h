#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace quellix {

class WizardContext;

// Asks where an export of the open project goes: the save dialog (`caption`, `filter`) opens in the
// project file's folder with the project's name (or `untitledName` for a project not yet saved) and
// `extension` ("csv"), which a name typed without one gets. None when the user cancels.
std::optional<QString> AskExportFileName(WizardContext& context, QWidget* parent, const QString& caption,
                                         const QString& untitledName, const QString& extension,
                                         const QString& filter);

} // namespace quellix
