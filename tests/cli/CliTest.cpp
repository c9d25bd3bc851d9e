/*
 * Tests the estimate, resave and version commands of RunCli in-process, with in-memory settings, a
 * chosen number format and a fixed date, together with the loaders and writers they use. Estimates
 * are read back as JSON and compared with the worked-example figures of WorkedExamples.h through
 * EXPECT_FIGURE, or with exact limits of the IEEE 519-2014 check. Several tests build project
 * files in the temporary folder, often by editing a fixture's bytes, and remove them afterwards.
 * Others check standard error: reader warnings, usage errors with exit code 2, and control
 * characters replaced before they reach a terminal.
 */
#include "cli/Commands.h"
#include "cli/ConsoleMessages.h"
#include "cli/EstimateOutput.h"
#include "cli/LoadedProject.h"
#include "cli/TerminalText.h"
#include "persistence/ProjectFile.h"
#include "persistence/Settings.h"
#include "persistence/SettingsStore.h"
#include "tests/support/WorkedExamples.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quellix;
using namespace quellix::testing;

namespace {

const std::string kFixtures = std::string(QUELLIX_FIXTURES_DIR) + "/cli/";

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// The date given to RunCli is fixed so that resaved files are predictable byte for byte; the
// example-bytes test expects this date in the DATE line.
CliRun run(const std::vector<std::string>& args, const SettingsStore& settings,
           const NumberFormat& format = NumberFormat{}) {
    std::ostringstream out, err;
    const int code = RunCli(args, out, err, settings, format, "12/12/2026");
    return {code, out.str(), err.str()};
}

// A failed run is a non-fatal failure, and output that does not parse gives an empty object, so
// later lookups fail instead of crashing.
QJsonObject estimateJson(const std::string& file, const SettingsStore& settings) {
    const CliRun r = run({"estimate", file, "--json"}, settings);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
}

// six-pulse-example.QLXProj holds the six-pulse example of WorkedExamples.h on the default supply.
TEST(Cli, EstimateJsonGivesTheWorkedExample) {
    MemorySettingsStore settings;
    const QJsonObject root = estimateJson(kFixtures + "six-pulse-example.QLXProj", settings);
    EXPECT_EQ(root["units"].toString(), "HP");
    EXPECT_EQ(root["message"].toString(), "");
    EXPECT_TRUE(root["errors"].toArray().isEmpty());
    // PCC2's short-circuit current is the customer short-circuit current of the default supply.
    EXPECT_FIGURE(root["network"]["pcc2"]["short_circuit_amps"].toDouble(),
                  kDefaultSupply.customerShortCircuitAmps);

    // Systems are listed in file order, so entry 0 is the project's only system.
    const QJsonObject system = root["systems"].toArray().at(0).toObject();
    EXPECT_EQ(system["name"].toString(), "Pump 1");
    EXPECT_EQ(system["description"].toString(), "Alder Drive - 6 Pulse");
    EXPECT_FIGURE(system["input_kw"].toDouble(), kSixPulse.inputKw);
    EXPECT_FIGURE(system["rsc"].toDouble(), kSixPulse.shortCircuitRatio);
    const QJsonObject pcc2 = system["pcc2"].toObject();
    EXPECT_FIGURE(pcc2["fundamental_amps"].toDouble(), kSixPulse.fundamentalAmps);
    EXPECT_FIGURE(pcc2["current_thd"].toDouble(), kSixPulse.currentThd);
    EXPECT_FIGURE(pcc2["rms_amps"].toDouble(), kSixPulse.rmsAmps);
    EXPECT_FIGURE(pcc2["voltage_thd"].toDouble(), kSixPulse.voltageThd);
    // harmonic_percent starts at order 1, so index 4 holds the 5th.
    EXPECT_FIGURE(pcc2["harmonic_percent"].toArray().at(4).toDouble(), kSixPulse.fifthHarmonicPercent); // 5th
    // 50 entries here, against 49 in the 2014-check arrays, which start at order 2.
    EXPECT_EQ(pcc2["harmonic_amps_by_order"].toArray().size(), 50);
    // The six-pulse drive fails both the IEEE 519 General and the IEC checks at PCC2.
    EXPECT_FALSE(pcc2["ieee519_general"].toBool());
    EXPECT_FALSE(pcc2["iec"].toBool());
    EXPECT_FIGURE(system["pcc1"]["voltage_thd"].toDouble(), kSixPulse.voltageThdPcc1);
    EXPECT_FIGURE(system["pcc1"]["isc_to_load"].toDouble(), kSixPulse.iscToLoadPcc1);

    const QJsonObject totals = root["totals"].toObject();
    EXPECT_FIGURE(totals["pcc2"]["k_factor"].toDouble(), kSixPulse.kFactor);
    EXPECT_FIGURE(totals["pcc2"]["transformer_load_percent"].toDouble(),
                  kSixPulse.userTransformerLoadPercent);
    // The total load is compared exactly, not within the figure tolerance.
    EXPECT_EQ(totals["total_load"].toDouble(), kSixPulse.totalLoadHp.value);
}

// Beside the other verdicts, each point carries the IEEE 519-2014 check by order (arrays of orders 2..50).
TEST(Cli, EstimateJsonHoldsTheIeee519By2014Check) {
    MemorySettingsStore settings;
    const QJsonObject root = estimateJson(kFixtures + "six-pulse-example.QLXProj", settings);
    const QJsonObject system = root["systems"].toArray().at(0).toObject();
    const QJsonObject pcc2 = system["pcc2"]["ieee519_2014"].toObject();
    EXPECT_FALSE(pcc2.contains("verdict")); // a system is a contribution, judged only in the totals
    EXPECT_EQ(pcc2["scope"].toString(), "system contribution");
    EXPECT_EQ(pcc2["first_order"].toInt(), 2);
    // The system sits in class 5, whose TDD limit is 15 %.
    EXPECT_EQ(pcc2["isc_to_load_class"].toInt(), 5);
    EXPECT_EQ(pcc2["tdd_limit"].toDouble(), 15.0);
    EXPECT_TRUE(pcc2["tdd_over"].toBool());
    const QJsonArray limits = pcc2["current_limits"].toArray();
    const QJsonArray margins = pcc2["current_margins"].toArray();
    // The 49 entries cover orders 2 to 50, so order n is at index n - 2: the 5th at 3, the 50th at
    // 48.
    ASSERT_EQ(limits.size(), 49);
    ASSERT_EQ(margins.size(), 49);
    EXPECT_EQ(limits.at(3).toDouble(), 12.0);  // the 5th
    EXPECT_EQ(limits.at(0).toDouble(), 3.0);   // the 2nd: a quarter of 12
    EXPECT_EQ(limits.at(48).toDouble(), 0.25); // the 50th
    // A margin is the limit less the system's own percentage: 12 minus the fifth harmonic percent,
    // within 0.01.
    EXPECT_NEAR(margins.at(3).toDouble(), 12.0 - kSixPulse.fifthHarmonicPercent.value, 0.01);
    EXPECT_GT(pcc2["current_orders_over"].toInt(), 0);
    // The count of orders over their limit matches the older count of individual violations.
    EXPECT_EQ(pcc2["current_orders_over"].toInt(), system["pcc2"]["ieee519_individual_violations"].toInt());
    // On the 480 V bus the limits are 5 % for each voltage harmonic and 8 % for the voltage THD.
    EXPECT_EQ(pcc2["bus_volts"].toDouble(), 480.0);
    EXPECT_EQ(pcc2["voltage_limits"]["individual_percent"].toDouble(), 5.0);
    EXPECT_EQ(pcc2["voltage_limits"]["thd_percent"].toDouble(), 8.0);
    EXPECT_FALSE(pcc2["voltage_thd_over"].toBool());
    EXPECT_EQ(pcc2["voltage_margins"].toArray().size(), 49);
    EXPECT_EQ(pcc2["worst"]["quantity"].toString(), "current");
    EXPECT_EQ(pcc2["worst"]["order"].toInt(), 5);
    EXPECT_EQ(pcc2["worst"]["limit"].toDouble(), 12.0);

    // The totals' points too, PCC1 on the 13.8 kV bus.
    const QJsonObject totalPcc1 = root["totals"]["pcc1"]["ieee519_2014"].toObject();
    // The 13.8 kV PCC1 bus takes tighter limits, 3 % and 5 %.
    EXPECT_EQ(totalPcc1["bus_volts"].toDouble(), 13800.0);
    EXPECT_EQ(totalPcc1["voltage_limits"]["individual_percent"].toDouble(), 3.0);
    EXPECT_EQ(totalPcc1["voltage_limits"]["thd_percent"].toDouble(), 5.0);
    const QJsonObject totalPcc2 = root["totals"]["pcc2"]["ieee519_2014"].toObject();
    // Only the totals carry a verdict, and it must be a JSON boolean, not null.
    ASSERT_TRUE(totalPcc2["verdict"].isBool());
    EXPECT_FALSE(totalPcc2["verdict"].toBool());
    EXPECT_EQ(totalPcc2["scope"].toString(), "point");
    // A null error means the check could be made.
    EXPECT_TRUE(totalPcc2["error"].isNull());
    EXPECT_EQ(totalPcc2["il_basis"].toString(), "estimated full-load fundamental current of the project");
    // IL at the point is the project's estimated full-load fundamental current, here the single
    // pump's.
    EXPECT_FIGURE(totalPcc2["il_amps"].toDouble(), kSixPulse.fundamentalAmps);
    EXPECT_FALSE(totalPcc2["class_boundary"]["near"].toBool());
}

// The overloaded HVAC project's PCC2 has an Isc/IL of 20.9: a 10 % larger load current would give 19.0, in
// the class below 20. Its PCC1 (Isc/IL 209) is far from any boundary.
TEST(Cli, EstimateJsonFlagsAPointNearAClassBoundary) {
    MemorySettingsStore settings;
    const QJsonObject root = estimateJson(
        std::string(QUELLIX_FIXTURES_DIR) + "/cli/overloaded-user-transformer.QLXProj", settings);
    const QJsonObject pcc2 = root["totals"]["pcc2"]["ieee519_2014"]["class_boundary"].toObject();
    // Precondition: Isc/IL within 0.05 of 20.9, so that dividing it by 1.1 for 10 % more load
    // gives 19.0, under 20.
    ASSERT_NEAR(root["totals"]["pcc2"]["isc_to_load"].toDouble(), 20.9, 0.05);
    EXPECT_TRUE(pcc2["near"].toBool());
    // More load lowers Isc/IL into class 2; the point itself stays in class 3.
    EXPECT_EQ(pcc2["class_with_more_load"].toInt(), 2);
    EXPECT_EQ(pcc2["class_with_less_load"].toInt(), 3);
    // The load change is given as a whole percent.
    EXPECT_EQ(pcc2["load_change_percent"].toInt(), 10);
    EXPECT_FALSE(root["totals"]["pcc1"]["ieee519_2014"]["class_boundary"]["near"].toBool());
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The six-pulse example's 100 HP pump (own Isc/IL 309, the 100 to 1000 class) beside 800 HP of linear
// load, on a bus with 8.0 % of voltage distortion before the drives. The totals judge PCC2 in the class
// of the whole plant and on the voltage THD shown; the pump's check carries the point's limits and
// class, its own values and margins, and no verdict.
TEST(Cli, EstimateJsonJudgesThePointNotTheSystem) {
    std::string project = readText(kFixtures + "six-pulse-example.QLXProj");
    // The match takes in the CRLF, so only the [VTHD] section's value is found, not other text
    // that starts with 0.0.
    const size_t vthd = project.find("[VTHD]\r\n0.0");
    ASSERT_NE(vthd, std::string::npos);
    // 11 is the length of "[VTHD]\r\n0.0"; the new text is as long, so nothing after it moves.
    project.replace(vthd, 11, "[VTHD]\r\n8.0");
    // The appended item follows every existing system and adds the 800 HP plant load as a second
    // system.
    project += "[SYSTEM ITEM START]\r\nAPP=Plant\r\nATP=0\r\nIID=0\r\nDCR=0\r\nACR=0\r\nMHP=800.00\r\n"
               "MEF=0.950\r\nNSY=1\r\nCAT=\r\n[SYSTEM ITEM END]\r\n";
    // estimateJson takes a path, so the edited text goes to a temporary file, removed right after
    // the run so that a failed assertion leaves nothing behind.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "quellix-cli-point-test.QLXProj";
    std::ofstream(file, std::ios::binary) << project;
    MemorySettingsStore settings;
    const QJsonObject root = estimateJson(file.string(), settings);
    std::filesystem::remove(file);

    const QJsonObject totals = root["totals"]["pcc2"].toObject();
    const QJsonObject point = totals["ieee519_2014"].toObject();
    const QJsonObject pumpFigures = root["systems"].toArray().at(0)["pcc2"].toObject();
    const QJsonObject pump = pumpFigures["ieee519_2014"].toObject();
    // Preconditions: two systems, the pump above 100 on its own, the whole plant below 50.
    ASSERT_EQ(root["systems"].toArray().size(), 2);
    ASSERT_GT(pumpFigures["isc_to_load"].toDouble(), 100.0);
    ASSERT_LT(totals["isc_to_load"].toDouble(), 50.0);

    // Class 3 from the plant's combined load, with a TDD limit of 8 %.
    EXPECT_EQ(point["isc_to_load_class"].toInt(), 3);
    EXPECT_EQ(point["tdd_limit"].toDouble(), 8.0);
    // The point is judged on the shown voltage THD, which includes the 8.0 % already on the bus;
    // the systems' own THD is kept beside it.
    EXPECT_EQ(point["voltage_thd"].toDouble(), totals["voltage_thd_shown"].toDouble());
    EXPECT_EQ(point["voltage_thd_of_systems"].toDouble(), totals["voltage_thd"].toDouble());
    // The shown value is over 8 % and the systems' own is under it, so the over flag and the
    // failed verdict follow the shown value.
    EXPECT_GT(point["voltage_thd"].toDouble(), 8.0);
    EXPECT_LT(point["voltage_thd_of_systems"].toDouble(), 8.0);
    EXPECT_TRUE(point["voltage_thd_over"].toBool());
    EXPECT_FALSE(point["verdict"].toBool());

    EXPECT_FALSE(pump.contains("verdict"));
    EXPECT_EQ(pump["scope"].toString(), "system contribution");
    EXPECT_EQ(pump["isc_to_load_class"].toInt(), 3);
    // The pump's check takes the point's Isc/IL and the point's fundamental current as IL, not its
    // own.
    EXPECT_EQ(pump["isc_to_load"].toDouble(), totals["isc_to_load"].toDouble());
    EXPECT_EQ(pump["il_amps"].toDouble(), totals["fundamental_amps"].toDouble());
    EXPECT_EQ(pump["tdd_limit"].toDouble(), 8.0);
    // The pump's TDD is its own current THD, measured against the point's limit.
    EXPECT_EQ(pump["tdd"].toDouble(), pumpFigures["current_thd"].toDouble());
    EXPECT_EQ(pump["current_limits"].toArray(), point["current_limits"].toArray());
    EXPECT_EQ(pump["current_limits"].toArray().at(3).toDouble(), 7.0);    // the 5th
    // The 12th is an even order, held to a quarter of its band's limit (3.5 / 4), as the 2nd is
    // above.
    EXPECT_EQ(pump["current_limits"].toArray().at(10).toDouble(), 0.875); // the 12th
    const double fifth = pumpFigures["harmonic_percent"].toArray().at(4).toDouble();
    // The pump's margin is the point's 7.0 limit less the pump's own fifth percent.
    EXPECT_NEAR(pump["current_margins"].toArray().at(3).toDouble(), 7.0 - fifth, 1e-4);
    EXPECT_EQ(pump["voltage_thd"].toDouble(), pumpFigures["voltage_thd"].toDouble());
    // Only the point carries voltage_thd_of_systems.
    EXPECT_FALSE(pump.contains("voltage_thd_of_systems"));
}

TEST(Cli, EstimateUsesTheStoredVoltageLimits) {
    // An active-filter drive passes the current test, so the voltage limit decides the verdict.
    MemorySettingsStore store;
    const QJsonObject before = estimateJson(kFixtures + "active-filter.QLXProj", store);
    const QJsonObject pcc2 = before["systems"].toArray().at(0)["pcc2"].toObject();
    // The voltage THD must exceed 0.1 so that a 0.1 % limit fails it.
    ASSERT_GT(pcc2["voltage_thd"].toDouble(), 0.1);
    EXPECT_TRUE(pcc2["ieee519_special"].toBool());
    EXPECT_TRUE(before["totals"]["pcc2"]["ieee519_special"].toBool());

    Settings settings(store);
    // Only the special-application voltage limit changes, so the general verdict still passes.
    settings.WriteString("LIMITS", "VL_SPECIAL", "0.1");
    // The same store is read again, so this run sees the new limit.
    const QJsonObject after = estimateJson(kFixtures + "active-filter.QLXProj", store);
    EXPECT_FALSE(after["systems"].toArray().at(0)["pcc2"]["ieee519_special"].toBool());
    EXPECT_TRUE(after["systems"].toArray().at(0)["pcc2"]["ieee519_general"].toBool());
    EXPECT_FALSE(after["totals"]["pcc2"]["ieee519_special"].toBool());
}

TEST(Cli, IscModeKilowattsAndPreExistingLoad) {
    MemorySettingsStore settings;
    const QJsonObject root = estimateJson(kFixtures + "isc-mode-kw-preexisting.QLXProj", settings);
    EXPECT_EQ(root["units"].toString(), "kW");
    EXPECT_EQ(root["supply"]["mode"].toString(), "Isc");
    EXPECT_FIGURE(root["supply"]["kva2"].toDouble(), kIscModeSupply.customerKva);
    // The Isc-mode file is on a 50 Hz supply.
    EXPECT_EQ(root["supply"]["frequency"].toDouble(), 50);
    EXPECT_EQ(root["systems"].toArray().size(), 2);
    EXPECT_EQ(root["systems"].toArray().at(0)["description"].toString(),
              "Birch Drive - 6 Pulse, DC-Link Reactor Built-in, 3% AC Line Reactor");
    const QJsonObject pcc2 = root["totals"]["pcc2"].toObject();
    // the shown voltage distortion includes the 2 % already on the supply
    EXPECT_GT(pcc2["voltage_thd_shown"].toDouble(), pcc2["voltage_thd"].toDouble());
    EXPECT_GT(root["totals"]["total_load"].toDouble(), 2 * 74.6 + 20 * 0.746);
    // Isc mode derives both ratings: 57 366 kVA and 478 kVA, so no sizing message
    EXPECT_FIGURE(root["supply"]["kva1"].toDouble(), kIscModeSupply.utilityKva);
    EXPECT_EQ(root["message"].toString(), "");
}

TEST(Cli, SummaryUsesTheUsersNumberFormat) {
    MemorySettingsStore settings;
    // The first argument is the decimal separator and the second the group separator; the reverse
    // below prints 10,000.0.
    const NumberFormat commaDot = NumberFormat::fromSeparators(",", ".");
    const CliRun r = run({"estimate", kFixtures + "six-pulse-example.QLXProj"}, settings, commaDot);
    EXPECT_EQ(r.exitCode, 0);
    // the six-pulse example's Isc/IL at PCC1, "7.411,5"
    EXPECT_NE(r.out.find(FormatNumber(kSixPulse.iscToLoadPcc1.value, 1, commaDot)), std::string::npos)
        << r.out;
    // A system's line joins its name and description with " - ".
    EXPECT_NE(r.out.find("Pump 1 - Alder Drive - 6 Pulse"), std::string::npos);
}

// Values far wider than usual check that the summary columns keep a space between them.
TEST(Cli, SummaryColumnsNeverRunTogether) {
    Project project;
    ProjectEstimate estimate;
    SystemEstimate system;
    system.index = 1;
    system.system.unitCount = 1;
    system.system.motorHp = 10000;
    // pcc[1] is PCC2, the only point the system's figures are set for.
    system.pcc[1].fundamentalAmps = 2705934.0f;
    system.pcc[1].iscToLoad = 123456789.0f;
    estimate.systems.push_back(system);
    // As a float, 145,704,263,680 lies halfway between two floats 16,384 apart and rounds to the
    // even one, 145,704,255,488, which is what the summary prints.
    estimate.totals[0].fundamentalAmps = 145704263680.0f;
    estimate.totals[1].fundamentalAmps = 145704263680.0f;
    std::ostringstream out;
    WriteEstimateSummary(out, "big.QLXProj", project, estimate, NumberFormat::fromSeparators(".", ","));
    // The spaces on both sides prove the numbers stay separate columns.
    EXPECT_NE(out.str().find(" 10,000.0 2,705,934.0 "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(" 145,704,255,488.0 145,704,255,488.0"), std::string::npos) << out.str();
}

TEST(Cli, ReaderMessagesGoToStandardErrorAndFailWithOne) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quellix-cli-test";
    std::filesystem::create_directories(dir);
    const std::string empty = (dir / "empty.QLXProj").string();
    // Two blank lines hold no project data: exit code 1, the message on standard error, nothing on
    // standard output.
    std::ofstream(empty, std::ios::binary) << "\r\n\r\n";
    MemorySettingsStore settings;
    const CliRun r = run({"estimate", empty, "--json"}, settings);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "error: " + std::string(kNoProjectDataMessage) + "\n");
    EXPECT_EQ(r.out, "");

    // A file cut short loads what it holds, and the warning names the place.
    const std::string cut = (dir / "cut.QLXProj").string();
    // [XV2] holds 700, out of range, and the system item never ends, so both warnings below are
    // raised.
    std::ofstream(cut, std::ios::binary) << "[XV2]\r\n700\r\n[SYSTEM ITEM START]\r\nATP=1\r\n";
    const CliRun loaded = run({"estimate", cut, "--json"}, settings);
    // Warnings do not fail the run: what could be read is estimated and printed.
    EXPECT_EQ(loaded.exitCode, 0);
    // The warnings follow the damaged-file message one per line, the line-4 cut before the line-2
    // voltage.
    EXPECT_EQ(loaded.err,
              "warning: " + std::string(kDamagedFileMessage) +
                  "\nLine 4: the file was cut short inside the system that starts on line 3, which was "
                  "not loaded.\nLine 2: the user transformer's secondary voltage 700 ([XV2]) is not "
                  "between 200 and 690; 690 was taken.\n");
    EXPECT_NE(loaded.out, "");

    // A file that is not there is an error that names it, for every command that reads one.
    const std::string nope = (dir / "nope.QLXProj").string();
    // Each command that reads a project reports the missing file the same way, resave included,
    // whose OUT path is an existing file.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"estimate", nope}, {"estimate", nope, "--json"}, {"resave", nope, cut}}) {
        const CliRun missing = run(args, settings);
        EXPECT_EQ(missing.exitCode, 1) << args[0];
        EXPECT_EQ(missing.err, "error: File does not exist!\n" + nope + "\n") << args[0];
        EXPECT_EQ(missing.out, "") << args[0];
    }
}

