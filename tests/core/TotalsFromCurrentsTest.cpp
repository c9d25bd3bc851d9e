/*
 * Checks that project totals rebuilt from per-system harmonic currents match the whole-project
 * estimate exactly. Each case gives a fixture project the same four systems and estimates the
 * whole project first. Then it estimates each system alone and adds its currents at both PCCs into
 * two order-indexed arrays. totalsFromCurrents turns those arrays into a ProjectEstimate, which is
 * compared field by field with the whole one.
 */
#include "core/ProjectEstimate.h"

#include "tests/support/EstimateFixture.h"

#include <gtest/gtest.h>

namespace quellix::testing {
namespace {

// Totals made from the systems' currents, each system estimated on its own and the currents summed in
// project order, are the totals of the estimate of the whole project, figure for figure.
TEST(TotalsFromCurrents, EqualTheEstimateOfTheWholeProject) {
    struct Case {
        const char* name;
        double userKva;
        double existingRmsAmps;
    };
    // The cases vary only the customer side: a roomy user transformer, the same with an existing
    // load, and a 150 kVA transformer under the same systems.
    const Case cases[] = {
        {"within its transformer", 1500, 0},
        {"with a pre-existing load", 1500, 120},
        {"overloaded user transformer", 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EstimateFixture f;
        f.project.customer.KVA2 = c.userKva;
        f.project.customer.existingRmsAmps = c.existingRmsAmps;
        // The existing THD figures are set only when an existing current is given, so a case
        // without existing load carries no distortion either.
        f.project.customer.existingCurrentThd = c.existingRmsAmps > 0 ? 12 : 0;
        f.project.customer.existingVoltageThd = c.existingRmsAmps > 0 ? 1.5 : 0;
        f.addSystem(AppSixPulse, 55, 0.95, 2);
        f.addSystem(AppLinearLoad, 30, 0.9);
        f.addSystem(AppEighteenPulse, 110, 0.96, 1, SeriesCedar);
        f.addSystem(AppActiveFilter, 37, 0.95, 3, SeriesBirch);
        const ProjectEstimate whole = f.estimateProject();

        // Value-initialized to zero; index 0 is never added to, since the arrays are indexed by
        // order.
        OrderArray pcc1{}, pcc2{};
        // Systems are stored from index 1 to NumSystems.
        for (int i = 1; i <= f.project.NumSystems; ++i) {
            const SystemEstimate system =
                f.session().estimateRecord(f.project.Systems[static_cast<size_t>(i)]);
            for (size_t h = 1; h <= kHarmonicOrders; ++h) {
                // Shifts between two indexings: OrderArray holds order h at index h, while
                // harmonicAmpsByOrder is zero-based and holds it at h − 1.
                pcc1[h] += system.pcc[0].harmonicAmpsByOrder[h - 1];
                pcc2[h] += system.pcc[1].harmonicAmpsByOrder[h - 1];
            }
        }
        const ProjectEstimate summed = f.session().totalsFromCurrents(pcc1, pcc2);

        // Exact equality, not a tolerance, so these sums must be built in the same order as the
        // whole estimate's. Floating-point addition depends on order, and reordering the loop
        // could change the last bits.
        EXPECT_EQ(summed.outcome, whole.outcome);
        EXPECT_EQ(summed.message, whole.message);
        EXPECT_EQ(summed.totalLoad, whole.totalLoad);
        for (int pcc : {PCC1, PCC2}) {
            const PccFigures& a = summed.totals[static_cast<size_t>(pcc)];
            const PccFigures& b = whole.totals[static_cast<size_t>(pcc)];
            EXPECT_EQ(a.fundamentalAmps, b.fundamentalAmps) << pcc;
            EXPECT_EQ(a.currentThd, b.currentThd) << pcc;
            EXPECT_EQ(a.voltageThdShown, b.voltageThdShown) << pcc;
            EXPECT_EQ(a.iscToLoad, b.iscToLoad) << pcc;
            EXPECT_EQ(a.kFactor, b.kFactor) << pcc;
            EXPECT_EQ(a.transformerLoadPercent, b.transformerLoadPercent) << pcc;
            EXPECT_EQ(a.ieee519General, b.ieee519General) << pcc;
            EXPECT_EQ(a.iec, b.iec) << pcc;
            EXPECT_EQ(a.harmonicPercent, b.harmonicPercent) << pcc;
            EXPECT_EQ(a.harmonicVoltPercent, b.harmonicVoltPercent) << pcc;
        }
    }
}

} // namespace
} // namespace quellix::testing
