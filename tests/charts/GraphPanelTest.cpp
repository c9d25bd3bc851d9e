// The graph panel of the project totals and the overview's "Harmonic Data:" sheets: which chart
// sits on which sheet, the PCC1 sheets, "&Go Back" and "&Print Page".
#include "charts/GraphPanel.h"
#include "charts/HarmonicChart.h"
#include "charts/SystemGraphsTab.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WidgetFinder.h"
#include "ui/Dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace quellix {
namespace {

using testing::Find;

// One expected tab of a four-sheet chart widget. The ChartSheet value is used directly as the tab
// index, and the remaining strings are the object names or visible texts that expectSheets
// compares.
struct SheetCase {
    ChartSheet sheet;
    const char* tabText;
    const char* sheetName;
    const char* chartName;
    const char* title;
    const char* valuesName;
    const char* valuesEntry;
};

// Takes a QTabWidget so it can check both the panel's inner tab widget and SystemGraphsTab, which
// is passed as the tab widget itself. The count is asserted first because each later lookup
// indexes the tabs by the sheet value. Only the second combo entry, at index 1, is compared.
void expectSheets(QTabWidget& tabs, const std::vector<SheetCase>& cases) {
    ASSERT_EQ(tabs.count(), 4);
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.chartName);
        EXPECT_EQ(tabs.tabText(c.sheet), c.tabText);
        QWidget* sheet = tabs.widget(c.sheet);
        EXPECT_EQ(sheet->objectName(), c.sheetName);
        // The chart is searched for inside the sheet widget rather than the whole panel, so
        // finding it shows that it sits on that sheet.
        auto* chart = Find<HarmonicChart>(sheet, c.chartName);
        EXPECT_EQ(chart->title(), c.title);
        auto* values = Find<QComboBox>(sheet, c.valuesName);
        EXPECT_EQ(values->itemText(1), c.valuesEntry);
    }
}

TEST(GraphSheets, EachSheetHoldsItsChart) {
    ChartOptions options;
    ::quellix::testing::ScriptedPrinterDialogs printers;
    // The panel takes its printer dialogs as a constructor argument. This test never prints, so
    // the scripted dialogs are never opened.
    GraphPanel panel(options, NumberFormat{}, printers);
    EXPECT_EQ(panel.objectName(), "GraphPanel2");
    expectSheets(*Find<QTabWidget>(&panel, "GraphControl2"),
                 {{Pcc1CurrentSheet, "Irms (PCC1)", "PCC1_GR01", "PCC1_MAIN_ITHD_CHART_M1",
                   "Harmonic Current Graph at PCC1 (Total System)", "PCC1ITHDValues", "%Irms"},
                  {Pcc1VoltageSheet, "Vrms (PCC1)", "PCC1_GR02", "PCC1_MAIN_VTHD_CHART_M1",
                   "Harmonic Voltage Graph at PCC1 (Total System)", "PCC1VTHDValues", "%Vrms"},
                  {Pcc2CurrentSheet, "Irms (PCC2)", "PCC2_GR01", "PCC2_MAIN_ITHD_CHART_M1",
                   "Harmonic Current Graph at PCC2 (Total System)", "PCC2ITHDValues", "%Irms"},
                  {Pcc2VoltageSheet, "Vrms (PCC2)", "PCC2_GR02", "PCC2_MAIN_VTHD_CHART_M1",
                   "Harmonic Voltage Graph at PCC2 (Total System)", "PCC2VTHDValues", "%Vrms"}});
    // FillTotalGraphs writes the fundamental under the chart of the same sheet
    const TotalGraphCharts charts = panel.charts();
    // Pointer equality ties each field of the returned chart set to the widget on its named sheet.
    // A field taken from another sheet would fail here.
    EXPECT_EQ(charts.pcc2Voltage, panel.panel(Pcc2VoltageSheet)->chart());
    EXPECT_EQ(charts.pcc2VoltageFundamental, panel.panel(Pcc2VoltageSheet)->noteLabel());
    EXPECT_EQ(charts.pcc1CurrentFundamental, panel.panel(Pcc1CurrentSheet)->noteLabel());

    // SystemGraphsTab takes no printer dialogs. Its tab texts match the panel's, but its object
    // names, chart names and titles differ, which is why it gets its own case list.
    SystemGraphsTab overview(options, NumberFormat{});
    expectSheets(overview, {{Pcc1CurrentSheet, "Irms (PCC1)", "ttsIrmsPcc1", "PCC1_MAIN_ITHD_CHART",
                             "Harmonic Current Graph at PCC1 (Irms)", "PCC1_MAIN_ITHDValues", "%Irms"},
                            {Pcc1VoltageSheet, "Vrms (PCC1)", "ttsVrmsPcc1", "PCC1_MAIN_VTHD_CHART",
                             "Harmonic Voltage Graph at PCC1 (Vrms)", "PCC1_MAIN_VTHDValues", "%Vrms"},
                            {Pcc2CurrentSheet, "Irms (PCC2)", "ttsIrmsPcc2", "PCC2_MAIN_ITHD_CHART",
                             "Harmonic Current Graph at PCC2 (Irms)", "PCC2_MAIN_ITHDValues", "%Irms"},
                            {Pcc2VoltageSheet, "Vrms (PCC2)", "ttsVrmsPcc2", "PCC2_MAIN_VTHD_CHART",
                             "Harmonic Voltage Graph at PCC2 (Vrms)", "PCC2_MAIN_VTHDValues", "%Vrms"}});
    EXPECT_EQ(overview.charts().pcc1Voltage, overview.panel(Pcc1VoltageSheet)->chart());
}

