#include "present/ResultLabels.h"

namespace quellix {

namespace {

const char* const kPccNames[kPccCount] = {"Pcc1", "Pcc2", "Pcc3"};

std::string one(double value, const NumberFormat& format) {
    return FormatNumber(value, 1, format);
}

void addPerPcc(LabelTexts& labels, const std::string& prefix, const std::string& suffix,
               const PerPcc<float>& values, const NumberFormat& format) {
    for (int pcc = 0; pcc < kPccCount; ++pcc)
        labels.push_back({prefix + kPccNames[pcc] + suffix, one(values[static_cast<size_t>(pcc)], format)});
}

// Without a set (nothing was judged) every verdict reads "N/A".
void addVerdicts(LabelTexts& labels, const ComplianceSet* set, const std::string& prefix,
                 const std::array<std::string, 4>& suffixes) {
    auto verdict = [set](const std::array<std::uint8_t, kPccCount> ComplianceSet::*pass, size_t p) {
        return set ? YesNo((set->*pass)[p]) : "N/A";
    };
    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        const size_t p = static_cast<size_t>(pcc);
        const std::string name = kPccNames[pcc];
        labels.push_back(
            {prefix + "Special" + name + suffixes[0], verdict(&ComplianceSet::Ieee519SpecialPass, p)});
        labels.push_back(
            {prefix + "General" + name + suffixes[1], verdict(&ComplianceSet::Ieee519GeneralPass, p)});
        labels.push_back(
            {prefix + "Dedicated" + name + suffixes[2], verdict(&ComplianceSet::Ieee519DedicatedPass, p)});
        labels.push_back({prefix + "Iec" + name + suffixes[3], verdict(&ComplianceSet::IecPass, p)});
    }
}

} // namespace

const char* YesNo(std::uint8_t verdict) {
    return verdict ? "Yes" : "No";
}

LabelTexts SingleSystemLabels(const Results& results, const NumberFormat& format) {
    const SystemSummary& s = results.system;
    LabelTexts labels;
    addPerPcc(labels, "lblIscLoad", "Value", s.SystemIscToLoad, format);
    addPerPcc(labels, "lblITdd", "Value", s.SystemCurrentThd, format);
    addPerPcc(labels, "lblVThd", "Value", s.SystemVoltageThd, format);
    addPerPcc(labels, "lblAmpsFundamental", "Value", s.SystemFundamentalAmps, format);
    addPerPcc(labels, "lblAmpsHarmonics", "Value", s.SystemHarmonicAmps, format);
    addVerdicts(labels, &results.systemCompliance, "lbl", {"Ieee519", "Ieee519", "Ieee519", "Iec"});
    return labels;
}

LabelTexts ContributionLabels(const Project& project, int systemIndex, const SupplyInputs& supply,
                              const NetworkQuantities& network, const NumberFormat& format) {
    LabelTexts labels{
        {"lblContributionFrequencyValue", FormatNumber(supply.LineFrequency, 0, format)},
        {"lblUtilityKvaValue", FormatNumber(supply.KVA1, 0, format)},
        {"lblUtilityVoltageValue", FormatNumber(supply.V1, 0, format)},
        {"lblUtilityZValue", FormatNumber(supply.Z1, 2, format)},
        {"lblUtilityIscValue", FormatNumber(network.UtilityShortCircuitAmps, 0, format)},
        {"lblUserKvaValue", FormatNumber(supply.KVA2, 0, format)},
        {"lblUserVoltageValue", FormatNumber(supply.V2, 0, format)},
        {"lblUserZValue", FormatNumber(supply.Z2, 2, format)},
        {"lblUserIscValue", FormatNumber(network.CustomerShortCircuitAmps, 0, format)},
    };
    double load = 0;
    if (IsValidSystemIndex(project, systemIndex)) {
        const DriveSystem& system = project.Systems[static_cast<size_t>(systemIndex)];
        load = system.unitCount * (project.PowerUnitsKW ? system.motorKw : system.motorHp);
    }
    labels.push_back({"lblContributionLoadValue", FormatNumber(load, 0, format)});
    labels.push_back({"lblContributionLoadUnits", project.PowerUnitsKW ? "kW" : "HP"});
    return labels;
}

