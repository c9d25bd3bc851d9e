/*
 * Tests the advise command by running RunCli in-process with "advise" put in front of the
 * arguments, catching standard output and error in string streams. Settings come from an in-memory
 * store, written through Settings before a run to change costs or program setup. Usage errors must
 * exit with 2, print nothing on standard output and show the usage once, and a project that cannot
 * be read exits with 1. The JSON tests parse the output and check it against the same project
 * loaded on its own, estimated again with each proposal's changes applied.
 */
#include "cli/Commands.h"
#include "cli/ConsoleMessages.h"
#include "cli/LoadedProject.h"
#include "core/MitigationAdvisor.h"
#include "persistence/Settings.h"
#include "persistence/SettingsStore.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sstream>

using namespace quellix;

namespace {

// The trailing slash lets fixture file names be appended directly.
const std::string kFixtures = std::string(QUELLIX_FIXTURES_DIR) + "/cli/";
// The water-plant example sits outside the fixtures, two folders above the fixtures directory.
const std::string kWaterPlant = std::string(QUELLIX_FIXTURES_DIR) + "/../../examples/water-plant.QLXProj";

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// The arguments are taken by value, so "advise" is inserted without touching the caller's vector;
// the number format is the default one and the last argument is an empty string.
CliRun runAdvise(std::vector<std::string> args, const SettingsStore& settings) {
    args.insert(args.begin(), "advise");
    std::ostringstream out, err;
    const int code = RunCli(args, out, err, settings, NumberFormat{}, "");
    return {code, out.str(), err.str()};
}

// A short-lived Settings over the store writes the value, and later runs that read the same store
// see it.
void writeSetting(MemorySettingsStore& store, const std::string& section, const std::string& name,
                  const std::string& value) {
    Settings settings(store);
    settings.WriteString(section, name, value);
}

// The search resumes one character after each hit, so overlapping matches count: "aaa" holds "aa"
// twice.
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(AdviseCommand, BadUsageNamesTheValueAndWhatIsAllowed) {
    MemorySettingsStore settings;
    const std::string criteria = "the criteria are ieee519-special, ieee519-general, ieee519-dedicated, iec, "
                                 "ieee519-2014 or ieee519-2022";
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Each case pairs the arguments with the exact first line of standard error.
    const Case cases[] = {
        {{}, "error: advise: name the project FILE"},
        {{"a", "b"}, "error: advise: one project FILE, not 2"},
        {{kWaterPlant, "--criterion", "ieee519"}, "error: advise: --criterion \"ieee519\": " + criteria},
        {{kWaterPlant, "--criterion", "IEC"}, "error: advise: --criterion \"IEC\": " + criteria},
        {{kWaterPlant, "--pcc", "3"}, "error: advise: --pcc \"3\": the point is 1 or 2"},
        {{kWaterPlant, "--pcc"}, "error: advise: --pcc needs a value"},
        {{kWaterPlant, "--csv"},
         "error: advise: unknown option \"--csv\"; the options are --criterion NAME, --pcc 1|2 and --json"},
        // PCC1 is judged only where Program Setup specifies it.
        {{kWaterPlant, "--pcc", "1"},
         "error: advise: --pcc \"1\": PCC1 is not specified (Program Setup leaves the utility transformer "
         "out); the point is 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const CliRun r = runAdvise(c.args, settings);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // Only the first line is compared; the rest of standard error is the usage text, which is
        // counted on the next line.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.error);
        EXPECT_EQ(occurrences(r.err, "usage: quellix-cli advise FILE"), 1u) << r.err;
    }
}

TEST(AdviseCommand, ProjectThatCannotBeReadExitsWithOne) {
    MemorySettingsStore settings;
    const std::string missing = kFixtures + "no-such-project.QLXProj";
    // --json is given so that the read failure is checked on the JSON path, which must still leave
    // standard output empty.
    const CliRun r = runAdvise({missing, "--json"}, settings);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    // The message and the path are on separate lines, each ended by a newline.
    EXPECT_EQ(r.err, "error: File does not exist!\n" + missing + "\n");
}

// The JSON read back: its members, the cost table of the settings, each system's options numbered
// from 1, and proposals whose totals are the estimate of the project with their changes applied.
TEST(AdviseCommand, JsonHoldsTheContractMembersAndProposalsTheEstimateConfirms) {
    MemorySettingsStore settings;
    // Only code 13 is overridden; the loop below expects 1.9 there and the default cost for every
    // other code.
    writeSetting(settings, "ADVISOR", "COST13", "1.9"); // a passive filter cheaper than by default
    const CliRun r = runAdvise({kWaterPlant, "--json", "--criterion", "ieee519-2022"}, settings);
    // ASSERT ends the test here, so a failed run's output is never parsed.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out;

    EXPECT_EQ(root["criterion"].toString(), "ieee519-2022");
    EXPECT_EQ(root["pcc"].toInt(), 2);
    EXPECT_FALSE(root["passes_now"].toBool());
    const QJsonObject costs = root["costs"].toObject();
    // The costs object is keyed by the application-type code written as a decimal string, one key
    // per type.
    ASSERT_EQ(costs.size(), kApplicationTypeCount);
    const ConfigurationCosts defaults = DefaultConfigurationCosts();
    for (int code = 0; code < kApplicationTypeCount; ++code)
        EXPECT_DOUBLE_EQ(costs[QString::number(code)].toDouble(), code == 13 ? 1.9 : defaults.of(code))
            << code;

    ConsoleMessages quiet(std::cerr);
    LoadedProject loaded;
    // The project is loaded separately, with the same settings, to compare its systems'
    // configuration codes with the JSON.
    ASSERT_TRUE(LoadProject(kWaterPlant, loaded, quiet, settings));
    const QJsonArray options = root["options"].toArray();
    ASSERT_EQ(options.size(), loaded.project.NumSystems);
    for (int i = 0; i < options.size(); ++i) {
        const QJsonObject o = options[i].toObject();
        EXPECT_EQ(o["system"].toInt(), i + 1);
        const QJsonArray codes = o["codes"].toArray();
        // Systems is indexed from 1, so options entry i belongs to system i + 1, and that system's
        // present code must be among its options.
        const int own = loaded.project.Systems[static_cast<size_t>(i + 1)].configurationCode;
        EXPECT_TRUE(codes.contains(own)) << "system " << i + 1;
    }

    const QJsonArray proposals = root["proposals"].toArray();
    ASSERT_FALSE(proposals.isEmpty());
    ASSERT_LE(proposals.size(), kMaxProposals);
    // Starting from 0, each proposal must cost at least as much as the one before, so proposals
    // come cheapest first.
    double previousCost = 0;
    for (const QJsonValue& value : proposals) {
        const QJsonObject p = value.toObject();
        EXPECT_TRUE(p["passes"].toBool());
        EXPECT_GE(p["cost"].toDouble(), previousCost);
        previousCost = p["cost"].toDouble();
        std::vector<ConfigurationChange> changes;
        for (const QJsonValue& c : p["changes"].toArray()) {
            const QJsonObject change = c.toObject();
            const int system = change["system"].toInt();
            // from_code must equal the code in the loaded project: changes are stated against the
            // project as read.
            EXPECT_EQ(change["from_code"].toInt(),
                      loaded.project.Systems[static_cast<size_t>(system)].configurationCode);
            EXPECT_FALSE(change["catalog_number"].toString().isEmpty());
            changes.push_back({system, change["from_code"].toInt(), change["to_code"].toInt(),
                               change["catalog_number"].toString().toStdString()});
        }
        // The copy keeps the loaded project unchanged for the next proposal's from_code checks.
        Project changed = loaded.project;
        ApplyConfigurationChanges(changed, changes);
        SilentMessages silent;
        // Estimated with default voltage limits and silent messages, then compared with the
        // proposal's totals.
        const ProjectEstimate estimate = EstimateProject(changed, {}, silent);
        const QJsonObject totals = p["totals"].toObject();
        // The JSON holds the stored single-precision values.
        EXPECT_EQ(static_cast<float>(totals["pcc2"]["current_thd"].toDouble()),
                  estimate.totals[1].currentThd);
        EXPECT_EQ(static_cast<float>(totals["pcc1"]["transformer_load_percent"].toDouble()),
                  estimate.totals[0].transformerLoadPercent);
        // The verdict under the criterion asked for, ieee519_2022, must pass at PCC2.
        EXPECT_TRUE(totals["pcc2"]["ieee519_2022"]["verdict"].toBool());
        EXPECT_TRUE(totals.contains("total_load"));
    }
    // With proposals present there is no best_reachable member; the last test shows it when
    // nothing passes.
    EXPECT_FALSE(root.contains("best_reachable"));
}

TEST(AdviseCommand, PointOneWhereSpecifiedAndTheTextForm) {
    MemorySettingsStore settings;
    // With this setting, --pcc 1 is accepted for the water plant, which gives a usage error in the
    // bad-usage cases without it.
    writeSetting(settings, "PROGRAM", "L51", "1");
    const CliRun json = runAdvise({kWaterPlant, "--pcc", "1", "--json"}, settings);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(root["pcc"].toInt(), 1);
    // The water plant passes at PCC1 already: only cheaper designs are offered.
    EXPECT_TRUE(root["passes_now"].toBool());
    // Every proposal must cost less than current_cost, because the project already passes.
    for (const QJsonValue& p : root["proposals"].toArray())
        EXPECT_LT(p["cost"].toDouble(), root["current_cost"].toDouble());

    // Without --criterion or --pcc, the text form judges IEEE 519 General at PCC2, even with PCC1
    // specified.
    const CliRun text = runAdvise({kWaterPlant}, settings);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Criterion: IEEE 519 General at PCC2"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Proposal 1: cost "), std::string::npos) << text.out;
}

TEST(AdviseCommand, NothingCanPassIsAdviceToo) {
    MemorySettingsStore settings;
    const CliRun r = runAdvise({kFixtures + "overloaded-user-transformer.QLXProj", "--json"}, settings);
    // A project that nothing can make pass still exits with 0: the advice is the best reachable
    // design and what still fails.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    EXPECT_FALSE(root["passes_now"].toBool());
    EXPECT_TRUE(root["proposals"].toArray().isEmpty());
    EXPECT_FALSE(root["best_reachable"]["passes"].toBool());
    EXPECT_FALSE(root["still_fails"].toArray().isEmpty());
}

} // namespace