TEST(GraphSheets, OpeningSelectsTheFirstCurrentSheetThatIsShown) {
    // Each pass builds fresh widgets and options, so the passes share no state. The third pass
    // repeats the first on new objects.
    for (const bool pcc1 : {false, true, false}) {
        SCOPED_TRACE(pcc1 ? "PCC1 specified" : "no PCC1");
        const QString expected = pcc1 ? "Irms (PCC1)" : "Irms (PCC2)";
        ChartOptions options;
        ::quellix::testing::ScriptedPrinterDialogs printers;
        GraphPanel panel(options, NumberFormat{}, printers);
        QTabWidget* sheets = panel.sheets();
        // Starting on the last sheet makes the selection actually move. Left at index 0, the PCC1
        // case would pass even if the call did nothing.
        sheets->setCurrentIndex(Pcc2VoltageSheet);
        panel.setPcc1Visible(pcc1);
        // With PCC1 shown, Irms (PCC1) at the front is the first current sheet. With PCC1 hidden,
        // both PCC1 tabs are hidden and the choice falls to Irms (PCC2).
        panel.selectFirstVisibleSheet();
        EXPECT_EQ(sheets->tabText(sheets->currentIndex()), expected);
        EXPECT_EQ(sheets->isTabVisible(Pcc1CurrentSheet), pcc1);
        EXPECT_EQ(sheets->isTabVisible(Pcc1VoltageSheet), pcc1);
        EXPECT_TRUE(sheets->isTabVisible(Pcc2VoltageSheet));

        SystemGraphsTab overview(options, NumberFormat{});
        overview.setCurrentIndex(Pcc2VoltageSheet);
        overview.setPcc1Visible(pcc1);
        // The overview uses its own method name for the same selection. It is expected to hide the
        // PCC1 voltage tab in step with the visibility flag.
        overview.selectIrmsSheet();
        EXPECT_EQ(overview.tabText(overview.currentIndex()), expected);
        EXPECT_EQ(overview.isTabVisible(Pcc1VoltageSheet), pcc1);
    }
}

