/*
 * Works out which pages each system gets from the report choices, and keeps the choices consistent
 * in the same way the final-report page does.
 */
#include "report/ReportOptions.h"

namespace quellix {

SystemPages SystemPagesFor(const ReportOptions& options) {
    SystemPages pages;
    if (options.summaryOnly)
        return pages;
    // Graphs are collected in number order, 3 to 6, which is also their order on the chart pages.
    for (int g = 3; g <= 6; ++g)
        if (options.graph(g))
            pages.graphs.push_back(g);
    const int chosen = static_cast<int>(pages.graphs.size());
    // With neither section chosen the data page is still printed: a system never vanishes.
    pages.data = options.systemData || !options.chartPages;
    // The first chart page needs one chosen graph and the second needs three or more. With graphs
    // 3 and 5 chosen, only the first chart page is printed.
    pages.firstChartPage = options.chartPages && chosen >= 1;
    pages.secondChartPage = options.chartPages && chosen >= 3;
    if (!options.chartPages)
        pages.graphs.clear();
    return pages;
}

// The order matters: chart pages are switched off first, so the second rule then sees no section
// chosen and turns system data on. Both steps run when chart pages are on with no system graph and
// system data is off.
bool ApplyReportOptionRules(ReportOptions& options) {
    bool changed = false;
    const bool anySystemGraph = options.graph(3) || options.graph(4) || options.graph(5) || options.graph(6);
    if (options.chartPages && !anySystemGraph) {
        options.chartPages = false;
        changed = true;
    }
    if (!options.systemData && !options.chartPages) {
        options.systemData = true;
        changed = true;
    }
    return changed;
}

bool HasTotalGraphPage(const ReportOptions& options) {
    return !options.summaryOnly && (options.graph(1) || options.graph(2));
}

} // namespace quellix
