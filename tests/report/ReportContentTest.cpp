// What the report's pages hold: which pages a set of options gives, the fields of page 1 under the
// Program Setup options, the per-system pages, and figures equal to the results page's.
#include "report/ReportContent.h"
#include "core/ProjectEstimate.h"
#include "report/ProjectReport.h"
#include "tests/support/EstimateFixture.h"
#include "tests/support/ResultLabelNames.h"

#include <gtest/gtest.h>

#include <map>

using namespace quellix;
using namespace quellix::testing;

namespace {

// Charts named after what they show, so a test can tell which graph landed in which slot.
struct NamedCharts : ReportChartSource {
    // The current-or-voltage choice goes into the title, so a test can see which total chart
    // landed in each page slot.
    ChartSnapshot totalChart(bool voltage) override {
        ChartSnapshot s;
        s.title = voltage ? "total voltage" : "total current";
        return s;
    }
    // Slots 0 to 3 hold graphs G3 to G6; g - 3 maps G3 to slot 0 and G6 to slot 3.
    std::array<ChartSnapshot, 4> systemCharts(int index) override {
        std::array<ChartSnapshot, 4> charts;
        for (int g = 3; g <= 6; ++g)
            charts[static_cast<size_t>(g - 3)].title =
                "system " + std::to_string(index) + " G" + std::to_string(g);
        return charts;
    }
};

// Adds a customer and a format with point decimals and comma grouping to the estimate fixture;
// systems are added by each test before it builds.
struct ReportContent : EstimateFixture, ::testing::Test {
    ReportContent() {
        format = NumberFormat::fromSeparators(".", ",");
        project.ProjectType = 1;
        project.customer.projectName = "Pump Station";
        project.customer.contact = "Dana Whitfield";
        project.customer.company = "Riverside Utilities";
        project.customer.city = "Riverside";
        project.customer.state = "OH";
        project.customer.zip = "45011";
    }

    // The estimate is recomputed on every build, so systems added and settings changed since the
    // last build are counted; the inputs hold pointers to this fixture's project and estimate.
    ReportDocument build(const ReportOptions& options = {}) {
        estimate = estimateProject();
        ReportInputs in;
        in.project = &project;
        in.estimate = &estimate;
        in.existing = existing;
        in.options = options;
        in.settings = settings;
        in.format = format;
        in.date = "12/12/2026";
        // System pages follow this category order, not the order in which systems were added.
        in.systemOrder = SystemsInCategoryOrder(project);
        return BuildReport(in, charts);
    }

    // Layout numbers stand for page kinds; comparing the whole sequence makes one extra or missing
    // page fail.
    static std::vector<int> layouts(const ReportDocument& document) {
        std::vector<int> result;
        for (const ReportPage& page : document.pages)
            result.push_back(page.layout);
        return result;
    }
    static std::vector<std::string> chartTitles(const ReportPage& page) {
        std::vector<std::string> titles;
        for (const ReportChart& chart : page.charts)
            titles.push_back(chart.chart.title);
        return titles;
    }
    // Reads one cell from every row, so index must lie within every row.
    static std::vector<std::string> column(const ReportTable& table, size_t index) {
        std::vector<std::string> values;
        for (const auto& row : table.rows)
            values.push_back(row[index]);
        return values;
    }

