/*
 * Tests the harmonic engine on the estimate fixture's project: estimating a single system into
 * per-slot arrays and the system summary, adding every system and any pre-existing load into
 * project totals, and transformer loading with its consistency message. Each test adds systems,
 * then calls estimateSystem, calculateProjectTotals, or updateNetworkModel followed by
 * updateTransformerLoading. It compares result fields with the worked examples' figures. Because
 * estimateSystem clears the slots of other systems, several tests also check exactly what a later
 * call leaves behind in the shared Results.
 */
#include "tests/core/EngineFixture.h"
#include "tests/support/WorkedExamples.h"

#include <gtest/gtest.h>

using namespace quellix;
using namespace quellix::testing;

namespace {

// Single systems on the fixture's supply; the reference figures are the worked examples'
// (tests/support/WorkedExamples.h).
struct SingleSystem : EngineFixture, ::testing::Test {
    const Results& r = results;
    // Systems is indexed by the 1-based index the add helpers return; ConfigSlot maps the system's
    // configuration code to the slot its results are written to.
    int slotOf(int index) const {
        return ConfigSlot(project.Systems[static_cast<size_t>(index)].configurationCode);
    }
};

TEST_F(SingleSystem, SixPulseExample) {
    const int i = addExampleSystem();
    ASSERT_TRUE(engine->estimateSystem(i));
    const int s = slotOf(i);
    EXPECT_FIGURE(r.SlotInputKw[s], kSixPulse.inputKw);
    EXPECT_FIGURE(r.SlotFundamentalAmps[s], kSixPulse.fundamentalAmps);
    EXPECT_FIGURE(r.SlotShortCircuitRatio[s], kSixPulse.shortCircuitRatio);
    EXPECT_FIGURE(r.HarmonicPercent[PCC2][s][5], kSixPulse.fifthHarmonicPercent);
    EXPECT_FIGURE(r.system.SystemCurrentThd[PCC2], kSixPulse.currentThd);
    EXPECT_FIGURE(r.system.SystemRmsAmps[PCC2], kSixPulse.rmsAmps);
    EXPECT_FIGURE(r.system.SystemVoltageThd[PCC2], kSixPulse.voltageThd);
    EXPECT_FIGURE(r.system.SystemVoltageThd[PCC1], kSixPulse.voltageThdPcc1);
    EXPECT_FIGURE(r.system.SystemIscToLoad[PCC2], kSixPulse.shortCircuitRatio);
    EXPECT_FIGURE(r.system.SystemFundamentalAmps[PCC1], kSixPulse.fundamentalAmpsPcc1);
    EXPECT_FIGURE(r.system.SystemIscToLoad[PCC1], kSixPulse.iscToLoadPcc1);
    // the referral to PCC1 scales every order alike
    EXPECT_NEAR(r.system.SystemCurrentThd[PCC1], r.system.SystemCurrentThd[PCC2], 1e-3);
    // A successful estimation shows no message to the user.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SingleSystem, SixPulseExampleFailsIeeeAndIecAtPcc2) {
    engine->estimateSystem(addExampleSystem());
    const ComplianceSet& c = r.systemCompliance;
    // The example's ratio falls in class 5, the band from 100 up to below 1000.
    EXPECT_EQ(IscToLoadClass(r.system.SystemIscToLoad[PCC2]), 5);
    // PCC3 is checked with PCC2 because its figures are taken over from PCC2.
    for (int pcc : {PCC2, PCC3}) {
        EXPECT_EQ(c.Ieee519SpecialPass[pcc], 0);
        EXPECT_EQ(c.Ieee519GeneralPass[pcc], 0);
        EXPECT_EQ(c.Ieee519DedicatedPass[pcc], 0);
        EXPECT_EQ(c.IecPass[pcc], 0);
    }
    EXPECT_FIGURE(IecLimitsFor(r.system.SystemIscToLoad[PCC2]).IecLimitI5, kSixPulse.iecFifthHarmonicLimit);
    EXPECT_GT(c.IndividualHarmonicViolations[PCC2], 0);
}

TEST_F(SingleSystem, ReactorsLowerTheDistortion) {
    engine->estimateSystem(addExampleSystem(1, AppSixPulseLineReactor3DcLink3));
    // The reactor configuration writes to its own slot, so the slot is looked up from the code
    // rather than reused.
    const int s = ConfigSlot(AppSixPulseLineReactor3DcLink3);
    EXPECT_FIGURE(r.HarmonicPercent[PCC2][s][5], kSixPulseVariants.reactorsFifthHarmonicPercent);
    EXPECT_FIGURE(r.system.SystemCurrentThd[PCC2], kSixPulseVariants.reactorsCurrentThd);
}

TEST_F(SingleSystem, LinearLoadUsesTheMotorPowerFactor) {
    // 100 HP motor: power factor 0.91 from the motor table.
    engine->estimateSystem(addExampleSystem(1, AppLinearLoad));
    // A linear load draws no harmonic current, so harmonic amps and both THDs are zero and RMS
    // equals the fundamental exactly.
    EXPECT_FIGURE(r.system.SystemFundamentalAmps[PCC2], kSixPulseVariants.linearLoadFundamentalAmps);
    EXPECT_EQ(r.system.SystemHarmonicAmps[PCC2], 0.0f);
    EXPECT_EQ(r.system.SystemCurrentThd[PCC2], 0.0f);
    EXPECT_EQ(r.system.SystemVoltageThd[PCC2], 0.0f);
    EXPECT_EQ(r.system.SystemRmsAmps[PCC2], r.system.SystemFundamentalAmps[PCC2]);
    const ComplianceSet& c = r.systemCompliance;
    // With zero distortion every PCC passes the special IEEE level and IEC.
    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        EXPECT_EQ(c.Ieee519SpecialPass[pcc], 1);
        EXPECT_EQ(c.IecPass[pcc], 1);
    }
}

