/*
 * Checks the compliance rules. It covers how a short-circuit ratio picks an IEEE 519 load class
 * and a set of IEC limits, and that the IEEE current and voltage limits are strict. It also checks
 * that a failing current test fails every voltage level, and how individual harmonic percentages
 * are rounded and counted against their limits.
 */
#include "core/Compliance.h"

#include <gtest/gtest.h>

using namespace quellix;

namespace {

TEST(Compliance, IscToLoadClassBoundaries) {
    // Each pair is a ratio and its class: 19.99 stays class 2 while 20 is class 3, so each listed
    // bound opens the next class; a negative ratio lands in class 6 like 1000.
    const std::pair<float, int> cases[] = {{0, 2},   {19.99f, 2}, {20, 3},   {49.9f, 3}, {50, 4},
                                           {100, 5}, {999.9f, 5}, {1000, 6}, {-1, 6}};
    for (auto [ratio, cls] : cases)
        EXPECT_EQ(IscToLoadClass(ratio), cls) << ratio;
}

TEST(Compliance, IecLimits) {
    struct Case {
        float rsce;
        IecLimits expected;
    };
    const Case cases[] = {
        {350, {48, 45, 40, 25, 15, 10}},
        {100, {20, 27, 17, 11, 6, 3.7f}},
        {-5, {13, 22, 10.7f, 7.2f, 3.1f, 2}},
    };
    for (const Case& c : cases) {
        const IecLimits l = IecLimitsFor(c.rsce);
        EXPECT_FLOAT_EQ(l.IecLimitThc, c.expected.IecLimitThc) << c.rsce;
        EXPECT_FLOAT_EQ(l.IecLimitPwhc, c.expected.IecLimitPwhc) << c.rsce;
        EXPECT_FLOAT_EQ(l.IecLimitI5, c.expected.IecLimitI5) << c.rsce;
        EXPECT_FLOAT_EQ(l.IecLimitI7, c.expected.IecLimitI7) << c.rsce;
        EXPECT_FLOAT_EQ(l.IecLimitI11, c.expected.IecLimitI11) << c.rsce;
        EXPECT_FLOAT_EQ(l.IecLimitI13, c.expected.IecLimitI13) << c.rsce;
    }
    EXPECT_FLOAT_EQ(IecLimitsFor(20).IecLimitThc, 11.2f);
}

// One set in which every PCC has the given ratio and distortion and a clean spectrum.
ComplianceSet evaluate(float iscToLoad, float currentThd, float voltageThd) {
    // Only order 1 is set, to 100, so the spectrum has no harmonic content and the
    // individual-harmonic test cannot fail; every PCC input points at these two arrays.
    static OrderArray percent{}, weighted{};
    percent[1] = weighted[1] = 100;
    std::array<PccComplianceInput, kPccCount> input;
    for (auto& in : input)
        in = {iscToLoad, currentThd, voltageThd, currentThd, &percent, &weighted};
    ComplianceSet set;
    EvaluateCompliance(input, VoltageLimits{}, set);
    return set;
}

TEST(Compliance, LimitsAreStrict) {
    // At ratio 10 the current limit is 5 %: 5.0 passes and 5.01 fails, so a value equal to the
    // limit complies.
    EXPECT_EQ(evaluate(10, 5.0f, 0).Ieee519GeneralPass[PCC2], 1);
    EXPECT_EQ(evaluate(10, 5.01f, 0).Ieee519GeneralPass[PCC2], 0);
    EXPECT_EQ(evaluate(10, 0, 3.0f).Ieee519SpecialPass[PCC1], 1);
}

TEST(Compliance, VoltageLevels) {
    // Voltage THD 4 with 1 % current fails the special level but passes general and dedicated, so
    // only the special limit lies below 4 %.
    const ComplianceSet set = evaluate(500, 1.0f, 4.0f);
    EXPECT_EQ(set.Ieee519SpecialPass[PCC2], 0);
    EXPECT_EQ(set.Ieee519GeneralPass[PCC2], 1);
    EXPECT_EQ(set.Ieee519DedicatedPass[PCC2], 1);
    // a failing current test fails every level
    const ComplianceSet failing = evaluate(500, 16.0f, 4.0f);
    EXPECT_EQ(failing.Ieee519GeneralPass[PCC2], 0);
    EXPECT_EQ(failing.Ieee519DedicatedPass[PCC2], 0);
}

TEST(Compliance, IndividualHarmonicLimits) {
    // Arguments are order and load class; order 5 at class 2 allows 4 %, order 50 at class 6
    // allows 0.35 %.
    EXPECT_FLOAT_EQ(Ieee519IndividualLimit(5, 2), 4.0f);
    EXPECT_FLOAT_EQ(Ieee519IndividualLimit(10, 6), 3.75f);
    EXPECT_FLOAT_EQ(Ieee519IndividualLimit(11, 3), 3.5f);
    EXPECT_FLOAT_EQ(Ieee519IndividualLimit(22, 4), 1.0f);
    EXPECT_FLOAT_EQ(Ieee519IndividualLimit(33, 5), 2.0f);
    EXPECT_FLOAT_EQ(Ieee519IndividualLimit(50, 6), 0.35f);
    OrderArray percent{};
    percent[1] = 100;
    percent[5] = 4.004f; // rounds to 4.00: complies
    percent[7] = 4.006f; // rounds to 4.01: above
    percent[50] = 0.09f;
    // Order 5 rounds onto its 4 % limit and is not counted, so the two violations come from the
    // other harmonic entries above their class-2 limits.
    EXPECT_EQ(CountIndividualHarmonicViolations(percent, 2), 2);
}

} // namespace