// Counts overlapping matches, resuming one character after each hit.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Bad usage exits with 2, names what was wrong and what is allowed, and shows the usage once.
TEST(Cli, BadUsageNamesTheBadValueAndShowsTheUsageOnce) {
    MemorySettingsStore settings;
    struct Case {
        std::vector<std::string> args;
        std::string error; // the first line; empty: the usage alone
        std::string synopsis;
    };
    const Case cases[] = {
        {{}, "", "quellix-cli estimate FILE"},
        {{"estimate"}, "error: estimate: name the project FILE", "quellix-cli estimate FILE"},
        {{"estimate", "a", "b"}, "error: estimate: one project FILE, not 2", "quellix-cli estimate FILE"},
        {{"estimate", "a", "--xml"},
         "error: estimate: unknown option \"--xml\"; the options are --json, --csv and --xlsx OUT.xlsx",
         "quellix-cli estimate FILE"},
        {{"estimate", "a", "--json", "--csv"},
         "error: estimate: give one of --json, --csv and --xlsx OUT.xlsx",
         "quellix-cli estimate FILE"},
        {{"estimate", "a", "--xlsx"},
         "error: estimate: --xlsx needs the OUT.xlsx file to write",
         "quellix-cli estimate FILE"},
        {{"resave", "a"},
         "error: resave: name the project IN and the file OUT to write",
         "quellix-cli resave IN"},
        {{"frobnicate"},
         "error: unknown command \"frobnicate\"; the commands are estimate, report, resave, advise, "
         "--version and "
         "--help",
         "quellix-cli report FILE OUT"},
        {{"--version", "x"}, "error: --version takes no arguments", "quellix-cli --version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(no arguments)" : c.args.front());
        const CliRun r = run(c.args, settings);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        const std::string first = r.err.substr(0, r.err.find('\n'));
        // Cases with an error show it first; the empty case must start with the usage line.
        EXPECT_EQ(first, c.error.empty()
                             ? "usage: quellix-cli estimate FILE [--json | --csv | --xlsx OUT.xlsx]"
                             : c.error);
        // The usage appears once, and the case's synopsis appears once inside it, so an unknown
        // command prints the full usage with the report line.
        EXPECT_EQ(occurrences(r.err, "usage:"), 1u) << r.err;
        EXPECT_EQ(occurrences(r.err, c.synopsis), 1u) << r.err;
    }
}

