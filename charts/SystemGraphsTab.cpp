/*
 * A tab widget with four chart sheets, current and voltage at PCC1 and PCC2, added through
 * AddChartSheets with shared options and number format. charts() hands their charts to
 * FillSystemGraphs and leaves the editor's small-chart fields null, so those are skipped.
 */
#include "charts/SystemGraphsTab.h"

namespace quellix {

namespace {

// Names derive from the prefix: "PCC1_MAIN_ITHD" gives the chart "PCC1_MAIN_ITHD_CHART",
// "PCC1_MAIN_ITHDValues" and "PCC1_MAIN_ITHD_NOTE".
ChartSheetSetup systemSheet(const char* sheetName, const char* prefix, const char* title,
                            ChartQuantity quantity, Pcc pcc) {
    const QString chartPrefix = prefix;
    return {sheetName,
            {chartPrefix + "_CHART", title, chartPrefix + "Values", chartPrefix + "_NOTE", quantity, pcc, 1}};
}

} // namespace

SystemGraphsTab::SystemGraphsTab(const ChartOptions& options, const NumberFormat& format, QWidget* parent)
    : QTabWidget(parent) {
    setObjectName("HarmonicDataSheets");
    m_panels =
        AddChartSheets(*this,
                       {systemSheet("ttsIrmsPcc1", "PCC1_MAIN_ITHD", "Harmonic Current Graph at PCC1 (Irms)",
                                    ChartQuantity::Current, PCC1),
                        systemSheet("ttsVrmsPcc1", "PCC1_MAIN_VTHD", "Harmonic Voltage Graph at PCC1 (Vrms)",
                                    ChartQuantity::Voltage, PCC1),
                        systemSheet("ttsIrmsPcc2", "PCC2_MAIN_ITHD", "Harmonic Current Graph at PCC2 (Irms)",
                                    ChartQuantity::Current, PCC2),
                        systemSheet("ttsVrmsPcc2", "PCC2_MAIN_VTHD", "Harmonic Voltage Graph at PCC2 (Vrms)",
                                    ChartQuantity::Voltage, PCC2)},
                       options, format);
}

SystemGraphCharts SystemGraphsTab::charts() const {
    SystemGraphCharts charts;
    charts.pcc1Current = panel(Pcc1CurrentSheet)->chart();
    charts.pcc1Voltage = panel(Pcc1VoltageSheet)->chart();
    charts.pcc2Current = panel(Pcc2CurrentSheet)->chart();
    charts.pcc2Voltage = panel(Pcc2VoltageSheet)->chart();
    return charts;
}

void SystemGraphsTab::setPcc1Visible(bool specified) {
    SetPcc1SheetsVisible(*this, specified);
}

// When the PCC1 sheets are hidden, the PCC2 current sheet is selected instead.
void SystemGraphsTab::selectIrmsSheet() {
    setCurrentIndex(isTabVisible(Pcc1CurrentSheet) ? Pcc1CurrentSheet : Pcc2CurrentSheet);
}

} // namespace quellix
