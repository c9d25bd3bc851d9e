/*
 * Writes the plain-text summary of an estimate. It starts with a header naming the project, the
 * file and both supply transformers, then gives one row per system at PCC2, then a two-column
 * table of totals at PCC1 and PCC2. Every figure goes through the user's NumberFormat via the num
 * helper, and every project text passes through TerminalText before it reaches the terminal.
 * Columns are built with PadLeft, so widths hold while figures fit; a wider figure keeps one
 * leading space and shifts the rest of its row.
 */
#include "cli/EstimateOutput.h"

#include "cli/SummaryColumns.h"
#include "cli/TerminalText.h"

#include <iomanip>
#include <sstream>

namespace quellix {

namespace {

// Joins the three IEEE 519 verdicts in the order Special, General, Dedicated for the "S/G/D"
// column, e.g. "Yes/No/Yes".
std::string verdicts(const PccFigures& f) {
    std::ostringstream s;
    s << YesNo(f.ieee519Special) << "/" << YesNo(f.ieee519General) << "/" << YesNo(f.ieee519Dedicated);
    return s.str();
}

} // namespace

void WriteEstimateSummary(std::ostream& out, const std::string& file, const Project& project,
                          const ProjectEstimate& estimate, const NumberFormat& format) {
    auto num = [&format](double v, int decimals) { return FormatNumber(v, decimals, format); };
    const SupplyInputs& s = estimate.supply;
    const NetworkQuantities& n = estimate.network;
    // The same flag also picks, per row, whether motorKw or motorHp is shown, so the figures and
    // the unit label always agree.
    const std::string units = project.PowerUnitsKW ? "kW" : "HP";

    out << "Project: " << TerminalText(project.customer.projectName) << "\n";
    out << "File:    " << TerminalText(file) << "\n";
    out << "Supply:  " << num(s.LineFrequency, 0) << " Hz, transformers given by "
        << (s.kvaMode() ? "kVA, Vsec and Impedance (%Z)" : "Vsec, Impedance (%Z) and Isc") << "\n";
    out << "  PCC1 utility transformer:  " << num(s.KVA1, 0) << " kVA, " << num(s.V1, 0) << " V, "
        << num(s.Z1, 2) << " %Z, rated " << num(n.UtilityRatedAmps, 1) << " A, Isc "
        << num(n.UtilityShortCircuitAmps, 0) << " A\n";
    out << "  PCC2 customer transformer: " << num(s.KVA2, 0) << " kVA, " << num(s.V2, 0) << " V, "
        << num(s.Z2, 2) << " %Z, rated " << num(n.CustomerRatedAmps, 1) << " A, Isc "
        << num(n.CustomerShortCircuitAmps, 0) << " A\n\n";

    out << "Systems: " << estimate.systems.size() << " (figures at PCC2)\n";
    if (!estimate.systems.empty())
        out << "    # Count " << PadLeft("Motor " + units, 10) << PadLeft("I1 A", 10) << PadLeft("TDD %", 8)
            << PadLeft("VTHD %", 8) << PadLeft("Isc/IL", 10) << "  IEEE S/G/D  IEC  System\n";
    for (const SystemEstimate& e : estimate.systems) {
        // Index 1 is PCC2, matching the "(figures at PCC2)" heading; index 0 is PCC1, as in the
        // totals below.
        const PccFigures& f = e.pcc[1];
        const double power = project.PowerUnitsKW ? e.system.motorKw : e.system.motorHp;
        // With a system description "Pumps" and an estimate description "VFD", the shown name is
        // "Pumps - VFD"; an empty system description leaves the estimate's description alone.
        std::string name = e.description;
        if (!e.system.description.empty())
            name = e.system.description + " - " + name;
        // std::left stays set on the stream, so each left-aligned setw column is followed by
        // std::right to keep later setw fields right-aligned.
        out << PadLeft(std::to_string(e.index), 5) << PadLeft(std::to_string(e.system.unitCount), 6)
            << PadLeft(num(power, 1), 10) << PadLeft(num(f.fundamentalAmps, 1), 10)
            << PadLeft(num(f.currentThd, 1), 8) << PadLeft(num(f.voltageThd, 1), 8)
            << PadLeft(num(f.iscToLoad, 1), 10) << "  " << std::left << std::setw(11) << verdicts(f)
            << std::right << "  " << std::left << std::setw(3) << YesNo(f.iec) << std::right << "  "
            << TerminalText(name) << (e.completed ? "" : " (not estimated)") << "\n";
    }

    out << "\nTotal system" << PadLeft("PCC1", 16) << PadLeft("PCC2", 12) << "\n";
    const PccFigures& p1 = estimate.totals[0];
    const PccFigures& p2 = estimate.totals[1];
    // Each totals line is a 22-wide left label, then PCC1 and PCC2 in 12-wide columns; "15.0" gets
    // eight spaces before it.
    auto row = [&](const char* label, double a, double b, int decimals) {
        out << "  " << std::left << std::setw(22) << label << std::right << PadLeft(num(a, decimals), 12)
            << PadLeft(num(b, decimals), 12) << "\n";
    };
    row("Fundamental A", p1.fundamentalAmps, p2.fundamentalAmps, 1);
    row("Harmonic A", p1.harmonicAmps, p2.harmonicAmps, 1);
    row("RMS A", p1.rmsAmps, p2.rmsAmps, 1);
    row("Current TDD %", p1.currentThd, p2.currentThd, 1);
    row("Voltage THD %", p1.voltageThdShown, p2.voltageThdShown, 1);
    row("Isc/IL", p1.iscToLoad, p2.iscToLoad, 1);
    row("K-factor", p1.kFactor, p2.kFactor, 2);
    row("Transformer load %", p1.transformerLoadPercent, p2.transformerLoadPercent, 1);
    auto verdictRow = [&](const char* label, bool a, bool b) {
        out << "  " << std::left << std::setw(22) << label << std::right << PadLeft(YesNo(a), 12)
            << PadLeft(YesNo(b), 12) << "\n";
    };
    verdictRow("IEEE 519 Special", p1.ieee519Special, p2.ieee519Special);
    verdictRow("IEEE 519 General", p1.ieee519General, p2.ieee519General);
    verdictRow("IEEE 519 Dedicated", p1.ieee519Dedicated, p2.ieee519Dedicated);
    verdictRow("IEC", p1.iec, p2.iec);
    out << "  Total load: " << num(estimate.totalLoad, 0) << " " << units << "\n";
    if (!estimate.message.empty())
        out << "\n" << estimate.message << "\n";
}

} // namespace quellix