// The version is the project's release (the package's version), on standard output.
TEST(Cli, VersionNamesTheToolAndTheRelease) {
    MemorySettingsStore settings;
    const CliRun r = run({"--version"}, settings);
    EXPECT_EQ(r.exitCode, 0);
    // The version comes from the QUELLIX_PROJECT_VERSION definition, joined to the tool's name at
    // compile time.
    EXPECT_EQ(r.out, "quellix-cli " QUELLIX_PROJECT_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

TEST(Cli, ResaveWritesWhatItRead) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quellix-cli-test";
    std::filesystem::create_directories(dir);
    const std::string first = (dir / "first.QLXProj").string();
    const std::string second = (dir / "second.QLXProj").string();
    MemorySettingsStore settings;
    // Writing twice, from the fixture and then from the first copy, shows that a resave of its own
    // output changes nothing.
    ASSERT_EQ(run({"resave", kFixtures + "isc-mode-kw-preexisting.QLXProj", first}, settings).exitCode, 0);
    ASSERT_EQ(run({"resave", first, second}, settings).exitCode, 0);
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(first), bytes(second));
    // The [XLDI] section keeps its value of 100 through the resave.
    EXPECT_NE(bytes(first).find("[XLDI]\r\n100\r\n"), std::string::npos);
    // the estimate is the same from the rewritten file
    const QJsonObject a = estimateJson(kFixtures + "isc-mode-kw-preexisting.QLXProj", settings);
    QJsonObject b = estimateJson(second, settings);
    // Only the file member differs, since the paths differ, so it is copied over before the
    // objects are compared.
    b["file"] = a["file"];
    EXPECT_EQ(a, b);
    // a command line run never writes the user's settings
    EXPECT_TRUE(settings.keys.empty());
}

