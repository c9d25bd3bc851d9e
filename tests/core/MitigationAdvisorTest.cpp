/*
 * Checks the mitigation advisor, which picks drive front-end configurations for a project, against
 * a brute-force reference built in this file. The reference walks every combination of each
 * system's allowed codes from ConfigurationOptions, estimates each design with EstimateProject,
 * and keeps the table cost of every design that passes. The tests compare the advisor's proposals
 * with those sorted costs, check that the non-exhaustive search still passes and never beats the
 * exhaustive optimum, and apply proposals back to the project to confirm the result. The tests
 * also cover the advice given when the current design already passes or when nothing can pass.
 */
#include "core/MitigationAdvisor.h"

#include "core/DriveCatalog.h"
#include "tests/support/EstimateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace quellix::testing {
namespace {

// One system of a test project: series, motor kW, configuration and count.
struct SystemRow {
    int series;
    double motorKw;
    // Configuration code handed to addSystem; 0 is the code used for the linear loads in the
    // projects below.
    int code;
    int count = 1;
};

struct ProjectCase {
    const char* name;
    std::vector<SystemRow> systems;
    // Copied into project.customer.KVA2 by AdvisorFixture::build before any system is added.
    double userKva = 1500; // the customer transformer of the default supply
};

// Projects of up to six systems on the default 480 V supply. Alder drives up to 75 HP offer every
// six-pulse configuration, Birch drives have their DC-link choke built in, Cedar drives larger than
// 100 HP also come as 18-pulse drives.
const ProjectCase kProjects[] = {
    {"two six-pulse drives", {{1, 55, 1}, {2, 110, 3}}},
    {"three drives and a linear load", {{1, 37, 1}, {2, 90, 3}, {3, 55, 1, 2}, {0, 30, 0}}},
    {"five drives, one with an active filter",
     {{2, 75, 12}, {1, 45, 4}, {2, 55, 3, 2}, {1, 30, 1}, {0, 50, 0}}},
    {"six systems on a small transformer",
     {{1, 22, 1}, {2, 37, 3}, {2, 45, 5}, {1, 18.5, 2, 3}, {0, 40, 0}, {0, 20, 0}},
     750},
    {"filtered plant", {{2, 75, 12}, {1, 45, 13}, {1, 30, 5}, {0, 50, 0}}},
    {"drives too large for their supply", {{1, 55, 1, 6}, {2, 75, 3, 4}}, 300},
};

// Every criterion at each point.
struct CriterionCase {
    AdviceCriterion criterion;
    int pcc;
};
// Six criteria are checked at PCC2; only the 2014 by-order criterion and General are also checked
// at PCC1.
const CriterionCase kCriteria[] = {
    {AdviceCriterion::Ieee519General, PCC2},    {AdviceCriterion::Ieee519Special, PCC2},
    {AdviceCriterion::Ieee519Dedicated, PCC2},  {AdviceCriterion::Iec, PCC2},
    {AdviceCriterion::Ieee519Orders2014, PCC2}, {AdviceCriterion::Ieee519Orders2022, PCC2},
    {AdviceCriterion::Ieee519Orders2014, PCC1}, {AdviceCriterion::Ieee519General, PCC1},
};

struct AdvisorFixture : EstimateFixture {
    // Adds each row with addSystem, then replaces the system's catalog number with the catalog
    // model found for its series at the supply voltage V2 and the motorHp that addSystem set. When
    // no model matches, the catalog number addSystem gave is kept.
    void build(const ProjectCase& c) {
        project.customer.KVA2 = c.userKva;
        for (const SystemRow& row : c.systems) {
            const int index = addSystem(row.code, row.motorKw, 0.95, row.count, row.series);
            // addSystem returns the slot index in project.Systems, which is 1-based as
            // costByTable's loop shows.
            DriveSystem& system = project.Systems[static_cast<size_t>(index)];
            if (const CatalogMatch match =
                    FindCatalogModelForDrive(row.series, project.customer.V2, system.motorHp, false))
                system.catalogNumber = std::string(match.model->catalogNumber);
        }
    }
};

// The criterion's verdict read straight off the estimate, with the supply not flagged.
bool passesByEstimate(const ProjectEstimate& e, AdviceCriterion criterion, int pcc) {
    // A failed estimate, or one that raised any message, is a fail here, so the enumeration never
    // counts such a design among the passing ones.
    if (e.outcome != TotalsOutcome::Completed || !e.message.empty())
        return false;
    const PccFigures& f = e.totals[static_cast<size_t>(pcc)];
    // The first four criteria read flags already stored in the point's figures; the by-order
    // criteria are recomputed from those figures and the supply for the chosen edition.
    switch (criterion) {
    case AdviceCriterion::Ieee519Special:
        return f.ieee519Special;
    case AdviceCriterion::Ieee519General:
        return f.ieee519General;
    case AdviceCriterion::Ieee519Dedicated:
        return f.ieee519Dedicated;
    case AdviceCriterion::Iec:
        return f.iec;
    case AdviceCriterion::Ieee519Orders2014:
        return CheckPointIeee519Orders(f, e.supply, pcc, Ieee519Edition::Y2014).complies;
    case AdviceCriterion::Ieee519Orders2022:
        return CheckPointIeee519Orders(f, e.supply, pcc, Ieee519Edition::Y2022).complies;
    }
    // Reached only for an enum value not listed in the switch.
    return false;
}

double costByTable(const Project& project, const ConfigurationCosts& costs) {
    double cost = 0;
    for (int i = 1; i <= project.NumSystems; ++i) {
        const DriveSystem& s = project.Systems[static_cast<size_t>(i)];
        cost += costs.perKw[static_cast<size_t>(s.configurationCode)] * s.motorKw * s.unitCount;
    }
    return cost;
}

// The cost of every design that passes, by estimating each design the catalog allows in full.
std::vector<double> passingCostsByEnumeration(const Project& project, const AdviceRequest& request) {
    // One entry per system, each holding the system's index and the codes it may take; pick[i]
    // selects one code of entry i.
    const std::vector<SystemOptions> options = ConfigurationOptions(project);
    std::vector<double> costs;
    std::vector<size_t> pick(options.size(), 0);
    for (;;) {
        // Each design starts from a fresh copy, so every system not covered by an option keeps its
        // configuration.
        Project design = project;
        for (size_t i = 0; i < options.size(); ++i)
            design.Systems[static_cast<size_t>(options[i].system)].configurationCode =
                options[i].codes[pick[i]];
        SilentMessages silent;
        if (passesByEstimate(EstimateProject(design, request.limits, silent), request.criterion, request.pcc))
            costs.push_back(costByTable(design, request.costs));
        // Odometer step: the first digit advances, and any digit that wraps resets to 0 and
        // carries into the next. With 2 and 3 codes the picks run
        // (0,0),(1,0),(0,1),(1,1),(0,2),(1,2); the next step wraps both digits, i reaches
        // pick.size() and the loop ends after 6 designs, matching designCount.
        size_t i = 0;
        while (i < pick.size() && ++pick[i] == options[i].codes.size())
            pick[i++] = 0;
        // With no options, pick is empty, so the single unchanged design is estimated once and the
        // loop stops.
        if (i == pick.size())
            break;
    }
    // Sorted ascending so the list lines up with proposals, which come cheapest first.
    std::sort(costs.begin(), costs.end());
    return costs;
}

// The product of each system's code count, which is the number of designs the enumeration
// estimates.
size_t designCount(const Project& project) {
    size_t count = 1;
    for (const SystemOptions& o : ConfigurationOptions(project))
        count *= o.codes.size();
    return count;
}

TEST(MitigationAdvisor, FindsTheCheapestPassingDesignsThatEnumeratingEveryDesignFinds) {
    for (const ProjectCase& projectCase : kProjects) {
        AdvisorFixture f;
        f.build(projectCase);
        // Keeps the brute-force reference to at most 5000 estimates per project.
        ASSERT_LE(designCount(f.project), 5000u) << projectCase.name;
        for (const CriterionCase& c : kCriteria) {
            SCOPED_TRACE(std::string(projectCase.name) + ", " + std::string(AdviceCriterionKey(c.criterion)) +
                         (c.pcc == PCC1 ? " at PCC1" : " at PCC2"));
            AdviceRequest request;
            request.criterion = c.criterion;
            request.pcc = c.pcc;
            const MitigationAdvice advice = AdviseMitigation(f.project, request);
            // With a default request, these small projects are expected to be searched
            // exhaustively.
            EXPECT_TRUE(advice.exact);
            const bool passesNow = passesByEstimate(f.estimateProject(), c.criterion, c.pcc);
            EXPECT_EQ(advice.passesNow, passesNow);

            std::vector<double> expected = passingCostsByEnumeration(f.project, request);
            // A project that already passes is only offered designs cheaper than its own cost, so
            // the current design and any design costing at least as much leave the expected list;
            // the 1e-9 margin absorbs rounding.
            if (passesNow)
                std::erase_if(expected, [&](double cost) { return cost >= advice.currentCost - 1e-9; });
            // The advisor returns at most kMaxProposals designs, so only the cheapest that many
            // are compared.
            expected.resize(std::min<size_t>(expected.size(), kMaxProposals));
            ASSERT_EQ(advice.proposals.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_NEAR(advice.proposals[i].cost, expected[i], 1e-9) << "proposal " << i + 1;
            // The closest design is reported only when the current design fails and no design
            // passes.
            EXPECT_EQ(advice.bestReachable.has_value(), expected.empty() && !passesNow);
        }
    }
}

// The search on a small project with the exhaustive search turned off: what a large project gets.
TEST(MitigationAdvisor, SearchForLargeProjectsPassesAndCostsNoMoreThanTheGreedyBaseline) {
    for (const ProjectCase& projectCase : kProjects) {
        AdvisorFixture f;
        f.build(projectCase);
        for (const CriterionCase& c : kCriteria) {
            SCOPED_TRACE(std::string(projectCase.name) + ", " + std::string(AdviceCriterionKey(c.criterion)));
            AdviceRequest request;
            request.criterion = c.criterion;
            request.pcc = c.pcc;
            const MitigationAdvice exact = AdviseMitigation(f.project, request);
            // A limit of 0 turns off the exhaustive search, so this run takes the search used for
            // large projects.
            request.exactDesignLimit = 0;
            const MitigationAdvice greedy = AdviseMitigation(f.project, request);
            EXPECT_FALSE(greedy.exact);
            if (greedy.proposals.empty())
                continue;
            // The search's best proposal may not cost more than the baseline it reports.
            EXPECT_LE(greedy.proposals.front().cost, greedy.baselineCost + 1e-9);
            ASSERT_FALSE(exact.proposals.empty());
            // No search can beat the exhaustive optimum, so the exact run's cheapest cost bounds
            // the search's from below.
            EXPECT_GE(greedy.proposals.front().cost, exact.proposals.front().cost - 1e-9);
            for (const DesignProposal& p : greedy.proposals)
                EXPECT_TRUE(passesByEstimate(p.estimate, c.criterion, c.pcc));
        }
    }
}

// A proposal applied to the project passes by the program's own estimate of the changed project, and
// its cost is the cost table's sum over the changed project's systems.
TEST(MitigationAdvisor, AppliedProposalPassesByTheEstimateAndCostsWhatTheTableSays) {
    AdvisorFixture f;
    // The second project: three drives and a linear load, on the default supply.
    f.build(kProjects[1]);
    AdviceRequest request;
    request.criterion = AdviceCriterion::Ieee519Orders2022;
    // A table of its own: the proposals must follow it, not the defaults.
    for (int code = 0; code < kApplicationTypeCount; ++code)
        request.costs.perKw[static_cast<size_t>(code)] = 1.0 + 0.37 * ((code * 5) % 7);
    const MitigationAdvice advice = AdviseMitigation(f.project, request);
    ASSERT_FALSE(advice.passesNow);
    ASSERT_FALSE(advice.proposals.empty());
    EXPECT_NEAR(advice.currentCost, costByTable(f.project, request.costs), 1e-9);
    for (const DesignProposal& proposal : advice.proposals) {
        Project changed = f.project;
        ApplyConfigurationChanges(changed, proposal.changes);
        SilentMessages silent;
        const ProjectEstimate estimate = EstimateProject(changed, request.limits, silent);
        EXPECT_TRUE(passesByEstimate(estimate, request.criterion, request.pcc));
        // The estimate stored in the proposal matches a fresh estimate of the changed project at
        // index 1 of the totals.
        EXPECT_FLOAT_EQ(estimate.totals[1].currentThd, proposal.estimate.totals[1].currentThd);
        EXPECT_NEAR(proposal.cost, costByTable(changed, request.costs), 1e-9);
        for (const ConfigurationChange& change : proposal.changes) {
            const DriveSystem& before = f.project.Systems[static_cast<size_t>(change.system)];
            const DriveSystem& after = changed.Systems[static_cast<size_t>(change.system)];
            EXPECT_EQ(change.fromCode, before.configurationCode);
            EXPECT_EQ(after.configurationCode, change.toCode);
            EXPECT_NE(change.fromCode, change.toCode);
            // The system keeps everything but its front end.
            EXPECT_EQ(after.description, before.description);
            EXPECT_EQ(after.motorKw, before.motorKw);
            EXPECT_EQ(after.motorEfficiency, before.motorEfficiency);
            EXPECT_EQ(after.unitCount, before.unitCount);
            // 480 V is the voltage of the default supply these projects run on.
            const CatalogMatch model = FindCatalogModelForDrive(after.seriesCode, 480, after.motorHp, false);
            ASSERT_TRUE(model);
            EXPECT_EQ(after.catalogNumber, model.model->catalogNumber);
            EXPECT_EQ(after.dcLinkReactorBuiltIn, model.model->dcLinkChokeBuiltIn);
            EXPECT_TRUE(OffersConfiguration(*model.model, change.toCode));
        }
    }
    // Distinct designs, cheapest first.
    for (size_t i = 1; i < advice.proposals.size(); ++i) {
        EXPECT_LE(advice.proposals[i - 1].cost, advice.proposals[i].cost);
        // Neighbouring proposals never share the same set of changes.
        EXPECT_NE(advice.proposals[i - 1].changes, advice.proposals[i].changes);
    }
}

TEST(MitigationAdvisor, DesignThatPassesAlreadyIsOfferedOnlyCheaperDesignsThatPass) {
    AdvisorFixture f;
    // Active filters everywhere pass General with room to spare.
    f.build({"filters", {{1, 45, 12}, {2, 75, 12}, {1, 30, 12}}});
    // A default-constructed request, taking the criterion and point it defaults to.
    const MitigationAdvice advice = AdviseMitigation(f.project, {});
    ASSERT_TRUE(advice.passesNow);
    ASSERT_FALSE(advice.proposals.empty());
    // No closest design is reported when the project already passes.
    EXPECT_FALSE(advice.bestReachable);
    for (const DesignProposal& p : advice.proposals) {
        EXPECT_LT(p.cost, advice.currentCost);
        EXPECT_TRUE(p.passes);
    }
}

TEST(MitigationAdvisor, NothingCanPassSaysWhatTheClosestDesignStillFails) {
    struct Case {
        const char* name;
        double utilityKva;
        AdviceCriterion criterion;
        const char* reason; // part of one of the texts of what still fails
    };
    const Case cases[] = {
        // A customer transformer larger than the utility's: no front end changes that.
        {"user transformer larger than the utility's", 1000, AdviceCriterion::Ieee519General,
         "The user transformer is sized incorrectly compared to the utility transformer!"},
        // Large drives on a weak supply: even active filters leave too much distortion.
        {"weak supply", 50000, AdviceCriterion::Ieee519Orders2014, "IEEE 519-2014 by order at PCC2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdvisorFixture f;
        // Each case has two groups of four series-3, 160 kW drives with code 1. The sizing case
        // keeps a 1500 kVA customer transformer and sets the utility transformer to 1000 kVA,
        // smaller than the customer's; the weak-supply case uses a 300 kVA transformer.
        f.build({c.name, {{3, 160, 1, 4}, {3, 160, 1, 4}}, c.utilityKva == 1000 ? 1500.0 : 300.0});
        f.project.customer.KVA1 = c.utilityKva;
        AdviceRequest request;
        request.criterion = c.criterion;
        const MitigationAdvice advice = AdviseMitigation(f.project, request);
        EXPECT_FALSE(advice.passesNow);
        EXPECT_TRUE(advice.proposals.empty());
        ASSERT_TRUE(advice.bestReachable);
        EXPECT_FALSE(advice.bestReachable->passes);
        ASSERT_FALSE(advice.stillFails.empty());
        EXPECT_TRUE(
            std::any_of(advice.stillFails.begin(), advice.stillFails.end(),
                        [&](const std::string& text) { return text.find(c.reason) != std::string::npos; }))
            << advice.stillFails.front();
        // The closest design distorts no more than the design as it stands.
        EXPECT_LE(advice.bestReachable->estimate.totals[1].currentThd, advice.current.totals[1].currentThd);
    }
}

TEST(MitigationAdvisor, OptionsAreTheCatalogsConfigurationsAndTheSystemsOwn) {
    AdvisorFixture f;
    // A 12-pulse Alder drive keeps its own configuration as a choice; a linear load has no other.
    f.build({"options", {{1, 55, 9}, {0, 30, 0}, {2, 90, 3}}});
    // Options come in system order with one entry per system, and each entry carries the system's
    // 1-based index.
    const std::vector<SystemOptions> options = ConfigurationOptions(f.project);
    ASSERT_EQ(options.size(), 3u);
    // The series-1, 55 kW drive on code 9 gets its catalog codes, with its own code 9 among them.
    EXPECT_EQ(options[0].codes, (std::vector<int>{1, 2, 3, 4, 5, 6, 9, 12, 13}));
    EXPECT_EQ(options[1].codes, (std::vector<int>{0}));
    EXPECT_EQ(options[2].codes, (std::vector<int>{3, 5, 6, 10, 12, 13}));
    EXPECT_EQ(options[2].system, 3);
}

} // namespace
} // namespace quellix::testing
