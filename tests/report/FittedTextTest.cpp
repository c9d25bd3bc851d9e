// Text laid into a box of fixed width and number of lines: words wrap, a word wider than the box
// breaks, and text beyond the last line ends in an ellipsis; never a line wider than the box.
#include "report/FittedText.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>

namespace quellix {
namespace {

const QString kEllipsis(QChar(0x2026));

struct FitCase {
    const char* name;
    QString text;
    qreal widthInW; // the box is as wide as this many letters "W"
    int maxLines;
    QStringList lines; // expected lines; a line "…" only checks the line ends in an ellipsis
};

TEST(FittedText, LinesStayInsideTheBox) {
    QFont font("Liberation Sans");
    font.setPixelSize(20);
    const QFontMetricsF metrics(font);
    const qreal w = metrics.horizontalAdvance('W');
    const FitCase cases[] = {
        {"fits on one line", "Ohio Valley Power", 30, 1, {"Ohio Valley Power"}},
        {"wraps between words", "Ohio Valley Power", 4, 3, {"Ohio", "Valley", "Power"}},
        {"a word wider than the box breaks", QString(12, 'W'), 5.5, 3, {"WWWWW", "WWWWW", "WW"}},
        {"no room for the rest: ellipsis", "Ohio Valley Power", 4, 2, {"Ohio", "…"}},
        {"a wide word on one line is cut with an ellipsis", QString(45, 'W'), 10, 1, {"…"}},
        {"line breaks start new lines",
         "Tarnwell Drives\n12 Mill Road",
         30,
         2,
         {"Tarnwell Drives", "12 Mill Road"}},
        {"lines left out make the last one end in an ellipsis",
         "Tarnwell Drives\n12 Mill Road",
         30,
         1,
         {"…"}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qreal width = c.widthInW * w;
        const QStringList lines = FitTextLines(c.text, font, nullptr, width, c.maxLines);
        ASSERT_EQ(lines.size(), c.lines.size()) << lines.join('|').toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_LE(metrics.horizontalAdvance(lines[i]), width + 0.01) << lines[i].toStdString();
            if (c.lines[i] == kEllipsis)
                EXPECT_TRUE(lines[i].endsWith(kEllipsis) && lines[i].size() > 1) << lines[i].toStdString();
            else
                EXPECT_EQ(lines[i], c.lines[i]);
        }
    }
}

} // namespace
} // namespace quellix
