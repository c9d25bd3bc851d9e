#pragma once

#include "core/NumberFormat.h"
#include "core/ProjectEstimate.h"
#include "present/ChartOptions.h"
#include "report/ReportContent.h"

#include <memory>

namespace quellix {

class SystemGraphsTab;

// The report's charts, drawn from the report's one estimate by the windows' chart code on charts
// that are never shown: the charts and the tables of a report read the same figures.
class EstimateChartSource : public ReportChartSource {
public:
    EstimateChartSource(const ProjectEstimate& estimate, const ChartOptions& options,
                        const NumberFormat& format);
    ~EstimateChartSource() override;

    ChartSnapshot totalChart(bool voltage) override;
    std::array<ChartSnapshot, 4> systemCharts(int systemIndex) override;

private:
    const ProjectEstimate& m_estimate;
    const ChartOptions& m_options;
    std::unique_ptr<SystemGraphsTab> m_systemCharts;
    std::array<ChartSnapshot, 2> m_totals;
};

} // namespace quellix
