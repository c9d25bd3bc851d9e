/*
 * Builds the total-system graph panel: four ChartPanels on a tab widget plus a button row. The
 * export and back buttons only emit signals; printing is handled here through the injected
 * PrinterDialogs, which must outlive the panel. charts() hands out the charts and note labels for
 * the caller to fill. setPcc1Visible and selectFirstVisibleSheet keep the tabs in line with
 * whether PCC1 is specified.
 */
#include "charts/GraphPanel.h"

#include "charts/HarmonicChart.h"
#include "ui/Dialogs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quellix {

namespace {

// Derives the chart and note names from the prefix, e.g. "PCC1_MAIN_ITHD" gives
// "PCC1_MAIN_ITHD_CHART_M1" and "PCC1_MAIN_ITHD_NOTE_M1". Bar values start with 0 decimals.
ChartSheetSetup totalSheet(const char* sheetName, const char* prefix, const char* valuesName,
                           const char* title, ChartQuantity quantity, Pcc pcc) {
    const QString chartPrefix = prefix;
    return {sheetName,
            {chartPrefix + "_CHART_M1", title, valuesName, chartPrefix + "_NOTE_M1", quantity, pcc, 0}};
}

} // namespace

GraphPanel::GraphPanel(const ChartOptions& options, const NumberFormat& format, PrinterDialogs& printers,
                       QWidget* parent)
    : QWidget(parent), m_printers(printers) {
    setObjectName("GraphPanel2");
    m_sheets = new QTabWidget(this);
    m_sheets->setObjectName("GraphControl2");
    // The four setups follow ChartSheet order, so panel(sheet) and the tab index name the same
    // sheet.
    m_panels = AddChartSheets(
        *m_sheets,
        {totalSheet("PCC1_GR01", "PCC1_MAIN_ITHD", "PCC1ITHDValues",
                    "Harmonic Current Graph at PCC1 (Total System)", ChartQuantity::Current, PCC1),
         totalSheet("PCC1_GR02", "PCC1_MAIN_VTHD", "PCC1VTHDValues",
                    "Harmonic Voltage Graph at PCC1 (Total System)", ChartQuantity::Voltage, PCC1),
         totalSheet("PCC2_GR01", "PCC2_MAIN_ITHD", "PCC2ITHDValues",
                    "Harmonic Current Graph at PCC2 (Total System)", ChartQuantity::Current, PCC2),
         totalSheet("PCC2_GR02", "PCC2_MAIN_VTHD", "PCC2VTHDValues",
                    "Harmonic Voltage Graph at PCC2 (Total System)", ChartQuantity::Voltage, PCC2)},
        options, format);

    auto* back = new QPushButton("&Go Back", this);
    back->setObjectName("BitBtn1");
    back->setToolTip("Go back to previous screen");
    auto* print = new QPushButton("&Print Page", this);
    print->setObjectName("BitBtn7");
    print->setToolTip("Print graph");
    auto* exportCsv = new QPushButton("Export CSV…", this);
    exportCsv->setObjectName("btnGraphsExportCsv");
    exportCsv->setToolTip("Save the harmonic spectra of the total system and of every system as a CSV file");
    // Writing the CSV or workbook is left to whatever connects to these signals.
    connect(exportCsv, &QPushButton::clicked, this, &GraphPanel::exportCsvRequested);
    auto* exportExcel = new QPushButton("Export Excel…", this);
    exportExcel->setObjectName("btnGraphsExportExcel");
    exportExcel->setToolTip(
        "Save the results and the harmonic spectra of the total system and of every system "
        "as an Excel workbook");
    connect(exportExcel, &QPushButton::clicked, this, &GraphPanel::exportExcelRequested);
    connect(back, &QPushButton::clicked, this, &GraphPanel::goBackRequested);
    connect(print, &QPushButton::clicked, this, &GraphPanel::printPage);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportCsv);
    buttons->addWidget(exportExcel);
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(print);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sheets, 1);
    layout->addLayout(buttons);
}

// Brace initialisation follows TotalGraphCharts' member order: the four charts, then the four note
// labels, each in sheet order.
TotalGraphCharts GraphPanel::charts() const {
    return {panel(Pcc1CurrentSheet)->chart(),     panel(Pcc1VoltageSheet)->chart(),
            panel(Pcc2CurrentSheet)->chart(),     panel(Pcc2VoltageSheet)->chart(),
            panel(Pcc1CurrentSheet)->noteLabel(), panel(Pcc1VoltageSheet)->noteLabel(),
            panel(Pcc2CurrentSheet)->noteLabel(), panel(Pcc2VoltageSheet)->noteLabel()};
}

void GraphPanel::setPcc1Visible(bool specified) {
    SetPcc1SheetsVisible(*m_sheets, specified);
}

// Selects the lowest-indexed visible tab, e.g. index 2 "Irms (PCC2)" when the PCC1 sheets are
// hidden. The current tab is unchanged if none is visible.
void GraphPanel::selectFirstVisibleSheet() {
    for (int i = 0; i < m_sheets->count(); ++i) {
        if (m_sheets->isTabVisible(i)) {
            m_sheets->setCurrentIndex(i);
            return;
        }
    }
}

void GraphPanel::printPage() {
    const int current = m_sheets->currentIndex();
    // Prints nothing while the panel is hidden or no tab is current (index -1).
    if (!isVisible() || current < 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    // A cancelled printer dialog ends the call without printing.
    if (!m_printers.choosePrinter(this, printer))
        return;
    QPainter painter;
    // If the painter cannot start on the printer, nothing is printed.
    if (!painter.begin(&printer))
        return;
    // The target starts at the painter's origin and has the printable area's size in device
    // pixels. HarmonicChart::paint lays the chart out at its reference width with these
    // proportions, then scales it to fill the target.
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    // The current tab index is used directly as the panel index; the sheets are never reordered.
    m_panels[static_cast<size_t>(current)]->chart()->paint(painter, page);
    painter.end();
}

} // namespace quellix
