// HTML and RTF read back as a reader sees them: each must read line for line as the PDF page does,
// hold the same figures, break pages where the PDF does, and embed the pictures whole.
#include "cli/ReportCommand.h"
#include "persistence/SettingsStore.h"
#include "report/ReportPictures.h"
#include "report/ReportResources.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <sstream>

using namespace quellix;

namespace {

const QString kPlant = QStringLiteral(QUELLIX_FIXTURES_DIR "/../../examples/water-plant.QLXProj");

QByteArray contentsOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList nonEmptyLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split('\n'))
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    return lines;
}

// The text of an HTML report line by line as a browser lays it out: a table row or a block is one
// line, cells side by side.
QStringList htmlLines(QString html) {
    const auto dotAll = QRegularExpression::DotMatchesEverythingOption;
    html.remove(QRegularExpression("<(style|title)\\b.*?</\\1>", dotAll));
    html.replace(QRegularExpression("</(tr|div|caption|table)>|<br>|<hr>"), "\n");
    html.replace(QRegularExpression("</t[dh]>"), " ");
    html.remove(QRegularExpression("<[^>]*>"));
    html.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'");
    html.replace("&amp;", "&");
    return nonEmptyLines(html);
}

// The text of an RTF report line by line as a word processor lays it out: paragraphs and table rows
// are lines, cells and tabs side by side; the font and colour tables and the pictures are left out.
QStringList rtfLines(const QByteArray& rtf) {
    QString text;
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            const QByteArray group = rtf.mid(i + 1, 10);
            if (group.startsWith("\\pict") || group.startsWith("\\fonttbl") ||
                group.startsWith("\\colortbl")) {
                int depth = 0;
                do {
                    depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
                    ++i;
                } while (depth > 0 && i < rtf.size());
                continue;
            }
            ++i;
        } else if (c == '}' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '\\') {
            const char next = i + 1 < rtf.size() ? rtf[i + 1] : ' ';
            if (next == '\\' || next == '{' || next == '}') {
                text += QChar(next);
                i += 2;
                continue;
            }
            static const QRegularExpression word("^\\\\([a-z]+)(-?\\d+)? ?");
            const auto match = word.match(QString::fromLatin1(rtf.mid(i, 40)));
            if (!match.hasMatch()) {
                ++i;
                continue;
            }
            i += match.capturedLength();
            const QString name = match.captured(1);
            if (name == "par" || name == "row" || name == "line" || name == "page")
                text += '\n';
            else if (name == "cell" || name == "tab")
                text += ' ';
            else if (name == "u") {
                text += QChar(static_cast<ushort>(match.captured(2).toShort()));
                ++i; // the replacement character
            }
        } else {
            text += QChar(c);
            ++i;
        }
    }
    return nonEmptyLines(text);
}

QStringList pdfLines(const QString& file) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", file, "-"});
    EXPECT_TRUE(pdftotext.waitForFinished(60000)) << "pdftotext (poppler-utils) is needed";
    return nonEmptyLines(QString::fromUtf8(pdftotext.readAllStandardOutput()));
}

// Every figure of the text, in order of size, so that two layouts of the same page compare equal.
QStringList figures(const QStringList& lines) {
    static const QRegularExpression number("(?<![\\w.,])\\d[\\d,]*(\\.\\d+)?");
    QStringList found;
    for (const QString& line : lines)
        for (auto match = number.globalMatch(line); match.hasNext();)
            found << match.next().captured();
    found.sort();
    return found;
}

// The first line holding `first` with `then` after it.
bool hasLine(const QStringList& lines, const QString& first, const QString& then) {
    for (const QString& line : lines) {
        const qsizetype at = line.indexOf(first);
        if (at >= 0 && line.indexOf(then, at + first.size()) >= 0)
            return true;
    }
    return false;
}

qsizetype lineOf(const QStringList& lines, const QString& text) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(text))
            return i;
    return -1;
}

