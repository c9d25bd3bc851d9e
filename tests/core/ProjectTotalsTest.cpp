/*
 * Checks the engine's project totals and transformer loading through EngineFixture. Totals tests
 * add systems, optionally set an existing load through the input texts, run CalculateProjectTotals
 * and read results.totals. Loading tests call UpdateNetworkModel before UpdateTransformerLoading,
 * sometimes writing the totals directly so the loading sees exact currents.
 */
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace quellix;
using namespace quellix::testing;

namespace {

struct Totals : EngineFixture, ::testing::Test {
    // Bound to the fixture's results, so it reads whatever the last calculation wrote.
    const ProjectTotals& t = results.totals;
};

TEST_F(Totals, OneSystemEqualsTheSystem) {
    // 74.6 kW is 100 HP, the TotalLoad checked below.
    addSystem(1, 74.6, 0.95);
    ASSERT_EQ(engine->CalculateProjectTotals(), TotalsOutcome::Completed);
    EXPECT_NEAR(t.TotalFundamentalAmps[PCC2], 101.43, 0.01);
    EXPECT_NEAR(t.TotalHarmonicAmps[PCC2], 95.68, 0.01);
    EXPECT_NEAR(t.TotalCurrentThd[PCC2], 94.33, 0.01);
    EXPECT_NEAR(t.TotalIscToLoad[PCC2], 309.35, 0.01);
    EXPECT_NEAR(t.TotalVoltageThd[PCC2], 2.14, 0.005);
    // With no existing voltage distortion, the shown voltage THD equals the judged one.
    EXPECT_EQ(t.TotalVoltageThdShown[PCC2], t.TotalVoltageThd[PCC2]);
    EXPECT_NEAR(t.TotalKFactor[PCC2], 23.66, 0.01);
    EXPECT_NEAR(t.TotalLoad, 100.0, 1e-9); // HP
    // An IecPass of 0 marks a fail at that point.
    EXPECT_EQ(results.totalCompliance.IecPass[PCC2], 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Totals, IdenticalSystemsAddUpWithoutChangingTheDistortion) {
    addSystem(1, 74.6, 0.95);
    addSystem(1, 74.6, 0.95);
    engine->CalculateProjectTotals();
    EXPECT_NEAR(t.TotalFundamentalAmps[PCC2], 2 * 101.43, 0.02);
    EXPECT_NEAR(t.TotalHarmonicAmps[PCC2], 2 * 95.68, 0.02);
    // Currents double while their ratio, the current THD, stays the same; the voltage THD doubles.
    EXPECT_NEAR(t.TotalCurrentThd[PCC2], 94.33, 0.01);
    EXPECT_NEAR(t.TotalVoltageThd[PCC2], 2 * 2.14, 0.01);
}

TEST_F(Totals, CountOfTwoHalvesTheShortCircuitRatio) {
    addSystem(1, 74.6, 0.95, 2);
    engine->CalculateProjectTotals();
    EXPECT_NEAR(t.TotalCurrentThd[PCC2], 80.0, 0.05);
}

TEST_F(Totals, PreExistingLoad) {
    addSystem(1, 74.6, 0.95);
    inputs.texts.existingRmsAmps = "100";
    inputs.texts.existingCurrentThd = "20.0";
    engine->CalculateProjectTotals();
    // The existing fundamental is √(100² − 20²) = 97.98 A, with the harmonic current 20 % of the
    // 100 A RMS. The total fundamental is 101.43 + 97.98 = 199.41 A, the harmonic current adds in
    // quadrature, √(95.68² + 20²) = 97.75 A, and Isc/load falls to 309.35 × 101.43 / 199.41 =
    // 157.35.
    EXPECT_NEAR(t.ExistingFundamentalAmps, 97.98, 0.01);
    EXPECT_NEAR(t.ExistingHarmonicAmps, 20.0, 1e-9);
    EXPECT_NEAR(t.TotalFundamentalAmps[PCC2], 199.41, 0.01);
    EXPECT_NEAR(t.TotalCurrentThd[PCC2], 51.98, 0.01);
    EXPECT_NEAR(t.TotalHarmonicAmps[PCC2], 97.75, 0.01);
    EXPECT_NEAR(t.TotalIscToLoad[PCC2], 157.35, 0.01);
    EXPECT_NEAR(t.ExistingKva, 81.46, 0.01);
    // order 1 of the total spectrum drops below 100 % with an existing load
    EXPECT_LT(results.HarmonicPercent[PCC2][TotalSlot][1], 100.0f);
}

TEST_F(Totals, ExistingVoltageDistortionIsShownButNotJudged) {
    addSystem(0, 74.6, 0.95);
    inputs.texts.existingVoltageThd = "4.0";
    engine->CalculateProjectTotals();
    EXPECT_NEAR(t.TotalVoltageThdShown[PCC2], 4.0, 1e-6);
    EXPECT_EQ(t.TotalVoltageThd[PCC2], 0.0f);
    // The 4 % existing voltage distortion is only shown, so the linear load still passes Special.
    EXPECT_EQ(results.totalCompliance.Ieee519SpecialPass[PCC2], 1);
}

TEST_F(Totals, NoSystemsShowsZerosAndNoMessage) {
    // No systems gives the NoSystems outcome with zeroed totals and no message.
    EXPECT_EQ(engine->CalculateProjectTotals(), TotalsOutcome::NoSystems);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(t.TotalFundamentalAmps[PCC2], 0.0f);
}

TEST_F(Totals, OnlyUnknownConfigurationsReportError0001) {
    addSystem(1, 74.6, 0.95);
    // Code 14 is not a known configuration, so the only system is rejected and the outcome is
    // Failed with one information message.
    project.Systems[1].configurationCode = 14;
    EXPECT_EQ(engine->CalculateProjectTotals(), TotalsOutcome::Failed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Calculation Error Code: 0001");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
}

TEST_F(Totals, KilowattUnitsCountTheExistingLoadAsKw) {
    project.PowerUnitsKW = true;
    addSystem(1, 74.6, 0.95, 2);
    inputs.texts.existingRmsAmps = "100";
    inputs.texts.existingCurrentThd = "20.0";
    engine->CalculateProjectTotals();
    // In kW units the load sums the drives' kW and the existing load's kVA.
    EXPECT_NEAR(t.TotalLoad, 2 * 74.6 + t.ExistingKva, 1e-6);
}

struct Loading : EngineFixture, ::testing::Test {
    TransformerLoading& l = results.loading;
};

TEST_F(Loading, ExampleSystemDeratesTheUserTransformer) {
    addSystem(1, 74.6, 0.95);
    engine->CalculateProjectTotals();
    // The 1500 kVA, 480 V transformer is rated 1500000 / (√3 × 480) ≈ 1804.2 A, and 0.5028 ×
    // 1804.2 ≈ 907.1 A of capacity.
    EXPECT_NEAR(l.TransformerDerating[UserTransformer], 0.5028, 0.0001);
    EXPECT_NEAR(l.TransformerCapacityAmps[UserTransformer], 907.1, 0.1);
    EXPECT_NEAR(l.TransformerLoadPercent[UserTransformer], 11.2, 0.05);
    EXPECT_TRUE(results.consistencyMessage.empty());
}

TEST_F(Loading, LinearLoadAtHalfTheRating) {
    engine->UpdateNetworkModel();
    results.totals.TotalKFactor = {1, 1};
    // Half of the ≈1804.2 A rating, with a K-factor of 1 so no derating applies.
    results.totals.TotalFundamentalAmps[PCC2] = 902.1f;
    ASSERT_TRUE(engine->UpdateTransformerLoading());
    EXPECT_FLOAT_EQ(l.TransformerEddyLossFactor[UserTransformer], 0.15f);
    EXPECT_FLOAT_EQ(l.TransformerDerating[UserTransformer], 1.0f);
    EXPECT_NEAR(l.TransformerLoadPercent[UserTransformer], 50.0, 0.01);
}

TEST_F(Loading, EddyLossFactorSteps) {
    // The eddy loss factor is 0.12 up to and including 1000 kVA and 0.15 above it.
    for (auto [kva, factor] :
         {std::pair{"1000", 0.12f}, std::pair{"1000.5", 0.15f}, std::pair{"500", 0.12f}}) {
        inputs.texts.userKva = kva;
        engine->UpdateNetworkModel();
        engine->UpdateTransformerLoading();
        EXPECT_FLOAT_EQ(l.TransformerEddyLossFactor[UserTransformer], factor) << kva;
    }
}

TEST_F(Loading, ConsistencyMessageOrder) {
    engine->UpdateNetworkModel();
    results.totals.TotalKFactor = {1, 1};
    const float rated = results.network.CustomerRatedAmps;

    // Loading equal to the rating does not count as an overload.
    results.totals.TotalFundamentalAmps[PCC2] = rated; // exactly 100 %: not an overload
    engine->UpdateTransformerLoading();
    EXPECT_FALSE(l.overloaded(UserTransformer));
    EXPECT_EQ(results.consistencyMessage, "");

    results.totals.TotalFundamentalAmps[PCC2] = rated * 1.2f;
    engine->UpdateTransformerLoading();
    EXPECT_EQ(results.consistencyMessage, kUserOverloaded);

    // Once the utility transformer is also overloaded, its message replaces the user
    // transformer's.
    results.totals.TotalFundamentalAmps[PCC1] = results.network.UtilityRatedAmps * 1.5f;
    engine->UpdateTransformerLoading();
    EXPECT_EQ(results.consistencyMessage, kUtilityOverloaded);

    // UpdateNetworkModel alone sets the sizing message when the utility transformer is smaller
    // than the user's.
    inputs.texts.utilityKva = "1000"; // utility smaller than the 1 500 kVA user transformer
    engine->UpdateNetworkModel();
    EXPECT_EQ(results.consistencyMessage, kUserTransformerSizing);
}

} // namespace
