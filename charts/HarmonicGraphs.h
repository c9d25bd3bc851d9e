#pragma once

#include "charts/ChartPanel.h"
#include "core/NumberFormat.h"
#include "core/ProjectEstimate.h"
#include "core/SupplyInputs.h"

#include <QString>

class QLabel;
class QWidget;

namespace quellix {

class HarmonicChart;

// The six charts one system is drawn into: the four of the project overview's "Harmonic Data:"
// and the two small ones of the system editor. A null pointer is a chart that is not there (the
// report draws only some of them); it is skipped.
struct SystemGraphCharts {
    HarmonicChart* pcc1Current = nullptr; // PCC1_MAIN_ITHD_CHART
    HarmonicChart* pcc1Voltage = nullptr; // PCC1_MAIN_VTHD_CHART
    HarmonicChart* pcc2Current = nullptr; // PCC2_MAIN_ITHD_CHART
    HarmonicChart* pcc2Voltage = nullptr; // PCC2_MAIN_VTHD_CHART
    HarmonicChart* miniCurrent = nullptr; // ITHD_CHART_MINI
    HarmonicChart* miniVoltage = nullptr; // VTHD_CHART_MINI
};

// What the system editor's two small charts depend on.
struct EditorChartState {
    bool voltageChecked = false; // the editor's `Voltage` box: show the voltage chart, else the current one
    bool orderCodeRed = false;   // the order code is red (no catalog drive): the small charts stay empty
};

// Draws one system's estimate into the six charts: axis titles by option L3 (amperes and volts,
// else percent), axis maximum by NiceAxisMaximum of the largest value from order 1 (option L4) or 2,
// and the 50 bars. No estimate, or one of a configuration without figures, leaves the charts empty.
void FillSystemGraphs(const SystemGraphCharts& charts, const SystemEstimate* system,
                      const ChartOptions& options, const EditorChartState& editor);

// The four charts of the graph panel and the labels under them (the panels' note labels).
struct TotalGraphCharts {
    HarmonicChart* pcc1Current = nullptr; // PCC1_MAIN_ITHD_CHART_M1
    HarmonicChart* pcc1Voltage = nullptr; // PCC1_MAIN_VTHD_CHART_M1
    HarmonicChart* pcc2Current = nullptr; // PCC2_MAIN_ITHD_CHART_M1
    HarmonicChart* pcc2Voltage = nullptr; // PCC2_MAIN_VTHD_CHART_M1
    QLabel* pcc1CurrentFundamental = nullptr;
    QLabel* pcc1VoltageFundamental = nullptr;
    QLabel* pcc2CurrentFundamental = nullptr;
    QLabel* pcc2VoltageFundamental = nullptr;
};

// The texts of step 4's "Amps Fundamental:" value labels and their unit labels, as shown.
struct StepFourFundamentals {
    QString pcc1Amps; // lblStep5AmpsFundamentalPcc1Value
    QString pcc1Unit; // its unit label, "A"
    QString pcc2Amps;
    QString pcc2Unit;
};

// Draws the project totals into the graph panel's charts, each scaled with the
// step maximum / 10, and writes the fundamental labels: in percent mode
// "Fundamental (100%): <amps> <unit>" and "Fundamental (100%): <V/√3, 0 decimals> V.", in real
// mode empty. Errors are swallowed; the charts keep what was drawn so far.
void FillTotalGraphs(const TotalGraphCharts& charts, const ProjectEstimate& estimate,
                     const ChartOptions& options, const StepFourFundamentals& fundamentals,
                     const NumberFormat& format);

// One of the system editor's small charts, named ITHD_CHART_MINI or VTHD_CHART_MINI.
HarmonicChart* CreateEditorChart(ChartQuantity quantity, const NumberFormat& format, QWidget* parent);

} // namespace quellix