    ProjectEstimate estimate;
    PreExistingInputs existing;
    ReportSettings settings;
    NamedCharts charts;
};

// graphs[0] and graphs[1] choose the total current and voltage graphs, graphs[2] to graphs[5] the
// system graphs G3 to G6, as the slot test shows.
ReportOptions withGraphs(std::array<bool, 6> graphs) {
    ReportOptions options;
    options.graphs = graphs;
    return options;
}

TEST_F(ReportContent, PagesFollowTheOptions) {
    addSystem(AppSixPulse, 75, 0.95);
    addSystem(AppEighteenPulse, 150, 0.95);
    ReportOptions summary;
    summary.summaryOnly = true;
    ReportOptions noData;
    noData.systemData = false;
    ReportOptions noCharts;
    noCharts.chartPages = false;
    ReportOptions neither = noCharts;
    neither.systemData = false;
    // For two systems, a full report is page 1, one page 2, then pages 3, 4 and 5 per system.
    // Dropping system data drops each 3, dropping chart pages drops 2, 4 and 5, and with both
    // dropped the data pages still print. With only two system graphs chosen, page 4 holds both
    // and no page 5 follows.
    const struct {
        const char* name;
        ReportOptions options;
        std::vector<int> layouts;
    } cases[] = {
        {"summary: page 1 only", summary, {1}},
        {"full report with every graph", {}, {1, 2, 3, 4, 5, 3, 4, 5}},
        {"without system data", noData, {1, 2, 4, 5, 4, 5}},
        {"without chart pages", noCharts, {1, 2, 3, 3}},
        {"neither section still prints the data page", neither, {1, 2, 3, 3}},
        {"no total graph: no page 2",
         withGraphs({false, false, true, true, true, true}),
         {1, 3, 4, 5, 3, 4, 5}},
        {"two system graphs: no page 5",
         withGraphs({true, true, true, false, true, false}),
         {1, 2, 3, 4, 3, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layouts(build(c.options)), c.layouts) << c.name;
}

// However many systems there are, a summary stays on page 1 alone.
TEST_F(ReportContent, SummaryOfTwentySystemsIsOnePage) {
    for (int i = 0; i < 20; ++i)
        addSystem(AppSixPulse, 10 + i, 0.95);
    ReportOptions summary;
    summary.summaryOnly = true;
    EXPECT_EQ(build(summary).pages.size(), 1u);
}

// Slots fill with the chosen graphs in order: G5 alone takes page 4's first slot, and G3, G4 and
// G6 put two graphs on page 4 and G6 on page 5.
TEST_F(ReportContent, GraphSlotsTakeTheChosenGraphsInOrder) {
    addSystem(AppSixPulse, 75, 0.95);
    addSystem(AppSixPulse, 30, 0.95);
    const ReportDocument onlyG5 = build(withGraphs({true, true, false, false, true, false}));
    ASSERT_EQ(layouts(onlyG5), (std::vector<int>{1, 2, 3, 4, 3, 4}));
    EXPECT_EQ(chartTitles(onlyG5.pages[3]), std::vector<std::string>{"system 1 G5"});

    const ReportDocument g346 = build(withGraphs({true, true, true, true, false, true}));
    ASSERT_EQ(layouts(g346), (std::vector<int>{1, 2, 3, 4, 5, 3, 4, 5}));
    EXPECT_EQ(chartTitles(g346.pages[3]), (std::vector<std::string>{"system 1 G3", "system 1 G4"}));
    EXPECT_EQ(chartTitles(g346.pages[4]), std::vector<std::string>{"system 1 G6"});

    const ReportDocument voltageOnly = build(withGraphs({false, true, true, true, true, true}));
    EXPECT_EQ(chartTitles(voltageOnly.pages[1]), std::vector<std::string>{"total voltage"});
    const ReportDocument both = build();
    EXPECT_EQ(chartTitles(both.pages[1]), (std::vector<std::string>{"total current", "total voltage"}));
}

// With PCC1 not specified, the summary and compliance tables list PCC2 only, while the source data
// table keeps both rows.
TEST_F(ReportContent, PageOneFollowsProgramSetup) {
    addSystem(AppSixPulse, 75, 0.95);
    settings.companyText = "Tarnwell Sales\nOhio";
    settings.preparedByText = "J. Smith";

    settings.specifyPcc1 = false;
    ReportDocument document = build();
    const ReportPage* page = &document.pages[0];
    // The customer block joins contact, company and "city, state zip" with line breaks.
    EXPECT_EQ(page->text("CUSTOMER_INFO_FIELD")->text,
              "Dana Whitfield\nRiverside Utilities\nRiverside, OH 45011");
    EXPECT_TRUE(page->text("TO_Field"));
    EXPECT_EQ(page->text("PROJECT_NAME_FIELD")->text, "Pump Station");
    EXPECT_EQ(page->text("COMPANY_INFO_FIELD")->text, "Tarnwell Sales\nOhio");
    EXPECT_EQ(column(*page->table("HARMONIC_SUMMARY_M1"), 0), std::vector<std::string>{"PCC2"});
    EXPECT_EQ(column(*page->table("COMPLIANCE_M1"), 0), std::vector<std::string>{"PCC2"});
    EXPECT_EQ(page->table("SOURCE_DATA_I")->rows.size(), 2u); // always both sources
    EXPECT_EQ(page->table("HARMONIC_SUMMARY_M1")->headers.back(), "Transformer Load (%)");
    EXPECT_FALSE(page->picture("COMPANY_LOGO_FIELD")); // no logo chosen

    // Specifying PCC1 adds its row first; hiding the transformer load leaves Isc/Load as the last
    // header, and hiding the customer block removes both of its texts.
    settings.specifyPcc1 = true;
    settings.showTransformerLoad = false;
    settings.showCustomerBlock = false;
    document = build();
    page = &document.pages[0];
    EXPECT_EQ(column(*page->table("HARMONIC_SUMMARY_M1"), 0), (std::vector<std::string>{"PCC1", "PCC2"}));
    EXPECT_EQ(page->table("HARMONIC_SUMMARY_M1")->headers.back(), "Isc/Load");
    EXPECT_FALSE(page->text("TO_Field"));
    EXPECT_FALSE(page->text("CUSTOMER_INFO_FIELD"));
}

// A page of layout n carries a text named PRE followed by n only when a pre-existing figure is
// set; with only the current THD set, the summary shows just that line.
TEST_F(ReportContent, PreExistingLineAndNotes) {
    addSystem(AppSixPulse, 75, 0.95);
    ReportDocument document = build();
    for (const ReportPage& page : document.pages)
        EXPECT_FALSE(page.text("PRE" + std::to_string(page.layout))) << "page layout " << page.layout;
    EXPECT_FALSE(document.pages[0].text("PRESENT_TDD_SUMMARY"));

    existing.ExistingCurrentThd = 12.5;
    document = build();
    const ReportPage& first = document.pages[0];
    EXPECT_TRUE(first.text("PRESENT_TDD_SUMMARY"));
    EXPECT_EQ(first.text("ITHD_SUMMARY")->text, "I (THD): 12.5%");
    EXPECT_FALSE(first.text("IRMS_SUMMARY"));
    EXPECT_FALSE(first.text("VTHD_SUMMARY"));
    for (const ReportPage& page : document.pages)
        EXPECT_TRUE(page.text("PRE" + std::to_string(page.layout))) << "page layout " << page.layout;
}

// The linear system, added second, gets the first data page; the others keep the order in which
// they were added.
TEST_F(ReportContent, SystemPagesInTreeOrderWithTheirTitlesAndNumbers) {
    addSystem(AppSixPulse, 75, 0.95);                         // 1: 6 pulse
    addSystem(AppLinearLoad, 30, 0.95);                       // 2: linear
    const int third = addSystem(AppEighteenPulse, 150, 0.95); // 3: 18 pulse
    project.Systems[1].description = "Raw water";
    project.Systems[1].catalogNumber = "AL4-00750";
    for (int i = 4; i <= 7; ++i)
        addSystem(AppActiveFilter, 10, 0.95);
    (void)third;
    ReportOptions dataOnly;
    dataOnly.chartPages = false;
    const ReportDocument document = build(dataOnly);
    std::vector<int> order;
    for (const ReportPage& page : document.pages)
        if (page.layout == 3)
            order.push_back(page.systemIndex);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 4, 5, 6, 7}));

