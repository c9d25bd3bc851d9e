/*
 * Draws the report's charts off screen from one estimate. The constructor fills the two
 * total-system PCC2 charts once and keeps their snapshots, so totalChart only returns a copy.
 * System charts are redrawn on one hidden SystemGraphsTab at each systemCharts call, so the
 * snapshots it returns must be taken before the next call.
 */
#include "report/ReportCharts.h"

#include "charts/ChartPanel.h"
#include "charts/HarmonicChart.h"
#include "charts/HarmonicGraphs.h"
#include "charts/SystemGraphsTab.h"
#include "report/ChartSnapshot.h"
#include "ui/QtText.h"

namespace quellix {

EstimateChartSource::EstimateChartSource(const ProjectEstimate& estimate, const ChartOptions& options,
                                         const NumberFormat& format)
    : m_estimate(estimate), m_options(options) {
    HarmonicChart current("Harmonic Current Graph at PCC2 (Total System)");
    HarmonicChart voltage("Harmonic Voltage Graph at PCC2 (Total System)");
    for (auto [chart, quantity] :
         {std::pair{&current, ChartQuantity::Current}, {&voltage, ChartQuantity::Voltage}}) {
        chart->setNumberFormat(format);
        chart->setAxisLabelDecimals(AxisLabelDecimalsFor(quantity));
    }
    TotalGraphCharts totals;
    totals.pcc2Current = &current;
    totals.pcc2Voltage = &voltage;
    FillTotalGraphs(totals, estimate, options, {}, format);
    m_totals = {SnapshotOf(current), SnapshotOf(voltage)};

    m_systemCharts = std::make_unique<SystemGraphsTab>(options, format);
}

EstimateChartSource::~EstimateChartSource() = default;

ChartSnapshot EstimateChartSource::totalChart(bool voltage) {
    return m_totals[voltage ? 1 : 0];
}

std::array<ChartSnapshot, 4> EstimateChartSource::systemCharts(int systemIndex) {
    const SystemGraphCharts charts = m_systemCharts->charts();
    const SystemEstimate* system = m_estimate.system(systemIndex);
    // A system whose estimation failed shows empty charts, never an earlier system's.
    FillSystemGraphs(charts, system && system->completed ? system : nullptr, m_options, {});
    // The order (PCC1 current, PCC1 voltage, PCC2 current, PCC2 voltage) is the one BuildReport
    // indexes by graph number minus 3.
    return {SnapshotOf(*charts.pcc1Current), SnapshotOf(*charts.pcc1Voltage), SnapshotOf(*charts.pcc2Current),
            SnapshotOf(*charts.pcc2Voltage)};
}

} // namespace quellix
