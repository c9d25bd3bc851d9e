/*
 * Prints the advice as a plain-text report. It starts with header lines for project, file,
 * criterion and current state, then lists the cost per kW of every configuration code and the
 * codes each system may take. It then shows the current design, each proposal and, when present,
 * the closest design with the reasons it still fails. writeProposal prints one design's changes,
 * followed by writeFigures' two-column table of PCC1 and PCC2 figures. The current design goes
 * through the same path as a proposal with no changes. Names taken from the project pass through
 * TerminalText before printing.
 */
#include "cli/AdviceOutput.h"
#include "cli/SummaryColumns.h"
#include "cli/TerminalText.h"

#include <iomanip>

namespace quellix {

namespace {

std::string pointName(int pcc) {
    return pcc == PCC1 ? "PCC1" : "PCC2";
}

// Joins the codes with ", ": {2, 5, 7} gives "2, 5, 7", and an empty list gives an empty string.
std::string codeList(const std::vector<int>& codes) {
    std::string text;
    for (int code : codes)
        text += (text.empty() ? "" : ", ") + std::to_string(code);
    return text;
}

std::string configuration(int code) {
    return std::to_string(code) + " " + std::string(ConfigurationText(code));
}

// The figures of a design at both points, a column each.
void writeFigures(std::ostream& out, const ProjectEstimate& e, const NumberFormat& format) {
    auto num = [&format](double v, int decimals) { return FormatNumber(v, decimals, format); };
    // Each row is a 5-space indent, the label left-aligned in 24 columns, then both values
    // right-aligned in 12 columns each; std::right restores alignment for later output on the
    // stream.
    auto row = [&](const char* label, const std::string& a, const std::string& b) {
        out << "     " << std::left << std::setw(24) << label << std::right << PadLeft(a, 12)
            << PadLeft(b, 12) << "\n";
    };
    const PccFigures& p1 = e.totals[0];
    const PccFigures& p2 = e.totals[1];
    row("", "PCC1", "PCC2");
    row("Current TDD %", num(p1.currentThd, 2), num(p2.currentThd, 2));
    row("Voltage THD %", num(p1.voltageThdShown, 2), num(p2.voltageThdShown, 2));
    row("Transformer load %", num(p1.transformerLoadPercent, 1), num(p2.transformerLoadPercent, 1));
    // Worst order of one point, always under the 2014 edition, shown as the quantity letter, the
    // order and the margin in the user's number format, so a voltage worst case at order 5 prints
    // as "V5" followed by its margin.
    auto worst = [&](int pcc, Ieee519Edition edition) {
        const Ieee519OrderCheck check =
            CheckPointIeee519Orders(e.totals[static_cast<size_t>(pcc)], e.supply, pcc, edition);
        const std::string quantity = check.worst.quantity == CheckedQuantity::Voltage ? "V" : "I";
        return quantity + std::to_string(check.worst.check.order) + " " + num(check.worst.check.margin, 2);
    };
    row("Worst order, margin", worst(PCC1, Ieee519Edition::Y2014), worst(PCC2, Ieee519Edition::Y2014));
    row("IEEE 519 Special", YesNo(p1.ieee519Special), YesNo(p2.ieee519Special));
    row("IEEE 519 General", YesNo(p1.ieee519General), YesNo(p2.ieee519General));
    row("IEEE 519 Dedicated", YesNo(p1.ieee519Dedicated), YesNo(p2.ieee519Dedicated));
    row("IEC", YesNo(p1.iec), YesNo(p2.iec));
    // One verdict row per edition in kIeee519Editions; the label picks between only two texts, so
    // every edition other than Y2014 is labelled 2022.
    for (Ieee519Edition edition : kIeee519Editions) {
        const char* label =
            edition == Ieee519Edition::Y2014 ? "IEEE 519-2014 by order" : "IEEE 519-2022 by order";
        row(label, YesNo(CheckPointIeee519Orders(p1, e.supply, PCC1, edition).complies),
            YesNo(CheckPointIeee519Orders(p2, e.supply, PCC2, edition).complies));
    }
    if (!e.message.empty())
        out << "     " << e.message << "\n";
}

void writeProposal(std::ostream& out, const Project& project, const DesignProposal& proposal,
                   double currentCost, const NumberFormat& format) {
    auto num = [&format](double v, int decimals) { return FormatNumber(v, decimals, format); };
    // Difference to the current design's cost: with cost 120 and current cost 100 the line reads
    // "(+20.00)". Only non-negative differences get an explicit "+".
    const double difference = proposal.cost - currentCost;
    out << "cost " << num(proposal.cost, 2) << " (" << (difference >= 0 ? "+" : "") << num(difference, 2)
        << "), passes: " << YesNo(proposal.passes) << "\n";
    // The header widths (6, 6, 4, then Catalog left-aligned in 12) match the widths of the change
    // rows below, so the columns line up.
    out << "     " << PadLeft("System", 6) << PadLeft("From", 6) << PadLeft("To", 4) << "  " << std::left
        << std::setw(12) << "Catalog"
        << "Name" << std::right << "\n";
    for (const ConfigurationChange& change : proposal.changes)
        out << "     " << PadLeft(std::to_string(change.system), 6)
            << PadLeft(std::to_string(change.fromCode), 6) << PadLeft(std::to_string(change.toCode), 4)
            << "  " << std::left << std::setw(12) << TerminalText(change.catalogNumber)
            << TerminalText(SystemDisplayName(project, change.system)) << std::right << "\n";
    // A design with no changes would otherwise show only the header, so a placeholder line marks
    // it.
    if (proposal.changes.empty())
        out << "     (no change)\n";
    writeFigures(out, proposal.estimate, format);
}

} // namespace

void WriteAdviceSummary(std::ostream& out, const std::string& file, const Project& project,
                        const ConfigurationCosts& costs, const MitigationAdvice& advice,
                        const NumberFormat& format) {
    auto num = [&format](double v, int decimals) { return FormatNumber(v, decimals, format); };
    out << "Project:   " << TerminalText(project.customer.projectName) << "\n";
    out << "File:      " << TerminalText(file) << "\n";
    out << "Criterion: " << AdviceCriterionTitle(advice.criterion) << " at " << pointName(advice.pcc) << "\n";
    out << "Now:       " << (advice.passesNow ? "passes" : "does not pass") << ", cost "
        << num(advice.currentCost, 2) << "\n\n";

    out << "Cost per kW of each configuration (code):\n";
    for (int code = 0; code < kApplicationTypeCount; ++code)
        out << PadLeft(num(costs.of(code), 3), 10) << "  " << configuration(code) << "\n";

    out << "\nConfigurations each system can take:\n"
        << PadLeft("System", 8) << PadLeft("Now", 5) << "  Codes\n";
    for (const SystemOptions& options : advice.options)
        out << PadLeft(std::to_string(options.system), 8) << PadLeft(std::to_string(options.currentCode), 5)
            << "  " << codeList(options.codes) << "\n";

    out << "\nDesign now: ";
    // The current design is printed as a proposal with no changes whose cost is the current cost,
    // so its difference always shows as zero with a "+".
    writeProposal(out, project, {{}, advice.currentCost, advice.passesNow, advice.current},
                  advice.currentCost, format);

    out << "\n";
    // An empty proposal list has two readings: the design passes and nothing cheaper does, or
    // nothing in the catalog passes the criterion at this point.
    if (advice.proposals.empty()) {
        if (advice.passesNow)
            out << "The design passes already; no cheaper design passes.\n";
        else
            out << "Nothing the catalog offers passes " << AdviceCriterionTitle(advice.criterion) << " at "
                << pointName(advice.pcc) << ".\n";
    }
    // Proposals are numbered from 1 in the order the advisor returned them.
    for (size_t i = 0; i < advice.proposals.size(); ++i) {
        out << "Proposal " << i + 1 << ": ";
        writeProposal(out, project, advice.proposals[i], advice.currentCost, format);
        out << "\n";
    }
    // Remaining failures are listed only when the advice carries a closest design, one reason per
    // line.
    if (advice.bestReachable) {
        out << "Closest design: ";
        writeProposal(out, project, *advice.bestReachable, advice.currentCost, format);
        out << "What still fails:\n";
        for (const std::string& reason : advice.stillFails)
            out << "  " << reason << "\n";
    }
}

} // namespace quellix
