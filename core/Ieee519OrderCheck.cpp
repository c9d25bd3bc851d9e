/*
 * Checks each harmonic order of a point's current and voltage against IEEE 519 limits. The Isc/IL
 * ratio gives a class 2..6, which picks an entry of the odd-order table. Even orders take an
 * edition-dependent share of that entry, and the bus voltage gives one limit for every voltage
 * order. CheckIeee519Orders fills the current checks only when a class exists, always fills the
 * voltage checks, and compares the two worst orders by value over limit.
 */
#include "core/Ieee519OrderCheck.h"

#include <cmath>

namespace quellix {

// The bounds are inclusive: exactly 1000 V still gets 5.0/8.0. A NaN voltage fails every
// comparison and gets the last pair.
BusVoltageLimits BusVoltageLimitsFor(double busVolts) {
    if (busVolts <= 1000.0)
        return {5.0f, 8.0f};
    if (busVolts <= 69000.0)
        return {3.0f, 5.0f};
    if (busVolts <= 161000.0)
        return {1.5f, 2.5f};
    return {1.0f, 1.5f};
}

// Each bound is strict except 1000: a ratio of exactly 20 is class 3, exactly 1000 class 5, and
// 1000.5 class 6. Zero, negative, NaN and infinite ratios give kNoIscToLoadClass.
int Ieee519IscToLoadClass(double iscToLoad) {
    if (!std::isfinite(iscToLoad) || iscToLoad <= 0)
        return kNoIscToLoadClass;
    if (iscToLoad < 20)
        return 2;
    if (iscToLoad < 50)
        return 3;
    if (iscToLoad < 100)
        return 4;
    if (iscToLoad <= 1000)
        return 5;
    return 6;
}

float Ieee519TddLimit(int isclClass) {
    static constexpr float limits[] = {5, 8, 12, 15, 20};
    // Any class outside 2..6, kNoIscToLoadClass included, gives a limit of 0.
    return isclClass >= 2 && isclClass <= 6 ? limits[isclClass - 2] : 0.0f;
}

namespace {

// The odd-order limits in hundredths of a percent; rows: orders 3..9, 11..15, 17..21, 23..33,
// 35..49; columns: classes 2..6.
constexpr int kOddLimitHundredths[5][5] = {
    {400, 700, 1000, 1200, 1500}, {200, 350, 450, 550, 700}, {150, 250, 400, 500, 600},
    {60, 100, 150, 200, 250},     {30, 50, 70, 100, 140},
};

// Each row also takes the even orders just above its odd range: order 10 reads row 0, 16 row 1, 22
// row 2, 34 row 3, and 35..50 row 4.
int rangeOf(int order) {
    if (order <= 10)
        return 0;
    if (order <= 16)
        return 1;
    if (order <= 22)
        return 2;
    if (order <= 34)
        return 3;
    return 4;
}

struct Share {
    int numerator, denominator;
};

Share evenOrderShare(int order, Ieee519Edition edition) {
    switch (edition) {
    case Ieee519Edition::Y2014:
        return {1, 4};
    case Ieee519Edition::Y2022:
        return order <= 6 ? Share{1, 2} : Share{1, 1};
    }
    return {1, 4};
}

} // namespace

OrderLimit Ieee519CurrentLimit(int order, int isclClass, Ieee519Edition edition) {
    if (order < kFirstCheckedOrder || order > kHarmonicOrders || isclClass < 2 || isclClass > 6)
        return {};
    // Example: order 5 in class 2 reads 400 hundredths, 4000 thousandths, 4 %. Order 40 in class 2
    // in 2014 reads 30, giving 300 and then a quarter of 75 thousandths, 0.075 %, stated in three
    // decimals. Every entry is a multiple of 10, so the divisions are exact.
    const int odd = kOddLimitHundredths[rangeOf(order)][isclClass - 2] * 10;
    if (order % 2 == 1)
        return {odd};
    const Share share = evenOrderShare(order, edition);
    return {odd * share.numerator / share.denominator};
}

namespace {

// 100 × value rounded half up exceeds 100 × limit exactly when 100 × value ≥ 100 × limit + 0.5;
// the same with 1000 for a limit of three decimals.
bool aboveLimit(float value, OrderLimit limit) {
    // Example: a 0.5 % limit is 500 thousandths with two decimals, so the scaled limit is 50. A
    // value of 0.504 gives 50.4, not over, while 0.505 gives 50.5, over, subject to the float
    // value. Dividing by 10 is exact because two decimals means a multiple of 10.
    const int decimals = limit.decimals();
    const double scale = decimals == 3 ? 1000.0 : 100.0;
    const double scaledLimit = decimals == 3 ? limit.thousandths : limit.thousandths / 10;
    return static_cast<double>(value) * scale >= scaledLimit + 0.5;
}

OrderLimit limitOfPercent(float percent) {
    return {static_cast<int>(std::lround(static_cast<double>(percent) * 1000.0))};
}

double utilisation(const OrderCheck& check) {
    // A check without a limit has zero utilisation, so it never outranks one with a limit.
    return check.limit > 0 ? static_cast<double>(check.value) / static_cast<double>(check.limit) : 0.0;
}

WorstOrder worstOf(const std::array<OrderCheck, kCheckedOrders>& checks, CheckedQuantity quantity) {
    // Starts from order 2 and replaces only on a strictly larger utilisation, so ties keep the
    // lowest order. With every utilisation zero, the result is order 2.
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
        // Checks begin at order 2 at index 0, while values begin at order 1 at index 0.
        OrderCheck& check = checks[static_cast<size_t>(h - kFirstCheckedOrder)];
        const OrderLimit limit = limitOf(h);
        check.order = h;
        check.value = values[static_cast<size_t>(h - 1)];
        check.limit = static_cast<float>(limit.percent());
        check.margin = static_cast<float>(limit.percent() - static_cast<double>(check.value));
        check.decimals = limit.decimals();
        check.over = aboveLimit(check.value, limit);
        over += check.over;
    }
    return over;
}

// The class of the point if its load current were `loadPercent` % of the estimate.
int classWithLoad(double iscToLoad, int loadPercent) {
    // A larger load lowers the ratio. At 110 % load, 21 becomes 19.09, class 2 instead of 3. At 90
    // % load it becomes 23.3, still class 3.
    return Ieee519IscToLoadClass(iscToLoad * 100.0 / loadPercent);
}

} // namespace