    // With chart pages off the layouts run 1, 2, 3, 3, ..., so pages[2] is system 2 and pages[3]
    // is system 1.
    const ReportPage& raw = document.pages[3];
    ASSERT_EQ(raw.systemIndex, 1);
    EXPECT_EQ(raw.text("Memo7")->text, "Raw water");
    EXPECT_EQ(raw.text("Field_Catalog01")->text, "AL4-00750");
    EXPECT_EQ(raw.text("System_ID02")->text, "Alder Drive - 6 Pulse");
    EXPECT_EQ(raw.text("Field_MotorData_Label_03")->text, "Drive Power Factor / Efficiency:");
    EXPECT_EQ(raw.text("Field_MotorData03")->text, "0.96 / 0.97");
    const ReportPage& seventh = document.pages.back();
    // A system with no description shows "Load System:" and its index in three digits; one without
    // a catalog number shows N/A.
    EXPECT_EQ(seventh.text("Memo7")->text, "Load System: 007");
    EXPECT_EQ(seventh.text("Field_Catalog01")->text, "N/A");
    EXPECT_EQ(document.pages[2].text("Field_MotorData_Label_01")->text, "Total Linear Power:");
}

// Power is unit count times motor power: 3 × 400 hp gives 1,200HP, grouped and with no space, and
// 2 × 7.5 kW gives 15.0 kW with one decimal; the decimal mark follows the format.
TEST(ReportNumbers, MotorPowerAndTotalLoad) {
    const NumberFormat comma = NumberFormat::fromSeparators(".", ",");
    DriveSystem threeOf400;
    threeOf400.unitCount = 3;
    threeOf400.motorHp = 400;
    DriveSystem twoOf7_5;
    twoOf7_5.unitCount = 2;
    twoOf7_5.motorKw = 7.5;
    EXPECT_EQ(SystemPowerText(threeOf400, false, comma), "1,200HP");
    EXPECT_EQ(SystemPowerText(twoOf7_5, true, comma), "15.0 kW");
    EXPECT_EQ(SystemPowerText(twoOf7_5, true, NumberFormat::fromSeparators(",", ".")), "15,0 kW");
}

