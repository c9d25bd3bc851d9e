#include "report/ReportCharts.h"

#include "charts/ChartPanel.h"
#include "charts/HarmonicChart.h"
#include "charts/HarmonicGraphs.h"
#include "charts/SystemGraphsTab.h"
#include "core/Messages.h"
#include "report/ChartSnapshot.h"
#include "ui/QtText.h"

namespace quellix {

EngineChartSource::EngineChartSource(const Project& project, InputSource& inputs, const VoltageLimits& limits,
                                     const ChartOptions& options, const NumberFormat& format)
    : m_project(project), m_options(options), m_results(std::make_unique<Results>()),
      m_silent(std::make_unique<SilentMessages>()) {
    m_engine = std::make_unique<HarmonicEngine>(project, inputs, m_supply, limits, *m_results, *m_silent);
    m_engine->updateNetworkModel();
    m_engine->calculateProjectTotals();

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
    FillTotalGraphs(totals, *m_results, options, m_supply, {}, format);
    m_totals = {SnapshotOf(current), SnapshotOf(voltage)};

    m_systemCharts = std::make_unique<SystemGraphsTab>(options, format);
}

EngineChartSource::~EngineChartSource() = default;

ChartSnapshot EngineChartSource::totalChart(bool voltage) {
    return m_totals[voltage ? 1 : 0];
}

std::array<ChartSnapshot, 4> EngineChartSource::systemCharts(int systemIndex) {
    const SystemGraphCharts charts = m_systemCharts->charts();
    const bool completed = m_engine->estimateSystem(systemIndex);
    const int code = m_project.Systems[static_cast<size_t>(systemIndex)].configurationCode;
    // A system whose estimation failed shows empty charts, never an earlier system's.
    FillSystemGraphs(charts, *m_results, completed ? code : -1, m_options, {});
    return {SnapshotOf(*charts.pcc1Current), SnapshotOf(*charts.pcc1Voltage), SnapshotOf(*charts.pcc2Current),
            SnapshotOf(*charts.pcc2Voltage)};
}

} // namespace quellix