Ieee519OrderCheck CheckIeee519Orders(const Ieee519OrderCheckInput& input) {
    Ieee519OrderCheck result;
    result.scope = input.scope;
    result.edition = input.edition;
    result.iscToLoad = input.iscToLoad;
    result.loadAmps = input.loadAmps;
    result.isclClass = Ieee519IscToLoadClass(input.iscToLoad);
    if (result.hasIscToLoadClass()) {
        result.classWithMoreLoad = classWithLoad(input.iscToLoad, 100 + kClassBoundaryLoadPercent);
        result.classWithLessLoad = classWithLoad(input.iscToLoad, 100 - kClassBoundaryLoadPercent);
    }
    result.tdd = input.currentThd;
    if (result.hasIscToLoadClass()) {
        result.tddLimit = Ieee519TddLimit(result.isclClass);
        result.tddOver = result.tdd > result.tddLimit;
        result.currentOrdersOver = checkOrders(
            input.currentPercent,
            [&](int h) { return Ieee519CurrentLimit(h, result.isclClass, input.edition); }, result.current);
        result.worstCurrent = worstOf(result.current, CheckedQuantity::Current);
    } else {
        // Without a class there are no current limits: the values alone.
        for (int h = kFirstCheckedOrder; h <= kHarmonicOrders; ++h) {
            // Limit, margin and decimals keep their defaults and over stays false, so
            // currentOrdersOver stays 0 and worstCurrent keeps quantity None.
            OrderCheck& check = result.current[static_cast<size_t>(h - kFirstCheckedOrder)];
            check.order = h;
            check.value = input.currentPercent[static_cast<size_t>(h - 1)];
        }
    }

    result.busVolts = input.busVolts;
    result.voltageLimits = BusVoltageLimitsFor(input.busVolts);
    result.voltageThd = input.voltageThd;
    result.voltageThdOfSystems =
        input.scope == CheckScope::Point ? input.voltageThdOfSystems : input.voltageThd;
    result.voltageThdOver = result.voltageThd > result.voltageLimits.thdPercent;
    const OrderLimit voltageLimit = limitOfPercent(result.voltageLimits.individualPercent);
    result.voltageOrdersOver = checkOrders(
        input.voltagePercent, [&](int) { return voltageLimit; }, result.voltage);
    result.worstVoltage = worstOf(result.voltage, CheckedQuantity::Voltage);

    // With no class, the worst current has quantity None and the voltage is taken. Otherwise the
    // voltage is taken only on a strictly higher utilisation, so a tie keeps the current.
    result.worst = result.worstCurrent.quantity == CheckedQuantity::None ||
                           utilisation(result.worstVoltage.check) > utilisation(result.worstCurrent.check)
                       ? result.worstVoltage
                       : result.worstCurrent;
    // Without a class this is false even when nothing is over.
    result.complies = result.hasIscToLoadClass() && !result.tddOver && !result.voltageThdOver &&
                      result.currentOrdersOver == 0 && result.voltageOrdersOver == 0;
    result.judged = input.scope == CheckScope::Point && result.hasIscToLoadClass();
    return result;
}

double BusVoltsAt(const SupplyInputs& supply, int pcc) {
    return pcc == PCC1 ? supply.V1 : supply.V2;
}

} // namespace quellix
