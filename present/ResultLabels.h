#pragma once

#include "core/HarmonicEngine.h"
#include "core/NumberFormat.h"
#include "core/ProjectModel.h"
#include "core/Results.h"
#include "core/SupplyInputs.h"

#include <string>
#include <vector>

namespace quellix {

// The text of one result label, addressed by the label's name in the windows.
struct LabelText {
    std::string name;
    std::string text;
    bool operator==(const LabelText&) const = default;
};
using LabelTexts = std::vector<LabelText>;

const char* YesNo(std::uint8_t verdict);

// Isc/IL, TDD, voltage THD, fundamental and harmonic amps and the verdicts of the system estimated
// last, for the project overview's system tabs.
LabelTexts SingleSystemLabels(const Results& results, const NumberFormat& format);

// Supply summary and the contribution (count × motor power) of one system.
LabelTexts ContributionLabels(const Project& project, int systemIndex, const SupplyInputs& supply,
                              const NetworkQuantities& network, const NumberFormat& format);

// Total-system results and verdicts of the results step; with no systems every value reads 0.0.
LabelTexts TotalsLabels(const Results& results, TotalsOutcome outcome, const NumberFormat& format);

// Supply and load summary of the results step.
LabelTexts ProjectSummaryLabels(const Results& results, const SupplyInputs& supply, bool powerUnitsKW,
                                const NumberFormat& format);

// "Load: (x %)" and "x %" of both transformers.
LabelTexts TransformerLoadLabels(const Results& results, const NumberFormat& format);

// The texts a project without systems shows in the transformer load labels.
LabelTexts EmptyTransformerLoadLabels(const NumberFormat& format);

} // namespace quellix
