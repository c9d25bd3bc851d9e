// Writing project files: the layout, the order of the systems, save-and-reload, and that a save
// which fails never damages the file already on disk.

#include "core/FieldParameters.h"
#include "persistence/ProjectFile.h"
#include "persistence/Windows1252.h"
#include "tests/support/RecordingMessages.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace quellix {
namespace {

namespace fs = std::filesystem;
using testing::RecordingMessages;

// Reads a fixture from the project-file fixture folder as raw bytes, so CR LF endings and
// code-page bytes arrive unchanged. A missing fixture gives an empty string, because the failed
// stream yields no characters.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(QUELLIX_FIXTURES_DIR) + "/project-file/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns a file's raw bytes, or an empty string when the file cannot be opened.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Splits only at CR LF, so a lone CR or LF stays inside its line. A final CR LF adds no empty
// line, but a blank line before it does. For example, "a\r\n" gives {"a"}, and "a\r\n\r\nb" gives
// {"a", "", "b"}. When no CR LF is left, substr clamps the oversized length to the rest of the
// text.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", pos);
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end == std::string::npos ? bytes.size() : end + 2;
    }
    return lines;
}

// Sets the kW value from the horsepower through HPtoKW, so the two power fields always agree. The
// count is narrowed to the uint16_t the system stores.
DriveSystem makeSystem(std::string name, int type, int series, double hp, double efficiency, int count,
                       std::string catalog, bool dcLink = false, bool acReactor = false) {
    DriveSystem s;
    s.description = std::move(name);
    s.configurationCode = type;
    s.seriesCode = series;
    s.motorHp = hp;
    s.motorKw = HPtoKW(hp);
    s.motorEfficiency = efficiency;
    s.unitCount = static_cast<std::uint16_t>(count);
    s.catalogNumber = std::move(catalog);
    s.dcLinkReactorBuiltIn = dcLink;
    s.acReactorBuiltIn = acReactor;
    return s;
}

// The project behind the fixture lakeside-intake.QLXProj. The fixture was written by hand from the
// file layout.
struct LakesideProject {
    // Fills every customer text, four systems and all the supply values. The report order puts
    // system 3 first, so the order in the file differs from index order. Systems are filled from
    // index 1.
    LakesideProject() {
        CustomerInfo& info = project->customer;
        info.projectName = "Lakeside intake upgrade";
        info.contact = "J\u00FCrgen M\u00FCller";
        info.company = "Lakeside Water Authority";
        info.title = "Plant engineer";
        info.address = "12 Shore Road";
        info.city = "Lakeside";
        info.state = "MN";
        info.zip = "55401";
        info.country = "USA";
        info.phoneArea = "612";
        info.phoneNumber = "555 0142";
        info.email = "j.mueller@lakeside.example";
        info.utilityName = "Northern Grid Co.";
        project->ProjectType = 1;
        project->PowerUnitsKW = true;
        project->Notes = {"Intake pumps run two duty, one standby.", "",
                          "Blower replaced in 2009 \u2013 see report \u20AC figures."};
        project->Systems[1] = makeSystem("Intake pump 1", 3, 1, 75, 0.945, 2, "ALD-075-4", true);
        project->Systems[2] = makeSystem("Backwash blower", 10, 2, 40, 0.93, 1, "BIR-040-4P18");
        project->Systems[3] = makeSystem("Lighting", 0, 0, 20, 1.0, 1, "");
        project->Systems[4] = makeSystem("Sludge pump", 12, 3, 15, 0.917, 1, "CED-015-4A", false, true);
        project->NumSystems = 4;
        project->ReportOrder = {3, 1, 2, 4};

        info.KVA1 = 50000;
        info.V1 = 13800;
        info.Z1 = 8;
        info.ISC1 = 10000;
        info.KVA2 = 2500;
        info.V2 = 480;
        info.Z2 = 5.75;
        info.ISC2 = 25000;
        info.LineFrequency = 60;
        info.existingVoltageThd = 1.5;
        info.existingCurrentThd = 4;
        info.existingRmsAmps = 120;
        info.transformerMode = 1;
    }
    // The date text is handed to the writer and must match the one in the fixture.
    std::unique_ptr<Project> project = std::make_unique<Project>();
    std::string date = "14.03.2024";
};

