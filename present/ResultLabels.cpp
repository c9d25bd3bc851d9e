#include "present/ResultLabels.h"

namespace quellix {

namespace {

std::string one(double value, const NumberFormat& format) {
    return FormatNumber(value, 1, format);
}

struct FigureSources {
    const PerPcc<float>* iscToLoad;
    const PerPcc<float>* currentThd;
    const PerPcc<float>* voltageThd;
    const PerPcc<float>* fundamentalAmps;
    const PerPcc<float>* harmonicAmps;
};

// Without a set (nothing was judged) every verdict reads "N/A".
FigureTexts figures(const FigureSources& from, const ComplianceSet* set, const NumberFormat& format) {
    FigureTexts texts;
    for (size_t p = 0; p < texts.size(); ++p) {
        PccFigureTexts& t = texts[p];
        t.iscToLoad = one((*from.iscToLoad)[p], format);
        t.currentThd = one((*from.currentThd)[p], format);
        t.voltageThd = one((*from.voltageThd)[p], format);
        t.fundamentalAmps = one((*from.fundamentalAmps)[p], format);
        t.harmonicAmps = one((*from.harmonicAmps)[p], format);
        t.special = set ? YesNo(set->Ieee519SpecialPass[p]) : "N/A";
        t.general = set ? YesNo(set->Ieee519GeneralPass[p]) : "N/A";
        t.dedicated = set ? YesNo(set->Ieee519DedicatedPass[p]) : "N/A";
        t.iec = set ? YesNo(set->IecPass[p]) : "N/A";
    }
    return texts;
}

SupplyTexts supplyTexts(const SupplyInputs& supply, const NetworkQuantities& network,
                        const NumberFormat& format) {
    SupplyTexts texts;
    texts.frequency = FormatNumber(supply.LineFrequency, 0, format);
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

FigureTexts SingleSystemFigures(const Results& results, const NumberFormat& format) {
    const SystemSummary& s = results.system;
    return figures({&s.SystemIscToLoad, &s.SystemCurrentThd, &s.SystemVoltageThd, &s.SystemFundamentalAmps,
                    &s.SystemHarmonicAmps},
                   &results.systemCompliance, format);
}

ContributionTexts SystemContribution(const Project& project, int systemIndex, const SupplyInputs& supply,
                                     const NetworkQuantities& network, const NumberFormat& format) {
    ContributionTexts texts;
    texts.supply = supplyTexts(supply, network, format);
    double load = 0;
    if (IsValidSystemIndex(project, systemIndex)) {
        const DriveSystem& system = project.Systems[static_cast<size_t>(systemIndex)];
        load = system.unitCount * (project.PowerUnitsKW ? system.motorKw : system.motorHp);
    }
    texts.load = FormatNumber(load, 0, format);
    texts.loadUnits = project.PowerUnitsKW ? "kW" : "HP";
    return texts;
}

std::optional<FigureTexts> TotalFigures(const Results& results, TotalsOutcome outcome,
                                        const NumberFormat& format) {
    if (outcome == TotalsOutcome::Failed)
        return std::nullopt;
    // Without systems every value reads zero and there is nothing to judge.
    const bool noSystems = outcome == TotalsOutcome::NoSystems;
    const ProjectTotals zero;
    const ProjectTotals& t = noSystems ? zero : results.totals;
    return figures({&t.TotalIscToLoad, &t.TotalCurrentThd, &t.TotalVoltageThdShown, &t.TotalFundamentalAmps,
                    &t.TotalHarmonicAmps},
                   noSystems ? nullptr : &results.totalCompliance, format);
}

SummaryTexts ProjectSummary(const Results& results, const SupplyInputs& supply, bool powerUnitsKW,
                            const NumberFormat& format) {
    SummaryTexts texts;
    texts.supply = supplyTexts(supply, results.network, format);
    texts.loadUnits = powerUnitsKW ? "kW" : "HP";
    texts.load = FormatNumber(results.totals.TotalLoad, 0, format) + " " + texts.loadUnits;
    const auto& percent = results.loading.TransformerLoadPercent;
    for (int transformer : {UtilityTransformer, UserTransformer})
        texts.transformerLoad[static_cast<size_t>(transformer)] = one(percent[transformer], format) + " %";
    return texts;
}

TransformerLoadTexts TransformerLoads(const Results& results, const NumberFormat& format) {
    TransformerLoadTexts texts;
    for (int transformer : {UtilityTransformer, UserTransformer}) {
        const std::string percent = one(results.loading.TransformerLoadPercent[transformer], format);
        texts[static_cast<size_t>(transformer)] = {"Load: (" + percent + " %)", percent + " %"};
    }
    return texts;
}

TransformerLoadTexts EmptyTransformerLoads(const NumberFormat& format) {
    const std::string zero = one(0.0, format);
    const TransformerLoadText empty{"Load: (" + zero + " %)", zero + " %"};
    return {empty, empty};
}

} // namespace quellix