TEST(GraphPanel, GoBackAsksTheWizardToLeaveThePanel) {
    ChartOptions options;
    ::quellix::testing::ScriptedPrinterDialogs printers;
    GraphPanel panel(options, NumberFormat{}, printers);
    panel.show();
    // QSignalSpy counts the emissions of goBackRequested. A single click must give exactly one.
    QSignalSpy back(&panel, &GraphPanel::goBackRequested);
    auto* button = Find<QPushButton>(&panel, "BitBtn1");
    EXPECT_EQ(button->text(), "&Go Back");
    EXPECT_EQ(button->toolTip(), "Go back to previous screen");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(back.count(), 1);
    // Going back must not open the print dialog, so the scripted dialogs' shown counter stays at
    // 0.
    EXPECT_EQ(printers.shown, 0);
}

// A print dialog that sends the job to a PDF file and answers as told.
class PdfPrinterDialogs : public PrinterDialogs {
public:
    explicit PdfPrinterDialogs(QString file) : m_file(std::move(file)) {}
    // The orientation is read before the printer is redirected, so it records what the panel set
    // up before asking. Sending the output to a PDF file lets the test inspect the printed page,
    // and the returned accept decides whether the panel goes on to print.
    bool choosePrinter(QWidget*, QPrinter& printer) override {
        ++shown;
        offeredOrientation = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_file);
        return accept;
    }
    // False by default, so a dialog left unconfigured answers like a cancelled one.
    bool accept = false;
    int shown = 0;
    QPageLayout::Orientation offeredOrientation = QPageLayout::Portrait;

private:
    QString m_file;
};

// One print scenario. visible chooses between clicking the shown button and calling printPage on a
// hidden panel, dialogs is the expected number of dialog openings, and printed says whether a PDF
// must exist afterwards.
struct PrintCase {
    const char* name;
    bool visible;
    bool accept;
    int dialogs;
    bool printed;
};

TEST(GraphPanel, PrintPageSendsTheCurrentChartToOneLandscapePage) {
    // The hidden case accepts the dialog yet expects neither a dialog nor a file. That shows a
    // hidden panel does not print at all, rather than being cancelled.
    const PrintCase cases[] = {
        {"cancelled", true, false, 1, false},
        {"confirmed", true, true, 1, true},
        {"panel hidden", false, true, 0, false},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own temporary directory, which is removed at the end of the pass, so
        // the file check never sees an earlier case's PDF.
        QTemporaryDir dir;
        const QString file = dir.filePath("graph.pdf");
        PdfPrinterDialogs printers(file);
        printers.accept = c.accept;
        ChartOptions options;
        GraphPanel panel(options, NumberFormat{}, printers);
        // Gives the PCC2 current chart data at orders 1 and 5, which are indexes 0 and 4.
        std::array<float, 50> bars{};
        bars[0] = 100.0f;
        bars[4] = 37.2f;
        panel.panel(Pcc2CurrentSheet)->chart()->setBars(bars);
        panel.sheets()->setCurrentIndex(Pcc2CurrentSheet);
        panel.setVisible(c.visible);
        auto* button = Find<QPushButton>(&panel, "BitBtn7");
        EXPECT_EQ(button->toolTip(), "Print graph");
        // A hidden button cannot take a click, so the hidden case calls printPage directly.
        if (c.visible)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            panel.printPage();

        EXPECT_EQ(printers.shown, c.dialogs);
        if (c.dialogs > 0) {
            // Whenever the dialog appears, the printer it is offered must already be landscape.
            EXPECT_EQ(printers.offeredOrientation, QPageLayout::Landscape);
        }
        ASSERT_EQ(QFile::exists(file), c.printed);
        if (!c.printed)
            continue;
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QString content = QString::fromLatin1(pdf.readAll());
        // The pattern matches page objects but not the "/Type /Pages" tree node, because the
        // character after "Page" must not be 's'. A count of one means a single page.
        EXPECT_EQ(content.count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
        const QRegularExpressionMatch box =
            QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]").match(content);
        ASSERT_TRUE(box.hasMatch());
        // The MediaBox's last two numbers are the page width and height, so a larger first capture
        // means a landscape page.
        EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble()); // wider than high
    }
}

} // namespace
} // namespace quellix