// Comparing line by line makes a failure name the first line that differs, counted from one.
TEST(ProjectFileWriter, WritesTheLayoutLineByLine) {
    const LakesideProject lakeside;
    const std::vector<std::string> written = linesOf(ProjectFileText(*lakeside.project, lakeside.date));
    const std::vector<std::string> expected = linesOf(fixture("lakeside-intake.QLXProj"));
    // Checking the fixture's own length first stops a truncated fixture from passing against an
    // equally short output.
    ASSERT_EQ(expected.size(), 117u); // guards the fixture itself
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;
}

// The full-byte comparison covers the whole layout. The two searches show that the accented
// letters, the dash and the euro sign each become one code-page byte, and that lines end in CR LF.
TEST(ProjectFileWriter, EncodesWindows1252WithCrLf) {
    const LakesideProject lakeside;
    const std::string bytes = ProjectFileText(*lakeside.project, lakeside.date);
    EXPECT_EQ(bytes, fixture("lakeside-intake.QLXProj"));
    EXPECT_NE(bytes.find("\r\nJ\xFCrgen M\xFCller\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("2009 \x96 see report \x80 figures.\r\n"), std::string::npos);
}

// One project-name character the code page cannot hold switches the whole file to UTF-8 with a
// leading byte order mark. The project name's value is the seventh line.
TEST(ProjectFileWriter, TextsTheCodePageCannotHoldAreWrittenAsUtf8WithAByteOrderMark) {
    LakesideProject lakeside;
    lakeside.project->customer.projectName = "M\u00FCller Pumpwerk \u2013 \u6CF5\u7AD9 \u0394 \u03A9";
    const std::string bytes = ProjectFileText(*lakeside.project, lakeside.date);
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // The three mark bytes are cut off before splitting, so that line positions match the
    // fixture's.
    const std::vector<std::string> lines = linesOf(bytes.substr(3));
    EXPECT_EQ(lines[6], "M\xC3\xBCller Pumpwerk \xE2\x80\x93 \xE6\xB3\xB5\xE7\xAB\x99 \xCE\x94 \xCE\xA9");
    // Every other line is the one the Windows-1252 file has, in UTF-8.
    std::vector<std::string> expected = linesOf(fixture("lakeside-intake.QLXProj"));
    for (std::string& line : expected)
        line = Windows1252ToUtf8(line);
    // That line differs on purpose, so it is copied over before the whole file is compared.
    expected[6] = lines[6];
    EXPECT_EQ(lines, expected);
}

TEST(ProjectFileWriter, MalformedUtf8BecomesQuestionMarks) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\xC3", "a?"},                      // sequence cut off at the end
        {"\xC3(x", "?(x"},                    // lead byte without continuation
        {"\xC0\xAF", "??"},                   // overlong "/"
        {"\xED\xA0\x80", "???"},              // surrogate half
        {"\xF4\x90\x80\x80", "????"},         // above U+10FFFF
        {"\x80", "?"},                        // continuation byte alone
        {"\xE2\x82\xAC\xC2\x81", "\x80\x81"}, // euro sign and an undefined byte's character
    };
    for (const auto& [utf8, expected] : cases)
        EXPECT_EQ(Utf8ToWindows1252(utf8), expected);
}

