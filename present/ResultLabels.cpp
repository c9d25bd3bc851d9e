/*
 * Turns estimates into the strings the result labels show. One helper formats the figures and
 * verdicts at each point and serves both a single system and the totals. Another formats the
 * supply and both transformers for the contribution and summary views. Each number passes through
 * FormatNumber with a fixed count of decimals, so every label follows the same NumberFormat.
 */
#include "present/ResultLabels.h"

#include <algorithm>

namespace quellix {

namespace {

std::string one(double value, const NumberFormat& format) {
    return FormatNumber(value, 1, format);
}

// PCC3 always reads as PCC2. Without verdicts (nothing was judged) every verdict reads "N/A".
FigureTexts figures(const std::array<PccFigures, 2>& from, bool shownVoltageThd, bool judged,
                    const NumberFormat& format) {
    FigureTexts texts;
    for (size_t p = 0; p < texts.size(); ++p) {
        // `from` holds two points while `texts` has kPccCount entries; any index past PCC2 reuses
        // the PCC2 figures.
        const PccFigures& f = from[std::min<size_t>(p, PCC2)];
        PccFigureTexts& t = texts[p];
        t.iscToLoad = one(f.iscToLoad, format);
        t.currentThd = one(f.currentThd, format);
        // Totals pass true and show voltageThdShown; a single system passes false and shows its
        // raw voltageThd.
        t.voltageThd = one(shownVoltageThd ? f.voltageThdShown : f.voltageThd, format);
        t.fundamentalAmps = one(f.fundamentalAmps, format);
        t.harmonicAmps = one(f.harmonicAmps, format);
        // When judged is false the stored verdict bytes are ignored, so zeroed figures cannot read
        // "No".
        t.special = judged ? YesNo(f.ieee519Special) : "N/A";
        t.general = judged ? YesNo(f.ieee519General) : "N/A";
        t.dedicated = judged ? YesNo(f.ieee519Dedicated) : "N/A";
        t.iec = judged ? YesNo(f.iec) : "N/A";
    }
    return texts;
}

SupplyTexts supplyTexts(const SupplyInputs& supply, const NetworkQuantities& network,
                        const NumberFormat& format) {
    SupplyTexts texts;
    texts.frequency = FormatNumber(supply.LineFrequency, 0, format);
    // Ratings and volts get no decimals and impedance two; the short-circuit amps come from the
    // network quantities, not from the supply inputs.
    texts.transformers[UtilityTransformer] = {
        FormatNumber(supply.KVA1, 0, format), FormatNumber(supply.V1, 0, format),
        FormatNumber(supply.Z1, 2, format), FormatNumber(network.UtilityShortCircuitAmps, 0, format)};
    texts.transformers[UserTransformer] = {
        FormatNumber(supply.KVA2, 0, format), FormatNumber(supply.V2, 0, format),
        FormatNumber(supply.Z2, 2, format), FormatNumber(network.CustomerShortCircuitAmps, 0, format)};
    return texts;
}

} // namespace

const char* YesNo(std::uint8_t verdict) {
    return verdict ? "Yes" : "No";
}

FigureTexts SingleSystemFigures(const SystemEstimate& system, const NumberFormat& format) {
    // A single system is always judged, with the raw voltage THD.
    return figures(system.pcc, false, true, format);
}

ContributionTexts SystemContribution(const Project& project, int systemIndex, const SupplyInputs& supply,
                                     const NetworkQuantities& network, const NumberFormat& format) {
    ContributionTexts texts;
    texts.supply = supplyTexts(supply, network, format);
    double load = 0;
    // An invalid index leaves the load at 0 but still fills the supply texts.
    if (IsValidSystemIndex(project, systemIndex)) {
        const DriveSystem& system = project.Systems[static_cast<size_t>(systemIndex)];
        // Count times motor power in the project's units, e.g. 3 units of 50 HP give "150".
        load = system.unitCount * (project.PowerUnitsKW ? system.motorKw : system.motorHp);
    }
    texts.load = FormatNumber(load, 0, format);
    texts.loadUnits = project.PowerUnitsKW ? "kW" : "HP";
    return texts;
}

std::optional<FigureTexts> TotalFigures(const ProjectEstimate& estimate, const NumberFormat& format) {
    // A failed run yields no texts at all, so callers can tell it apart from a run without
    // systems.
    if (estimate.outcome == TotalsOutcome::Failed)
        return std::nullopt;
    // Without systems every value reads zero and there is nothing to judge.
    if (estimate.outcome == TotalsOutcome::NoSystems) {
        PccFigures zero;
        // A default PccFigures stands for both points; judged false makes every verdict "N/A".
        return figures({zero, zero}, true, false, format);
    }
    return figures(estimate.totals, true, true, format);
}

SummaryTexts ProjectSummary(const ProjectEstimate& estimate, bool powerUnitsKW, const NumberFormat& format) {
    SummaryTexts texts;
    texts.supply = supplyTexts(estimate.supply, estimate.network, format);
    texts.loadUnits = powerUnitsKW ? "kW" : "HP";
    // The units are appended here, e.g. 150 and HP give "150 HP", while loadUnits keeps them
    // alone.
    texts.load = FormatNumber(estimate.totalLoad, 0, format) + " " + texts.loadUnits;
    for (int transformer : {UtilityTransformer, UserTransformer})
        texts.transformerLoad[static_cast<size_t>(transformer)] =
            one(estimate.transformers[static_cast<size_t>(transformer)].loadPercent, format) + " %";
    return texts;
}

TransformerLoadTexts TransformerLoads(const ProjectEstimate& estimate, const NumberFormat& format) {
    TransformerLoadTexts texts;
    for (int transformer : {UtilityTransformer, UserTransformer}) {
        const size_t t = static_cast<size_t>(transformer);
        const std::string percent = one(estimate.transformers[t].loadPercent, format);
        // Caption and figure share one formatted value, e.g. a load of 42.4 gives "Load: (42.4 %)"
        // and "42.4 %".
        texts[t] = {"Load: (" + percent + " %)", percent + " %"};
    }
    return texts;
}

TransformerLoadTexts EmptyTransformerLoads(const NumberFormat& format) {
    // Zero goes through the same formatting so its decimal separator matches the filled-in labels.
    const std::string zero = one(0.0, format);
    const TransformerLoadText empty{"Load: (" + zero + " %)", zero + " %"};
    return {empty, empty};
}

} // namespace quellix
