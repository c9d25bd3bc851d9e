#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace quellix;
using namespace quellix::testing;

namespace {

// The worked example: a 6-pulse drive for a 74.6 kW motor at 95 % efficiency on the fixture's
// supply.
struct SingleSystem : EngineFixture, ::testing::Test {
    const Results& r = results;
    int slotOf(int index) const {
        return ConfigSlot(project.Systems[static_cast<size_t>(index)].configurationCode);
    }
};

TEST_F(SingleSystem, SixPulseExample) {
    const int i = addSystem(1, 74.6, 0.95);
    ASSERT_TRUE(engine->estimateSystem(i));
    const int s = slotOf(i);
    EXPECT_NEAR(r.SlotInputKw[s], 78.53, 0.01);
    EXPECT_NEAR(r.SlotFundamentalAmps[s], 101.43, 0.01);
    EXPECT_NEAR(r.SlotShortCircuitRatio[s], 309.35, 0.01);
    EXPECT_NEAR(r.HarmonicPercent[PCC2][s][5], 70.73, 0.01);
    EXPECT_NEAR(r.system.SystemCurrentThd[PCC2], 94.33, 0.01);
    EXPECT_NEAR(r.system.SystemRmsAmps[PCC2], 139.44, 0.01);
    EXPECT_NEAR(r.system.SystemVoltageThd[PCC2], 2.14, 0.005);
    EXPECT_NEAR(r.system.SystemVoltageThd[PCC1], 0.089, 0.0005);
    EXPECT_NEAR(r.system.SystemIscToLoad[PCC2], 309.35, 0.01);
    EXPECT_NEAR(r.system.SystemFundamentalAmps[PCC1], 3.528, 0.001);
    EXPECT_NEAR(r.system.SystemIscToLoad[PCC1], 7411.5, 0.5);
    // the referral to PCC1 scales every order alike
    EXPECT_NEAR(r.system.SystemCurrentThd[PCC1], r.system.SystemCurrentThd[PCC2], 1e-3);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SingleSystem, SixPulseExampleFailsIeeeAndIecAtPcc2) {
    engine->estimateSystem(addSystem(1, 74.6, 0.95));
    const ComplianceSet& c = r.systemCompliance;
    EXPECT_EQ(IscToLoadClass(r.system.SystemIscToLoad[PCC2]), 5);
    for (int pcc : {PCC2, PCC3}) {
        EXPECT_EQ(c.Ieee519SpecialPass[pcc], 0);
        EXPECT_EQ(c.Ieee519GeneralPass[pcc], 0);
        EXPECT_EQ(c.Ieee519DedicatedPass[pcc], 0);
        EXPECT_EQ(c.IecPass[pcc], 0);
    }
    EXPECT_NEAR(IecLimitsFor(r.system.SystemIscToLoad[PCC2]).IecLimitI5, 35.8, 0.05);
    EXPECT_GT(c.IndividualHarmonicViolations[PCC2], 0);
}

TEST_F(SingleSystem, ReactorsLowerTheDistortion) {
    engine->estimateSystem(addSystem(5, 74.6, 0.95));
    const int s = ConfigSlot(5);
    EXPECT_NEAR(r.HarmonicPercent[PCC2][s][5], 23.06, 0.01);
    EXPECT_NEAR(r.system.SystemCurrentThd[PCC2], 25.66, 0.01);
}

TEST_F(SingleSystem, LinearLoadUsesTheMotorPowerFactor) {
    // 100 HP motor: power factor 0.91 from the motor table.
    engine->estimateSystem(addSystem(0, 74.6, 0.95));
    EXPECT_NEAR(r.system.SystemFundamentalAmps[PCC2], 103.79, 0.01);
    EXPECT_EQ(r.system.SystemHarmonicAmps[PCC2], 0.0f);
    EXPECT_EQ(r.system.SystemCurrentThd[PCC2], 0.0f);
    EXPECT_EQ(r.system.SystemVoltageThd[PCC2], 0.0f);
    EXPECT_EQ(r.system.SystemRmsAmps[PCC2], r.system.SystemFundamentalAmps[PCC2]);
    const ComplianceSet& c = r.systemCompliance;
    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        EXPECT_EQ(c.Ieee519SpecialPass[pcc], 1);
        EXPECT_EQ(c.IecPass[pcc], 1);
    }
}