// Reads a file's bytes unchanged; a file that cannot be opened gives an empty string.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The examples are Windows-1252 files: written again they keep every byte but the date.
TEST(Cli, ResaveKeepsTheBytesOfTheExamples) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quellix-cli-examples";
    std::filesystem::create_directories(dir);
    MemorySettingsStore settings;
    for (const char* name : {"water-plant.QLXProj", "hvac-retrofit.QLXProj", "stress-250-systems.QLXProj"}) {
        SCOPED_TRACE(name);
        const std::string example = std::string(QUELLIX_FIXTURES_DIR) + "/../../examples/" + name;
        const std::string copy = (dir / name).string();
        const CliRun r = run({"resave", example, copy}, settings);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        std::string expected = fileBytes(example);
        // The DATE line is rewritten on save, so the expected bytes take the date given to run up
        // to the line's CRLF; a missing line stops the case.
        const std::size_t date = expected.find("DATE       : ");
        ASSERT_NE(date, std::string::npos);
        expected.replace(date, expected.find("\r\n", date) - date, "DATE       : 12/12/2026");
        EXPECT_EQ(fileBytes(copy), expected);
    }
    // The folder is removed only after all three examples pass, since an ASSERT ends the test
    // early.
    std::filesystem::remove_all(dir);
}

