#pragma once

#include "core/MitigationAdvisor.h"
#include "core/NumberFormat.h"
#include "core/ProjectEstimate.h"
#include "core/ProjectModel.h"
#include "core/SupplyInputs.h"
#include "report/ReportDocument.h"
#include "report/ReportOptions.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace quellix {

// What the report takes from Program Setup.
struct ReportSettings {
    bool showCustomerBlock = true;   // "To:" and the customer block
    bool specifyPcc1 = false;        // location fields show PCC1 and PCC2, else PCC2 only
    bool showTransformerLoad = true; // the transformer load column of page 1
    std::string companyText;
    std::string preparedByText;
    std::string logoPng; // the company logo as PNG bytes; empty: none
};

// The charts the report places: drawn by the same code as the windows' graphs.
class ReportChartSource {
public:
    virtual ~ReportChartSource() = default;
    // The total-system graph at PCC2: the current graph, or the voltage graph.
    virtual ChartSnapshot totalChart(bool voltage) = 0;
    // The four graphs of one system: PCC1 current, PCC1 voltage, PCC2 current, PCC2 voltage.
    virtual std::array<ChartSnapshot, 4> systemCharts(int systemIndex) = 0;
};

struct ReportInputs {
    const Project* project = nullptr;
    const ProjectEstimate* estimate = nullptr; // totals and every system on its own
    PreExistingInputs existing;
    ReportOptions options;
    ReportSettings settings;
    NumberFormat format;
    std::string date;                         // the date printed on page 1
    std::vector<int> systemOrder;             // system numbers in the order of the systems tree
    const MitigationAdvice* advice = nullptr; // the mitigation proposal page's advice, when it is on
};

// Builds every page of the report. Reports progress once per system page group; returning false
// from `progress` stops the build, and the document then holds the pages built so far.
ReportDocument BuildReport(const ReportInputs& inputs, ReportChartSource& charts,
                           const std::function<bool(int done, int total)>& progress = {});

// The customer block: contact, title, company and address each on a line when given, then
// "city, state zip" when a city is given.
std::string CustomerBlockText(const CustomerInfo& customer);

// Total motor power of a system page: count times the motor power in the project's units, one
// decimal below 1,000 and none above, then " kW" or "HP".
std::string SystemPowerText(const DriveSystem& system, bool powerUnitsKW, const NumberFormat& format);

} // namespace quellix
