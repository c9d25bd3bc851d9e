#pragma once

#include "core/ProjectEstimate.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quellix {

// What a design is to pass: the IEEE 519 Special, General or Dedicated verdict, the IEC verdict, or
// the IEEE 519 check by order in the 2014 or the 2022 edition.
enum class AdviceCriterion {
    Ieee519Special,
    Ieee519General,
    Ieee519Dedicated,
    Iec,
    Ieee519Orders2014,
    Ieee519Orders2022,
};

struct AdviceCriterionName {
    AdviceCriterion criterion;
    std::string_view key;   // "ieee519-general": the command line's and the settings' name
    std::string_view title; // "IEEE 519 General": what the program shows
};
const std::array<AdviceCriterionName, 6>& AdviceCriteria();
std::string_view AdviceCriterionKey(AdviceCriterion criterion);
std::string_view AdviceCriterionTitle(AdviceCriterion criterion);
std::optional<AdviceCriterion> AdviceCriterionFromKey(std::string_view key);

// Whether an estimate passes: its totals completed, the supply consistency message flags nothing
// (no transformer overloaded or sized wrong) and the criterion's verdict at `pcc` (PCC1 or PCC2) is
// a pass.
bool DesignPasses(const ProjectEstimate& estimate, AdviceCriterion criterion, int pcc);

// What keeps an estimate from passing, one text a reason ("." decimals), empty when it passes.
std::vector<std::string> DesignShortfalls(const ProjectEstimate& estimate, AdviceCriterion criterion,
                                          int pcc);

} // namespace quellix
