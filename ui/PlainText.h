#pragma once

#include <QString>

namespace quellix {

// Text from a project file or the settings is shown as it is, never as markup. Labels that show it
// are set to Qt::PlainText; window titles and tooltips have no such switch and take these forms.

// A window title that shows `text` as it is: a "[*]" in it is not taken for the modified marker.
QString TitleShowing(const QString& text);

// A tooltip that shows `text` as it is, even when it looks like markup.
QString ToolTipShowing(const QString& text);

} // namespace quellix