// Each case sets one supply value on a default project and checks its value line. The pointer to
// member lets one loop cover every field. The cases trace the rounding: 5.125 is written as "5.13"
// (half up), 59.5 as "60", and 2.25 with one decimal as "2.3".
TEST(ProjectFileWriter, SupplyValuesAreWrittenWithTheirInputsDecimals) {
    struct Case {
        const char* name;
        double value;
        double CustomerInfo::*member;
        // Counted from one, which is why the lookup subtracts one.
        int line; // the value line of the row
        std::string expected;
    };
    const Case cases[] = {
        {"kVA whole", 1500, &CustomerInfo::KVA1, 43, "1500"},
        {"user kVA whole", 1500.4, &CustomerInfo::KVA2, 51, "1500"},
        {"impedance to two decimals", 5.7, &CustomerInfo::Z2, 55, "5.70"},
        {"impedance rounds half up", 5.125, &CustomerInfo::Z1, 47, "5.13"},
        {"frequency whole", 59.5, &CustomerInfo::LineFrequency, 59, "60"},
        {"voltage THD one decimal", 2.25, &CustomerInfo::existingVoltageThd, 61, "2.3"},
        {"current THD one decimal", 12, &CustomerInfo::existingCurrentThd, 63, "12.0"},
        {"RMS amps whole", 99.4, &CustomerInfo::existingRmsAmps, 65, "99"},
        {"utility volts", 13800, &CustomerInfo::V1, 45, "13800"},
        {"utility short circuit", 10000, &CustomerInfo::ISC1, 49, "10000"},
        {"user volts", 400, &CustomerInfo::V2, 53, "400"},
        {"user short circuit", 12500.4, &CustomerInfo::ISC2, 57, "12500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project project;
        // Only this one member differs from a default project, so no other value can move the
        // checked line.
        project.customer.*c.member = c.value;
        const std::vector<std::string> lines = linesOf(ProjectFileText(project, "d"));
        EXPECT_EQ(lines[static_cast<std::size_t>(c.line - 1)], c.expected);
    }
}

// Collects system names in the order they stand in the file. The rfind from position 0 is a prefix
// test for "APP=".
std::vector<std::string> writtenNames(const Project& project) {
    std::vector<std::string> names;
    for (const std::string& line : linesOf(ProjectFileText(project, "d")))
        if (line.rfind("APP=", 0) == 0)
            names.push_back(line.substr(4));
    return names;
}

// The writer first follows the report order, skipping repeats and indices outside 1..NumSystems.
// It then adds, in index order, every system the order left out. For example, {2, 2, 0, 5, 250,
// -1, 4} gives 2 and 4, then the leftovers 1 and 3.
TEST(ProjectFileWriter, SystemsFollowTheTreeAndNoneIsLeftOut) {
    struct Case {
        const char* name;
        std::vector<int> order;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"tree order", {3, 1, 2, 4}, {"S3", "S1", "S2", "S4"}},
        {"tree without system 2", {4, 1, 3}, {"S4", "S1", "S3", "S2"}},
        {"empty tree", {}, {"S1", "S2", "S3", "S4"}},
        {"duplicates and indices beyond the systems", {2, 2, 0, 5, 250, -1, 4}, {"S2", "S4", "S1", "S3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto project = std::make_unique<Project>();
        // Five systems are filled but only four belong to the project, so the order's 5 must be
        // dropped even though a system sits there.
        for (int i = 1; i <= 5; ++i)
            project->Systems[static_cast<std::size_t>(i)] =
                makeSystem("S" + std::to_string(i), 1, 1, 10, 0.9, 1, "");
        project->NumSystems = 4; // system 5 is not part of the project
        // ReportOrder must have room for the longest case, seven entries.
        std::copy(c.order.begin(), c.order.end(), project->ReportOrder.begin());
        EXPECT_EQ(writtenNames(*project), c.expected);
    }
}

// The system block is the last twelve lines. The horsepower 7.5 / 0.746 ≈ 10.0536 is written with
// two decimals as "10.05". The efficiency 0.9126 is written with three decimals as "0.913".
// Booleans are written as 1 or 0.
TEST(ProjectFileWriter, SystemBlockFields) {
    auto project = std::make_unique<Project>();
    project->Systems[1] = makeSystem("Fan", 6, 2, 7.5 / 0.746, 0.9126, 12, "BIR-7.5", true, false);
    project->NumSystems = 1;
    const std::vector<std::string> lines = linesOf(ProjectFileText(*project, "d"));
    const std::vector<std::string> block(lines.end() - 12, lines.end());
    EXPECT_EQ(block, (std::vector<std::string>{"[SYSTEM ITEM START]", "APP=Fan", "ATP=6", "IID=2", "DCR=1",
                                               "ACR=0", "MHP=10.05", "MEF=0.913", "NSY=12", "CAT=BIR-7.5",
                                               "[SYSTEM ITEM END]", ""}));
}

// --- Save and reload ---------------------------------------------------------------------------

class ProjectFileRoundTrip : public ::testing::Test {
protected:
    // Reads as Open does (checking pass, then loading pass) into a fresh project.
    std::unique_ptr<Project> open(const std::string& bytes) {
        // Both reading passes run on the same project and must succeed without showing any
        // message.
        auto project = std::make_unique<Project>();
        EXPECT_TRUE(ReadProjectText(bytes, kCheckPass, *project, messages));
        EXPECT_TRUE(ReadProjectText(bytes, kLoadPass, *project, messages));
        EXPECT_TRUE(messages.shown.empty());
        return project;
    }
    // Saves what was opened as the program does: the loaded record made the live one, the tree in
    // index order after a load.
    std::string save(Project& loaded) {
        // The live customer record is replaced by the one that was read, and its supply values go
        // through TakeSupplyAsShown before writing. The fixed date lets the output be compared
        // byte for byte with the fixture.
        loaded.customer = loaded.loadedCustomer;
        TakeSupplyAsShown(loaded.customer, DefineFieldParameters());
        loaded.ProjectType = 1;
        return ProjectFileText(loaded, "14.03.2024");
    }

    RecordingMessages messages;
};

// A second open-and-save cycle catches drift that only shows once a saved file is read back.
TEST_F(ProjectFileRoundTrip, OpenAndSaveGiveTheSameBytes) {
    const std::string original = fixture("lakeside-intake.QLXProj");
    std::unique_ptr<Project> first = open(original);
    const std::string saved = save(*first);
    EXPECT_EQ(saved, original);
    std::unique_ptr<Project> second = open(saved);
    EXPECT_EQ(save(*second), original);
}

// Loading renumbers the systems in tree order, so loaded system i must equal original system
// treeOrder[i - 1].
TEST_F(ProjectFileRoundTrip, LoadedProjectMatchesWhatWasSaved) {
    const LakesideProject lakeside;
    std::unique_ptr<Project> loaded = open(ProjectFileText(*lakeside.project, lakeside.date));
    EXPECT_TRUE(loaded->PowerUnitsKW);
    EXPECT_EQ(loaded->Notes, lakeside.project->Notes);
    EXPECT_EQ(loaded->loadedCustomer.contact, "J\u00FCrgen M\u00FCller");
    EXPECT_EQ(loaded->loadedCustomer.transformerMode, 1);
    EXPECT_EQ(loaded->loadedCustomer.Z2, 5.75);
    EXPECT_EQ(loaded->loadedCustomer.ISC2, 25000);
    EXPECT_EQ(loaded->loadedCustomer.existingVoltageThd, 1.5);
    ASSERT_EQ(loaded->NumSystems, 4);
    const int treeOrder[] = {3, 1, 2, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(loaded->Systems[static_cast<std::size_t>(i + 1)],
                  lakeside.project->Systems[static_cast<std::size_t>(treeOrder[i])])
            << "system " << i + 1;
}

// A line break in a one-line text becomes a space (CR LF one space), whatever follows it; notes keep
// theirs as separate lines, split where the reader splits them.
TEST_F(ProjectFileRoundTrip, TextsThatWouldBreakTheLayoutSurvive) {
    // System 1 has no motor power or efficiency and must still read back equal. The markers after
    // each break check that a text joined with a space is not then taken for a tag or key.
    auto project = std::make_unique<Project>();
    project->customer.projectName = "Line one\nline two";
    project->customer.contact = "one\r[NOTES]";
    project->customer.company = "a\r\nb";
    project->Notes = {"first", "", "second\r\nthird", "fourth\r[XK1]", "fifth\n[SYSTEM ITEM START]"};
    project->Systems[1] =
        makeSystem("Pump", 0, 0, 0, 0, 1, ""); // no motor power given, as an older file can have
    project->Systems[2] = makeSystem("Fan\r[SYSTEM ITEM END]", 1, 1, 10, 0.9, 1, "CAT\rMHP=9");
    project->NumSystems = 2;
    SetDefaultSupply(project->customer, false);
    std::unique_ptr<Project> loaded = open(ProjectFileText(*project, "d"));
    EXPECT_EQ(loaded->loadedCustomer.projectName, "Line one line two");
    EXPECT_EQ(loaded->loadedCustomer.contact, "one [NOTES]");
    EXPECT_EQ(loaded->loadedCustomer.company, "a b");
    EXPECT_EQ(loaded->Notes, (std::vector<std::string>{"first", "", "second", "third", "fourth", "[XK1]",
                                                       "fifth", "[SYSTEM ITEM START]"}));
    ASSERT_EQ(loaded->NumSystems, 2);
    EXPECT_EQ(loaded->Systems[1], project->Systems[1]);
    EXPECT_EQ(loaded->Systems[2].description, "Fan [SYSTEM ITEM END]");
    EXPECT_EQ(loaded->Systems[2].catalogNumber, "CAT MHP=9");
    EXPECT_EQ(loaded->Systems[2].motorHp, 10);
}

// Every place the writer puts a text, with the largest text its field takes.
struct TextPlace {
    const char* name;
    // Texts longer than this are skipped for the place, since the field cannot take them.
    std::size_t maxLength;
    // Writes the text into this one place of the project.
    std::function<void(Project&, const std::string&)> set;
};

// Each customer lambda captures its pointer to member by value, because the loop variable is gone
// when the lambda runs. The system name goes to system 1 and the catalog number to system 2. The
// notes line is inserted second, so it sits between existing notes; this needs a non-empty notes
// list, which the lakeside project has.
std::vector<TextPlace> textPlaces() {
    std::vector<TextPlace> places;
    const std::tuple<const char*, std::size_t, std::string CustomerInfo::*> customer[] = {
        {"project", 45, &CustomerInfo::projectName}, {"contact", 45, &CustomerInfo::contact},
        {"title", 25, &CustomerInfo::title},         {"company", 45, &CustomerInfo::company},
        {"address", 45, &CustomerInfo::address},     {"city", 45, &CustomerInfo::city},
        {"state", 2, &CustomerInfo::state},          {"zip", 5, &CustomerInfo::zip},
        {"country", 45, &CustomerInfo::country},     {"area code", 3, &CustomerInfo::phoneArea},
        {"phone", 25, &CustomerInfo::phoneNumber},   {"fax", 25, &CustomerInfo::faxNumber},
        {"e-mail", 45, &CustomerInfo::email},        {"utility", 45, &CustomerInfo::utilityName},
    };
    for (const auto& [name, length, member] : customer)
        places.push_back(
            {name, length, [member](Project& p, const std::string& text) { p.customer.*member = text; }});
    places.push_back(
        {"system name", 45, [](Project& p, const std::string& text) { p.Systems[1].description = text; }});
    places.push_back({"catalog number", 45,
                      [](Project& p, const std::string& text) { p.Systems[2].catalogNumber = text; }});
    places.push_back({"notes line", 240, [](Project& p, const std::string& text) {
                          p.Notes.insert(p.Notes.begin() + 1, text);
                      }});
    return places;
}

// Lines the reader takes for something other than text (its tags, with or without spaces around
// them, and the keys of a system block), the escaped forms themselves, blank and space-ended texts,
// and look-alikes that are text already.
const std::string kSpecialTexts[] = {
    "[NOTES]",
    "[XK1]",
    "[PROJECT]",
    "[ENGINEER]",
    "[POWER]",
    "[ZIP]",
    "[SYSTEM ITEM START]",
    "[SYSTEM ITEM END]",
    "  [FBS]  ",
    "\\[NOTES]",
    "\\\\[XK1]",
    "\\ [CITY]",
    " \\[UTL]",
    "[SYSTEM 1]",
    "[notes]",
    "END",
    "[",
    "]",
    "[]",
    "APP=Fan",
    "CAT=X-1",
    "MHP=5",
    "NSY=250",
    "NTS=note",
    "UNM=x",
    "BYR=1",
    "key=value",
    "=",
    "KW",
    "60",
    "   ",
    " ",
    "\\",
    "\\\\",
    "\\   ",
    "Pump 1 ",
    "Pump 1 \\",
    "P \\\\",
    "  leading",
    "",
};

// Compares only the fourteen text fields; numeric values are checked separately.
void expectSameTexts(const CustomerInfo& read, const CustomerInfo& written) {
    EXPECT_EQ(read.projectName, written.projectName);
    EXPECT_EQ(read.contact, written.contact);
    EXPECT_EQ(read.title, written.title);
    EXPECT_EQ(read.company, written.company);
    EXPECT_EQ(read.address, written.address);
    EXPECT_EQ(read.city, written.city);
    EXPECT_EQ(read.state, written.state);
    EXPECT_EQ(read.zip, written.zip);
    EXPECT_EQ(read.country, written.country);
    EXPECT_EQ(read.phoneArea, written.phoneArea);
    EXPECT_EQ(read.phoneNumber, written.phoneNumber);
    EXPECT_EQ(read.faxNumber, written.faxNumber);
    EXPECT_EQ(read.email, written.email);
    EXPECT_EQ(read.utilityName, written.utilityName);
}

// Each special text in each place reads back as it was written, and every other field with it.
TEST_F(ProjectFileRoundTrip, TextsShapedLikeTagsOrKeysReadBackUnchanged) {
    // Every place is tried with every special text that fits. The checks cover all other fields,
    // the renumbered systems, and a repeat save that must give the same bytes.
    for (const TextPlace& place : textPlaces()) {
        for (const std::string& text : kSpecialTexts) {
            // For example, "[]" fits the two-character state field, while "[NOTES]" does not and
            // is skipped there.
            if (text.size() > place.maxLength)
                continue;
            SCOPED_TRACE(std::string(place.name) + ": \"" + text + "\"");
            // The fixture's message recorder lasts across the loop, and open() expects it to stay
            // empty.
            messages.shown.clear();
            // A fresh project each round keeps one place's text from leaking into the next case.
            LakesideProject lakeside;
            Project& project = *lakeside.project;
            place.set(project, text);
            std::unique_ptr<Project> loaded = open(ProjectFileText(project, lakeside.date));
            expectSameTexts(loaded->loadedCustomer, project.customer);
            EXPECT_EQ(loaded->Notes, project.Notes);
            EXPECT_EQ(loaded->loadedCustomer.Z2, 5.75);
            EXPECT_EQ(loaded->loadedCustomer.existingRmsAmps, 120);
            EXPECT_TRUE(loaded->PowerUnitsKW);
            ASSERT_EQ(loaded->NumSystems, 4);
            const int treeOrder[] = {3, 1, 2, 4};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(loaded->Systems[static_cast<std::size_t>(i + 1)],
                          project.Systems[static_cast<std::size_t>(treeOrder[i])]);
            // The project saved again from what was read gives the same file.
            EXPECT_EQ(save(*loaded), ProjectFileText(project, lakeside.date));
        }
    }
}

// How an escaped text stands in the file: one backslash more, at the start of a section value or a
// notes line and at the end of a key value; a text that reads back as it is stays as it is.
TEST(ProjectFileWriter, TextsThatWouldReadOtherwiseCarryOneBackslashMore) {
    // Only texts the reader would take otherwise get a backslash. A tag-like value gets one at the
    // front, and a value that already starts with a backslash gets one more. An all-space value
    // gets one at the front. "Plant [A] = 2" is left as it is. In the notes, only the tag-like
    // line changes. A key value ending in a space gains a trailing backslash, and one ending in a
    // backslash gains a second.
    auto project = std::make_unique<Project>();
    project->customer.projectName = "[NOTES]";
    project->customer.contact = "\\[XK1]";
    project->customer.company = "   ";
    project->customer.title = "Plant [A] = 2";
    project->Notes = {"[SYSTEM ITEM START]", "APP=Fan", "   "};
    project->Systems[1] = makeSystem("Pump 1 ", 1, 1, 10, 0.9, 1, "ALD \\");
    project->NumSystems = 1;
    const std::vector<std::string> lines = linesOf(ProjectFileText(*project, "d"));
    // Returns the count lines after the first line equal to line, or an empty vector when that
    // line is absent, so a missing header fails the comparison.
    const auto after = [&](const std::string& line, std::size_t count) {
        const auto at = std::find(lines.begin(), lines.end(), line);
        return at == lines.end()
                   ? std::vector<std::string>{}
                   : std::vector<std::string>(at + 1, at + 1 + static_cast<std::ptrdiff_t>(count));
    };
    EXPECT_EQ(after("[PROJECT]", 1), std::vector<std::string>{"\\[NOTES]"});
    EXPECT_EQ(after("[CONTACT]", 1), std::vector<std::string>{"\\\\[XK1]"});
    EXPECT_EQ(after("[COMPANY]", 1), std::vector<std::string>{"\\   "});
    EXPECT_EQ(after("[TITLE]", 1), std::vector<std::string>{"Plant [A] = 2"});
    EXPECT_EQ(after("[NOTES]", 3), (std::vector<std::string>{"\\[SYSTEM ITEM START]", "APP=Fan", "   "}));
    EXPECT_EQ(after("[SYSTEM ITEM START]", 1), std::vector<std::string>{"APP=Pump 1 \\"});
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CAT=ALD \\\\"),
              lines.end()); // backslashes after a space
}

// --- Files on disk -----------------------------------------------------------------------------

class ProjectFileSave : public ::testing::Test {
protected:
    // The folder name carries the process id and the test name, so concurrent runs and separate
    // tests never share a folder. Leftovers from an earlier run are removed first.
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("quellix-writer-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    bool save(const fs::path& path) {
        return WriteProjectFile(path.string(), *lakeside.project, lakeside.date, messages);
    }
    // Sorted names of everything in the folder; the tests use them to show that no temporary file
    // stays behind.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The message says that the project was not saved, names the file and gives the reason.
    void expectOneWarning(const fs::path& file, const std::string& reason) {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "The project was not saved to " + file.string() + ".\n" + reason);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
        EXPECT_EQ(messages.shown[0].buttons, unsigned{ButtonOk});
    }

    fs::path folder;
    LakesideProject lakeside;
    RecordingMessages messages;
};

// The owner-only mode is set before the save and checked after it, so replacing the file must keep
// its permissions. Only the target file may remain in the folder.
TEST_F(ProjectFileSave, ReplacesTheOldFileAndLeavesNothingElse) {
    const fs::path file = folder / "plant.QLXProj";
    std::ofstream(file, std::ios::binary) << "old content";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);

    ASSERT_TRUE(save(file));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(fileBytes(file), fixture("lakeside-intake.QLXProj"));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"plant.QLXProj"});
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Characters outside the code page, one of them outside the Basic Multilingual Plane, must save
// without any notice. The file is then read back with the loading pass alone.
TEST_F(ProjectFileSave, EveryCharacterIsSavedWithoutANotice) {
    lakeside.project->customer.projectName = "M\u00FCller Pumpwerk \u2013 \u6CF5\u7AD9 \u0394 \u03A9";
    lakeside.project->customer.country = "\u65E5\u672C";
    lakeside.project->Systems[1].description = "Pump \u2192 2 \U0001F4A7";
    lakeside.project->Systems[2].catalogNumber = "BIR-040-\u0416";
    lakeside.project->Notes.push_back("\u0421\u0435\u0442\u044C 10 \u043A\u0412");
    const fs::path file = folder / "plant.QLXProj";
    ASSERT_TRUE(save(file));
    EXPECT_TRUE(messages.shown.empty());

    auto loaded = std::make_unique<Project>();
    ASSERT_TRUE(ReadProjectFile(file.string(), kLoadPass, *loaded, messages));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(loaded->loadedCustomer.projectName, lakeside.project->customer.projectName);
    EXPECT_EQ(loaded->loadedCustomer.country, "\u65E5\u672C");
    EXPECT_EQ(loaded->loadedCustomer.contact, "J\u00FCrgen M\u00FCller");
    EXPECT_EQ(loaded->Notes, lakeside.project->Notes);
    ASSERT_EQ(loaded->NumSystems, 4);
    EXPECT_EQ(loaded->Systems[2], lakeside.project->Systems[1]); // the tree shows system 3 first
    EXPECT_EQ(loaded->Systems[3], lakeside.project->Systems[2]);
}