// 1234.6 kW rounds to 1235 and is grouped as 1,235.
TEST_F(ReportContent, TotalLoadIsRoundedAndGrouped) {
    project.PowerUnitsKW = true;
    addSystem(AppSixPulse, 1234.6, 0.95);
    EXPECT_EQ(build().pages[0].text("SUMMARY_TOTAL_POWER")->text, "1,235 kW");
}

// With PCC1 specified, each table has a PCC1 row and a PCC2 row, and each cell must equal the
// results page's label for the same figure.
TEST_F(ReportContent, FiguresEqualTheResultsPage) {
    addSystem(AppSixPulse, 75, 0.95, 2);
    addSystem(AppEighteenPulse, 150, 0.95);
    settings.specifyPcc1 = true;
    const ReportDocument document = build();

    // The results page's labels for the same project, from the wizard's recalculation.
    const ProjectEstimate recalculated = session().recalculate(0).project;
    std::map<std::string, std::string> labels;
    for (const LabelText& label : TotalsLabels(recalculated, format))
        labels[label.name] = label.text;

    const ReportPage& first = document.pages[0];
    const struct {
        const char* table;
        size_t column;
        const char* label;
    } pairs[] = {
        {"SOURCE_DATA_II", 2, "lblStep5AmpsFundamental"},
        {"SOURCE_DATA_II", 3, "lblStep5AmpsHarmonics"},
        {"HARMONIC_SUMMARY_M1", 1, "lblStep5ITdd"},
        {"HARMONIC_SUMMARY_M1", 2, "lblStep5VThd"},
        {"HARMONIC_SUMMARY_M1", 3, "lblStep5IscLoad"},
        {"COMPLIANCE_M1", 1, "lblStep5Special"},
        {"COMPLIANCE_M1", 4, "lblStep5Iec"},
    };
    for (const auto& p : pairs) {
        const std::vector<std::string> values = column(*first.table(p.table), p.column);
        ASSERT_EQ(values.size(), 2u) << p.table;
        // A label's name is its prefix plus Pcc1Value or Pcc2Value; at() throws on a missing name,
        // so the test fails instead of matching an empty text.
        EXPECT_EQ(values[0], labels.at(std::string(p.label) + "Pcc1Value")) << p.table << " " << p.label;
        EXPECT_EQ(values[1], labels.at(std::string(p.label) + "Pcc2Value")) << p.table << " " << p.label;
    }
}

} // namespace