TEST_F(SingleSystem, CountReadsTheSpectrumFurtherLeft) {
    engine->estimateSystem(addExampleSystem(1));
    // Figures of a single unit are kept to compare with the three-unit system estimated next in
    // the same slot.
    const float oneUnitHarmonics = r.system.SystemHarmonicAmps[PCC2];
    const float oneUnitRsc = r.SlotShortCircuitRatio[1];
    engine->estimateSystem(addExampleSystem(3));
    // Three units cut the short-circuit ratio to a third and triple the fundamental, yet harmonic
    // amps grow less than threefold because the spectrum is read at the lower ratio.
    EXPECT_NEAR(r.SlotShortCircuitRatio[1], oneUnitRsc / 3, 0.01);
    EXPECT_NEAR(r.system.SystemFundamentalAmps[PCC2], 3 * kSixPulse.fundamentalAmps.value, 0.05);
    EXPECT_LT(r.system.SystemHarmonicAmps[PCC2], 3 * oneUnitHarmonics);
}

TEST_F(SingleSystem, SlotHoldsOnlyTheSystemCalculatedLast) {
    const int first = addSystem(2, 30, 0.93);
    const int second = addSystem(3, 55, 0.94);
    const int sixPulse = addSystem(1, 11, 0.9);
    // Estimated in this order, the second system is the last and its slot must be the only one
    // left filled.
    engine->estimateSystem(sixPulse);
    engine->estimateSystem(first);
    engine->estimateSystem(second);
    // 55 / 0.94 is the second system's power over its efficiency, so slot 2 holds that system.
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
    // Every comparison here is exact, so PCC3 must carry bit-identical values, not a recomputation
    // that could round differently.
    engine->estimateSystem(addSystem(13, 150, 0.95, 2, 2));
    const SystemSummary& s = r.system;
    EXPECT_EQ(s.SystemCurrentThd[PCC3], s.SystemCurrentThd[PCC2]);
    EXPECT_EQ(s.SystemVoltageThd[PCC3], s.SystemVoltageThd[PCC2]);
    EXPECT_EQ(s.SystemIscToLoad[PCC3], s.SystemIscToLoad[PCC2]);
    EXPECT_EQ(r.HarmonicVolts[PCC3][13], r.HarmonicVolts[PCC2][13]);
    EXPECT_EQ(r.systemCompliance.IecPass[PCC3], r.systemCompliance.IecPass[PCC2]);
}