TEST_F(SingleSystem, CountReadsTheSpectrumFurtherLeft) {
    engine->estimateSystem(addSystem(1, 74.6, 0.95, 1));
    const float oneUnitHarmonics = r.system.SystemHarmonicAmps[PCC2];
    const float oneUnitRsc = r.SlotShortCircuitRatio[1];
    engine->estimateSystem(addSystem(1, 74.6, 0.95, 3));
    EXPECT_NEAR(r.SlotShortCircuitRatio[1], oneUnitRsc / 3, 0.01);
    EXPECT_NEAR(r.system.SystemFundamentalAmps[PCC2], 3 * 101.43, 0.05);
    EXPECT_LT(r.system.SystemHarmonicAmps[PCC2], 3 * oneUnitHarmonics);
}

TEST_F(SingleSystem, SlotHoldsOnlyTheSystemCalculatedLast) {
    const int first = addSystem(2, 30, 0.93);
    const int second = addSystem(3, 55, 0.94);
    const int sixPulse = addSystem(1, 11, 0.9);
    engine->estimateSystem(sixPulse);
    engine->estimateSystem(first);
    engine->estimateSystem(second);
    EXPECT_NEAR(r.SlotInputKw[2], 55 / 0.94, 0.01);
    // every other slot is clear again
    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        for (int slot = 0; slot < kSystemSlots; ++slot) {
            if (slot == 2)
                continue;
            for (int h = 1; h <= kHarmonicOrders; ++h)
                ASSERT_EQ(r.HarmonicAmps[pcc][slot][h], 0.0f) << pcc << "/" << slot << "/" << h;
        }
    }
}

TEST_F(SingleSystem, Pcc3AlwaysEqualsPcc2) {
    engine->estimateSystem(addSystem(13, 150, 0.95, 2, 2));
    const SystemSummary& s = r.system;
    EXPECT_EQ(s.SystemCurrentThd[PCC3], s.SystemCurrentThd[PCC2]);
    EXPECT_EQ(s.SystemVoltageThd[PCC3], s.SystemVoltageThd[PCC2]);
    EXPECT_EQ(s.SystemIscToLoad[PCC3], s.SystemIscToLoad[PCC2]);
    EXPECT_EQ(r.HarmonicVolts[PCC3][13], r.HarmonicVolts[PCC2][13]);
    EXPECT_EQ(r.systemCompliance.IecPass[PCC3], r.systemCompliance.IecPass[PCC2]);
}

TEST_F(SingleSystem, ZeroVoltageEndsSilentlyAndKeepsTheMessageLine) {
    const int i = addSystem(1, 74.6, 0.95);
    ASSERT_TRUE(engine->estimateSystem(i));
    inputs.texts.userVolts = "0";
    inputs.texts.userKva = "60000"; // larger than the utility transformer
    EXPECT_FALSE(engine->estimateSystem(i));
    EXPECT_EQ(r.system.SystemFundamentalAmps[PCC2], 0.0f);
    EXPECT_EQ(r.HarmonicAmps[PCC2][1][1], 0.0f);
    EXPECT_EQ(r.consistencyMessage, kUserTransformerSizing);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SingleSystem, UnknownConfigurationComputesNothing) {
    const int i = addSystem(1, 74.6, 0.95);
    project.Systems[i].configurationCode = 20;
    EXPECT_TRUE(engine->estimateSystem(i));
    EXPECT_EQ(r.system.SystemFundamentalAmps[PCC2], 0.0f);
    EXPECT_EQ(r.systemCompliance.Ieee519GeneralPass[PCC2], 0);
}

} // namespace