namespace {

// The by-order page of the six-pulse example's project: off unless chosen; after the total graphs in a
// full report, after page 1 in a summary; PCC2's 5th harmonic (70.73 %) marked above its 12 %.
TEST_F(ReportContent, Ieee519ByOrderPageOnlyWhenChosen) {
    // The example system alone gives pages 1 to 5; the by-order page, layout 6, follows page 2 in
    // a full report and page 1 in a summary.
    addExampleSystem();
    EXPECT_EQ(layouts(build()), (std::vector<int>{1, 2, 3, 4, 5}));
    ReportOptions options;
    options.ieee519ByOrderPage = true;
    EXPECT_EQ(layouts(build(options)), (std::vector<int>{1, 2, 6, 3, 4, 5}));
    options.summaryOnly = true;
    const ReportDocument summary = build(options);
    ASSERT_EQ(layouts(summary), (std::vector<int>{1, 6}));

    const ReportPage& page = summary.pages[1];
    ASSERT_NE(page.text("IEEE2014_VERDICT_PCC2"), nullptr);
    EXPECT_EQ(page.text("IEEE2014_VERDICT_PCC2")->text, "PCC2 - IEEE 519-2014: No");
    EXPECT_EQ(page.text("IEEE2014_WORST_PCC2")->text.rfind("Worst order: 5th harmonic current, 70.73 %", 0),
              0u);
    EXPECT_EQ(page.text("IEEE2014_VERDICT_PCC1") != nullptr, settings.specifyPcc1);
    ASSERT_NE(page.text("IEEE2014_CURRENT_PCC2"), nullptr);
    EXPECT_EQ(
        page.text("IEEE2014_CURRENT_PCC2")->text.rfind("I (TDD): 94.33 % against 15.00 % (Isc/IL 309.", 0),
        0u);
    ASSERT_NE(page.text("IEEE2014_VOLTAGE_PCC2"), nullptr);
    EXPECT_NE(page.text("IEEE2014_VOLTAGE_PCC2")->text.find("(of which these systems: 2.14 %)"),
              std::string::npos);
    ASSERT_NE(page.text("IEEE2014_LOAD_PCC2"), nullptr);
    EXPECT_EQ(
        page.text("IEEE2014_LOAD_PCC2")->text.rfind("IL at this point: 101.4 A, the estimated full-load", 0),
        0u);
    // The order table is split; its first part holds orders 2 to 18, so rows[3] is order 5. The
    // star marks an order over its limit, and the last cell is limit minus value: 12.00 - 70.73 =
    // -58.73.
    const ReportTable* first = page.table("IEEE2014_ORDERS1");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->rows.size(), 17u); // orders 2..18
    EXPECT_EQ(first->rows[3], (std::vector<std::string>{"5 *", "70.73", "12.00", "-58.73"}));
    EXPECT_EQ(first->rows[5][0], "7 *");
    ASSERT_NE(page.table("IEEE2014_ORDERS3"), nullptr);
    // The third part of the table ends at order 50.
    EXPECT_EQ(page.table("IEEE2014_ORDERS3")->rows.back()[0].rfind("50", 0), 0u);
    const ReportChart* chart = page.chart("IEEE2014_CHART");
    ASSERT_NE(chart, nullptr);
    // The chart's limits use the same index as the table rows, so index 3 is order 5, with its 12
    // % limit and flagged as over.
    ASSERT_TRUE(chart->chart.orderLimits.has_value());
    EXPECT_FLOAT_EQ(chart->chart.orderLimits->limits[3], 12.0f);
    EXPECT_TRUE(chart->chart.orderLimits->over[3]);
    // Each table must end above 243 mm, where the page end begins.
    for (const ReportTable& table : page.tables)
        EXPECT_LT(table.rect.y + table.rect.height, 243.0) << table.name << " runs into the page end";
}

} // namespace
