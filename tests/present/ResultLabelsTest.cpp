#include "present/ResultLabels.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace quellix;
using namespace quellix::testing;

namespace {

std::map<std::string, std::string> byName(const LabelTexts& labels) {
    std::map<std::string, std::string> out;
    for (const LabelText& l : labels)
        out[l.name] = l.text;
    return out;
}

struct Labels : EngineFixture, ::testing::Test {};

TEST_F(Labels, SystemLabelsInBothNumberFormats) {
    const int i = addSystem(1, 74.6, 0.95);
    ASSERT_TRUE(engine->estimateSystem(i));
    const auto dot = byName(SingleSystemLabels(results, NumberFormat::fromSeparators(".", ",")));
    const auto comma = byName(SingleSystemLabels(results, NumberFormat::fromSeparators(",", ".")));
    EXPECT_EQ(dot.at("lblIscLoadPcc1Value"), "7,411.5");
    EXPECT_EQ(comma.at("lblIscLoadPcc1Value"), "7.411,5");
    EXPECT_EQ(dot.at("lblITddPcc2Value"), "94.3");
    EXPECT_EQ(comma.at("lblITddPcc3Value"), "94,3");
    EXPECT_EQ(dot.at("lblAmpsFundamentalPcc2Value"), "101.4");
    EXPECT_EQ(dot.at("lblSpecialPcc2Ieee519"), "No");
    EXPECT_EQ(dot.at("lblIecPcc3Iec"), "No");
    EXPECT_EQ(dot.size(), 27u); // 5 figures and 4 verdicts at three points

    const auto contribution = byName(ContributionLabels(project, i, supply, results.network, NumberFormat{}));
    EXPECT_EQ(contribution.at("lblUtilityIscValue"), "26,148");
    EXPECT_EQ(contribution.at("lblUserZValue"), "5.75");
    EXPECT_EQ(contribution.at("lblContributionLoadValue"), "100");
    EXPECT_EQ(contribution.at("lblContributionLoadUnits"), "HP");
}

TEST_F(Labels, TotalsLabels) {
    addSystem(1, 74.6, 0.95);
    const TotalsOutcome outcome = engine->CalculateProjectTotals();
    const auto totals = byName(TotalsLabels(results, outcome, format));
    EXPECT_EQ(totals.at("lblStep5ITddPcc2Value"), "94.3");
    EXPECT_EQ(totals.at("lblStep5IscLoadPcc3Value"), "309.4");
    EXPECT_EQ(totals.at("lblStep5GeneralPcc2Value"), "No");
    const auto summary = byName(ProjectSummaryLabels(results, supply, false, format));
    EXPECT_EQ(summary.at("lblStep5LoadValue"), "100 HP");
    EXPECT_EQ(summary.at("PCC2LOAD"), "11.2 %");
    EXPECT_EQ(byName(TransformerLoadLabels(results, format)).at("PCC2_TR_LOAD"), "Load: (11.2 %)");
}

TEST_F(Labels, NoSystemsReadZeroAndJudgeNothing) {
    // Figures of an earlier project must not survive into an empty one.
    results.totalCompliance.Ieee519SpecialPass.fill(1);
    results.loading.TransformerLoadPercent = {140.0f, 120.0f};
    const TotalsOutcome outcome = engine->CalculateProjectTotals();
    ASSERT_EQ(outcome, TotalsOutcome::NoSystems);
    EXPECT_FALSE(results.loading.overloaded(UserTransformer));
    EXPECT_EQ(results.consistencyMessage, "");
    const auto totals = byName(TotalsLabels(results, outcome, format));
    EXPECT_EQ(totals.size(), 28u);
    for (const auto& [name, text] : totals) {
        const bool verdict =
            name.find("Special") != std::string::npos || name.find("General") != std::string::npos ||
            name.find("Dedicated") != std::string::npos || name.find("Iec") != std::string::npos;
        EXPECT_EQ(text, name == "lblContributionLoadValue" ? "0" : verdict ? "N/A" : "0.0") << name;
    }
    EXPECT_EQ(byName(EmptyTransformerLoadLabels(format)).at("PCC1_TR_LOAD"), "Load: (0.0 %)");
    // a failed run writes no result labels
    EXPECT_TRUE(TotalsLabels(results, TotalsOutcome::Failed, format).empty());
}

} // namespace
