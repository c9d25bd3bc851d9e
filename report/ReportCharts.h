#pragma once

#include "core/Compliance.h"
#include "core/HarmonicEngine.h"
#include "core/NumberFormat.h"
#include "core/ProjectModel.h"
#include "core/Results.h"
#include "present/ChartOptions.h"
#include "report/ReportContent.h"

#include <memory>

namespace quellix {

class HarmonicChart;
class SystemGraphsTab;

// The report's charts, estimated by the engine and drawn by the windows' chart code on charts that
// are never shown. Each system is estimated again when its charts are asked for.
class EngineChartSource : public ReportChartSource {
public:
    EngineChartSource(const Project& project, InputSource& inputs, const VoltageLimits& limits,
                      const ChartOptions& options, const NumberFormat& format);
    ~EngineChartSource() override;

    ChartSnapshot totalChart(bool voltage) override;
    std::array<ChartSnapshot, 4> systemCharts(int systemIndex) override;

private:
    const Project& m_project;
    const ChartOptions& m_options;
    SupplyInputs m_supply;
    std::unique_ptr<Results> m_results;
    std::unique_ptr<Messages> m_silent;
    std::unique_ptr<HarmonicEngine> m_engine;
    std::unique_ptr<SystemGraphsTab> m_systemCharts;
    std::array<ChartSnapshot, 2> m_totals;
};

} // namespace quellix
