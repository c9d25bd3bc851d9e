#include "core/Ieee519OrderCheck.h"
#include "core/Compliance.h"
#include "core/ProjectEstimate.h"
#include "tests/support/EstimateFixture.h"
#include "tests/support/WorkedExamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace quellix;
using namespace quellix::testing;

namespace {

// A clean point (every harmonic 0) with one order of the current or the voltage set.
struct Point {
    CheckScope scope = CheckScope::Point;
    float iscToLoad = 500;
    float currentThd = 0;
    float voltageThd = 0;
    float voltageThdOfSystems = 0;
    double busVolts = 480;
    Ieee519Edition edition = Ieee519Edition::Y2014;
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
        return CheckIeee519Orders({.scope = scope,
                                   .iscToLoad = iscToLoad,
                                   .loadAmps = 100,
                                   .currentThd = currentThd,
                                   .voltageThd = voltageThd,
                                   .voltageThdOfSystems = voltageThdOfSystems,
                                   .busVolts = busVolts,
                                   .currentPercent = current,
                                   .voltagePercent = voltage,
                                   .edition = edition});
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
// the limit complying and one a unit of the limit's last decimal above failing.
TEST(Ieee519OrderCheck, OrderRangeBoundaries) {
    struct Case {
        const char* name;
        int order;
        float limit;
        float step; // one unit of the limit's last decimal
    };
    const Case cases[] = {
        {"2nd, first even", 2, 3.0f, 0.01f},
        {"3rd", 3, 12.0f, 0.01f},
        {"10th, even 2..10", 10, 3.0f, 0.01f},
        {"11th, odd 11..15", 11, 5.5f, 0.01f},
        {"16th, even 12..16", 16, 1.375f, 0.001f},
        {"17th, odd 17..21", 17, 5.0f, 0.01f},
        {"22nd, even 18..22", 22, 1.25f, 0.01f},
        {"23rd, odd 23..33", 23, 2.0f, 0.01f},
        {"34th, even 24..34", 34, 0.5f, 0.01f},
        {"35th, odd 35..49", 35, 1.0f, 0.01f},
        {"49th", 49, 1.0f, 0.01f},
        {"50th, even 36..50", 50, 0.25f, 0.01f},
    };
    for (const Case& c : cases) {
        const Ieee519OrderCheck atLimit = Point().withCurrent(c.order, c.limit).check();
        EXPECT_FLOAT_EQ(currentOrder(atLimit, c.order).limit, c.limit) << c.name;
        EXPECT_FALSE(currentOrder(atLimit, c.order).over) << c.name;
        EXPECT_TRUE(atLimit.complies) << c.name;

        const Ieee519OrderCheck above = Point().withCurrent(c.order, c.limit + c.step).check();
        EXPECT_TRUE(currentOrder(above, c.order).over) << c.name;
        EXPECT_EQ(above.currentOrdersOver, 1) << c.name;
        EXPECT_FALSE(above.complies) << c.name;
        EXPECT_EQ(above.worst.quantity, CheckedQuantity::Current) << c.name;
        EXPECT_EQ(above.worst.check.order, c.order) << c.name;
        EXPECT_NEAR(above.worst.check.margin, -c.step, 1e-5) << c.name;
    }
}

// The odd-order limits of IEEE 519-2014 (percent; rows 3..9, 11..15, 17..21, 23..33, 35..49; columns
// the classes below 20, 20 to 50, 50 to 100, 100 to 1000, above 1000), and one Isc/IL of each class.
constexpr double kOddLimits[5][5] = {
    {4.0, 7.0, 10.0, 12.0, 15.0}, {2.0, 3.5, 4.5, 5.5, 7.0}, {1.5, 2.5, 4.0, 5.0, 6.0},
    {0.6, 1.0, 1.5, 2.0, 2.5},    {0.3, 0.5, 0.7, 1.0, 1.4},
};
constexpr float kRatioOfClass[5] = {10, 30, 70, 500, 2000};

int rangeRow(int order) {
    return order < 11 ? 0 : order < 17 ? 1 : order < 23 ? 2 : order < 35 ? 3 : 4;
}

// The share of the odd limit of its range an even order is held to: in 2014 a quarter; in 2022 a half
// for orders 2, 4 and 6 and the whole limit above the 6th.
double evenShare(Ieee519Edition edition, int order) {
    if (edition == Ieee519Edition::Y2014)
        return 0.25;
    return order <= 6 ? 0.5 : 1.0;
}

// Every order 2..50 in every class and both editions: odd orders at the limit of their range, even
// orders at exactly their share of it (in 2014 0.875, 1.125, 1.375, 0.375, 0.625, 0.175, 0.125 and
// 0.075 %, not the two-decimal 0.88 ... 0.08 the engine's count keeps). An order passes at its limit and
// fails a unit of the limit's last decimal above it, so no even order gets the 13 % of room the rounded
// table gave.
TEST(Ieee519OrderCheck, EveryOrderOfEveryClassAgainstItsExactLimit) {
    for (const Ieee519Edition edition : kIeee519Editions) {
        for (int column = 0; column < 5; ++column) {
            for (int order = kFirstCheckedOrder; order <= kHarmonicOrders; ++order) {
                const double odd = kOddLimits[rangeRow(order)][column];
                const double expected = order % 2 == 1 ? odd : odd * evenShare(edition, order);
                const std::string where = std::string(edition == Ieee519Edition::Y2014 ? "2014" : "2022") +
                                          ", class " + std::to_string(column + 2) + ", order " +
                                          std::to_string(order);
                const OrderLimit limit = Ieee519CurrentLimit(order, column + 2, edition);
                EXPECT_DOUBLE_EQ(limit.percent(), expected) << where;
                const bool threeDecimals = std::fabs(expected * 100 - std::round(expected * 100)) > 1e-9;
                EXPECT_EQ(limit.decimals(), threeDecimals ? 3 : 2) << where;
                const float step = threeDecimals ? 0.001f : 0.01f;

                Point point;
                point.iscToLoad = kRatioOfClass[column];
                point.edition = edition;
                const OrderCheck atLimit =
                    currentOrder(point.withCurrent(order, static_cast<float>(expected)).check(), order);
                EXPECT_FALSE(atLimit.over) << where;
                EXPECT_EQ(atLimit.decimals, limit.decimals()) << where;
                const OrderCheck above = currentOrder(
                    point.withCurrent(order, static_cast<float>(expected) + step).check(), order);
                EXPECT_TRUE(above.over) << where;
            }
        }
    }
}

// IEEE 519-2022 relaxes the even orders only: in the class 100 to 1000 (odd limits 12, 5.5, 5, 2 and
// 1 %) the even orders 2, 4 and 6 are held to 6 % instead of 3 %, 8 and 10 to 12 % instead of 3 %, and
// at each range boundary an even order takes the whole limit of its range. Odd orders, the TDD limit
// and the voltage limits are the same in both editions, so a spectrum that passes 2014 passes 2022.
TEST(Ieee519OrderCheck, Edition2022RelaxesTheEvenOrdersOnly) {
    const std::pair<int, double> limits2022[] = {{2, 6.0},  {4, 6.0},  {6, 6.0},  {8, 12.0}, {10, 12.0},
                                                 {12, 5.5}, {16, 5.5}, {18, 5.0}, {22, 5.0}, {24, 2.0},
                                                 {34, 2.0}, {36, 1.0}, {50, 1.0}};
    for (auto [order, limit] : limits2022)
        EXPECT_DOUBLE_EQ(Ieee519CurrentLimit(order, 5, Ieee519Edition::Y2022).percent(), limit) << order;

    Point point; // Isc/IL 500: class 100 to 1000
    point.withCurrent(4, 5.0f).withCurrent(10, 10.0f).withCurrent(5, 11.0f).withVoltage(5, 5.5f);
    point.currentThd = 14.0f;
    point.edition = Ieee519Edition::Y2014;
    const Ieee519OrderCheck y2014 = point.check();
    point.edition = Ieee519Edition::Y2022;
    const Ieee519OrderCheck y2022 = point.check();
    EXPECT_EQ(y2014.edition, Ieee519Edition::Y2014);
    EXPECT_EQ(y2022.edition, Ieee519Edition::Y2022);
    EXPECT_EQ(y2014.currentOrdersOver, 2); // the 4th and the 10th
    EXPECT_EQ(y2022.currentOrdersOver, 0);
    EXPECT_FLOAT_EQ(y2022.tddLimit, y2014.tddLimit);
    EXPECT_EQ(y2022.voltageOrdersOver, 1); // the 5th voltage order: 5.5 % against 5 % in both
    EXPECT_EQ(y2014.voltageOrdersOver, 1);
    EXPECT_FALSE(y2022.complies);
    EXPECT_EQ(y2022.worst.quantity, CheckedQuantity::Voltage);
    EXPECT_EQ(y2014.worst.check.order, 10); // 10 % against 3 %
}

// Even orders are held to exactly a quarter of the odd limit of their range (0.7 / 4 = 0.175, no longer
// rounded to the table's two decimals).
TEST(Ieee519OrderCheck, EvenOrdersAreAQuarterOfTheOddLimit) {
    const std::pair<int, int> oddEven[] = {{9, 10}, {11, 12}, {17, 18}, {23, 24}, {35, 36}, {49, 50}};
    for (float ratio : {10.0f, 30.0f, 70.0f, 500.0f, 2000.0f}) {
        Point point;
        point.iscToLoad = ratio;
        const Ieee519OrderCheck c = point.check();
        for (auto [odd, even] : oddEven)
            EXPECT_FLOAT_EQ(currentOrder(c, even).limit, 0.25f * currentOrder(c, odd).limit)
                << "Isc/IL " << ratio << ", orders " << odd << "/" << even;
    }
}

// The engine's count of individual violations keeps its own two-decimal table: the 12th in the 20 to
// 50 class at 0.88 % is one violation there only when it rounds above 0.88, but already above the exact
// 0.875 of the by-order check.
TEST(Ieee519OrderCheck, EngineCountKeepsItsOwnTable) {
    OrderArray percent{};
    percent[1] = 100;
    percent[12] = 0.88f;
    EXPECT_EQ(CountIndividualHarmonicViolations(percent, 3), 0);
    EXPECT_FLOAT_EQ(Ieee519IndividualLimit(12, 3), 0.88f);
    Point point;
    point.iscToLoad = 30;
    const OrderCheck twelfth = currentOrder(point.withCurrent(12, 0.88f).check(), 12);
    EXPECT_FLOAT_EQ(twelfth.limit, 0.875f);
    EXPECT_TRUE(twelfth.over);
    // the class of exactly 1000 differs too: the engine keeps 1000 in its top class
    EXPECT_EQ(IscToLoadClass(1000), 6);
    EXPECT_EQ(Ieee519IscToLoadClass(1000), 5);
}

// The class changes at Isc/IL 20, 50 and 100, and above 1000: exactly 1000 stays in the 100 to 1000
// class. The 5th harmonic and the TDD follow the class.
TEST(Ieee519OrderCheck, IscToLoadClassBoundaries) {
    struct Case {
        const char* name;
        float iscToLoad;
        int isclClass;
        float fifthLimit, tddLimit;
    };
    const Case cases[] = {
        {"below 20", 19.99f, 2, 4, 5},
        {"20", 20, 3, 7, 8},
        {"below 50", 49.99f, 3, 7, 8},
        {"50", 50, 4, 10, 12},
        {"below 100", 99.99f, 4, 10, 12},
        {"100", 100, 5, 12, 15},
        {"1000, the stricter class", 1000, 5, 12, 15},
        {"above 1000", 1000.1f, 6, 15, 20},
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
        EXPECT_TRUE(atLimit.judged) << c.name;

        point.currentThd = c.tddLimit + 0.01f;
        const Ieee519OrderCheck tddAbove = point.check();
        EXPECT_TRUE(tddAbove.tddOver) << c.name;
        EXPECT_EQ(tddAbove.currentOrdersOver, 0) << c.name;
        EXPECT_FALSE(tddAbove.complies) << c.name;
    }
}

// An Isc/IL that is not a positive finite number has no class: the current has no limits and the point
// no verdict, however clean it is (it is not taken as the loosest class). The voltage is still checked.
TEST(Ieee519OrderCheck, IscToLoadWithoutClassIsAnError) {
    const std::pair<const char*, float> cases[] = {
        {"not a number", std::nanf("")}, {"infinite", INFINITY}, {"zero", 0.0f}, {"negative", -300.0f}};
    for (auto [name, ratio] : cases) {
        Point point;
        point.iscToLoad = ratio;
        point.voltageThd = 9;
        const Ieee519OrderCheck check = point.withCurrent(5, 1).withVoltage(5, 1).check();
        EXPECT_EQ(check.isclClass, kNoIscToLoadClass) << name;
        EXPECT_FALSE(check.judged) << name;
        EXPECT_FALSE(check.complies) << name;
        EXPECT_FALSE(check.nearClassBoundary()) << name;
        EXPECT_EQ(check.currentOrdersOver, 0) << name;
        EXPECT_FLOAT_EQ(currentOrder(check, 5).value, 1.0f) << name;
        EXPECT_EQ(currentOrder(check, 5).limit, 0.0f) << name;
        EXPECT_EQ(check.worst.quantity, CheckedQuantity::Voltage) << name;
        EXPECT_TRUE(check.voltageThdOver) << name;
    }
}

// A point within 10 % of a class boundary: a 10 % larger load current lowers Isc/IL by a factor 1.1
// and can put the point in the stricter class below, a 10 % smaller one raises it by 1/0.9.
TEST(Ieee519OrderCheck, NearClassBoundary) {
    struct Case {
        const char* name;
        float iscToLoad;
        int isclClass, withMoreLoad, withLessLoad;
    };
    const Case cases[] = {
        {"105, just above 100", 105, 5, 4, 5},
        {"110: 10 % more load gives exactly 100", 110, 5, 5, 5},
        {"52, just above 50", 52, 4, 3, 4},
        {"21, just above 20", 21, 3, 2, 3},
        {"19, just below 20", 19, 2, 2, 3},
        {"950, below 1000", 950, 5, 5, 6},
        {"1000, the top of its class", 1000, 5, 5, 6},
        {"309, mid-class", 309, 5, 5, 5},
        {"5, far below 20", 5, 2, 2, 2},
    };
    for (const Case& c : cases) {
        Point point;
        point.iscToLoad = c.iscToLoad;
        const Ieee519OrderCheck check = point.check();
        EXPECT_EQ(check.isclClass, c.isclClass) << c.name;
        EXPECT_EQ(check.classWithMoreLoad, c.withMoreLoad) << c.name;
        EXPECT_EQ(check.classWithLessLoad, c.withLessLoad) << c.name;
        EXPECT_EQ(check.nearClassBoundary(), c.withMoreLoad != c.isclClass || c.withLessLoad != c.isclClass)
            << c.name;
    }
}

// The voltage THD judged at a point is the total the program shows, with the pre-existing distortion;
// the systems' own part is kept beside it. Individual voltage orders are the systems' own.
TEST(Ieee519OrderCheck, BackgroundVoltageDistortionIsJudged) {
    struct Case {
        const char* name;
        float total, systems;
        bool over;
    };
    const Case cases[] = {
        // 8.0 % before the drives, which add 1.26 %: √(8.0² + 1.26²) = 8.10 %
        {"over only with the background", 8.10f, 1.26f, true},
        // 7.5 % before: √(7.5² + 1.26²) = 7.61 %
        {"background within the limit", 7.61f, 1.26f, false},
        {"no background", 1.26f, 1.26f, false},
    };
    for (const Case& c : cases) {
        Point point;
        point.voltageThd = c.total;
        point.voltageThdOfSystems = c.systems;
        const Ieee519OrderCheck check = point.check();
        EXPECT_FLOAT_EQ(check.voltageThd, c.total) << c.name;
        EXPECT_FLOAT_EQ(check.voltageThdOfSystems, c.systems) << c.name;
        EXPECT_EQ(check.voltageThdOver, c.over) << c.name;
        EXPECT_EQ(check.complies, !c.over) << c.name;
        EXPECT_TRUE(check.judged) << c.name;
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

struct Ieee519OrderCheckOfEstimates : EstimateFixture, ::testing::Test {
    ProjectEstimate estimate() { return estimateProject(); }
    // The totals as the wizard's recalculation gives them to step 4.
    std::array<PccFigures, 2> recalculatedTotals() { return session().recalculate(0).project.totals; }
};

TEST_F(Ieee519OrderCheckOfEstimates, LinearLoadPassesEverywhere) {
    addSystem(AppLinearLoad, kSixPulse.motorKw, kSixPulse.efficiency);
    const ProjectEstimate e = estimate();
    for (int pcc : {PCC1, PCC2}) {
        const size_t p = static_cast<size_t>(pcc);
        for (const Ieee519OrderCheck& check :
             {CheckPointIeee519Orders(e.totals[p], e.supply, pcc, Ieee519Edition::Y2014),
              CheckContributionIeee519Orders(e.systems[0].pcc[p], e.totals[p], e.supply, pcc,
                                             Ieee519Edition::Y2014)}) {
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
    const Ieee519OrderCheck check = CheckContributionIeee519Orders(e.systems[0].pcc[PCC2], e.totals[PCC2],
                                                                   e.supply, PCC2, Ieee519Edition::Y2014);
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
    const Ieee519OrderCheck totals =
        CheckPointIeee519Orders(e.totals[PCC2], e.supply, PCC2, Ieee519Edition::Y2014);
    EXPECT_FALSE(totals.complies);
    EXPECT_EQ(totals.worst.check.order, 5);
    const Ieee519OrderCheck pcc1 =
        CheckPointIeee519Orders(e.totals[PCC1], e.supply, PCC1, Ieee519Edition::Y2014);
    EXPECT_DOUBLE_EQ(pcc1.busVolts, 13800);
    EXPECT_FLOAT_EQ(pcc1.voltageLimits.thdPercent, 5.0f);
    EXPECT_EQ(pcc1.isclClass, 6);

    // the wizard's recalculation gives the same check
    const Ieee519OrderCheck fromResults =
        CheckPointIeee519Orders(recalculatedTotals()[PCC2], e.supply, PCC2, Ieee519Edition::Y2014);
    EXPECT_EQ(fromResults.currentOrdersOver, totals.currentOrdersOver);
    EXPECT_FLOAT_EQ(fromResults.worst.check.margin, totals.worst.check.margin);
    EXPECT_FLOAT_EQ(fromResults.voltageThd, totals.voltageThd);
}

// An active-filter drive (its own voltage THD about 0.15 % at PCC2, every current order within its
// limit) on a bus that already carries 8.0 % of voltage distortion: √(8.0² + 0.15²) lies just above
// the 8 % of a 480 V bus, so the point fails on the background alone; with 7.9 % before it passes.
// The Special/General/Dedicated verdicts keep judging the drives' own distortion.
TEST_F(Ieee519OrderCheckOfEstimates, BackgroundDistortionAtThePoint) {
    addExampleSystem(1, AppActiveFilter);
    struct Case {
        const char* name;
        double background;
        bool over;
    };
    for (const Case& c : {Case{"8.0 % before the drives", 8.0, true}, Case{"7.9 % before", 7.9, false}}) {
        project.customer.existingVoltageThd = c.background;
        const ProjectEstimate e = estimate();
        const PccFigures& totals = e.totals[PCC2];
        const Ieee519OrderCheck check =
            CheckPointIeee519Orders(totals, e.supply, PCC2, Ieee519Edition::Y2014);
        EXPECT_NEAR(check.voltageThd,
                    std::sqrt(c.background * c.background + totals.voltageThd * totals.voltageThd), 1e-4)
            << c.name;
        EXPECT_FLOAT_EQ(check.voltageThd, totals.voltageThdShown) << c.name;
        EXPECT_FLOAT_EQ(check.voltageThdOfSystems, totals.voltageThd) << c.name;
        EXPECT_LT(check.voltageThdOfSystems, 0.2f) << c.name;
        EXPECT_EQ(check.voltageThdOver, c.over) << c.name;
        EXPECT_EQ(check.currentOrdersOver + check.voltageOrdersOver, 0) << c.name;
        EXPECT_FALSE(check.tddOver) << c.name;
        EXPECT_EQ(check.complies, !c.over) << c.name;
        EXPECT_TRUE(totals.ieee519Special) << c.name;
        // the same from the wizard's recalculation, as step 4 shows it
        EXPECT_EQ(CheckPointIeee519Orders(recalculatedTotals()[PCC2], e.supply, PCC2, Ieee519Edition::Y2014)
                      .voltageThdOver,
                  c.over)
            << c.name;
        // a system's contribution is its own voltage, without the background
        const Ieee519OrderCheck own = CheckContributionIeee519Orders(e.systems[0].pcc[PCC2], totals, e.supply,
                                                                     PCC2, Ieee519Edition::Y2014);
        EXPECT_FLOAT_EQ(own.voltageThd, e.systems[0].pcc[PCC2].voltageThd) << c.name;
        EXPECT_FALSE(own.voltageThdOver) << c.name;
    }
}

// The six-pulse example (own Isc/IL 309, the 100 to 1000 class) in a plant whose linear load brings the
// PCC2 Isc/IL into the 20 to 50 class: its contribution is held to the point's limits (5th 7 %, TDD
// 8 %), not to its own class's 12 % and 15 %, and carries no verdict.
TEST_F(Ieee519OrderCheckOfEstimates, SystemIsHeldToTheLimitsOfThePoint) {
    addExampleSystem();
    addSystem(AppLinearLoad, 560, 0.95);
    const ProjectEstimate e = estimate();
    const PccFigures& own = e.systems[0].pcc[PCC2];
    ASSERT_EQ(Ieee519IscToLoadClass(own.iscToLoad), 5);
    ASSERT_EQ(Ieee519IscToLoadClass(e.totals[PCC2].iscToLoad), 3) << e.totals[PCC2].iscToLoad;

    const Ieee519OrderCheck check =
        CheckContributionIeee519Orders(own, e.totals[PCC2], e.supply, PCC2, Ieee519Edition::Y2014);
    EXPECT_EQ(check.scope, CheckScope::SystemContribution);
    EXPECT_FALSE(check.judged);
    EXPECT_EQ(check.isclClass, 3);
    EXPECT_FLOAT_EQ(check.iscToLoad, e.totals[PCC2].iscToLoad);
    EXPECT_FLOAT_EQ(check.loadAmps, e.totals[PCC2].fundamentalAmps);
    EXPECT_FLOAT_EQ(check.tddLimit, 8.0f);
    EXPECT_FLOAT_EQ(check.tdd, own.currentThd);
    EXPECT_FLOAT_EQ(currentOrder(check, 5).limit, 7.0f);
    EXPECT_FLOAT_EQ(currentOrder(check, 5).value, own.harmonicPercent[4]);
    EXPECT_FLOAT_EQ(currentOrder(check, 12).limit, 0.875f);
    EXPECT_FLOAT_EQ(check.voltageThd, own.voltageThd);

    // from the wizard's estimates, as the overview shows the system it estimated last
    const std::array<PccFigures, 2> totals = recalculatedTotals();
    const Ieee519OrderCheck shown = CheckContributionIeee519Orders(estimateSystem(1).pcc[PCC2], totals[PCC2],
                                                                   e.supply, PCC2, Ieee519Edition::Y2014);
    EXPECT_EQ(shown.scope, CheckScope::SystemContribution);
    EXPECT_EQ(shown.isclClass, 3);
    EXPECT_FLOAT_EQ(currentOrder(shown, 5).value, own.harmonicPercent[4]);
}

} // namespace
