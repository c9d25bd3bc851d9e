#include "core/Ieee519OrderCheck.h"

#include "core/Compliance.h"

namespace quellix {

BusVoltageLimits BusVoltageLimitsFor(double busVolts) {
    if (busVolts <= 1000.0)
        return {5.0f, 8.0f};
    if (busVolts <= 69000.0)
        return {3.0f, 5.0f};
    if (busVolts <= 161000.0)
        return {1.5f, 2.5f};
    return {1.0f, 1.5f};
}

namespace {

double utilisation(const OrderCheck& check) {
    return check.limit > 0 ? static_cast<double>(check.value) / static_cast<double>(check.limit) : 0.0;
}

WorstOrder worstOf(const std::array<OrderCheck, kCheckedOrders>& checks, CheckedQuantity quantity) {
    WorstOrder worst{quantity, checks.front()};
    for (const OrderCheck& check : checks)
        if (utilisation(check) > utilisation(worst.check))
            worst.check = check;
    return worst;
}

// Fills the checks of orders 2..50 and returns how many are above their limit.
template <typename LimitOfOrder>
int checkOrders(std::span<const float, kHarmonicOrders> values, LimitOfOrder limitOf,
                std::array<OrderCheck, kCheckedOrders>& checks) {
    int over = 0;
    for (int h = kFirstCheckedOrder; h <= kHarmonicOrders; ++h) {
        OrderCheck& check = checks[static_cast<size_t>(h - kFirstCheckedOrder)];
        check.order = h;
        check.value = values[static_cast<size_t>(h - 1)];
        check.limit = limitOf(h);
        check.margin = static_cast<float>(static_cast<long double>(check.limit) - check.value);
        check.over = AboveIndividualLimit(check.value, check.limit);
        over += check.over;
    }
    return over;
}

} // namespace

Ieee519OrderCheck CheckIeee519Orders(const Ieee519OrderCheckInput& input) {
    Ieee519OrderCheck result;
    result.isclClass = IscToLoadClass(input.iscToLoad);
    result.tdd = input.currentThd;
    result.tddLimit = TddLimitOfClass(result.isclClass);
    result.tddOver = result.tdd > result.tddLimit;
    result.currentOrdersOver = checkOrders(
        input.currentPercent, [&](int h) { return Ieee519IndividualLimit(h, result.isclClass); },
        result.current);
    result.worstCurrent = worstOf(result.current, CheckedQuantity::Current);

    result.busVolts = input.busVolts;
    result.voltageLimits = BusVoltageLimitsFor(input.busVolts);
    result.voltageThd = input.voltageThd;
    result.voltageThdOver = result.voltageThd > result.voltageLimits.thdPercent;
    result.voltageOrdersOver = checkOrders(
        input.voltagePercent, [&](int) { return result.voltageLimits.individualPercent; }, result.voltage);
    result.worstVoltage = worstOf(result.voltage, CheckedQuantity::Voltage);

    result.worst = utilisation(result.worstVoltage.check) > utilisation(result.worstCurrent.check)
                       ? result.worstVoltage
                       : result.worstCurrent;
    result.complies = !result.tddOver && !result.voltageThdOver && result.currentOrdersOver == 0 &&
                      result.voltageOrdersOver == 0;
    return result;
}

} // namespace quellix

namespace quellix {

double BusVoltsAt(const SupplyInputs& supply, int pcc) {
    return pcc == PCC1 ? supply.V1 : supply.V2;
}

namespace {

std::span<const float, kHarmonicOrders> ordersOf(const OrderArray& values) {
    return std::span<const float, kHarmonicOrders>(values.data() + 1, kHarmonicOrders);
}

} // namespace

Ieee519OrderCheck CheckTotalsIeee519Orders(const Results& results, const SupplyInputs& supply, int pcc) {
    const size_t p = static_cast<size_t>(pcc);
    const ProjectTotals& t = results.totals;
    return CheckIeee519Orders({t.TotalIscToLoad[p], t.TotalCurrentThd[p], t.TotalVoltageThd[p],
                               BusVoltsAt(supply, pcc), ordersOf(results.HarmonicPercent[p][TotalSlot]),
                               ordersOf(results.HarmonicVoltPercent[p][TotalSlot])});
}

Ieee519OrderCheck CheckSystemIeee519Orders(const Results& results, int slot, const SupplyInputs& supply,
                                           int pcc) {
    const size_t p = static_cast<size_t>(pcc);
    const size_t s = static_cast<size_t>(slot < 0 || slot >= kSlotCount ? TotalSlot : slot);
    const SystemSummary& summary = results.system;
    return CheckIeee519Orders({summary.SystemIscToLoad[p], summary.SystemCurrentThd[p],
                               summary.SystemVoltageThd[p], BusVoltsAt(supply, pcc),
                               ordersOf(results.HarmonicPercent[p][s]),
                               ordersOf(results.HarmonicVoltPercent[p][s])});
}

} // namespace quellix