// A project whose texts Windows-1252 cannot hold, and texts that look like the file's tags and keys,
// come out of a resave as they went in, without a word.
TEST(Cli, ResaveKeepsEveryCharacterAndTagShapedTexts) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quellix-cli-utf8";
    std::filesystem::create_directories(dir);
    // The name holds characters outside Windows-1252, so the file must be written as UTF-8.
    const std::string name = "M\u00FCller Pumpwerk \u2013 \u6CF5\u7AD9 \u0394 \u03A9";
    const std::string source = (dir / "source.QLXProj").string();
    // The source starts with a UTF-8 byte order mark; "\[NOTES]" and "\[XK1]" are texts escaped
    // with a backslash, and the APP name ends in a backslash.
    std::ofstream(source, std::ios::binary)
        << "\xEF\xBB\xBF[PROJECT]\r\n"
        << name << "\r\n[CONTACT]\r\n\\[NOTES]\r\n[NOTES]\r\n\\[XK1]\r\n5000\r\n"
        << "[SYSTEM ITEM START]\r\nAPP=Pumpe \u2116 1 \\\r\nATP=1\r\nIID=1\r\nDCR=0\r\nACR=0\r\nMHP=10.00\r\n"
           "MEF=0.900\r\nNSY=1\r\nCAT=ALD-010-4\r\n[SYSTEM ITEM END]\r\n\r\n";
    const std::string first = (dir / "first.QLXProj").string();
    const std::string second = (dir / "second.QLXProj").string();
    MemorySettingsStore settings;
    const CliRun r = run({"resave", source, first}, settings);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(run({"resave", first, second}, settings).exitCode, 0);
    const std::string bytes = fileBytes(first);
    // rfind at 0 checks that the output begins with the byte order mark and then [FILE INFO].
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF[FILE INFO]\r\n", 0), 0u);
    EXPECT_NE(bytes.find("[PROJECT]\r\n" + name + "\r\n"), std::string::npos);
    // The escaped tag-shaped lines keep their backslash, so they are read again as texts and not
    // as sections.
    EXPECT_NE(bytes.find("[CONTACT]\r\n\\[NOTES]\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("[NOTES]\r\n\\[XK1]\r\n5000\r\n[SYSTEM ITEM START]\r\nAPP=Pumpe \u2116 1 \\\r\n"),
              std::string::npos);
    // A second resave reproduces the first byte for byte.
    EXPECT_EQ(fileBytes(second), bytes);
    std::filesystem::remove_all(dir);
}