TEST_F(SingleSystem, ZeroVoltageEndsSilentlyAndKeepsTheMessageLine) {
    const int i = addExampleSystem();
    // The first estimation succeeds so there are results to be cleared by the failing one.
    ASSERT_TRUE(engine->estimateSystem(i));
    project.customer.V2 = 0;
    project.customer.KVA2 = 60000; // larger than the utility transformer
    // A zero voltage makes estimateSystem return false and zero the system's currents without
    // showing a message, while the sizing line stays set from the oversized user transformer.
    EXPECT_FALSE(engine->estimateSystem(i));
    EXPECT_EQ(r.system.SystemFundamentalAmps[PCC2], 0.0f);
    EXPECT_EQ(r.HarmonicAmps[PCC2][1][1], 0.0f);
    EXPECT_EQ(r.consistencyMessage, kUserTransformerSizing);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SingleSystem, UnknownConfigurationComputesNothing) {
    const int i = addExampleSystem();
    // A code with no configuration still returns true, but nothing is computed and the pass flags
    // stay 0, i.e. not passed.
    project.Systems[i].configurationCode = 20;
    EXPECT_TRUE(engine->estimateSystem(i));
    EXPECT_EQ(r.system.SystemFundamentalAmps[PCC2], 0.0f);
    EXPECT_EQ(r.systemCompliance.Ieee519GeneralPass[PCC2], 0);
}

// ---------------------------------------------------------------------------------------------------
// Project totals and transformer loading

struct Totals : EngineFixture, ::testing::Test {
    const ProjectTotals& t = results.totals;
};