LabelTexts TotalsLabels(const Results& results, TotalsOutcome outcome, const NumberFormat& format) {
    LabelTexts labels;
    if (outcome == TotalsOutcome::Failed)
        return labels;
    // Without systems every value reads zero and there is nothing to judge.
    const ProjectTotals zero;
    const ProjectTotals& t = outcome == TotalsOutcome::NoSystems ? zero : results.totals;
    addPerPcc(labels, "lblStep5IscLoad", "Value", t.TotalIscToLoad, format);
    addPerPcc(labels, "lblStep5ITdd", "Value", t.TotalCurrentThd, format);
    addPerPcc(labels, "lblStep5VThd", "Value", t.TotalVoltageThdShown, format);
    addPerPcc(labels, "lblStep5AmpsFundamental", "Value", t.TotalFundamentalAmps, format);
    addPerPcc(labels, "lblStep5AmpsHarmonics", "Value", t.TotalHarmonicAmps, format);
    const bool noSystems = outcome == TotalsOutcome::NoSystems;
    if (noSystems)
        labels.push_back({"lblContributionLoadValue", "0"});
    addVerdicts(labels, noSystems ? nullptr : &results.totalCompliance, "lblStep5",
                {"Value", "Value", "Value", "Value"});
    return labels;
}

LabelTexts ProjectSummaryLabels(const Results& results, const SupplyInputs& supply, bool powerUnitsKW,
                                const NumberFormat& format) {
    const NetworkQuantities& n = results.network;
    const std::string units = powerUnitsKW ? "kW" : "HP";
    LabelTexts labels{
        {"lblStep5FrequencyValue", FormatNumber(supply.LineFrequency, 0, format)},
        {"lblStep5KvaPcc1Value", FormatNumber(supply.KVA1, 0, format)},
        {"lblStep5VoltagePcc1Value", FormatNumber(supply.V1, 0, format)},
        {"lblStep5ZPcc1Value", FormatNumber(supply.Z1, 2, format)},
        {"lblStep5IscPcc1Value", FormatNumber(n.UtilityShortCircuitAmps, 0, format)},
        {"lblStep5KvaPcc2Value", FormatNumber(supply.KVA2, 0, format)},
        {"lblStep5VoltagePcc2Value", FormatNumber(supply.V2, 0, format)},
        {"lblStep5ZPcc2Value", FormatNumber(supply.Z2, 2, format)},
        {"lblStep5IscPcc2Value", FormatNumber(n.CustomerShortCircuitAmps, 0, format)},
        {"lblStep5LoadUnits", units},
        {"lblStep5LoadValue", FormatNumber(results.totals.TotalLoad, 0, format) + " " + units},
    };
    const auto& percent = results.loading.TransformerLoadPercent;
    labels.push_back({"PCC1LOAD", one(percent[UtilityTransformer], format) + " %"});
    labels.push_back({"PCC2LOAD", one(percent[UserTransformer], format) + " %"});
    return labels;
}

LabelTexts TransformerLoadLabels(const Results& results, const NumberFormat& format) {
    const auto& percent = results.loading.TransformerLoadPercent;
    const std::string utility = one(percent[UtilityTransformer], format);
    const std::string user = one(percent[UserTransformer], format);
    return {
        {"PCC1_TR_LOAD", "Load: (" + utility + " %)"},
        {"PCC1LOAD", utility + " %"},
        {"PCC2_TR_LOAD", "Load: (" + user + " %)"},
        {"PCC2LOAD", user + " %"},
    };
}

LabelTexts EmptyTransformerLoadLabels(const NumberFormat& format) {
    const std::string zero = one(0.0, format);
    return {
        {"PCC1_TR_LOAD", "Load: (" + zero + " %)"},
        {"PCC1LOAD", zero + " %"},
        {"PCC2_TR_LOAD", "Load: (" + zero + " %)"},
        {"PCC2LOAD", zero + " %"},
    };
}

} // namespace quellix