// Loading takes the file's units into the project and the options, and writes no setting, even
// through a store that would accept it.
TEST(Cli, LoadingAProjectWritesNoSettings) {
    MemorySettingsStore store;
    Settings settings(store);
    std::ostringstream err;
    ConsoleMessages messages(err);
    LoadedProject loaded;
    // Settings over the same store is passed in, so any write would show up in store.keys.
    ASSERT_TRUE(LoadProject(kFixtures + "isc-mode-kw-preexisting.QLXProj", loaded, messages, settings));
    EXPECT_EQ(err.str(), "");
    // The file's kW units reach both the project and the loaded options.
    EXPECT_TRUE(loaded.project.PowerUnitsKW);
    EXPECT_TRUE(loaded.options.powerUnitsKw);
    EXPECT_TRUE(loaded.project.ProjectActive);
    EXPECT_EQ(loaded.project.customer.projectType, 1);
    EXPECT_TRUE(store.keys.empty());
}

// Names from a project file reach the terminal as text: escape sequences, bells and other control
// characters are shown as "?", so that a file can never retitle, clear or recolour the terminal.
TEST(Cli, NamesNeverReachTheTerminalAsControls) {
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain", "Pump 1 - Müller", "Pump 1 - Müller"},
        {"terminal title", "A\x1b]0;pwned\x07", "A?]0;pwned?"},
        {"colour", "\x1b[31mRED", "?[31mRED"},
        {"clear screen", "\x1b[2J\x1b[H", "?[2J?[H"},
        {"carriage return", "Safe\rEvil", "Safe?Evil"},
        {"backspace and delete", "ab\b\x7f", "ab??"},
        {"eight-bit CSI",
         "x\xc2\x9b"
         "31m",
         "x?31m"},
        {"line feed and tab stay", "a\tb\nc", "a\tb\nc"},
    };
    for (const auto& c : cases) {
        // TerminalText replaces each control character with "?", and a two-byte UTF-8 eight-bit
        // CSI with a single "?"; tab and line feed stay.
        EXPECT_EQ(TerminalText(c.text), c.shown) << c.name;
        std::ostringstream err;
        ConsoleMessages messages(err);
        // ConsoleMessages applies the same replacement to every warning it prints.
        messages.warning("System " + c.text + " was changed.");
        EXPECT_EQ(err.str(), "warning: System " + c.shown + " was changed.\n") << c.name;
    }

    // End to end: the readable estimate of a file whose names hold escape sequences.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quellix-cli-test";
    std::filesystem::create_directories(dir);
    std::ifstream in(kFixtures + "three-systems-quoted-names.QLXProj", std::ios::binary);
    std::string content(std::istreambuf_iterator<char>(in), {});
    // Each text replaced must be in the fixture, since a failed find would make replace throw.
    auto replace = [&content](const std::string& from, const std::string& to) {
        content.replace(content.find(from), from.size(), to);
    };
    replace("Three systems", "Three\x1b]0;pwned\x07 \x1b[31mRED");
    replace("APP=Pump 1", "APP=Pump\x1b[2J 1");
    const std::string file = (dir / "escapes.QLXProj").string();
    std::ofstream(file, std::ios::binary) << content;
    MemorySettingsStore settings;
    const CliRun r = run({"estimate", file}, settings);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // No escape, bell or carriage return may reach standard output.
    EXPECT_EQ(r.out.find_first_of("\x1b\x07\r"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Project: Three?]0;pwned? ?[31mRED\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Pump?[2J 1"), std::string::npos) << r.out;
}

// Each output of `estimate` is written from one estimate, whatever the project holds.
TEST(Cli, EstimateCommandsEstimateOnce) {
    struct Case {
        const char* option;
        const char* file;
    };
    const Case cases[] = {
        {"--json", "six-pulse-example.QLXProj"},
        {"--csv", "isc-mode-kw-preexisting.QLXProj"},
        {nullptr, "three-systems-quoted-names.QLXProj"},
    };
    MemorySettingsStore settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option ? c.option : "summary");
        int estimates = 0;
        // Wraps EstimateProject and counts each call, so the test sees how many estimates one
        // command makes.
        const ProjectEstimator counting = [&](const Project& project, const VoltageLimits& limits,
                                              Messages& messages) {
            ++estimates;
            return EstimateProject(project, limits, messages);
        };
        std::vector<std::string> args{"estimate", kFixtures + c.file};
        if (c.option)
            args.push_back(c.option);
        std::ostringstream out, err;
        // RunCli takes the estimator as an optional last argument, used in place of the default
        // one.
        EXPECT_EQ(RunCli(args, out, err, settings, NumberFormat{}, "12/12/2026", counting), 0) << err.str();
        EXPECT_FALSE(out.str().empty());
        // Exactly one estimate feeds each output, JSON, CSV or the summary.
        EXPECT_EQ(estimates, 1);
    }
}

} // namespace
