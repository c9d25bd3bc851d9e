#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QFont;
class QPaintDevice;
class QPainter;
class QRectF;

namespace quellix {

// `text` broken into lines no wider than `width`: between words, and inside a word only where the
// word alone is wider than a line. Lines the text begins on a "\n" start anew. When the text needs
// more than `maxLines` lines, the last line holds as much of the rest as fits, ending in "…".
// Measured with the font as it is on `device` (the screen's when none).
QStringList FitTextLines(const QString& text, const QFont& font, QPaintDevice* device, qreal width,
                         int maxLines);

// Paints `text` with the painter's font inside `box`: as many lines as the box is tall enough for
// (always one), each aligned by `alignment` (its horizontal part, and top or vertical centre).
void DrawFittedText(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text);

} // namespace quellix