// Removing write permission makes the save fail with the read-only reason. The old bytes stay, and
// no temporary file is left.
TEST_F(ProjectFileSave, AReadOnlyFileIsNotReplaced) {
    const fs::path file = folder / "plant.QLXProj";
    std::ofstream(file, std::ios::binary) << "kept";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    EXPECT_FALSE(save(file));
    expectOneWarning(file, "The file is read-only.");
    EXPECT_EQ(fileBytes(file), "kept");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"plant.QLXProj"});
}

// The link holds a relative target, resolved against its own folder. Saving through it must write
// the target's bytes and leave the link a link.
TEST_F(ProjectFileSave, SavingThroughALinkKeepsTheLink) {
    const fs::path file = folder / "plant.QLXProj";
    const fs::path link = folder / "current.QLXProj";
    std::ofstream(file, std::ios::binary) << "old content";
    fs::create_symlink(file.filename(), link);

    ASSERT_TRUE(save(link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fileBytes(file), fixture("lakeside-intake.QLXProj"));
}

// A regular file used as a folder makes the save fail with the system's text for ENOTDIR, and
// nothing is created beside it.
TEST_F(ProjectFileSave, FolderThatIsARegularFileIsReported) {
    const fs::path notAFolder = folder / "notes.txt";
    std::ofstream(notAFolder, std::ios::binary) << "a file, not a folder";
    EXPECT_FALSE(save(notAFolder / "plant.QLXProj"));
    expectOneWarning(notAFolder / "plant.QLXProj", SystemErrorText(ENOTDIR));
    EXPECT_EQ(fileBytes(notAFolder), "a file, not a folder");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"notes.txt"});
}

