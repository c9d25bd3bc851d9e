/*
 * Turns harmonic estimates into bar charts and their note labels. FillSystemGraphs clears the six
 * chart slots of one system, sets their left-axis titles (amperes and volts, or percent), shows
 * one of the two editor charts, then scales and draws each chart from the system's per-PCC
 * figures. FillTotalGraphs does the same for the project totals in four charts and writes the
 * fundamental labels under them. The small helpers skip null pointers, so a caller may pass only
 * the charts it has. In every case a chart's axis maximum is set before its bars.
 */
#include "charts/HarmonicGraphs.h"

#include "charts/HarmonicChart.h"
#include "present/NiceAxis.h"
#include "ui/QtText.h"

#include <QLabel>

#include <array>
#include <cmath>
#include <exception>
#include <initializer_list>

namespace quellix {

namespace {

constexpr const char* kPercentCurrentTitle = "% (Irms)";
constexpr const char* kPercentVoltageTitle = "% (Vrms)";

using Orders = std::array<float, kHarmonicOrders>; // index 0 is order 1

// Axis maximum from the largest value of orders firstOrder..50: NiceAxisMaximum of it, with the
// step maximum / 10 when asked; automatic scaling when that is not a positive number.
void scale(HarmonicChart* chart, const Orders& values, int firstOrder, bool withStep) {
    if (!chart)
        return;
    // The search starts at firstOrder, so with firstOrder 2 the fundamental (index 0) is ignored.
    // For example, with order 1 at 100 and order 3 at 30 the largest value is 30, but with
    // firstOrder 1 it is 100. firstOrder indexes the array directly, so it must lie in
    // 1..kHarmonicOrders.
    double largest = values[static_cast<size_t>(firstOrder - 1)];
    for (int h = firstOrder + 1; h <= kHarmonicOrders; ++h)
        if (values[static_cast<size_t>(h - 1)] > largest)
            largest = values[static_cast<size_t>(h - 1)];
    const double maximum = NiceAxisMaximum(largest);
    // A result that is not positive, such as when every value is zero, turns on automatic scaling
    // instead. With withStep, a maximum of 40 gives ticks every 4.
    if (maximum > 0.0)
        chart->setAxisMaximum(maximum, withStep ? std::optional<double>(maximum / 10.0) : std::nullopt);
    else
        chart->setAutomaticMaximum();
}

void draw(HarmonicChart* chart, const Orders& values) {
    if (chart)
        chart->setBars(values);
}

void setTitle(HarmonicChart* chart, const char* title) {
    if (chart)
        chart->setLeftAxisTitle(title);
}

// The Pcc value indexes the two-element array directly. Real mode picks amperes by order,
// otherwise percent.
const Orders& currentOf(const std::array<PccFigures, 2>& figures, bool real, Pcc pcc) {
    const PccFigures& f = figures[static_cast<size_t>(pcc)];
    return real ? f.harmonicAmpsByOrder : f.harmonicPercent;
}

const Orders& voltageOf(const std::array<PccFigures, 2>& figures, bool real, Pcc pcc) {
    const PccFigures& f = figures[static_cast<size_t>(pcc)];
    return real ? f.harmonicVolts : f.harmonicVoltPercent;
}

void setText(QLabel* label, const QString& text) {
    if (label)
        label->setText(text);
}

} // namespace

void FillSystemGraphs(const SystemGraphCharts& charts, const SystemEstimate* system,
                      const ChartOptions& options, const EditorChartState& editor) {
    // Clearing first means the early return below leaves every chart empty rather than showing the
    // previous system.
    for (HarmonicChart* chart : {charts.pcc1Current, charts.pcc1Voltage, charts.pcc2Current,
                                 charts.pcc2Voltage, charts.miniCurrent, charts.miniVoltage})
        if (chart)
            chart->clear();

    const bool real = options.inAmpsAndVolts;
    // The editor's small charts use shorter titles than the overview charts.
    setTitle(charts.miniCurrent, real ? "A(rms)" : kPercentCurrentTitle);
    setTitle(charts.miniVoltage, real ? "V (rms)" : kPercentVoltageTitle);
    for (HarmonicChart* chart : {charts.pcc1Current, charts.pcc2Current})
        setTitle(chart, real ? "Amps (rms)" : kPercentCurrentTitle);
    for (HarmonicChart* chart : {charts.pcc1Voltage, charts.pcc2Voltage})
        setTitle(chart, real ? "Volt (rms)" : kPercentVoltageTitle);

    const int firstOrder = options.scaleIncludesFundamental ? 1 : 2;

    // Visibility is set before the early return, so the editor's Voltage box takes effect even
    // when there are no figures.
    if (charts.miniVoltage)
        charts.miniVoltage->setVisible(editor.voltageChecked);
    if (charts.miniCurrent)
        charts.miniCurrent->setVisible(!editor.voltageChecked);

    if (!system || !system->hasFigures())
        return;

    const Orders& pcc2Current = currentOf(system->pcc, real, PCC2);
    const Orders& pcc2Voltage = voltageOf(system->pcc, real, PCC2);
    // The small charts get an explicit step of maximum / 10, while the overview charts below get
    // none.
    scale(charts.miniCurrent, pcc2Current, firstOrder, true);
    // With a red order code, the small charts still get their scale but no bars.
    if (!editor.orderCodeRed)
        draw(charts.miniCurrent, pcc2Current);
    scale(charts.miniVoltage, pcc2Voltage, firstOrder, true);
    if (!editor.orderCodeRed)
        draw(charts.miniVoltage, pcc2Voltage);

    const Orders& pcc1Current = currentOf(system->pcc, real, PCC1);
    const Orders& pcc1Voltage = voltageOf(system->pcc, real, PCC1);
    scale(charts.pcc1Current, pcc1Current, firstOrder, false);
    scale(charts.pcc1Voltage, pcc1Voltage, firstOrder, false);
    draw(charts.pcc1Current, pcc1Current);
    draw(charts.pcc1Voltage, pcc1Voltage);
    scale(charts.pcc2Current, pcc2Current, firstOrder, false);
    scale(charts.pcc2Voltage, pcc2Voltage, firstOrder, false);
    draw(charts.pcc2Current, pcc2Current);
    draw(charts.pcc2Voltage, pcc2Voltage);
}

void FillTotalGraphs(const TotalGraphCharts& charts, const ProjectEstimate& estimate,
                     const ChartOptions& options, const StepFourFundamentals& fundamentals,
                     const NumberFormat& format) {
    // An exception leaves any titles, scales and bars set before it in place.
    try {
        // Every chart gets its scale and all its bars below, so none is cleared first (which would
        // rescale it twice).
        const bool real = options.inAmpsAndVolts;
        setTitle(charts.pcc1Current, real ? "Amps (rms)" : kPercentCurrentTitle);
        setTitle(charts.pcc1Voltage, real ? "Volt (rms)" : kPercentVoltageTitle);
        setTitle(charts.pcc2Current, real ? "Amps (rms)" : kPercentCurrentTitle);
        setTitle(charts.pcc2Voltage, real ? "Volts (rms)" : kPercentVoltageTitle);

        const int firstOrder = options.scaleIncludesFundamental ? 1 : 2;
        for (const Pcc pcc : {PCC1, PCC2}) {
            HarmonicChart* current = pcc == PCC1 ? charts.pcc1Current : charts.pcc2Current;
            HarmonicChart* voltage = pcc == PCC1 ? charts.pcc1Voltage : charts.pcc2Voltage;
            const Orders& currents = currentOf(estimate.totals, real, pcc);
            const Orders& voltages = voltageOf(estimate.totals, real, pcc);
            scale(current, currents, firstOrder, true);
            scale(voltage, voltages, firstOrder, true);
            draw(current, currents);
            draw(voltage, voltages);
        }

        // In amperes-and-volts mode the fundamental is not shown, so all four labels are emptied.
        if (real) {
            for (QLabel* label : {charts.pcc1CurrentFundamental, charts.pcc1VoltageFundamental,
                                  charts.pcc2CurrentFundamental, charts.pcc2VoltageFundamental})
                setText(label, QString());
            return;
        }
        const QString lead = "Fundamental (100%): ";
        // Line voltage is divided by √3 to get phase voltage, so 480 V becomes about 277.1 and is
        // printed with no decimals.
        const auto phaseVolts = [&](double lineVolts) {
            return lead + toQ(FormatNumber(lineVolts / std::sqrt(3.0), 0, format)) + " V.";
        };
        // The current labels reuse step 4's texts exactly as displayed, not a recomputed value.
        setText(charts.pcc1CurrentFundamental, lead + fundamentals.pcc1Amps + " " + fundamentals.pcc1Unit);
        setText(charts.pcc1VoltageFundamental, phaseVolts(estimate.supply.V1));
        setText(charts.pcc2CurrentFundamental, lead + fundamentals.pcc2Amps + " " + fundamentals.pcc2Unit);
        setText(charts.pcc2VoltageFundamental, phaseVolts(estimate.supply.V2));
    } catch (const std::exception&) {
        // The charts keep what was drawn before the error.
    }
}

// The chart is created with `new`. A non-null parent owns it through Qt's object tree; with a null
// parent, the caller owns it.
HarmonicChart* CreateEditorChart(ChartQuantity quantity, const NumberFormat& format, QWidget* parent) {
    const bool current = quantity == ChartQuantity::Current;
    auto* chart = new HarmonicChart(
        current ? "Harmonic Current Graph at PCC2 (Irms)" : "Harmonic Voltage Graph at PCC2 (Vrms)", parent);
    chart->setObjectName(current ? "ITHD_CHART_MINI" : "VTHD_CHART_MINI");
    chart->setNumberFormat(format);
    chart->setAxisLabelDecimals(AxisLabelDecimalsFor(quantity));
    chart->setValueDecimals(1);
    return chart;
}

} // namespace quellix