TEST_F(Totals, OneSystemEqualsTheSystem) {
    addExampleSystem();
    ASSERT_EQ(engine->calculateProjectTotals(), TotalsOutcome::Completed);
    EXPECT_FIGURE(t.TotalFundamentalAmps[PCC2], kSixPulse.fundamentalAmps);
    EXPECT_FIGURE(t.TotalHarmonicAmps[PCC2], kSixPulse.harmonicAmps);
    EXPECT_FIGURE(t.TotalCurrentThd[PCC2], kSixPulse.currentThd);
    EXPECT_FIGURE(t.TotalIscToLoad[PCC2], kSixPulse.shortCircuitRatio);
    EXPECT_FIGURE(t.TotalVoltageThd[PCC2], kSixPulse.voltageThd);
    // Without an existing voltage distortion the shown voltage THD is exactly the judged one.
    EXPECT_EQ(t.TotalVoltageThdShown[PCC2], t.TotalVoltageThd[PCC2]);
    EXPECT_FIGURE(t.TotalKFactor[PCC2], kSixPulse.kFactor);
    EXPECT_FIGURE(t.TotalLoad, kSixPulse.totalLoadHp);
    EXPECT_EQ(results.totalCompliance.IecPass[PCC2], 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Totals, IdenticalSystemsAddUpWithoutChangingTheDistortion) {
    addExampleSystem();
    addExampleSystem();
    engine->calculateProjectTotals();
    // Two identical systems double the currents while their ratio, and so the current THD, is
    // unchanged.
    EXPECT_NEAR(t.TotalFundamentalAmps[PCC2], 2 * kSixPulse.fundamentalAmps.value, 0.02);
    EXPECT_NEAR(t.TotalHarmonicAmps[PCC2], 2 * kSixPulse.harmonicAmps.value, 0.02);
    EXPECT_FIGURE(t.TotalCurrentThd[PCC2], kSixPulse.currentThd);
    // The voltage THD about doubles, as the same source impedance now carries twice the harmonic
    // current.
    EXPECT_NEAR(t.TotalVoltageThd[PCC2], 2 * kSixPulse.voltageThd.value, 0.01);
}

TEST_F(Totals, CountOfTwoHalvesTheShortCircuitRatio) {
    addExampleSystem(2);
    engine->calculateProjectTotals();
    // One system with a count of 2 is not the same as two systems: its spectrum is read at half
    // the short-circuit ratio.
    EXPECT_FIGURE(t.TotalCurrentThd[PCC2], kSixPulseVariants.twoUnitsCurrentThd);
}

TEST_F(Totals, PreExistingLoad) {
    addExampleSystem();
    // The existing 100 A at 20 % THD is split into fundamental and harmonic parts that join the
    // systems' totals.
    project.customer.existingRmsAmps = 100;
    project.customer.existingCurrentThd = 20.0;
    engine->calculateProjectTotals();
    EXPECT_FIGURE(t.ExistingFundamentalAmps, kPreExistingLoad.existingFundamentalAmps);
    EXPECT_FIGURE(t.ExistingHarmonicAmps, kPreExistingLoad.existingHarmonicAmps);
    EXPECT_FIGURE(t.TotalFundamentalAmps[PCC2], kPreExistingLoad.totalFundamentalAmps);
    EXPECT_FIGURE(t.TotalCurrentThd[PCC2], kPreExistingLoad.totalCurrentThd);
    EXPECT_FIGURE(t.TotalHarmonicAmps[PCC2], kPreExistingLoad.totalHarmonicAmps);
    EXPECT_FIGURE(t.TotalIscToLoad[PCC2], kPreExistingLoad.totalIscToLoad);
    EXPECT_FIGURE(t.ExistingKva, kPreExistingLoad.existingKva);
    // order 1 of the total spectrum drops below 100 % with an existing load
    EXPECT_LT(results.HarmonicPercent[PCC2][TotalSlot][1], 100.0f);
}

// The existing load sits at PCC2 like the systems: at a specified PCC1 its currents and its voltage
// distortion are referred by the voltage ratio as the systems' currents are.
TEST_F(Totals, PreExistingLoadAtASpecifiedPcc1) {
    addExampleSystem();
    // Giving the utility's kVA, voltage and impedance makes PCC1 specified, so the network figures
    // below are derived from these fields.
    project.customer.KVA1 = kSpecifiedPcc1.utilityKva;
    project.customer.V1 = kSpecifiedPcc1.utilityVolts;
    project.customer.Z1 = kSpecifiedPcc1.utilityImpedancePercent;
    project.customer.existingVoltageThd = kSpecifiedPcc1.existingVoltageThd;
    project.customer.existingRmsAmps = 100;
    project.customer.existingCurrentThd = 20.0;
    ASSERT_EQ(engine->calculateProjectTotals(), TotalsOutcome::Completed);
    const NetworkQuantities& network = results.network;
    EXPECT_FIGURE(network.UtilityRatedAmps, kSpecifiedPcc1.utilityRatedAmps);
    EXPECT_FIGURE(network.UtilityShortCircuitAmps, kSpecifiedPcc1.utilityShortCircuitAmps);
    EXPECT_FIGURE(network.UtilityInductanceMicroH, kSpecifiedPcc1.utilityInductanceMicroH);
    EXPECT_FIGURE(t.TotalFundamentalAmps[PCC1], kSpecifiedPcc1.totalFundamentalAmps);
    EXPECT_FIGURE(t.TotalHarmonicAmps[PCC1], kSpecifiedPcc1.totalHarmonicAmps);
    EXPECT_FIGURE(t.TotalCurrentThd[PCC1], kSpecifiedPcc1.totalCurrentThd);
    EXPECT_FIGURE(t.TotalIscToLoad[PCC1], kSpecifiedPcc1.totalIscToLoad);
    EXPECT_FIGURE(t.TotalVoltageThd[PCC1], kSpecifiedPcc1.voltageThd);
    EXPECT_FIGURE(t.TotalVoltageThdShown[PCC1], kSpecifiedPcc1.voltageThdShown);
    const TransformerLoading& loading = results.loading;
    EXPECT_FIGURE(loading.TransformerCapacityAmps[UtilityTransformer],
                  kSpecifiedPcc1.utilityTransformerCapacityAmps);
    EXPECT_FIGURE(loading.TransformerLoadPercent[UtilityTransformer],
                  kSpecifiedPcc1.utilityTransformerLoadPercent);
    // PCC2 does not depend on the utility transformer
    EXPECT_FIGURE(t.TotalFundamentalAmps[PCC2], kPreExistingLoad.totalFundamentalAmps);
    EXPECT_FIGURE(t.TotalCurrentThd[PCC2], kPreExistingLoad.totalCurrentThd);
}

TEST_F(Totals, ExistingVoltageDistortionIsShownButNotJudged) {
    // A linear load adds no distortion of its own, so the judged voltage THD stays zero.
    addExampleSystem(1, AppLinearLoad);
    project.customer.existingVoltageThd = 4.0;
    engine->calculateProjectTotals();
    // The existing 4 % appears only in the shown value; compliance reads the judged value, so the
    // special level still passes.
    EXPECT_NEAR(t.TotalVoltageThdShown[PCC2], 4.0, 1e-6);
    EXPECT_EQ(t.TotalVoltageThd[PCC2], 0.0f);
    EXPECT_EQ(results.totalCompliance.Ieee519SpecialPass[PCC2], 1);
}

TEST_F(Totals, NoSystemsShowsZerosAndNoMessage) {
    // With no systems the totals stay zero and the outcome is NoSystems, not a failure.
    EXPECT_EQ(engine->calculateProjectTotals(), TotalsOutcome::NoSystems);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(t.TotalFundamentalAmps[PCC2], 0.0f);
}

TEST_F(Totals, OnlyUnknownConfigurationsReportError0001) {
    addExampleSystem();
    // The only system gets a code with no slot, so no system can be estimated and the totals
    // report Failed with exactly one information message.
    project.Systems[1].configurationCode = 14;
    EXPECT_EQ(engine->calculateProjectTotals(), TotalsOutcome::Failed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Calculation Error Code: 0001");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
}

TEST_F(Totals, KilowattUnitsCountTheExistingLoadAsKw) {
    project.PowerUnitsKW = true;
    addExampleSystem(2);
    project.customer.existingRmsAmps = 100;
    project.customer.existingCurrentThd = 20.0;
    engine->calculateProjectTotals();
    // In kW units the load adds the two units' motor kW and the existing load's kVA as if it were
    // kW.
    EXPECT_NEAR(t.TotalLoad, 2 * kSixPulse.motorKw + t.ExistingKva, 1e-6);
}

// The totals add each system's currents as its own estimation gives them, and leave the
// single-system results of the last system exactly as estimating that system alone leaves them.
struct TotalsOverManySystems : Totals {
    // Six systems cover shared slots, a linear load, a count of 3, a fault and two further
    // configurations; the fourth system's zero efficiency makes its estimation fault.
    TotalsOverManySystems() {
        addSystem(AppSixPulse, 55, 0.95);
        addSystem(AppLinearLoad, 30, 0.92, 3);
        addSystem(AppSixPulse, 75, 0.94, 2); // the same slot as the first system
        addSystem(AppSixPulse, 22, 0.0);     // no efficiency: its estimation faults at once
        addSystem(AppEighteenPulse, 110, 0.96);
        addSystem(AppSixPulseLineReactor3DcLink3, 45, 0.93);
    }

    // Every system estimated on its own, its currents added up in index order.
    SlotArray currentsAddedUp() {
        auto alone = std::make_unique<Results>();
        // A separate engine writes into its own Results over the same project, so the fixture's
        // results stay untouched.
        HarmonicEngine single(project, limits, *alone, messages);
        SlotArray sum{};
        // Each system's slot row is added into TotalSlot right after its own estimation, since the
        // next estimation clears it.
        for (int i = 1; i <= project.NumSystems; ++i) {
            single.estimateSystem(i);
            const int s = ConfigSlot(project.Systems[static_cast<size_t>(i)].configurationCode);
            for (int pcc = 0; pcc < kPccCount; ++pcc)
                for (size_t h = 1; h <= kHarmonicOrders; ++h)
                    sum[static_cast<size_t>(pcc)][TotalSlot][h] +=
                        alone->HarmonicAmps[static_cast<size_t>(pcc)][static_cast<size_t>(s)][h];
        }
        return sum;
    }
};

TEST_F(TotalsOverManySystems, AddTheCurrentsOfEachSystemsOwnEstimation) {
    const SlotArray expected = currentsAddedUp();
    // EXPECT_EQ on floats means the totals must add the same values in the same index order to
    // match bit for bit.
    ASSERT_EQ(engine->calculateProjectTotals(), TotalsOutcome::Completed);
    for (int pcc = 0; pcc < kPccCount; ++pcc)
        EXPECT_EQ(results.HarmonicAmps[static_cast<size_t>(pcc)][TotalSlot],
                  expected[static_cast<size_t>(pcc)][TotalSlot])
            << "PCC" << pcc + 1;
}

TEST_F(TotalsOverManySystems, LeaveTheLastSystemsEstimationBehind) {
    engine->calculateProjectTotals();
    auto alone = std::make_unique<Results>();
    HarmonicEngine single(project, limits, *alone, messages);
    // A fresh engine estimating only the last system gives the reference for what the totals must
    // leave behind.
    ASSERT_TRUE(single.estimateSystem(project.NumSystems));

    // All five spectrum arrays are compared across every slot, not just the last system's slot.
    for (const SlotArray Results::*array :
         {&Results::HarmonicAmps, &Results::HarmonicPercent, &Results::WeightedHarmonic,
          &Results::HarmonicVolts, &Results::HarmonicVoltPercent})
        for (size_t pcc = 0; pcc < kPccCount; ++pcc)
            for (size_t slot = 0; slot < kSystemSlots; ++slot)
                EXPECT_EQ((results.*array)[pcc][slot], ((*alone).*array)[pcc][slot]) << "slot " << slot;
    EXPECT_EQ(results.SlotInputKw, alone->SlotInputKw);
    EXPECT_EQ(results.SlotShortCircuitRatio, alone->SlotShortCircuitRatio);
    EXPECT_EQ(results.SlotCurrentThd, alone->SlotCurrentThd);
    EXPECT_EQ(results.SlotVoltageThd, alone->SlotVoltageThd);
    EXPECT_EQ(results.system.SystemRmsAmps, alone->system.SystemRmsAmps);
    EXPECT_EQ(results.system.SystemVoltageThd, alone->system.SystemVoltageThd);
    EXPECT_EQ(results.system.SystemIscToLoad, alone->system.SystemIscToLoad);
    EXPECT_EQ(results.systemCompliance.IecPass, alone->systemCompliance.IecPass);
    EXPECT_EQ(results.systemCompliance.Ieee519SpecialPass, alone->systemCompliance.Ieee519SpecialPass);
    EXPECT_EQ(results.systemCompliance.IndividualHarmonicViolations,
              alone->systemCompliance.IndividualHarmonicViolations);
}

TEST_F(TotalsOverManySystems, AFaultingSystemAddsNothingOfTheOneBeforeItInItsSlot) {
    engine->calculateProjectTotals();
    const float withFault = results.HarmonicAmps[PCC2][TotalSlot][5];
    // System 4 shares its slot with systems 1 and 3; removing its slot leaves the order-5 total
    // unchanged. So while it faults it adds nothing, and in particular not the currents system 3
    // left in that slot.
    project.Systems[4].configurationCode = 14; // the faulting system no longer has a slot at all
    engine->calculateProjectTotals();
    EXPECT_EQ(results.HarmonicAmps[PCC2][TotalSlot][5], withFault);
}

struct Loading : EngineFixture, ::testing::Test {
    // The reference is non-const because the tests call overloaded on it.
    TransformerLoading& l = results.loading;
};

TEST_F(Loading, ExampleSystemDeratesTheUserTransformer) {
    addExampleSystem();
    engine->calculateProjectTotals();
    EXPECT_FIGURE(l.TransformerDerating[UserTransformer], kSixPulse.userTransformerDerating);
    EXPECT_FIGURE(l.TransformerCapacityAmps[UserTransformer], kSixPulse.userTransformerCapacityAmps);
    EXPECT_FIGURE(l.TransformerLoadPercent[UserTransformer], kSixPulse.userTransformerLoadPercent);
    // Loading within the ratings leaves the consistency message empty.
    EXPECT_TRUE(results.consistencyMessage.empty());
}

TEST_F(Loading, LinearLoadAtHalfTheRating) {
    // updateNetworkModel must run first, as the loading uses the rated amps it computes.
    engine->updateNetworkModel();
    // A K-factor of 1 at both PCCs means no harmonic heating, so the derating stays 1.
    results.totals.TotalKFactor = {1, 1};
    // 902.1 A is half the rated current of the fixture's 1 500 kVA user transformer, giving 50 %
    // load.
    results.totals.TotalFundamentalAmps[PCC2] = 902.1f;
    ASSERT_TRUE(engine->updateTransformerLoading());
    EXPECT_FLOAT_EQ(l.TransformerEddyLossFactor[UserTransformer], 0.15f);
    EXPECT_FLOAT_EQ(l.TransformerDerating[UserTransformer], 1.0f);
    EXPECT_NEAR(l.TransformerLoadPercent[UserTransformer], 50.0, 0.01);
}

TEST_F(Loading, EddyLossFactorSteps) {
    // A user transformer up to 1000 kVA gets an eddy loss factor of 0.12, and anything above gets
    // 0.15, so 1000.5 kVA is already in the higher step.
    for (auto [kva, factor] : {std::pair{1000.0, 0.12f}, std::pair{1000.5, 0.15f}, std::pair{500.0, 0.12f}}) {
        project.customer.KVA2 = kva;
        engine->updateNetworkModel();
        engine->updateTransformerLoading();
        EXPECT_FLOAT_EQ(l.TransformerEddyLossFactor[UserTransformer], factor) << kva;
    }
}

TEST_F(Loading, ConsistencyMessageOrder) {
    engine->updateNetworkModel();
    results.totals.TotalKFactor = {1, 1};
    const float rated = results.network.CustomerRatedAmps;

    // Loading exactly at the rating is not an overload, so the limit is compared strictly.
    results.totals.TotalFundamentalAmps[PCC2] = rated; // exactly 100 %: not an overload
    engine->updateTransformerLoading();
    EXPECT_FALSE(l.overloaded(UserTransformer));
    EXPECT_EQ(results.consistencyMessage, "");

    results.totals.TotalFundamentalAmps[PCC2] = rated * 1.2f;
    engine->updateTransformerLoading();
    EXPECT_EQ(results.consistencyMessage, kUserOverloaded);

    // The user transformer is still overloaded, yet the utility overload message replaces the user
    // one.
    results.totals.TotalFundamentalAmps[PCC1] = results.network.UtilityRatedAmps * 1.5f;
    engine->updateTransformerLoading();
    EXPECT_EQ(results.consistencyMessage, kUtilityOverloaded);

    project.customer.KVA1 = 1000; // utility smaller than the 1 500 kVA user transformer
    // The sizing message is set by updateNetworkModel alone, before any loading update.
    engine->updateNetworkModel();
    EXPECT_EQ(results.consistencyMessage, kUserTransformerSizing);
}

} // namespace