// A folder in the target's place makes the save fail with the text for EISDIR. The folder and its
// contents stay, and the folder holds no temporary file.
TEST_F(ProjectFileSave, TargetThatIsAFolderIsKeptAndTheTemporaryFileRemoved) {
    const fs::path target = folder / "plant.QLXProj";
    fs::create_directory(target);
    std::ofstream(target / "inside", std::ios::binary) << "kept";
    EXPECT_FALSE(save(target));
    expectOneWarning(target, SystemErrorText(EISDIR));
    EXPECT_EQ(fileBytes(target / "inside"), "kept");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"plant.QLXProj"});
}

// A disk that fills up while writing: the file-size limit stops the write half-way, as root too.
TEST_F(ProjectFileSave, WriteThatFailsHalfWayKeepsTheOldFile) {
    // The old content is far smaller than the 256-byte limit, while the new file is larger, so
    // only the new write can exceed it.
    const fs::path file = folder / "plant.QLXProj";
    const std::string old = "[PROJECT]\r\nThe old project\r\n";
    std::ofstream(file, std::ios::binary) << old;

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 256;
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved = save(file);
    // The limit and handler are restored right after the save and before any check, so a failing
    // assertion cannot leave them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    expectOneWarning(file, SystemErrorText(EFBIG));
    EXPECT_EQ(fileBytes(file), old);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"plant.QLXProj"});
}

// The last extension of the file name is replaced by .QLXProj, or the extension is appended when
// there is none. Dots in folder names are not extensions, with either separator. Only the last of
// several extensions is replaced.
TEST(ProjectFileName, SaveAsAlwaysEndsInTheProjectExtension) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Data\\plant.txt", "C:\\Data\\plant.QLXProj"},
        {"/home/ana/plant.txt", "/home/ana/plant.QLXProj"},
        {"/home/ana/plant", "/home/ana/plant.QLXProj"},
        {"/home/ana/plant.QLXProj", "/home/ana/plant.QLXProj"},
        {"/home/ana/old.QLXE", "/home/ana/old.QLXProj"},
        {"/home/ana/v1.2/plant", "/home/ana/v1.2/plant.QLXProj"},
        {"C:\\v1.2\\plant", "C:\\v1.2\\plant.QLXProj"},
        {"plant.backup.txt", "plant.backup.QLXProj"},
    };
    for (const auto& [chosen, expected] : cases)
        EXPECT_EQ(ProjectFileNameForSave(chosen), expected) << chosen;
}

} // namespace
} // namespace quellix
