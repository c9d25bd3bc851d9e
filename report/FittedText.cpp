#include "report/FittedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <vector>

namespace quellix {

namespace {

// A line of the laid-out text: where it starts in which paragraph, and its text.
struct LaidLine {
    qsizetype paragraph = 0;
    qsizetype start = 0;
    QString text;
};

QString withoutTrailingSpace(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

QStringList FitTextLines(const QString& text, const QFont& font, QPaintDevice* device, qreal width,
                         int maxLines) {
    if (width <= 0.0 || maxLines < 1)
        return {};
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QStringList paragraphs = text.split('\n');
    std::vector<LaidLine> laid;
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        QTextLayout layout(paragraphs[p], font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        const size_t first = laid.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            laid.push_back({p, line.textStart(), paragraphs[p].mid(line.textStart(), line.textLength())});
        }
        layout.endLayout();
        // The space a line was broken at is not part of it; a paragraph's own last line keeps its text.
        for (size_t i = first; i + 1 < laid.size(); ++i)
            laid[i].text = withoutTrailingSpace(laid[i].text);
    }

    QStringList lines;
    const size_t kept =
        laid.size() <= static_cast<size_t>(maxLines) ? laid.size() : static_cast<size_t>(maxLines - 1);
    for (size_t i = 0; i < kept; ++i)
        lines << laid[i].text;
    if (kept == laid.size())
        return lines;
    // The rest of the text from the first line that has no room, as one line cut short.
    const LaidLine& first = laid[kept];
    QString rest = paragraphs[first.paragraph].mid(first.start);
    for (qsizetype p = first.paragraph + 1; p < paragraphs.size(); ++p)
        rest += ' ' + paragraphs[p];
    rest = withoutTrailingSpace(rest.simplified());
    // The ellipsis is forced: the lines below were left out even where this one's text would fit.
    const QFontMetricsF metrics(font, device);
    QString last = metrics.elidedText(rest, Qt::ElideRight, width);
    if (!last.endsWith(QChar(0x2026))) {
        const QString ellipsis(QChar(0x2026));
        last = metrics.elidedText(rest + ellipsis + ellipsis, Qt::ElideRight, width);
        if (last.endsWith(ellipsis + ellipsis))
            last.chop(1);
    }
    lines << last;
    return lines;
}

void DrawFittedText(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal lineHeight = metrics.lineSpacing();
    if (lineHeight <= 0.0 || box.width() <= 0.0)
        return;
    // A line may reach a little into the box's lower edge, as far as a descender goes.
    const int room =
        std::max(1, static_cast<int>(std::floor((box.height() + metrics.descent()) / lineHeight)));
    const QStringList lines = FitTextLines(text, painter.font(), painter.device(), box.width(), room);
    qreal top = box.top();
    if (alignment & Qt::AlignVCenter)
        top += (box.height() - lineHeight * static_cast<qreal>(lines.size())) / 2.0;
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    for (const QString& line : lines) {
        painter.drawText(QRectF(box.left(), top, box.width(), lineHeight), horizontal | Qt::AlignTop, line);
        top += lineHeight;
    }
}

} // namespace quellix
