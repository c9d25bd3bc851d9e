/*
 * Tests how systems' sheet names are formed and what EstimateWorkbook builds from a project and
 * its estimate. SystemSheetName is checked against a table of cases for forbidden and control
 * characters, a trailing apostrophe and the length limit counted in UTF-16 units. It is also
 * checked against libxlsxwriter itself for 250 names that differ only in letter case. TwoSystems
 * feeds both workbook tests. The locale test builds a comma-decimal locale with localedef,
 * switches LC_NUMERIC only around the build and reads one sheet back through Python's zipfile,
 * skipping when no such locale can be built.
 */
#include "workbook/EstimateWorkbook.h"
#include "workbook/SheetNames.h"

#include <gtest/gtest.h>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using namespace quellix;

namespace {

// The UTF-16 code units Excel counts in a name.
int excelLength(const std::string& utf8) {
    // Only lead bytes are counted, because continuation bytes (10xxxxxx) add nothing. A lead byte
    // of 0xF0 or above starts a four-byte character that UTF-16 stores as a surrogate pair, so it
    // counts two: "\xC3\xA9" gives 1 and "\xF0\x9F\x94\xA7" gives 2.
    int units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80)
            units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// This lowercases byte by byte, so in the default C locale only ASCII letters change. That is how
// the uniqueness set catches names that differ only in letter case.
std::string folded(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

TEST(SheetNames, SystemSheetsKeepExcelsRules) {
    const std::string thirtyA(30, 'A');
    struct Case {
        const char* name;
        int index;
        std::string displayName;
        std::string expected;
    };
    // Traces of the shortening: thirtyA gives "1 " plus 30 units, which is 32. That is cut to 30
    // units and the ellipsis is added, making 31. In the "beyond the BMP" case, the 29 units
    // before the pair plus 2 would pass 30, so the whole pair is dropped and the result is 30. In
    // the apostrophe case, the space before the dropped apostrophe goes as well.
    const Case cases[] = {
        {"number and name", 3, "Raw water pumps", "3 Raw water pumps"},
        {"forbidden characters", 12, "Pump [A]: 1/2 *?\\", "12 Pump _A__ 1_2 ___"},
        {"control characters", 1, "Tab\there", "1 Tab_here"},
        {"the default name's colon", 7, "Load System: 007", "7 Load System_ 007"},
        {"exactly 31 characters", 1, std::string(29, 'x'), "1 " + std::string(29, 'x')},
        {"too long: shortened with an ellipsis", 1, thirtyA, "1 " + std::string(28, 'A') + "\xE2\x80\xA6"},
        {"no space before the ellipsis", 1, std::string(27, 'a') + "  bbbbb",
         "1 " + std::string(27, 'a') + "\xE2\x80\xA6"},
        {"accented letters are one character each", 1, "\xC3\xA9" + std::string(29, 'e'),
         "1 \xC3\xA9" + std::string(27, 'e') + "\xE2\x80\xA6"},
        {"a character beyond the BMP counts twice", 1, std::string(27, 'x') + "\xF0\x9F\x94\xA7" + "yy",
         "1 " + std::string(27, 'x') + "\xE2\x80\xA6"},
        {"no apostrophe at the end", 4, "Pumps '", "4 Pumps"},
    };
    for (const Case& c : cases) {
        const std::string name = SystemSheetName(c.index, c.displayName);
        EXPECT_EQ(name, c.expected) << c.name;
        // Each result is also measured with excelLength on its own, so a case with a wrong
        // expected name still fails when it is too long.
        EXPECT_LE(excelLength(name), kMaxSheetNameLength) << c.name;
    }
}

// 250 systems of the same long name, in letter cases that differ, become 250 different names that
// libxlsxwriter takes.
TEST(SheetNames, SystemsOfTheSameLongNameGetSheetsOfTheirOwn) {
    // The workbook only lets libxlsxwriter validate each name and refuse duplicates. It is written
    // to the temp directory and removed at the end.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "quellix-sheet-names-test.xlsx";
    lxw_workbook* workbook = workbook_new(file.c_str());
    ASSERT_NE(workbook, nullptr);
    // The set is seeded with the folded names of the two fixed sheets, so a system sheet that
    // clashes with them fails as well.
    std::set<std::string> seen{"summary", "total system"};
    for (int index = 1; index <= 250; ++index) {
        // Odd indexes get the mixed-case name and even ones the upper-case name. The name is too
        // long to keep its trailing index, so the test expects the leading index number to keep
        // the 250 sheets apart.
        const std::string displayName =
            (index % 2 ? "Raw water pump station / north " : "RAW WATER PUMP STATION / NORTH ") +
            std::to_string(index);
        const std::string name = SystemSheetName(index, displayName);
        EXPECT_EQ(workbook_validate_sheet_name(workbook, name.c_str()), LXW_NO_ERROR) << name;
        EXPECT_TRUE(seen.insert(folded(name)).second) << name;
        // ASSERT stops the loop at the first sheet that is refused.
        ASSERT_NE(workbook_add_worksheet(workbook, name.c_str()), nullptr) << name;
    }
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    std::filesystem::remove(file);
}

// A workbook of an estimate is a zip file with a sheet and a chart for the total system and each system.
struct TwoSystems {
    // Both systems get harmonicPercent[4] of PCC2 set to 30.5, a fractional value the locale test
    // can look for. The first system's description holds a colon.
    TwoSystems() {
        project.NumSystems = 2;
        project.Systems[1].description = "Pumps: north";
        for (int index : {1, 2}) {
            SystemEstimate system;
            system.index = index;
            system.pcc[PCC2].harmonicPercent[4] = 30.5f;
            estimate.systems.push_back(system);
        }
    }
    Project project;
    ProjectEstimate estimate;
};

TEST(EstimateWorkbook, WritesAZipOfEverySystem) {
    const TwoSystems two;
    const WorkbookBytes workbook = EstimateWorkbook(two.project, two.estimate);
    ASSERT_EQ(workbook.failure, "");
    ASSERT_GT(workbook.bytes.size(), 4u);
    // Zip files begin with "PK", and an xlsx workbook is a zip file.
    EXPECT_EQ(workbook.bytes.substr(0, 2), "PK");
    // Zip entry names are stored as they are: Summary, the total system and two systems, three charts.
    for (const char* part : {"xl/worksheets/sheet4.xml", "xl/charts/chart3.xml"})
        EXPECT_NE(workbook.bytes.find(part), std::string::npos) << part;
    // The absence of a fifth sheet and a fourth chart fixes the count at exactly four sheets and
    // three charts.
    for (const char* part : {"xl/worksheets/sheet5.xml", "xl/charts/chart4.xml"})
        EXPECT_EQ(workbook.bytes.find(part), std::string::npos) << part;
}

// The text of one part of a zip file, read by Python's zipfile.
std::string zipPart(const std::filesystem::path& zip, const std::string& part) {
    // The command writes the part to standard output, and the loop reads it until fread returns
    // zero. A failed popen or a failing Python yields empty or partial text, so the caller's find
    // checks fail.
    const std::string command =
        "python3 -c 'import sys, zipfile; "
        "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())' '" +
        zip.string() + "' " + part;
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return text;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        text.append(buffer.data(), n);
    pclose(pipe);
    return text;
}

// A program that adopted a German locale (as the window does) still writes "30.5", which Excel reads
// as a number, and not "30,5".
TEST(EstimateWorkbook, NumbersKeepTheirPointInACommaDecimalLocale) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the XXXXXX in place, which is why the string is mutable and passed through
    // data().
    std::string folderName = (fs::temp_directory_path() / "quellix-locale-XXXXXX").string();
    ASSERT_NE(mkdtemp(folderName.data()), nullptr);
    const fs::path folder(folderName);
    // localedef compiles de_DE into the temporary folder, and LOCPATH makes setlocale search
    // there, so no installed de_DE locale is needed.
    const std::string define =
        "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' 2>/dev/null";
    if (std::system(define.c_str()) != 0) {
        fs::remove_all(folder);
        GTEST_SKIP() << "no de_DE locale source to build a comma-decimal locale from";
    }
    setenv("LOCPATH", folder.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    char decimal[8];
    // Formatting 30.5 here proves the locale took effect before the workbook is built.
    std::snprintf(decimal, sizeof decimal, "%.1f", 30.5);
    EXPECT_STREQ(decimal, "30,5") << "the locale the workbook must not follow";

    const TwoSystems two;
    const WorkbookBytes workbook = EstimateWorkbook(two.project, two.estimate);
    // The locale and LOCPATH are restored right after the build, before any ASSERT could return
    // early, so later tests run in the C locale.
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    ASSERT_EQ(workbook.failure, "");
    const fs::path file = folder / "workbook.xlsx";
    std::ofstream(file, std::ios::binary) << workbook.bytes;
    // Sheet 3 follows the Summary and total system sheets. A <v> element holds a cell's value in
    // the sheet XML.
    const std::string sheet = zipPart(file, "xl/worksheets/sheet3.xml"); // the first system
    fs::remove_all(folder);
    EXPECT_NE(sheet.find("<v>30.5</v>"), std::string::npos) << sheet.substr(0, 2000);
    EXPECT_EQ(sheet.find("<v>30,5</v>"), std::string::npos);
}

} // namespace
