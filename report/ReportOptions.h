#pragma once

#include "core/Ieee519OrderCheck.h"

#include <array>
#include <cstddef>
#include <vector>

namespace quellix {

// The choices of the final-report page: summary or full report, which per-system pages and which
// graphs (G1, G2 the total-system graphs; G3..G6 PCC1 current, PCC1 voltage, PCC2 current, PCC2
// voltage of each system).
struct ReportOptions {
    bool summaryOnly = false; // page 1 only
    bool systemData = true;   // page 3 per system
    bool chartPages = true;   // pages 4 and 5 per system
    std::array<bool, 6> graphs{true, true, true, true, true, true};
    // The IEEE 519 by-order page of the total system, after the total-system pages (also in a
    // summary report), judged by the limits of `ieee519Edition`.
    bool ieee519ByOrderPage = false;
    Ieee519Edition ieee519Edition = Ieee519Edition::Y2014;
    // The mitigation proposal page: the cheapest design that passes IEEE 519 General at PCC2 beside
    // the current one, after the by-order page (also in a summary report).
    bool mitigationProposalPage = false;

    bool graph(int number) const { return graphs[static_cast<size_t>(number - 1)]; }
};

// The pages one system gets in a full report and the graphs (3..6) on its chart pages, in order.
struct SystemPages {
    bool data = false;
    bool firstChartPage = false;
    bool secondChartPage = false;
    std::vector<int> graphs;
};
SystemPages SystemPagesFor(const ReportOptions& options);

// Keeps the choices consistent as the final-report page does: chart pages need a graph, and a report
// needs at least one per-system section. Returns true when it had to change something.
bool ApplyReportOptionRules(ReportOptions& options);

// The total-system graph page is printed once in a full report when either total graph is chosen.
bool HasTotalGraphPage(const ReportOptions& options);

} // namespace quellix