struct ReportFormats : ::testing::Test {
    QString write(const QString& name, std::vector<std::string> options = {}) {
        std::vector<std::string> args{"report", kPlant.toStdString(), dir.filePath(name).toStdString()};
        args.insert(args.end(), options.begin(), options.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(
            RunReportCommand(args, out, err, settings, NumberFormat::fromSeparators(".", ","), "12/12/2026"),
            0)
            << err.str();
        return dir.filePath(name);
    }

    QTemporaryDir dir;
    MemorySettingsStore settings;
};

TEST_F(ReportFormats, HtmlAndRtfReadLineForLineAsThePdf) {
    // Page 1 and the systems' data pages, without charts: the PDF's charts would add their axis figures.
    const std::vector<std::string> noCharts{"--no-charts", "--graphs", "3"};
    const QStringList pdf = pdfLines(write("plant.pdf", noCharts));
    const QStringList html = htmlLines(QString::fromUtf8(contentsOf(write("plant.html", noCharts))));
    const QStringList rtf = rtfLines(contentsOf(write("plant.rtf", noCharts)));
    const qsizetype pages = pdf.filter(QRegularExpression("^Quellix\\s+Page \\d+ of \\d+$")).size();
    ASSERT_GE(pages, 3);

    const std::vector<std::pair<const char*, const QStringList*>> formats = {
        {"pdf", &pdf}, {"html", &html}, {"rtf", &rtf}};
    for (const auto& [format, lines] : formats) {
        SCOPED_TRACE(format);
        // Labels and their values side by side, on page 1 and on a system's data page.
        EXPECT_TRUE(hasLine(*lines, "Date:", "12/12/2026"));
        EXPECT_TRUE(hasLine(*lines, "Project:", "Riverside Water Treatment Plant"));
        EXPECT_TRUE(hasLine(*lines, "System Identification:", "Raw water pumps"));
        EXPECT_TRUE(hasLine(*lines, "PCC2", "Yes"));
        // The footer on one line, the page number at its end, once per page.
        EXPECT_EQ(lines->filter(QRegularExpression("^Quellix\\s+Page \\d+ of \\d+$")).size(), pages);
        EXPECT_TRUE(lines->contains(QString("Quellix Page 1 of %1").arg(pages)) ||
                    hasLine(*lines, "Quellix", QString("Page 1 of %1").arg(pages)));
        // The blocks of page 1 in the order of the page, its foot last.
        qsizetype previous = -1;
        for (const char* text : {"Quellix Report", "Date:", "To:", "Project:", "Total Load:", "Source Data I",
                                 "Source Data II", "Harmonic Summary", "distortion limit at PCC2",
                                 "Compliance to IEEE 519 (Total System)", "DISCLAIMER", "Page 1 of"}) {
            const qsizetype at = lineOf(*lines, text);
            EXPECT_GT(at, previous) << text;
            previous = at;
        }
    }
    // The same figures as the PDF, none lost, none added.
    EXPECT_EQ(figures(html).join(' ').toStdString(), figures(pdf).join(' ').toStdString());
    EXPECT_EQ(figures(rtf).join(' ').toStdString(), figures(pdf).join(' ').toStdString());
}

TEST_F(ReportFormats, EveryPageBreaksWhereThePdfDoes) {
    const QString html = QString::fromUtf8(contentsOf(write("plant.html")));
    const QByteArray rtf = contentsOf(write("plant.rtf"));
    const qsizetype pages = htmlLines(html).filter(QRegularExpression("^Quellix Page \\d+ of 17$")).size();
    ASSERT_EQ(pages, 17);
    // Each page a block that the printed page ends (CSS print break), RTF a break between pages.
    EXPECT_EQ(html.count("<div class=\"page\">"), pages);
    EXPECT_TRUE(html.contains(".page {") && html.contains("break-after: page"));
    // The room left on a page goes above its foot, so that the disclaimer stands at its bottom.
    EXPECT_EQ(html.count("<div class=\"fill\"></div>\n<div id=\"DISCLAIMER\""), pages);
    EXPECT_EQ(rtf.count("\\page\n"), pages - 1);
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
    // The charts as pictures, named by their titles: two on the total system's page and four for each
    // of the five systems.
    EXPECT_EQ(
        html.count(QRegularExpression("<img id=\"(PICTURE_HARMONIC|HARMONIC_PICTURE)\\w+\" alt=\"Harmonic ")),
        22);
}

// A word processor's own reading of the RTF, where the machine has one: converted to PDF, it has the
// PDF's pages, each with its labels beside their values and its footer on one line.
TEST_F(ReportFormats, AWordProcessorLaysTheRtfOutOnThePdfsPages) {
    const QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty())
        GTEST_SKIP() << "no word processor here (LibreOffice's soffice): the RTF is checked by its structure";
    const QString rtf = write("plant.rtf");
    QProcess convert;
    convert.start(office, {"--headless", "--convert-to", "pdf", "--outdir", dir.filePath("office"), rtf});
    ASSERT_TRUE(convert.waitForFinished(180000));
    const QStringList lines = pdfLines(dir.filePath("office/plant.pdf"));
    EXPECT_TRUE(hasLine(lines, "Date:", "12/12/2026"));
    EXPECT_TRUE(hasLine(lines, "System Identification:", "Raw water pumps"));
    for (int page = 1; page <= 17; ++page)
        EXPECT_TRUE(lines.contains(QString("Quellix Page %1 of 17").arg(page)) ||
                    hasLine(lines, "Quellix", QString("Page %1 of 17").arg(page)))
            << page;
    QProcess info;
    info.start("pdfinfo", {dir.filePath("office/plant.pdf")});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_TRUE(
        QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+17\\n")));
}

struct EmbeddedPicture {
    QImage image;
    QSizeF pageSizeMm; // as the document sizes it on the page
};

// The pictures in the order they are embedded, with the size each is given on the page.
std::vector<EmbeddedPicture> htmlPictures(const QString& html) {
    std::vector<EmbeddedPicture> pictures;
    static const QRegularExpression img(
        "<img [^>]*style=\"width:([\\d.]+)mm;height:([\\d.]+)mm\" src=\"data:image/png;base64,([^\"]+)\"");
    for (auto match = img.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        pictures.push_back({QImage::fromData(QByteArray::fromBase64(m.captured(3).toLatin1())),
                            QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble())});
    }
    return pictures;
}

