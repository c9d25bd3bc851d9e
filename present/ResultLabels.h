#pragma once

#include "core/NumberFormat.h"
#include "core/ProjectEstimate.h"
#include "core/ProjectModel.h"
#include "core/SupplyInputs.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quellix {

const char* YesNo(std::uint8_t verdict);

// --- Typed texts: what the windows show in their result labels, one member per label. ---

// The five figures and four verdicts at one point of common coupling. Verdicts read "Yes", "No",
// or "N/A" when nothing was judged.
struct PccFigureTexts {
    std::string iscToLoad;
    std::string currentThd;
    std::string voltageThd;
    std::string fundamentalAmps;
    std::string harmonicAmps;
    std::string special;
    std::string general;
    std::string dedicated;
    std::string iec;
    bool operator==(const PccFigureTexts&) const = default;
};
using FigureTexts = std::array<PccFigureTexts, kPccCount>;

// Rating, secondary voltage, impedance and short-circuit amps of one transformer.
struct TransformerTexts {
    std::string kva;
    std::string volts;
    std::string impedance;
    std::string isc;
    bool operator==(const TransformerTexts&) const = default;
};

// The supply as the windows summarise it: frequency and both transformers.
struct SupplyTexts {
    std::string frequency;
    std::array<TransformerTexts, 2> transformers; // [UtilityTransformer], [UserTransformer]
    bool operator==(const SupplyTexts&) const = default;
};

// The supply and the load (count × motor power) of one system.
struct ContributionTexts {
    SupplyTexts supply;
    std::string load;
    std::string loadUnits;
    bool operator==(const ContributionTexts&) const = default;
};

// The supply, the total load and both transformers' load of the results step.
struct SummaryTexts {
    SupplyTexts supply;
    std::string loadUnits;
    std::string load;                           // with its units
    std::array<std::string, 2> transformerLoad; // "x %", [UtilityTransformer], [UserTransformer]
    bool operator==(const SummaryTexts&) const = default;
};

// One transformer's load: the caption "Load: (x %)" and the figure "x %".
struct TransformerLoadText {
    std::string caption;
    std::string percent;
    bool operator==(const TransformerLoadText&) const = default;
};
using TransformerLoadTexts = std::array<TransformerLoadText, 2>; // [UtilityTransformer], [UserTransformer]

// The contribution load a project without systems shows.
inline constexpr const char* kNoSystemsContributionLoad = "0";

// Figures and verdicts of one system on its own.
FigureTexts SingleSystemFigures(const SystemEstimate& system, const NumberFormat& format);
// Supply summary and the contribution of one system.
ContributionTexts SystemContribution(const Project& project, int systemIndex, const SupplyInputs& supply,
                                     const NetworkQuantities& network, const NumberFormat& format);
// Total-system figures and verdicts; with no systems every value reads 0.0 and every verdict N/A;
// nothing after a failed run.
std::optional<FigureTexts> TotalFigures(const ProjectEstimate& estimate, const NumberFormat& format);
// Supply and load summary of the results step, on the supply the estimate read.
SummaryTexts ProjectSummary(const ProjectEstimate& estimate, bool powerUnitsKW, const NumberFormat& format);
// Both transformers' load, and what a project without systems shows.
TransformerLoadTexts TransformerLoads(const ProjectEstimate& estimate, const NumberFormat& format);
TransformerLoadTexts EmptyTransformerLoads(const NumberFormat& format);

} // namespace quellix
