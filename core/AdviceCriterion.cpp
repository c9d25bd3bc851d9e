/*
 * Maps advice criteria to their command-line keys and display titles, and judges a project
 * estimate against one criterion at PCC1 or PCC2. The four verdict criteria read the stored Yes/No
 * flags of the point's totals. The two by-order criteria instead run the IEEE 519 order check of
 * their edition on the totals and the supply. DesignPasses gives only the yes/no answer;
 * DesignShortfalls gathers texts, first about the estimate as a whole and then about the criterion
 * at the point.
 */
#include "core/AdviceCriterion.h"

#include "core/NumberFormat.h"

#include <algorithm>

namespace quellix {

namespace {

// Only the two by-order criteria have an edition; nullopt sends the callers to the stored
// verdicts.
std::optional<Ieee519Edition> editionOf(AdviceCriterion criterion) {
    switch (criterion) {
    case AdviceCriterion::Ieee519Orders2014:
        return Ieee519Edition::Y2014;
    case AdviceCriterion::Ieee519Orders2022:
        return Ieee519Edition::Y2022;
    default:
        return std::nullopt;
    }
}

// By-order criteria fall to the default and read as a fail, but callers reach this only after
// editionOf returned nullopt.
bool verdictPasses(const PccFigures& figures, AdviceCriterion criterion) {
    switch (criterion) {
    case AdviceCriterion::Ieee519Special:
        return figures.ieee519Special;
    case AdviceCriterion::Ieee519General:
        return figures.ieee519General;
    case AdviceCriterion::Ieee519Dedicated:
        return figures.ieee519Dedicated;
    case AdviceCriterion::Iec:
        return figures.iec;
    default:
        return false;
    }
}

// Any value other than PCC1, PCC3 included, is named PCC2, as the callers then read the PCC2
// totals.
std::string pointName(int pcc) {
    return pcc == PCC1 ? "PCC1" : "PCC2";
}

// Two decimals and a percent sign, independent of the user's number format, since the shortfall
// texts use "." decimals.
std::string percent(float value) {
    return FormatFixed(value, 2) + " %";
}

} // namespace

// Keys and titles view string literals, so the returned views stay valid for the whole run.
const std::array<AdviceCriterionName, 6>& AdviceCriteria() {
    static const std::array<AdviceCriterionName, 6> criteria = {{
        {AdviceCriterion::Ieee519Special, "ieee519-special", "IEEE 519 Special"},
        {AdviceCriterion::Ieee519General, "ieee519-general", "IEEE 519 General"},
        {AdviceCriterion::Ieee519Dedicated, "ieee519-dedicated", "IEEE 519 Dedicated"},
        {AdviceCriterion::Iec, "iec", "IEC"},
        {AdviceCriterion::Ieee519Orders2014, "ieee519-2014", "IEEE 519-2014 by order"},
        {AdviceCriterion::Ieee519Orders2022, "ieee519-2022", "IEEE 519-2022 by order"},
    }};
    return criteria;
}

std::string_view AdviceCriterionKey(AdviceCriterion criterion) {
    for (const AdviceCriterionName& name : AdviceCriteria())
        if (name.criterion == criterion)
            return name.key;
    // Each of the six enumerators has a table entry, so an empty view only comes from a value
    // outside the enum.
    return {};
}

std::string_view AdviceCriterionTitle(AdviceCriterion criterion) {
    for (const AdviceCriterionName& name : AdviceCriteria())
        if (name.criterion == criterion)
            return name.title;
    return {};
}

std::optional<AdviceCriterion> AdviceCriterionFromKey(std::string_view key) {
    for (const AdviceCriterionName& name : AdviceCriteria())
        if (name.key == key)
            return name.criterion;
    return std::nullopt;
}

bool DesignPasses(const ProjectEstimate& estimate, AdviceCriterion criterion, int pcc) {
    // A flagged supply message fails every criterion before the point's figures are looked at.
    if (estimate.outcome != TotalsOutcome::Completed || SupplyFlagged(estimate.message))
        return false;
    const PccFigures& totals = estimate.totals[static_cast<size_t>(pcc == PCC1 ? PCC1 : PCC2)];
    if (const auto edition = editionOf(criterion))
        return CheckPointIeee519Orders(totals, estimate.supply, pcc, *edition).complies;
    return verdictPasses(totals, criterion);
}

std::vector<std::string> DesignShortfalls(const ProjectEstimate& estimate, AdviceCriterion criterion,
                                          int pcc) {
    std::vector<std::string> reasons;
    // These checks do not stop one another: a failed estimate whose supply is also flagged lists
    // both reasons before the early return.
    if (estimate.outcome == TotalsOutcome::NoSystems)
        reasons.emplace_back("The project has no systems.");
    if (estimate.outcome == TotalsOutcome::Failed)
        reasons.emplace_back("The calculation of the totals stopped on a fault.");
    if (SupplyFlagged(estimate.message))
        reasons.push_back(estimate.message);
    if (estimate.outcome != TotalsOutcome::Completed)
        return reasons;

    const PccFigures& totals = estimate.totals[static_cast<size_t>(pcc == PCC1 ? PCC1 : PCC2)];
    const std::string title = std::string(AdviceCriterionTitle(criterion)) + " at " + pointName(pcc);
    if (const auto edition = editionOf(criterion)) {
        const Ieee519OrderCheck check = CheckPointIeee519Orders(totals, estimate.supply, pcc, *edition);
        // A complying order check adds nothing, though the supply message may already be listed.
        if (check.complies)
            return reasons;
        if (!check.hasIscToLoadClass())
            reasons.push_back(title + ": Isc/IL is not a positive finite number");
        if (check.tddOver)
            reasons.push_back(title + ": TDD " + percent(check.tdd) + " above its limit of " +
                              percent(check.tddLimit));
        if (check.voltageThdOver)
            reasons.push_back(title + ": voltage THD " + percent(check.voltageThd) + " above its limit of " +
                              percent(check.voltageLimits.thdPercent));
        // One line sums up the order violations of both quantities and cites the check's worst
        // order, naming whether it is a current or a voltage order.
        if (check.currentOrdersOver > 0 || check.voltageOrdersOver > 0) {
            const OrderCheck& worst = check.worst.check;
            reasons.push_back(title + ": " + std::to_string(check.currentOrdersOver) + " current and " +
                              std::to_string(check.voltageOrdersOver) +
                              " voltage orders above their limits, the worst " +
                              (check.worst.quantity == CheckedQuantity::Voltage ? "voltage" : "current") +
                              " order " + std::to_string(worst.order) + " at " + percent(worst.value) +
                              " (limit " + percent(worst.limit) + ")");
        }
        return reasons;
    }
    // The No line quotes the point's current TDD and voltage THD, so the figures behind the
    // verdict are visible.
    if (!verdictPasses(totals, criterion))
        reasons.push_back(title + ": No (current TDD " + percent(totals.currentThd) +
                          ", voltage THD of the systems " + percent(totals.voltageThd) + ")");
    return reasons;
}

} // namespace quellix