std::vector<EmbeddedPicture> rtfPictures(const QByteArray& rtf) {
    std::vector<EmbeddedPicture> pictures;
    static const QRegularExpression pict("\\{\\\\pict\\\\pngblip\\\\picw\\d+\\\\pich\\d+\\\\picwgoal(\\d+)"
                                         "\\\\pichgoal(\\d+)\\n([0-9a-f]+)\\}");
    for (auto match = pict.globalMatch(QString::fromLatin1(rtf)); match.hasNext();) {
        const auto m = match.next();
        pictures.push_back(
            {QImage::fromData(QByteArray::fromHex(m.captured(3).toLatin1())),
             QSizeF(m.captured(1).toDouble() * 25.4 / 1440, m.captured(2).toDouble() * 25.4 / 1440)});
    }
    return pictures;
}

// True when the image's last column is all white: nothing of the drawing was cut at its right edge.
bool rightEdgeBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(image.width() - 1, y) != Qt::white)
            return false;
    return true;
}

TEST_F(ReportFormats, LogoAndDiagramAreWholeAtTheirPageSize) {
    EnsureReportResources();
    struct Picture {
        const char* name;
        const char* resource;
        double widthMm; // of its place on page 1, which it fills across
    };
    const Picture expected[] = {{"maker logo", ":/report/maker-logo.svg", 79},
                                {"one-line diagram", ":/report/one-line-diagram.svg", 195.9}};
    const std::vector<std::pair<const char*, std::vector<EmbeddedPicture>>> formats = {
        {"html", htmlPictures(QString::fromUtf8(contentsOf(write("p.html", {"--summary"}))))},
        {"rtf", rtfPictures(contentsOf(write("p.rtf", {"--summary"})))}};
    for (const auto& [format, pictures] : formats) {
        ASSERT_EQ(pictures.size(), 2u) << format;
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(std::string(format) + ": " + expected[i].name);
            const QImage& image = pictures[i].image;
            ASSERT_FALSE(image.isNull());
            const QSizeF whole = QSvgRenderer(QString(expected[i].resource)).viewBoxF().size();
            EXPECT_NEAR(image.width() / whole.width() * whole.height(), image.height(), 1.0);
            EXPECT_EQ(image.width(), PixelsOf(expected[i].widthMm, kDocumentPictureDpi));
            EXPECT_NEAR(pictures[i].pageSizeMm.width(), expected[i].widthMm, 0.1);
            EXPECT_NEAR(pictures[i].pageSizeMm.height(), expected[i].widthMm / whole.width() * whole.height(),
                        0.1);
            EXPECT_TRUE(rightEdgeBlank(image));
        }
    }
}

// Charts are many: each is drawn at the resolution a page read on screen needs, in a palette, and is
// placed at the size of its place on the page.
TEST_F(ReportFormats, ChartsAreCompactPicturesAtTheirPageSize) {
    const std::vector<std::pair<const char*, std::vector<EmbeddedPicture>>> formats = {
        {"html", htmlPictures(QString::fromUtf8(contentsOf(write("c.html", {"--graphs", "1,3"}))))},
        {"rtf", rtfPictures(contentsOf(write("c.rtf", {"--graphs", "1,3"})))}};
    for (const auto& [format, pictures] : formats) {
        SCOPED_TRACE(format);
        // The logo and the diagram, then the total current graph and each system's PCC1 current graph.
        ASSERT_EQ(pictures.size(), 2u + 1u + 5u);
        for (size_t i = 2; i < pictures.size(); ++i) {
            const QImage& chart = pictures[i].image;
            EXPECT_EQ(chart.size(),
                      QSize(PixelsOf(191, kDocumentChartDpi), PixelsOf(100, kDocumentChartDpi)));
            EXPECT_EQ(chart.format(), QImage::Format_Indexed8);
            EXPECT_NEAR(pictures[i].pageSizeMm.width(), 191, 0.1);
            EXPECT_NEAR(pictures[i].pageSizeMm.height(), 100, 0.1);
        }
    }
}

} // namespace
