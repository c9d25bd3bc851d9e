// A report is built from one estimate: the command line estimates once per report, and the charts of
// a report show the figures of its tables.
#include "cli/ConsoleMessages.h"
#include "cli/LoadedProject.h"
#include "cli/ReportCommand.h"
#include "core/ProjectEstimate.h"
#include "persistence/SettingsStore.h"
#include "report/ProjectReport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace quellix;

namespace {

// The examples folder, reached from the fixtures folder by joining the two string literals.
const std::string kExamples = QUELLIX_FIXTURES_DIR "/../../examples";

// EstimateProject, counted.
struct CountingEstimator {
    // The returned callable holds this object's address, so the CountingEstimator must outlive
    // every call to it. Each call adds one to count and then hands the same arguments to
    // EstimateProject, so the result does not change.
    ProjectEstimator estimator() {
        return [this](const Project& project, const VoltageLimits& limits, Messages& messages) {
            ++count;
            return EstimateProject(project, limits, messages);
        };
    }
    // The number of estimates made through estimator(). Starts at zero for each new
    // CountingEstimator.
    int count = 0;
};

// The refused cases exit with 1 and still count exactly one estimate, so the overload check reads
// the same estimate that the report would use.
TEST(ReportEstimate, TheCommandLineEstimatesOncePerReport) {
    struct Case {
        const char* name;
        std::string project;
        std::vector<std::string> options;
        int exitCode;
    };
    const Case cases[] = {
        {"full report with every chart", "water-plant", {"--graphs", "1,2,3,4,5,6", "--ieee519-2014"}, 0},
        {"summary page only", "water-plant", {"--summary"}, 0},
        {"no chart pages", "water-plant", {"--no-charts"}, 0},
        {"the worked example, no system data",
         "../tests/fixtures/cli/six-pulse-example",
         {"--no-system-data"},
         0},
        {"the HVAC example", "hvac-retrofit", {}, 0},
        {"the 250-system example, page 1", "stress-250-systems", {"--summary"}, 0},
        {"refused: the utility transformer is overloaded",
         "../tests/fixtures/cli/overloaded-utility-transformer-250-systems",
         {},
         1},
        {"refused: the user transformer is overloaded",
         "../tests/fixtures/cli/overloaded-user-transformer",
         {},
         1},
    };
    // One folder serves every case; each case writes report.pdf to the same path, over the
    // previous case's file.
    QTemporaryDir dir;
    MemorySettingsStore settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The command name first, then the project file, then the report to write; the case's
        // options follow.
        std::vector<std::string> args{"report", kExamples + "/" + c.project + ".QLXProj",
                                      dir.filePath("report.pdf").toStdString()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // A fresh counter for each case, so that count holds this case's estimates only.
        CountingEstimator counting;
        std::ostringstream out, err;
        EXPECT_EQ(
            RunReportCommand(args, out, err, settings, NumberFormat{}, "12/12/2026", counting.estimator()),
            c.exitCode)
            << err.str();
        EXPECT_EQ(counting.count, 1);
    }
}

// The figure a report table shows, read back as a number.
double cellValue(const ReportTable& table, size_t row, size_t column) {
    std::string text = table.rows.at(row).at(column);
    // Thousands separators are dropped before parsing: "1,728.0" becomes "1728.0", which reads as
    // 1728.0.
    std::erase(text, ',');
    // std::stod throws on a cell that holds no number, which fails the test rather than comparing
    // against a default.
    return std::stod(text);
}

// The water plant's report with its charts in amperes: every chart of a system draws the currents
// whose fundamental and harmonic amperes its system page's table gives, and the total-system chart
// those of page 1.
TEST(ReportEstimate, ChartsShowTheFiguresOfTheirTables) {
    MemorySettingsStore settings;
    std::ostringstream err;
    ConsoleMessages messages(err);
    LoadedProject loaded;
    const NumberFormat format;
    ASSERT_TRUE(LoadProject(kExamples + "/water-plant.QLXProj", loaded, messages, settings));
    const ProgramOptions& o = loaded.options;
    // The estimate is made once and passed to MakeProjectReport, so the charts and tables are
    // drawn from the same figures.
    const ProjectEstimate estimate = EstimateProject(
        loaded.project, {o.voltageLimitSpecial, o.voltageLimitGeneral, o.voltageLimitDedicated}, messages);

    ProjectReportRequest request;
    request.project = &loaded.project;
    request.options = loaded.options;
    // With charts in amperes, the bars are in the same unit as the table's ampere columns and can
    // be compared directly.
    request.options.charts.inAmpsAndVolts = true;
    // All six graphs are asked for, so that both the total-system chart and every system's Irms
    // chart are drawn.
    request.reportOptions.graphs = {true, true, true, true, true, true};
    request.format = format;
    request.date = "12/12/2026";
    const ReportDocument document = MakeProjectReport(request, estimate);

    // The fundamental is bar 1; the harmonic amperes the root of the sum of the squares of bars 2..50.
    auto expectChartMatches = [](const ChartSnapshot& chart, const ReportTable& table,
                                 const std::string& where) {
        ASSERT_EQ(chart.barCount, 50) << where;
        double squares = 0;
        // Bar 0 is skipped: h from 1 to 49 covers harmonics 2 to 50. Each bar is widened to double
        // before squaring.
        for (size_t h = 1; h < chart.bars.size(); ++h)
            squares += static_cast<double>(chart.bars[h]) * chart.bars[h];
        const size_t userTransformer = 1; // the PCC2 row
        // Column 2 holds the fundamental amperes and column 3 the harmonic amperes. The 0.05
        // tolerance absorbs the table's rounding to one decimal.
        EXPECT_NEAR(chart.bars[0], cellValue(table, userTransformer, 2), 0.05) << where;
        EXPECT_NEAR(std::sqrt(squares), cellValue(table, userTransformer, 3), 0.05) << where;
        // Guards against both sides being zero, which would make the two checks above pass
        // trivially.
        EXPECT_GT(chart.bars[0], 0.0f) << where;
    };

    // Page 0 is the report's page 1, and its SOURCE_DATA_II table holds the total-system figures.
    const ReportTable* totals = document.pages.at(0).table("SOURCE_DATA_II");
    ASSERT_NE(totals, nullptr);
    int totalCharts = 0;
    std::vector<int> systemsChecked;
    for (const ReportPage& page : document.pages) {
        for (const ReportChart& chart : page.charts) {
            if (chart.chart.title == "Harmonic Current Graph at PCC2 (Total System)") {
                expectChartMatches(chart.chart, *totals, "total system");
                ++totalCharts;
            }
            if (chart.chart.title != "Harmonic Current Graph at PCC2 (Irms)")
                continue;
            const std::string where = "system " + std::to_string(page.systemIndex);
            // The system's data page is the one with layout 3 and the same systemIndex as the
            // chart's page; its SOURCE_DATA table holds that system's figures.
            const auto data =
                std::find_if(document.pages.begin(), document.pages.end(), [&](const ReportPage& p) {
                    return p.layout == 3 && p.systemIndex == page.systemIndex;
                });
            ASSERT_NE(data, document.pages.end()) << where;
            expectChartMatches(chart.chart, *data->table("SOURCE_DATA"), where);
            systemsChecked.push_back(page.systemIndex);
        }
    }
    // The total-system chart must appear exactly once across all pages.
    EXPECT_EQ(totalCharts, 1);
    // Checks only the number of systems, one chart for each estimated system; it does not check
    // that the systems are all different.
    EXPECT_EQ(systemsChecked.size(), estimate.systems.size());
}

// Page 1 states the pre-existing load the project holds when the report is made, edits since the
// file was read included; a project without one states none.
TEST(ReportEstimate, PageOneStatesTheProjectsPreExistingLoad) {
    struct Case {
        const char* name;
        std::string file;
        // A negative value leaves the pre-existing load as it was read from the file.
        double rmsAmps; // < 0: as read
        const char* rmsText;
        const char* currentThdText;
    };
    const std::string fixtures = QUELLIX_FIXTURES_DIR "/cli/";
    const Case cases[] = {
        {"as read: 100 A at 20 %", fixtures + "isc-mode-kw-preexisting.QLXProj", -1, "I (RMS): 100A",
         "I (THD): 20.0%"},
        {"edited after reading", fixtures + "isc-mode-kw-preexisting.QLXProj", 150, "I (RMS): 150A",
         "I (THD): 20.0%"},
        {"none", fixtures + "six-pulse-example.QLXProj", -1, nullptr, nullptr},
    };
    MemorySettingsStore settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream err;
        ConsoleMessages messages(err);
        LoadedProject loaded;
        ASSERT_TRUE(LoadProject(c.file, loaded, messages, settings)) << err.str();
        // The edit comes after LoadProject and before the estimate, so the report must use the
        // project in memory, not the file.
        if (c.rmsAmps >= 0)
            loaded.project.customer.existingRmsAmps = c.rmsAmps;
        const ProgramOptions& o = loaded.options;
        const ProjectEstimate estimate = EstimateProject(
            loaded.project, {o.voltageLimitSpecial, o.voltageLimitGeneral, o.voltageLimitDedicated},
            messages);
        ProjectReportRequest request;
        request.project = &loaded.project;
        request.options = loaded.options;
        request.date = "12/12/2026";
        const ReportDocument document = MakeProjectReport(request, estimate);
        const ReportPage& first = document.pages.at(0);
        const ReportText* rms = first.text("IRMS_SUMMARY");
        const ReportText* currentThd = first.text("ITHD_SUMMARY");
        // A null rmsText marks a project with no pre-existing load: page 1 then carries neither
        // the present TDD nor the RMS summary.
        if (!c.rmsText) {
            EXPECT_EQ(first.text("PRESENT_TDD_SUMMARY"), nullptr);
            EXPECT_EQ(rms, nullptr);
            continue;
        }
        ASSERT_NE(rms, nullptr);
        ASSERT_NE(currentThd, nullptr);
        EXPECT_EQ(rms->text, c.rmsText);
        EXPECT_EQ(currentThd->text, c.currentThdText);
    }
}

} // namespace
