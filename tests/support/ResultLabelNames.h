/*
 * Turns the core's typed result texts into flat lists of object name and text pairs. Each public
 * builder asks present/ResultLabels.h for its texts. The add helpers then build each name by
 * joining a prefix, a row or verdict word, a PCC name and a suffix. Lists compare element by
 * element, so two lists are equal only when their names, texts and order all match.
 */
#pragma once

// The result texts addressed by the object names of the labels that show them. The windows fill typed
// labels from the typed texts of present/ResultLabels.h; the tests use these names to check that every
// label shows the text its name says.

#include "present/ResultLabels.h"

#include <string>
#include <vector>

namespace quellix::testing {

struct LabelText {
    std::string name;
    std::string text;
    // Defaulted equality over both fields lets EXPECT_EQ compare whole LabelTexts lists.
    bool operator==(const LabelText&) const = default;
};
using LabelTexts = std::vector<LabelText>;

// Indexed from 0 by the same loop variable that indexes FigureTexts, so the first PCC's labels
// carry Pcc1.
inline const char* const kPccNames[kPccCount] = {"Pcc1", "Pcc2", "Pcc3"};

// The named form of a figures block: the five figures row by row, then the verdicts point by point.
inline void addFigures(LabelTexts& labels, const FigureTexts& texts, const std::string& prefix,
                       const std::string& valueSuffix) {
    // Each row pairs a name fragment with a pointer to the PccFigureTexts string it reads. The
    // array's order fixes the output: every PCC of IscLoad first, then ITdd, and so on. With
    // prefix lbl and suffix Value this gives lblIscLoadPcc1Value, then lblIscLoadPcc2Value.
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

// Loops PCC first, unlike addFigures, pushing four verdicts per PCC. suffixes[0..3] go to special,
// general, dedicated and iec, so SingleSystemLabels yields lblSpecialPcc1Ieee519 and
// lblIecPcc1Iec.
inline void addVerdicts(LabelTexts& labels, const FigureTexts& texts, const std::string& prefix,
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

// Transformer t takes prefixes[t] and suffixes[t]; with two entries each, the supply is expected
// to hold at most two transformers.
inline void addSupply(LabelTexts& labels, const SupplyTexts& supply,
                      const std::array<std::string, 2>& prefixes,
                      const std::array<std::string, 2>& suffixes) {
    for (size_t t = 0; t < supply.transformers.size(); ++t) {
        const TransformerTexts& transformer = supply.transformers[t];
        labels.push_back({prefixes[t] + "Kva" + suffixes[t], transformer.kva});
        labels.push_back({prefixes[t] + "Voltage" + suffixes[t], transformer.volts});
        labels.push_back({prefixes[t] + "Z" + suffixes[t], transformer.impedance});
        labels.push_back({prefixes[t] + "Isc" + suffixes[t], transformer.isc});
    }
}

inline LabelTexts SingleSystemLabels(const SystemEstimate& system, const NumberFormat& format) {
    const FigureTexts texts = SingleSystemFigures(system, format);
    LabelTexts labels;
    addFigures(labels, texts, "lbl", "Value");
    addVerdicts(labels, texts, "lbl", {"Ieee519", "Ieee519", "Ieee519", "Iec"});
    return labels;
}

inline LabelTexts ContributionLabels(const Project& project, int systemIndex, const SupplyInputs& supply,
                                     const NetworkQuantities& network, const NumberFormat& format) {
    const ContributionTexts texts = SystemContribution(project, systemIndex, supply, network, format);
    // Frequency comes first, then transformers[0] as lblUtility names and transformers[1] as
    // lblUser names (lblUtilityKvaValue), then load value and units.
    LabelTexts labels{{"lblContributionFrequencyValue", texts.supply.frequency}};
    addSupply(labels, texts.supply, {"lblUtility", "lblUser"}, {"Value", "Value"});
    labels.push_back({"lblContributionLoadValue", texts.load});
    labels.push_back({"lblContributionLoadUnits", texts.loadUnits});
    return labels;
}

inline LabelTexts TotalsLabels(const ProjectEstimate& estimate, const NumberFormat& format) {
    LabelTexts labels;
    const std::optional<FigureTexts> texts = TotalFigures(estimate, format);
    // Without total texts no total label is expected at all.
    if (!texts)
        return labels;
    addFigures(labels, *texts, "lblStep5", "Value");
    // With no systems the contribution-load label is expected too, placed between figures and
    // verdicts; that position matters when lists are compared.
    if (estimate.outcome == TotalsOutcome::NoSystems)
        labels.push_back({"lblContributionLoadValue", kNoSystemsContributionLoad});
    addVerdicts(labels, *texts, "lblStep5", {"Value", "Value", "Value", "Value"});
    return labels;
}

inline LabelTexts ProjectSummaryLabels(const ProjectEstimate& estimate, bool powerUnitsKW,
                                       const NumberFormat& format) {
    const SummaryTexts texts = ProjectSummary(estimate, powerUnitsKW, format);
    LabelTexts labels{{"lblStep5FrequencyValue", texts.supply.frequency}};
    // Both transformers share lblStep5 and differ by suffix, so transformers[0] gives
    // lblStep5KvaPcc1Value.
    addSupply(labels, texts.supply, {"lblStep5", "lblStep5"}, {"Pcc1Value", "Pcc2Value"});
    labels.push_back({"lblStep5LoadUnits", texts.loadUnits});
    labels.push_back({"lblStep5LoadValue", texts.load});
    labels.push_back({"PCC1LOAD", texts.transformerLoad[UtilityTransformer]});
    labels.push_back({"PCC2LOAD", texts.transformerLoad[UserTransformer]});
    return labels;
}

// Utility transformer as PCC1 and user transformer as PCC2, each caption before its percent; both
// public wrappers differ only in where the texts come from.
inline LabelTexts transformerLoadLabels(const TransformerLoadTexts& texts) {
    return {
        {"PCC1_TR_LOAD", texts[UtilityTransformer].caption},
        {"PCC1LOAD", texts[UtilityTransformer].percent},
        {"PCC2_TR_LOAD", texts[UserTransformer].caption},
        {"PCC2LOAD", texts[UserTransformer].percent},
    };
}

inline LabelTexts TransformerLoadLabels(const ProjectEstimate& estimate, const NumberFormat& format) {
    return transformerLoadLabels(TransformerLoads(estimate, format));
}

inline LabelTexts EmptyTransformerLoadLabels(const NumberFormat& format) {
    return transformerLoadLabels(EmptyTransformerLoads(format));
}

} // namespace quellix::testing
