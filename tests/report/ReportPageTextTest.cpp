// The report's pages as a reader of the PDF sees them (words and their boxes from pdftotext): chart
// labels in the user's number format, a cut bar marked with its value, and long names that stay
// inside their boxes and the page margins.
#include "charts/HarmonicChart.h"
#include "cli/ReportCommand.h"
#include "persistence/ProgramOptions.h"
#include "persistence/Settings.h"
#include "persistence/SettingsStore.h"
#include "report/ChartSnapshot.h"
#include "report/ProjectReport.h"
#include "report/ReportContent.h"
#include "report/ReportExport.h"
#include "report/ReportResources.h"
#include "tests/support/EstimateFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <sstream>
#include <vector>

using namespace quellix;

namespace {

const QString kExamples = QStringLiteral(QUELLIX_FIXTURES_DIR "/../../examples");
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kMargin = kPageMarginMm * kPointsPerMm; // 28.35 pt

struct Word {
    int page = 0; // 1-based
    QString text;
    QRectF box; // points from the page's top-left corner
};

struct PdfWords {
    QSizeF pageSize;
    std::vector<Word> words;

    QStringList onPage(int page) const {
        QStringList texts;
        for (const Word& w : words)
            if (w.page == page)
                texts << w.text;
        return texts;
    }
};

// Every word of the PDF with its box, as `pdftotext -bbox` reads them.
PdfWords readWords(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_TRUE(pdftotext.waitForFinished(60000)) << "pdftotext (poppler-utils) is needed";
    const QString xhtml = QString::fromUtf8(pdftotext.readAllStandardOutput());
    PdfWords result;
    static const QRegularExpression pageTag(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const QRegularExpression wordTag(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    int page = 0;
    const QStringList pages = xhtml.split("<page ");
    for (qsizetype i = 1; i < pages.size(); ++i) {
        const QString part = "<page " + pages[i];
        ++page;
        const auto size = pageTag.match(part);
        if (size.hasMatch())
            result.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
        for (auto it = wordTag.globalMatch(part); it.hasNext();) {
            const auto m = it.next();
            QString text = m.captured(5);
            text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
            result.words.push_back({page, text,
                                    QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
    }
    return result;
}

struct ReportPages : ::testing::Test {
    int report(const std::string& project, const QString& pdf, std::vector<std::string> options,
               const NumberFormat& format) {
        std::vector<std::string> args{"report", project, dir.filePath(pdf).toStdString()};
        args.insert(args.end(), options.begin(), options.end());
        std::ostringstream out;
        return RunReportCommand(args, out, err, store, format, "12/12/2026");
    }

    QTemporaryDir dir;
    MemorySettingsStore store;
    std::ostringstream err;
};

// A chart drawn again from its snapshot (every report page, export and print) counts in the number
// format it was drawn with, not in the default one.
TEST(ChartSnapshots, CarryTheNumberFormat) {
    const NumberFormat comma = NumberFormat::fromSeparators(",", ".");
    HarmonicChart drawn("Harmonic Voltage Graph at PCC2 (Total System)");
    drawn.setNumberFormat(comma);
    drawn.setAxisMaximum(2.0, 0.2);
    std::array<float, 50> bars{};
    bars[0] = 100.0f;
    bars[4] = 1.9f;
    drawn.setBars(bars);
    ASSERT_TRUE(drawn.axisLabels().contains("1,8"));

    HarmonicChart again("Harmonic Voltage Graph at PCC2 (Total System)");
    ApplySnapshot(SnapshotOf(drawn), again);
    EXPECT_EQ(again.axisLabels(), drawn.axisLabels());
    ASSERT_EQ(again.cutBars().size(), 1);
    EXPECT_EQ(again.cutBars().front().valueText, "100,0");

    // The by-order chart of the IEEE 519-2014 page takes the report's format.
    quellix::testing::EstimateFixture fixture;
    fixture.addExampleSystem();
    const ProjectEstimate estimate = fixture.estimateProject();
    struct NoCharts : ReportChartSource {
        ChartSnapshot totalChart(bool) override { return {}; }
        std::array<ChartSnapshot, 4> systemCharts(int) override { return {}; }
    } charts;
    ReportInputs inputs;
    inputs.project = &fixture.project;
    inputs.estimate = &estimate;
    inputs.options.summaryOnly = true;
    inputs.options.ieee519ByOrderPage = true;
    inputs.format = comma;
    const ReportDocument document = BuildReport(inputs, charts);
    ASSERT_EQ(document.pages.size(), 2u);
    const ReportChart* byOrder = document.pages[1].chart("IEEE2014_CHART");
    ASSERT_NE(byOrder, nullptr);
    EXPECT_EQ(byOrder->chart.numberFormat.decimalSeparator, ",");
    EXPECT_EQ(byOrder->chart.numberFormat.thousandSeparator, ".");
}

// The water plant reported with a decimal comma: the axes of both total-system graphs count in that
// format (the voltage axis in tenths: "0,2" ... "1,8"), and the fundamental bar, cut at the top of
// the current axis, carries its value "100,0".
TEST_F(ReportPages, ChartLabelsUseTheNumberFormatOfTheTables) {
    const std::string plant = (kExamples + "/water-plant.QLXProj").toStdString();
    ASSERT_EQ(report(plant, "de.pdf", {"--summary"}, NumberFormat::fromSeparators(",", ".")), 0) << err.str();
    const PdfWords summary = readWords(dir.filePath("de.pdf"));
    EXPECT_TRUE(summary.onPage(1).contains("1.728,0")); // the tables' format, for reference

    ASSERT_EQ(report(plant, "graphs.pdf", {"--graphs", "1,2", "--no-system-data"},
                     NumberFormat::fromSeparators(",", ".")),
              0)
        << err.str();
    const QStringList graphs = readWords(dir.filePath("graphs.pdf")).onPage(2);
    ASSERT_TRUE(graphs.contains("Harmonic")) << graphs.join(' ').toStdString();
    static const QRegularExpression pointDecimal(R"(^\d+\.\d+$)");
    static const QRegularExpression commaDecimal(R"(^\d+,\d+$)");
    EXPECT_TRUE(graphs.filter(pointDecimal).isEmpty()) << graphs.join(' ').toStdString();
    EXPECT_GE(graphs.filter(commaDecimal).size(), 5) << graphs.join(' ').toStdString();
    EXPECT_TRUE(graphs.contains("100,0")) << graphs.join(' ').toStdString();

    ASSERT_EQ(report(plant, "en.pdf", {"--graphs", "1", "--no-system-data"}, NumberFormat{}), 0);
    EXPECT_TRUE(readWords(dir.filePath("en.pdf")).onPage(2).contains("100.0"));
}

// Every word inside the page margins, and nothing but the diagram's own labels on the one-line
// diagram of page 1 (10 mm from the left, 98 mm from the top, 195.9 mm by 24 mm).
void expectWordsInPlace(const PdfWords& pdf) {
    ASSERT_FALSE(pdf.words.empty());
    EnsureReportResources();
    QFile diagram(":/report/one-line-diagram.svg");
    ASSERT_TRUE(diagram.open(QIODevice::ReadOnly));
    QSet<QString> diagramWords;
    static const QRegularExpression svgText(R"(<text[^>]*>([^<]*)</text>)");
    for (auto it = svgText.globalMatch(QString::fromUtf8(diagram.readAll())); it.hasNext();)
        for (const QString& word : it.next().captured(1).split(' ', Qt::SkipEmptyParts))
            diagramWords.insert(word);
    ASSERT_FALSE(diagramWords.isEmpty());
    const QRectF diagramBox(kPageMarginMm * kPointsPerMm, 98 * kPointsPerMm, 195.9 * kPointsPerMm,
                            24 * kPointsPerMm);

    for (const Word& w : pdf.words) {
        SCOPED_TRACE("page " + std::to_string(w.page) + ": " + w.text.toStdString());
        EXPECT_GE(w.box.left(), kMargin - 0.5);
        // Right-aligned texts end on the margin itself, give or take the rounding of the PDF's figures.
        EXPECT_LE(w.box.right(), pdf.pageSize.width() - kMargin + 0.01);
        EXPECT_GE(w.box.top(), kMargin - 0.5);
        EXPECT_LE(w.box.bottom(), pdf.pageSize.height() - kMargin);
        if (w.page == 1 && w.box.intersects(diagramBox)) {
            EXPECT_TRUE(diagramWords.contains(w.text));
        }
    }
}

// The longest texts the project's inputs take, of the widest letters: a project name and a system
// name of 45 "W" or "M", a utility name, a customer block; Program Setup's company and preparer
// texts of 45 "W". Wider than the boxes of page 1 and of the system pages, which wrap them where they
// have lines to spare and end them in "…" where not.
TEST_F(ReportPages, LongNamesOfTheProjectFileStayInsideTheMargins) {
    Settings settings(store);
    const std::string wide(45, 'W');
    settings.WriteString(kSectionUser, kValueCompanyInfo, wide + "\r\nWolverhampton");
    settings.WriteString(kSectionUser, kValuePreparedBy, wide);
    const std::string project = QUELLIX_FIXTURES_DIR "/report/long-names.QLXProj";
    ASSERT_EQ(report(project, "long.pdf", {"--ieee519-2014"}, NumberFormat{}), 0) << err.str();
    const PdfWords pdf = readWords(dir.filePath("long.pdf"));
    expectWordsInPlace(pdf);

    // The company block has lines to spare: the whole name is there, wrapped inside the letter.
    QString pageOne = pdf.onPage(1).join("");
    EXPECT_TRUE(pageOne.contains(QString::fromStdString(wide + "Wolverhampton")) ||
                pageOne.contains(QString::fromStdString(wide)))
        << pageOne.toStdString();
    // One-line boxes end the name in an ellipsis.
    EXPECT_FALSE(pdf.onPage(1).filter(QString(QChar(0x2026))).isEmpty());
}

// Texts longer than the inputs take, as a project built elsewhere may hold them: a 75-character
// utility name and a 60-character system name.
TEST_F(ReportPages, TextsLongerThanTheInputsStayInsideTheMargins) {
    quellix::testing::EstimateFixture fixture;
    Project& project = fixture.project;
    project.ProjectType = 1;
    project.customer.projectName = std::string(45, 'W');
    project.customer.utilityName =
        "Wabash Valley Wholesale Municipal Power and Water Works Marketing Cooperative";
    project.customer.utilityName.resize(75);
    const int index = fixture.addExampleSystem(2);
    project.Systems[static_cast<size_t>(index)].description =
        std::string(30, 'W') + " " + std::string(29, 'M');
    const ProjectEstimate estimate = fixture.estimateProject();

    ProjectReportRequest request;
    request.project = &project;
    request.options.companyInfo = std::string(45, 'W');
    request.reportOptions.ieee519ByOrderPage = true;
    request.date = "12/12/2026";
    const ReportDocument document = MakeProjectReport(request, estimate);
    ASSERT_TRUE(ExportReport(document, ReportFormat::Pdf, dir.filePath("longer.pdf")).ok);
    expectWordsInPlace(readWords(dir.filePath("longer.pdf")));
}

} // namespace
