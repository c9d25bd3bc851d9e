/*
 * Checks the CSV export of harmonic spectra: first how single fields are quoted under the two
 * conventions, then whole tables built from a one-system project. A helper splits the output on CR
 * LF so each test can check the header row and chosen data rows by their start. The fixture fills
 * only a few harmonic slots, so the other cells in those rows read 0.
 */
#include "present/SpectrumCsv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace quellix;

namespace {

// A field is quoted only when it holds the convention's own separator, a quote or a line break.
// Inner quotes are doubled, so Fan "B" becomes "Fan ""B""".
TEST(SpectrumCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        const char* name;
        std::string text;
        CsvConvention convention;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", "Pump 1", kRfc4180Csv, "Pump 1"},
        {"comma", "Fan, north", kRfc4180Csv, "\"Fan, north\""},
        {"comma under the semicolon convention", "Fan, north", kSemicolonCommaCsv, "Fan, north"},
        {"semicolon under the semicolon convention", "Fan; roof", kSemicolonCommaCsv, "\"Fan; roof\""},
        {"quotes are doubled", "Fan \"B\"", kRfc4180Csv, "\"Fan \"\"B\"\"\""},
        {"line break", "two\nlines", kRfc4180Csv, "\"two\nlines\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(c.text, c.convention), c.expected) << c.name;
}

// Splits on CR LF only, so a lone line feed inside a quoted field stays in its row; "a\r\nb\r\n"
// gives {"a", "b"}.
std::vector<std::string> lines(const std::string& csv) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(csv.substr(start, end - start));
    // After the loop, start points just past the last CR LF; a trailing row without one leaves
    // start short of the size and is not returned.
    EXPECT_EQ(start, csv.size()) << "the last row ends with CR LF";
    return out;
}

// A project of one system with a name that needs quoting and figures with decimals.
struct SpectrumCsvFixture : ::testing::Test {
    SpectrumCsvFixture() {
        project.NumSystems = 1;
        // Holds a semicolon, quotes and a comma at once, so its header cell needs quoting under
        // both conventions.
        project.Systems[1].description = "Fan; \"B\", roof";
        SystemEstimate system;
        system.index = 1;
        // Slot 0 is order 1, slot 4 is order 5 and slot 49 is order 50, which are rows 1, 5 and 50
        // of the output.
        system.pcc[PCC2].harmonicAmpsByOrder[0] = 101.43f;
        system.pcc[PCC2].harmonicPercent[0] = 100.0f;
        system.pcc[PCC2].harmonicPercent[4] = 70.73f;
        system.pcc[PCC2].harmonicVolts[0] = 277.128f;
        system.pcc[PCC1].harmonicPercent[49] = 0.00001f;
        estimate.systems.push_back(system);
        estimate.totals = system.pcc;
        // A seven-digit figure shows that no thousands grouping enters the file.
        estimate.totals[PCC1].harmonicAmpsByOrder[0] = 1234567.5f;
    }
    Project project;
    ProjectEstimate estimate;
};

TEST_F(SpectrumCsvFixture, Rfc4180WithPointDecimals) {
    const std::vector<std::string> rows = lines(SpectrumCsv(project, estimate));
    // One header row and one row per harmonic order, 1 to 50.
    ASSERT_EQ(rows.size(), 51u);
    // rfind from position 0 can only match at the start, so it checks the row's prefix.
    EXPECT_EQ(
        rows[0].rfind("Order,Total PCC1 current (A),Total PCC1 current (% of fundamental),"
                      "Total PCC1 voltage (V),Total PCC1 voltage (% of nominal),Total PCC2 current (A),",
                      0),
        0u)
        << rows[0];
    EXPECT_NE(rows[0].find(",\"System 1 Fan; \"\"B\"\", roof PCC2 voltage (% of nominal)\""),
              std::string::npos)
        << rows[0];
    // order 1: the totals' PCC1 amps without grouping, then PCC2 amps, percent and volts as stored
    EXPECT_EQ(rows[1].rfind("1,1234567.5,0,0,0,101.43,100,277.128,0,", 0), 0u) << rows[1];
    EXPECT_EQ(rows[5].rfind("5,0,0,0,0,0,70.73,0,0,", 0), 0u) << rows[5];
    // the smallest figures stay in plain decimals, never exponents
    EXPECT_EQ(rows[50].rfind("50,0,0.00001,0,0,", 0), 0u) << rows[50];
}

TEST_F(SpectrumCsvFixture, SemicolonsAndCommaDecimals) {
    const std::vector<std::string> rows = lines(SpectrumCsv(project, estimate, kSemicolonCommaCsv));
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows[0].rfind("Order;Total PCC1 current (A);", 0), 0u) << rows[0];
    EXPECT_NE(rows[0].find(";\"System 1 Fan; \"\"B\"\", roof PCC1 current (A)\";"), std::string::npos)
        << rows[0];
    // Under this convention the decimal mark becomes a comma, so 1234567.5 reads 1234567,5.
    EXPECT_EQ(rows[1].rfind("1;1234567,5;0;0;0;101,43;100;277,128;0;", 0), 0u) << rows[1];
    EXPECT_EQ(rows[50].rfind("50;0;0,00001;", 0), 0u) << rows[50];
}

} // namespace
