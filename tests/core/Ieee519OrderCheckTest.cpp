#include "core/Ieee519OrderCheck.h"
#include "core/Compliance.h"
#include "core/ProjectEstimate.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/WorkedExamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace quellix;
using namespace quellix::testing;

namespace {

// A clean point (every harmonic 0) with one order of the current or the voltage set.
struct Point {
    float iscToLoad = 500;
    float currentThd = 0;
    float voltageThd = 0;
    double busVolts = 480;
    std::array<float, kHarmonicOrders> current{};
    std::array<float, kHarmonicOrders> voltage{};

    Point() { current[0] = voltage[0] = 100; }
    Point& withCurrent(int order, float percent) {
        current[static_cast<size_t>(order - 1)] = percent;
        return *this;
    }
    Point& withVoltage(int order, float percent) {
        voltage[static_cast<size_t>(order - 1)] = percent;
        return *this;
    }
    Ieee519OrderCheck check() const {
        return CheckIeee519Orders({iscToLoad, currentThd, voltageThd, busVolts, current, voltage});
    }
};

const OrderCheck& currentOrder(const Ieee519OrderCheck& c, int order) {
    return c.current[static_cast<size_t>(order - kFirstCheckedOrder)];
}

TEST(Ieee519OrderCheck, BusVoltageClasses) {
    struct Case {
        const char* name;
        double volts;
        float individual, thd;
    };
    const Case cases[] = {
        {"480 V", 480, 5.0f, 8.0f},     {"1,000 V", 1000, 5.0f, 8.0f},      {"1,001 V", 1001, 3.0f, 5.0f},
        {"13.8 kV", 13800, 3.0f, 5.0f}, {"69 kV", 69000, 3.0f, 5.0f},       {"69.001 kV", 69001, 1.5f, 2.5f},
        {"161 kV", 161000, 1.5f, 2.5f}, {"161.001 kV", 161001, 1.0f, 1.5f},
    };
    for (const Case& c : cases) {
        const BusVoltageLimits limits = BusVoltageLimitsFor(c.volts);
        EXPECT_FLOAT_EQ(limits.individualPercent, c.individual) << c.name;
        EXPECT_FLOAT_EQ(limits.thdPercent, c.thd) << c.name;
    }
}

// Each order on either side of a range boundary, at Isc/IL 500 (class 5): its limit, a value equal to
// the limit complying and one a hundredth above failing.
TEST(Ieee519OrderCheck, OrderRangeBoundaries) {
    struct Case {
        const char* name;
        int order;
        float limit;
    };
    const Case cases[] = {
        {"2nd, first even", 2, 3.0f},
        {"3rd", 3, 12.0f},
        {"10th, even 2..10", 10, 3.0f},
        {"11th, odd 11..15", 11, 5.5f},
        {"16th, even 12..16", 16, 1.38f},
        {"17th, odd 17..21", 17, 5.0f},
        {"22nd, even 18..22", 22, 1.25f},
        {"23rd, odd 23..33", 23, 2.0f},
        {"34th, even 24..34", 34, 0.5f},
        {"35th, odd 35..49", 35, 1.0f},
        {"49th", 49, 1.0f},
        {"50th, even 36..50", 50, 0.25f},
    };
    for (const Case& c : cases) {
        const Ieee519OrderCheck atLimit = Point().withCurrent(c.order, c.limit).check();
        EXPECT_FLOAT_EQ(currentOrder(atLimit, c.order).limit, c.limit) << c.name;
        EXPECT_FALSE(currentOrder(atLimit, c.order).over) << c.name;
        EXPECT_TRUE(atLimit.complies) << c.name;

        const Ieee519OrderCheck above = Point().withCurrent(c.order, c.limit + 0.01f).check();
        EXPECT_TRUE(currentOrder(above, c.order).over) << c.name;
        EXPECT_EQ(above.currentOrdersOver, 1) << c.name;
        EXPECT_FALSE(above.complies) << c.name;
        EXPECT_EQ(above.worst.quantity, CheckedQuantity::Current) << c.name;
        EXPECT_EQ(above.worst.check.order, c.order) << c.name;
        EXPECT_NEAR(above.worst.check.margin, -0.01, 1e-5) << c.name;
    }
}

// Even orders are held to a quarter of the odd limit of their range, rounded to the table's two
// decimals (0.7 / 4 = 0.175 stands as 0.18): within half a hundredth, plus the float's own error.
TEST(Ieee519OrderCheck, EvenOrdersAreAQuarterOfTheOddLimit) {
    const std::pair<int, int> oddEven[] = {{9, 10}, {11, 12}, {17, 18}, {23, 24}, {35, 36}, {49, 50}};
    for (float ratio : {10.0f, 30.0f, 70.0f, 500.0f, 2000.0f}) {
        Point point;
        point.iscToLoad = ratio;
        const Ieee519OrderCheck c = point.check();
        for (auto [odd, even] : oddEven)
            EXPECT_NEAR(currentOrder(c, even).limit, 0.25 * currentOrder(c, odd).limit, 0.005 + 1e-6)
                << "Isc/IL " << ratio << ", orders " << odd << "/" << even;
    }
}

// The class changes at Isc/IL 20, 50, 100 and 1000; the 5th harmonic and the TDD follow it.
TEST(Ieee519OrderCheck, IscToLoadClassBoundaries) {
    struct Case {
        const char* name;
        float iscToLoad;
        int isclClass;
        float fifthLimit, tddLimit;
    };
    const Case cases[] = {
        {"below 20", 19.99f, 2, 4, 5},     {"20", 20, 3, 7, 8},
        {"below 50", 49.99f, 3, 7, 8},     {"50", 50, 4, 10, 12},
        {"below 100", 99.99f, 4, 10, 12},  {"100", 100, 5, 12, 15},
        {"below 1000", 999.9f, 5, 12, 15}, {"1000", 1000, 6, 15, 20},
    };
    for (const Case& c : cases) {
        Point point;
        point.iscToLoad = c.iscToLoad;
        point.currentThd = c.tddLimit;
        const Ieee519OrderCheck atLimit = point.withCurrent(5, c.fifthLimit).check();
        EXPECT_EQ(atLimit.isclClass, c.isclClass) << c.name;
        EXPECT_FLOAT_EQ(atLimit.tddLimit, c.tddLimit) << c.name;
        EXPECT_FALSE(atLimit.tddOver) << c.name;
        EXPECT_TRUE(atLimit.complies) << c.name;

        point.currentThd = c.tddLimit + 0.01f;
        const Ieee519OrderCheck tddAbove = point.check();
        EXPECT_TRUE(tddAbove.tddOver) << c.name;
        EXPECT_EQ(tddAbove.currentOrdersOver, 0) << c.name;
        EXPECT_FALSE(tddAbove.complies) << c.name;
    }
}

TEST(Ieee519OrderCheck, VoltageByBusVoltage) {
    struct Case {
        const char* name;
        double busVolts;
        float fifthVolts, thd;
        bool orderOver, thdOver;
    };
    const Case cases[] = {
        {"1,000 V at both limits", 1000, 5.0f, 8.0f, false, false},
        {"1,000 V above both", 1000, 5.01f, 8.01f, true, true},
        {"1,001 V, the 1 kV limits are too high", 1001, 5.0f, 8.0f, true, true},
        {"1,001 V at both limits", 1001, 3.0f, 5.0f, false, false},
        {"13.8 kV, THD only", 13800, 1.0f, 5.5f, false, true},
    };
    for (const Case& c : cases) {
        Point point;
        point.busVolts = c.busVolts;
        point.voltageThd = c.thd;
        const Ieee519OrderCheck check = point.withVoltage(5, c.fifthVolts).check();
        EXPECT_EQ(check.voltageOrdersOver, c.orderOver ? 1 : 0) << c.name;
        EXPECT_EQ(check.voltageThdOver, c.thdOver) << c.name;
        EXPECT_EQ(check.complies, !c.orderOver && !c.thdOver) << c.name;
        EXPECT_EQ(check.worstVoltage.check.order, 5) << c.name;
        EXPECT_DOUBLE_EQ(check.busVolts, c.busVolts) << c.name;
    }
}

TEST(Ieee519OrderCheck, WorstIsRelativeToTheLimit) {
    // 11th at 5 of 5.5 (91 %) is nearer its limit than the 5th at 10 of 12 (83 %); the voltage's 7th
    // at 4.9 of 5 (98 %) nearer still.
    Point point;
    point.withCurrent(5, 10).withCurrent(11, 5);
    Ieee519OrderCheck check = point.check();
    EXPECT_EQ(check.worst.check.order, 11);
    EXPECT_NEAR(check.worst.check.margin, 0.5, 1e-6);
    EXPECT_TRUE(check.complies);
    check = point.withVoltage(7, 4.9f).check();
    EXPECT_EQ(check.worst.quantity, CheckedQuantity::Voltage);
    EXPECT_EQ(check.worst.check.order, 7);
    EXPECT_EQ(check.worstCurrent.check.order, 11);
}

struct Ieee519OrderCheckOfEstimates : EngineFixture, ::testing::Test {
    ProjectEstimate estimate() { return EstimateProject(project, inputs, supply, limits, results, messages); }
};

TEST_F(Ieee519OrderCheckOfEstimates, LinearLoadPassesEverywhere) {
    addSystem(AppLinearLoad, kSixPulse.motorKw, kSixPulse.efficiency);
    const ProjectEstimate e = estimate();
    for (int pcc : {PCC1, PCC2}) {
        for (const PccFigures& figures :
             {e.totals[static_cast<size_t>(pcc)], e.systems[0].pcc[static_cast<size_t>(pcc)]}) {
            const Ieee519OrderCheck check = CheckIeee519Orders(figures, e.supply, pcc);
            EXPECT_TRUE(check.complies) << pcc;
            EXPECT_EQ(check.currentOrdersOver + check.voltageOrdersOver, 0) << pcc;
        }
    }
}

// The six-pulse example: at PCC2 (480 V, Isc/IL ≈ 309, class 5) the 5th harmonic at 70.7 % is far above
// its 12 % and is the worst order; the voltage (THD 2.14 %) keeps within the 1 kV limits.
TEST_F(Ieee519OrderCheckOfEstimates, SixPulseExampleFailsAtPcc2) {
    addExampleSystem();
    const ProjectEstimate e = estimate();
    const Ieee519OrderCheck check = CheckIeee519Orders(e.systems[0].pcc[PCC2], e.supply, PCC2);
    EXPECT_FALSE(check.complies);
    EXPECT_EQ(check.isclClass, 5);
    EXPECT_TRUE(check.tddOver);
    EXPECT_FIGURE(check.tdd, kSixPulse.currentThd);
    EXPECT_FLOAT_EQ(check.tddLimit, 15.0f);
    const OrderCheck& fifth = currentOrder(check, 5);
    EXPECT_FIGURE(fifth.value, kSixPulse.fifthHarmonicPercent);
    EXPECT_FLOAT_EQ(fifth.limit, 12.0f);
    EXPECT_TRUE(fifth.over);
    EXPECT_NEAR(fifth.margin, 12.0 - kSixPulse.fifthHarmonicPercent.value, 0.01);
    EXPECT_EQ(check.worst.quantity, CheckedQuantity::Current);
    EXPECT_EQ(check.worst.check.order, 5);
    EXPECT_FLOAT_EQ(check.voltageLimits.individualPercent, 5.0f);
    EXPECT_FLOAT_EQ(check.voltageLimits.thdPercent, 8.0f);
    EXPECT_FALSE(check.voltageThdOver);
    EXPECT_EQ(check.voltageOrdersOver, 0);
    // the orders above their limit are the ones the engine counts (order 1 never is)
    EXPECT_EQ(check.currentOrdersOver, e.systems[0].pcc[PCC2].ieee519IndividualViolations);

    // the project of this one system gives the same check on its totals, and PCC1 is judged on 13.8 kV
    const Ieee519OrderCheck totals = CheckIeee519Orders(e.totals[PCC2], e.supply, PCC2);
    EXPECT_FALSE(totals.complies);
    EXPECT_EQ(totals.worst.check.order, 5);
    const Ieee519OrderCheck pcc1 = CheckIeee519Orders(e.totals[PCC1], e.supply, PCC1);
    EXPECT_DOUBLE_EQ(pcc1.busVolts, 13800);
    EXPECT_FLOAT_EQ(pcc1.voltageLimits.thdPercent, 5.0f);
    EXPECT_EQ(pcc1.isclClass, 6);

    // read straight from the result arrays the same check comes out
    const Ieee519OrderCheck fromResults = CheckTotalsIeee519Orders(results, e.supply, PCC2);
    EXPECT_EQ(fromResults.currentOrdersOver, totals.currentOrdersOver);
    EXPECT_FLOAT_EQ(fromResults.worst.check.margin, totals.worst.check.margin);
    EXPECT_FLOAT_EQ(fromResults.voltageThd, totals.voltageThd);
}

} // namespace
