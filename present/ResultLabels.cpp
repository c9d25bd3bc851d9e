#include "present/ResultLabels.h"

namespace quellix {

namespace {

const char* const kPccNames[kPccCount] = {"Pcc1", "Pcc2", "Pcc3"};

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

// The named form of a figures block: the five figures row by row, then the verdicts point by point.
void addFigures(LabelTexts& labels, const FigureTexts& texts, const std::string& prefix,
                const std::string& valueSuffix) {
    const std::pair<const char*, std::string PccFigureTexts::*> rows[] = {
        {"IscLoad", &PccFigureTexts::iscToLoad},
        {"ITdd", &PccFigureTexts::currentThd},
        {"VThd", &PccFigureTexts::voltageThd},
        {"AmpsFundamental", &PccFigureTexts::fundamentalAmps},
        {"AmpsHarmonics", &PccFigureTexts::harmonicAmps},
    };
    for (const auto& [name, member] : rows)
        for (int pcc = 0; pcc < kPccCount; ++pcc)
            labels.push_back(
                {prefix + name + kPccNames[pcc] + valueSuffix, texts[static_cast<size_t>(pcc)].*member});
}

void addVerdicts(LabelTexts& labels, const FigureTexts& texts, const std::string& prefix,
                 const std::array<std::string, 4>& suffixes) {
    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        const PccFigureTexts& t = texts[static_cast<size_t>(pcc)];
        const std::string name = kPccNames[pcc];
        labels.push_back({prefix + "Special" + name + suffixes[0], t.special});
        labels.push_back({prefix + "General" + name + suffixes[1], t.general});
        labels.push_back({prefix + "Dedicated" + name + suffixes[2], t.dedicated});
        labels.push_back({prefix + "Iec" + name + suffixes[3], t.iec});
    }
}

void addSupply(LabelTexts& labels, const SupplyTexts& supply, const std::array<std::string, 2>& prefixes,
               const std::array<std::string, 2>& suffixes) {
    for (size_t t = 0; t < supply.transformers.size(); ++t) {
        const TransformerTexts& transformer = supply.transformers[t];
        labels.push_back({prefixes[t] + "Kva" + suffixes[t], transformer.kva});
        labels.push_back({prefixes[t] + "Voltage" + suffixes[t], transformer.volts});
        labels.push_back({prefixes[t] + "Z" + suffixes[t], transformer.impedance});
        labels.push_back({prefixes[t] + "Isc" + suffixes[t], transformer.isc});
    }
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

LabelTexts SingleSystemLabels(const Results& results, const NumberFormat& format) {
    const FigureTexts texts = SingleSystemFigures(results, format);
    LabelTexts labels;
    addFigures(labels, texts, "lbl", "Value");
    addVerdicts(labels, texts, "lbl", {"Ieee519", "Ieee519", "Ieee519", "Iec"});
    return labels;
}

LabelTexts ContributionLabels(const Project& project, int systemIndex, const SupplyInputs& supply,
                              const NetworkQuantities& network, const NumberFormat& format) {
    const ContributionTexts texts = SystemContribution(project, systemIndex, supply, network, format);
    LabelTexts labels{{"lblContributionFrequencyValue", texts.supply.frequency}};
    addSupply(labels, texts.supply, {"lblUtility", "lblUser"}, {"Value", "Value"});
    labels.push_back({"lblContributionLoadValue", texts.load});
    labels.push_back({"lblContributionLoadUnits", texts.loadUnits});
    return labels;
}

LabelTexts TotalsLabels(const Results& results, TotalsOutcome outcome, const NumberFormat& format) {
    LabelTexts labels;
    const std::optional<FigureTexts> texts = TotalFigures(results, outcome, format);
    if (!texts)
        return labels;
    addFigures(labels, *texts, "lblStep5", "Value");
    if (outcome == TotalsOutcome::NoSystems)
        labels.push_back({"lblContributionLoadValue", kNoSystemsContributionLoad});
    addVerdicts(labels, *texts, "lblStep5", {"Value", "Value", "Value", "Value"});
    return labels;
}

LabelTexts ProjectSummaryLabels(const Results& results, const SupplyInputs& supply, bool powerUnitsKW,
                                const NumberFormat& format) {
    const SummaryTexts texts = ProjectSummary(results, supply, powerUnitsKW, format);
    LabelTexts labels{{"lblStep5FrequencyValue", texts.supply.frequency}};
    addSupply(labels, texts.supply, {"lblStep5", "lblStep5"}, {"Pcc1Value", "Pcc2Value"});
    labels.push_back({"lblStep5LoadUnits", texts.loadUnits});
    labels.push_back({"lblStep5LoadValue", texts.load});
    labels.push_back({"PCC1LOAD", texts.transformerLoad[UtilityTransformer]});
    labels.push_back({"PCC2LOAD", texts.transformerLoad[UserTransformer]});
    return labels;
}

namespace {

LabelTexts transformerLoadLabels(const TransformerLoadTexts& texts) {
    return {
        {"PCC1_TR_LOAD", texts[UtilityTransformer].caption},
        {"PCC1LOAD", texts[UtilityTransformer].percent},
        {"PCC2_TR_LOAD", texts[UserTransformer].caption},
        {"PCC2LOAD", texts[UserTransformer].percent},
    };
}

} // namespace

LabelTexts TransformerLoadLabels(const Results& results, const NumberFormat& format) {
    return transformerLoadLabels(TransformerLoads(results, format));
}

LabelTexts EmptyTransformerLoadLabels(const NumberFormat& format) {
    return transformerLoadLabels(EmptyTransformerLoads(format));
}

} // namespace quellix
