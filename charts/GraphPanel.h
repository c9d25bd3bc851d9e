#pragma once

#include "charts/ChartPanel.h"
#include "charts/HarmonicGraphs.h"

#include <QWidget>

#include <array>

class QPushButton;
class QTabWidget;

namespace quellix {

class PrinterDialogs;

// The total-system graph panel `GraphPanel2` opened from step 4: the page control `GraphControl2`
// with the sheets "Irms (PCC1)", "Vrms (PCC1)", "Irms (PCC2)", "Vrms (PCC2)" holding the charts
// PCC1_MAIN_ITHD_CHART_M1, PCC1_MAIN_VTHD_CHART_M1, PCC2_MAIN_ITHD_CHART_M1 and
// PCC2_MAIN_VTHD_CHART_M1, and the buttons "Export CSV…" (`btnGraphsExportCsv`), "Export Excel…"
// (`btnGraphsExportExcel`), "&Go Back"
// (`BitBtn1`) and "&Print Page" (`BitBtn7`).
class GraphPanel : public QWidget {
    Q_OBJECT
public:
    GraphPanel(const ChartOptions& options, const NumberFormat& format, PrinterDialogs& printers,
               QWidget* parent = nullptr);

    QTabWidget* sheets() const { return m_sheets; }
    ChartPanel* panel(ChartSheet sheet) const { return m_panels[static_cast<size_t>(sheet)]; }
    // The charts and fundamental labels FillTotalGraphs draws into.
    TotalGraphCharts charts() const;

    // The PCC1 sheets are shown only while PCC1 is specified (option L5).
    void setPcc1Visible(bool specified);
    void selectFirstVisibleSheet();

    // "&Print Page": while the panel is visible, asks for a printer (landscape) and prints the
    // chart of the current sheet on one page; nothing when the dialog is cancelled.
    void printPage();

signals:
    // "&Go Back": the wizard shows its steps and button panel again and hides this panel.
    void goBackRequested();
    // "Export CSV…": the wizard writes the spectra to a CSV file.
    void exportCsvRequested();
    // "Export Excel…": the wizard writes the estimate to an Excel workbook.
    void exportExcelRequested();

private:
    PrinterDialogs& m_printers;
    QTabWidget* m_sheets;
    std::array<ChartPanel*, 4> m_panels{};
};

} // namespace quellix
