#pragma once

#include "core/Compliance.h"
#include "core/NumberFormat.h"
#include "present/ChartOptions.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QTabWidget;

namespace quellix {

class HarmonicChart;

// What a chart shows: the current or the voltage spectrum. Decides the "Show values:" entry
// ("%Irms" or "%Vrms") and the left-axis label format ("#,##0.##" on current charts).
enum class ChartQuantity { Current, Voltage };

// Decimals of the left-axis labels: "#,##0.##" on current charts, the chart default "#,##0.###" else.
inline int AxisLabelDecimalsFor(ChartQuantity quantity) {
    return quantity == ChartQuantity::Current ? 2 : 3;
}

// Names and texts of one large chart and the controls under it.
struct ChartPanelSetup {
    QString chartName;  // objectName of the chart, e.g. "PCC1_MAIN_ITHD_CHART"
    QString title;      // e.g. "Harmonic Current Graph at PCC1 (Irms)"
    QString valuesName; // objectName of the "Show values:" list, e.g. "PCC1_MAIN_ITHDValues"
    QString noteName;   // objectName of the note label under the chart
    ChartQuantity quantity = ChartQuantity::Current;
    Pcc pcc = PCC2;          // whose resolution option (PCC1RES / PCC2RES) sets the value format
    int initialDecimals = 1; // bar value format before the first choice: 1 "#,##0.#", 0 "#,##0"
};

// One large harmonic chart with "Show values:" ("None" / "%Irms" or "%Vrms") and the note
// "Note: Fundamental (base frequency) is always 100%." beneath it. Choosing an entry shows or
// hides the bar values and sets their decimals from the PCC's resolution option as it is at that
// moment (0..3 decimals). The options are read by reference and must outlive the panel.
class ChartPanel : public QWidget {
    Q_OBJECT
public:
    ChartPanel(const ChartPanelSetup& setup, const ChartOptions& options, const NumberFormat& format,
               QWidget* parent = nullptr);

    HarmonicChart* chart() const { return m_chart; }
    QComboBox* valuesList() const { return m_values; }
    QLabel* noteLabel() const { return m_note; }

private:
    void applyValuesChoice(int index);

    const ChartOptions& m_options;
    Pcc m_pcc;
    HarmonicChart* m_chart;
    QComboBox* m_values;
    QLabel* m_note;
};

inline constexpr const char* kFundamentalNote = "Note: Fundamental (base frequency) is always 100%.";

// The four sheets of harmonic charts, in this order, on the graph panel and on "Harmonic Data:".
enum ChartSheet : int { Pcc1CurrentSheet = 0, Pcc1VoltageSheet, Pcc2CurrentSheet, Pcc2VoltageSheet };
inline constexpr std::array<const char*, 4> kChartSheetTexts = {"Irms (PCC1)", "Vrms (PCC1)", "Irms (PCC2)",
                                                                "Vrms (PCC2)"};

struct ChartSheetSetup {
    QString sheetName; // objectName of the sheet
    ChartPanelSetup panel;
};

// Adds the four sheets with one chart panel each to `tabs`; returns the panels in sheet order.
std::array<ChartPanel*, 4> AddChartSheets(QTabWidget& tabs, const std::array<ChartSheetSetup, 4>& sheets,
                                          const ChartOptions& options, const NumberFormat& format);

// Shows or hides the sheets "Irms (PCC1)" and "Vrms (PCC1)" (PCC1 specified, option L5).
void SetPcc1SheetsVisible(QTabWidget& tabs, bool visible);

} // namespace quellix
