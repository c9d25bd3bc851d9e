/*
 * Tests the label tables built from estimates: per-system labels, a system's contribution labels,
 * project totals, the project summary and transformer loads. The fixture adds worked-example
 * systems and runs the estimates. byName turns each label list into a name-to-text map, and shown
 * formats a worked example's figure as a label would, so every expectation follows the chosen
 * NumberFormat. The last test reruns a session after clearing its systems, checks that no earlier
 * figure or verdict survives, and checks that a failed run gives no labels.
 */
#include "tests/support/EstimateFixture.h"
#include "tests/support/ResultLabelNames.h"
#include "tests/support/WorkedExamples.h"

#include <gtest/gtest.h>

#include <map>

using namespace quellix;
using namespace quellix::testing;

namespace {

// A repeated name keeps the text of its last occurrence.
std::map<std::string, std::string> byName(const LabelTexts& labels) {
    std::map<std::string, std::string> out;
    for (const LabelText& l : labels)
        out[l.name] = l.text;
    return out;
}

// A worked example's figure as a label shows it.
std::string shown(const Figure& figure, int decimals, const NumberFormat& format) {
    return FormatNumber(figure.value, decimals, format);
}

// Joins the estimate fixture with a gtest fixture so that TEST_F bodies reach its project, session
// and format.
struct Labels : EstimateFixture, ::testing::Test {};

TEST_F(Labels, SystemLabelsInBothNumberFormats) {
    const int i = addExampleSystem();
    const SystemEstimate system = estimateSystem(i);
    ASSERT_TRUE(system.completed);
    const NumberFormat dotComma = NumberFormat::fromSeparators(".", ",");
    const NumberFormat commaDot = NumberFormat::fromSeparators(",", ".");
    // The same estimate is rendered twice, so only the number format differs between the two maps.
    const auto dot = byName(SingleSystemLabels(system, dotComma));
    const auto comma = byName(SingleSystemLabels(system, commaDot));
    EXPECT_EQ(dot.at("lblIscLoadPcc1Value"), shown(kSixPulse.iscToLoadPcc1, 1, dotComma)); // "7,411.5"
    EXPECT_EQ(comma.at("lblIscLoadPcc1Value"), shown(kSixPulse.iscToLoadPcc1, 1, commaDot));
    EXPECT_EQ(dot.at("lblITddPcc2Value"), shown(kSixPulse.currentThd, 1, dotComma));
    EXPECT_EQ(comma.at("lblITddPcc3Value"), shown(kSixPulse.currentThd, 1, commaDot));
    EXPECT_EQ(dot.at("lblAmpsFundamentalPcc2Value"), shown(kSixPulse.fundamentalAmps, 1, dotComma));
    // Verdicts are words and do not depend on the number format.
    EXPECT_EQ(dot.at("lblSpecialPcc2Ieee519"), "No");
    EXPECT_EQ(dot.at("lblIecPcc3Iec"), "No");
    EXPECT_EQ(dot.size(), 27u); // 5 figures and 4 verdicts at three points

    const auto contribution =
        byName(ContributionLabels(project, i, session().supply(), system.network, NumberFormat{}));
    EXPECT_EQ(contribution.at("lblUtilityIscValue"),
              shown(kDefaultSupply.utilityShortCircuitAmps, 0, dotComma));
    EXPECT_EQ(contribution.at("lblUserZValue"), "5.75");
    EXPECT_EQ(contribution.at("lblContributionLoadValue"), shown(kSixPulse.totalLoadHp, 0, dotComma));
    EXPECT_EQ(contribution.at("lblContributionLoadUnits"), "HP");
}

TEST_F(Labels, TotalsLabels) {
    addExampleSystem();
    const ProjectEstimate estimate = estimateProject();
    ASSERT_EQ(estimate.outcome, TotalsOutcome::Completed);
    // format comes from the fixture and is used both to build the labels and to form the expected
    // texts.
    const auto totals = byName(TotalsLabels(estimate, format));
    EXPECT_EQ(totals.at("lblStep5ITddPcc2Value"), shown(kSixPulse.currentThd, 1, format));
    EXPECT_EQ(totals.at("lblStep5IscLoadPcc3Value"), shown(kSixPulse.shortCircuitRatio, 1, format));
    EXPECT_EQ(totals.at("lblStep5GeneralPcc2Value"), "No");
    const auto summary = byName(ProjectSummaryLabels(estimate, false, format));
    EXPECT_EQ(summary.at("lblStep5LoadValue"), shown(kSixPulse.totalLoadHp, 0, format) + " HP");
    const std::string load = shown(kSixPulse.userTransformerLoadPercent, 1, format);
    EXPECT_EQ(summary.at("PCC2LOAD"), load + " %");
    // The transformer label wraps the same percentage as the summary in "Load: (… %)".
    EXPECT_EQ(byName(TransformerLoadLabels(estimate, format)).at("PCC2_TR_LOAD"), "Load: (" + load + " %)");
}

TEST_F(Labels, NoSystemsReadZeroAndJudgeNothing) {
    // Figures of an earlier project must not survive into an empty one: first a plant that overloads
    // the user transformer and passes the linear load's verdicts, then the same session without systems.
    addSystem(AppLinearLoad, 1500, 0.95);
    // This run first overloads the user transformer and passes the PCC2 verdict, so the empty run
    // has state to clear.
    const ProjectEstimate loaded = session().recalculate(0).project;
    ASSERT_TRUE(loaded.transformers[UserTransformer].overloaded());
    ASSERT_TRUE(loaded.totals[PCC2].ieee519Special);
    ASSERT_EQ(loaded.message, kUserOverloaded);
    // Only the count is set to zero; the recalculation must then treat the project as having no
    // systems.
    project.NumSystems = 0;
    const ProjectEstimate estimate = session().recalculate(0).project;
    ASSERT_EQ(estimate.outcome, TotalsOutcome::NoSystems);
    EXPECT_FALSE(estimate.transformers[UserTransformer].overloaded());
    EXPECT_EQ(estimate.message, "");
    const auto totals = byName(TotalsLabels(estimate, format));
    // Of the 28 labels, lblContributionLoadValue reads 0, the verdict labels read N/A and every
    // other figure reads 0.0.
    EXPECT_EQ(totals.size(), 28u);
    for (const auto& [name, text] : totals) {
        const bool verdict =
            name.find("Special") != std::string::npos || name.find("General") != std::string::npos ||
            name.find("Dedicated") != std::string::npos || name.find("Iec") != std::string::npos;
        EXPECT_EQ(text, name == "lblContributionLoadValue" ? "0" : verdict ? "N/A" : "0.0") << name;
    }
    // The empty transformer labels read 0.0 % without needing any estimate.
    EXPECT_EQ(byName(EmptyTransformerLoadLabels(format)).at("PCC1_TR_LOAD"), "Load: (0.0 %)");
    // a failed run writes no result labels
    ProjectEstimate failed = estimate;
    // Changing only the outcome of an otherwise valid estimate shows that Failed alone suppresses
    // every label.
    failed.outcome = TotalsOutcome::Failed;
    EXPECT_TRUE(TotalsLabels(failed, format).empty());
}

} // namespace
