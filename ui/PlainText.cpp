#include "ui/PlainText.h"

#include <QTextDocument>

namespace quellix {

QString TitleShowing(const QString& text) {
    // Qt shows a doubled placeholder as one literal "[*]".
    return QString(text).replace("[*]", "[*][*]");
}

QString ToolTipShowing(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace quellix
