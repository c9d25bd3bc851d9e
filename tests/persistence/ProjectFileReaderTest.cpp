// Reading project files: section values, system blocks, the errors that stop a pass, and what a
// pass may change in the open project.

#include "persistence/ProjectFile.h"
#include "tests/support/RecordingMessages.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quellix {
namespace {

using testing::RecordingMessages;

// Joins lines with CR LF, as the program writes them.
std::string crlf(std::initializer_list<std::string_view> lines) {
    // Every line gets its own CR LF, the last one included. A text built from n lines therefore
    // spans exactly n lines, and whatever is appended next starts on line n+1. The line numbers
    // expected in later messages depend on this.
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// A system block; `keys` are the lines between the start and end tags.
std::string item(std::initializer_list<std::string_view> keys) {
    // The block is laid out as the START tag, one line per key, the END tag, then an empty line. A
    // block of k keys therefore spans k+3 lines.
    std::string text = "[SYSTEM ITEM START]\r\n";
    for (std::string_view key : keys) {
        text += key;
        text += "\r\n";
    }
    return text + "[SYSTEM ITEM END]\r\n\r\n";
}

// A complete, valid block for a series-1 six-pulse system.
std::string namedItem(std::string_view name) {
    // The name becomes the APP value and the other eight keys are fixed. Every named block thus
    // has nine keys and takes 12 lines, which the line numbers in the skipped-system notices count
    // on.
    const std::string app = "APP=" + std::string(name);
    return item(
        {app, "ATP=1", "IID=1", "DCR=0", "ACR=0", "MHP=10.00", "MEF=0.900", "NSY=1", "CAT=ALD-010-4"});
}

std::string fixture(const std::string& name) {
    // The file is opened in binary mode so its line ends and bytes reach the reader as stored. The
    // path is built from the fixtures directory given at compile time.
    std::ifstream in(std::string(QUELLIX_FIXTURES_DIR) + "/project-file/" + name, std::ios::binary);
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// gtest builds a new fixture for each test, so each test starts with a fresh Project and an empty
// recorder. Tests that loop over cases clear messages.shown themselves, because within one test
// both the recorder and the project carry over from case to case.
class ProjectFileReader : public ::testing::Test {
protected:
    // Forwards to ReadProjectText with the fixture's project and recorder, using the loading pass
    // unless told otherwise. The result is whether the pass succeeded.
    bool read(std::string_view text, ReadingPass pass = ReadingPass::Load) {
        return ReadProjectText(text, pass, *project, messages);
    }
    // Systems are numbered from 1 here, the same way names() walks them. The cast only converts
    // the int to the container's index type.
    const DriveSystem& system(int index) const { return project->Systems[static_cast<std::size_t>(index)]; }
    // Walks slots 1 to NumSystems in order, so one comparison checks both the count and the order
    // of the loaded systems. Slots past NumSystems are never looked at.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int i = 1; i <= project->NumSystems; ++i)
            out.push_back(system(i).description);
        return out;
    }

    // An open project in kW with notes and two systems, as a failed pass must leave it.
    void openProjectWithSystems() {
        // Each value set here differs from what the failing texts below carry: those texts say HP
        // and hold other notes and another system. Any change made by a failed pass would
        // therefore show.
        project->PowerUnitsKW = true;
        project->Notes = {"existing note"};
        project->NumSystems = 2;
        project->Systems[1].description = "Existing 1";
        project->Systems[2].description = "Existing 2";
    }

    RecordingMessages messages;
    std::unique_ptr<Project> project = std::make_unique<Project>();
};

// --- Supply and project sections -------------------------------------------------------------

struct SupplyCase {
    // Used both as the gtest test name and by PrintTo, so it must hold only letters, digits and
    // underscores.
    const char* name;
    std::string text;
    // A pointer to a member of CustomerInfo selects which field a case checks, so one test body
    // covers every supply value.
    double CustomerInfo::*field;
    double expected;
    std::string told; // the line of the load warning; empty: nothing is told
};

// gtest finds this overload by argument-dependent lookup and prints the case name in failure
// output instead of the raw bytes of the struct.
void PrintTo(const SupplyCase& c, std::ostream* os) {
    *os << c.name;
}

// The load warning with the given lines.
std::string loadWarning(std::initializer_list<std::string> told) {
    // The expected warning is kDamagedFileMessage with each told line appended after a "\n". With
    // one told line L, the text is kDamagedFileMessage + "\n" + L.
    std::string text(kDamagedFileMessage);
    for (const std::string& line : told)
        text += "\n" + line;
    return text;
}

// Combines the reader fixture with the parameter interface, so GetParam() yields the current
// SupplyCase.
class SupplyValues : public ProjectFileReader, public ::testing::WithParamInterface<SupplyCase> {};

// A value is told when the input would show another value than the file holds: the warning names the
// input, the line, the value read and the value taken.
TEST_P(SupplyValues, AreParsedClampedOrDefaultedAndEveryReplacementIsTold) {
    // A bad supply value never fails the pass. The read must succeed, and only the field and the
    // message are checked.
    ASSERT_TRUE(read(GetParam().text));
    // A later bad line replaces an earlier good one, as the V2BadLineReplacesEarlierGoodOne case
    // shows. The field ends up holding the default, not the earlier 400.
    EXPECT_DOUBLE_EQ(project->loadedCustomer.*GetParam().field, GetParam().expected);
    // An empty told line means no message at all is expected, not even an empty warning.
    if (GetParam().told.empty()) {
        EXPECT_TRUE(messages.shown.empty());
        return;
    }
    // Each case has one bad value, so exactly one message is expected: a warning whose text is the
    // damaged-file message followed by that one line.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messages.shown[0].text, loadWarning({GetParam().told}));
}

// Bounds and defaults: the reader's table of supply values.
INSTANTIATE_TEST_SUITE_P(
    Sections, SupplyValues,
    ::testing::Values(
        SupplyCase{
            "V2AboveRangeTakesUpperBound", crlf({"[XV2]", "700"}), &CustomerInfo::V2, 690,
            "Line 2: the user transformer's secondary voltage 700 ([XV2]) is not between 200 and 690; 690 "
            "was taken."},
        SupplyCase{
            "V2NotANumberTakesDefault", crlf({"[XV2]", "abc"}), &CustomerInfo::V2, 480,
            "Line 2: the user transformer's secondary voltage abc ([XV2]) is not a number; 480 was taken."},
        SupplyCase{
            "V2BadLineReplacesEarlierGoodOne", crlf({"[XV2]", "400", "abc"}), &CustomerInfo::V2, 480,
            "Line 3: the user transformer's secondary voltage abc ([XV2]) is not a number; 480 was taken."},
        SupplyCase{
            "V2BelowRangeTakesLowerBound", crlf({"[XV2]", "199"}), &CustomerInfo::V2, 200,
            "Line 2: the user transformer's secondary voltage 199 ([XV2]) is not between 200 and 690; 200 "
            "was taken."},
        SupplyCase{"V2SpacesAroundNumber", crlf({"[XV2]", "  400  "}), &CustomerInfo::V2, 400, ""},
        SupplyCase{"V2LaterLineWins", crlf({"[XV2]", "400", "", "600"}), &CustomerInfo::V2, 600, ""},
        SupplyCase{"V2DecimalCommaIsNotANumber", crlf({"[XV2]", "400,5"}), &CustomerInfo::V2, 480,
                   "Line 2: the user transformer's secondary voltage 400,5 ([XV2]) is not a number; 480 was "
                   "taken."},
        SupplyCase{"V2MissingKeepsDefault", crlf({"[PROJECT]", "x"}), &CustomerInfo::V2, 480, ""},
        // The input shows whole kVA: 0 and the bound 0.1 both show as "0", so nothing changes in sight.
        SupplyCase{"Kva1BelowRangeShownAlike", crlf({"[XK1]", "0"}), &CustomerInfo::KVA1, 0.1, ""},
        SupplyCase{
            "Kva1AboveRange", crlf({"[XK1]", "60000"}), &CustomerInfo::KVA1, 50000,
            "Line 2: the utility transformer's kVA 60000 ([XK1]) is not between 0.1 and 50000; 50000 was "
            "taken."},
        SupplyCase{
            "Kva1Huge", crlf({"[XK1]", "1e308"}), &CustomerInfo::KVA1, 50000,
            "Line 2: the utility transformer's kVA 1e308 ([XK1]) is not between 0.1 and 50000; 50000 was "
            "taken."},
        SupplyCase{"Kva1Exponent", crlf({"[XK1]", "2.5e3"}), &CustomerInfo::KVA1, 2500, ""},
        SupplyCase{"Kva1Bad", crlf({"[XK1]", "12kVA"}), &CustomerInfo::KVA1, 50000,
                   "Line 2: the utility transformer's kVA 12kVA ([XK1]) is not a number; 50000 was taken."},
        SupplyCase{"Kva1NotANumber", crlf({"[XK1]", "nan"}), &CustomerInfo::KVA1, 50000,
                   "Line 2: the utility transformer's kVA nan ([XK1]) is not a number; 50000 was taken."},
        SupplyCase{
            "Kva1GroupedWithUnit", crlf({"[XK1]", "20,000kVA"}), &CustomerInfo::KVA1, 50000,
            "Line 2: the utility transformer's kVA 20,000kVA ([XK1]) is not a number; 50000 was taken."},
        SupplyCase{
            "LongValueIsCutInTheWarning", crlf({"[XK1]", "123456789012345678901234567890"}),
            &CustomerInfo::KVA1, 50000,
            "Line 2: the utility transformer's kVA 12345678901234567890... ([XK1]) is not between 0.1 and "
            "50000; 50000 was taken."},
        SupplyCase{
            "V1BelowRange", crlf({"[XV1]", "99"}), &CustomerInfo::V1, 100,
            "Line 2: the utility transformer's secondary voltage 99 ([XV1]) is not between 100 and 50000; "
            "100 was taken."},
        SupplyCase{"V1Bad", crlf({"[XV1]", "-"}), &CustomerInfo::V1, 13800,
                   "Line 2: the utility transformer's secondary voltage - ([XV1]) is not a number; 13800 was "
                   "taken."},
        SupplyCase{
            "Z1Negative", crlf({"[XZ1]", "-3"}), &CustomerInfo::Z1, 0.01,
            "Line 2: the utility transformer's impedance -3 ([XZ1]) is not between 0.01 and 30; 0.01 was "
            "taken."},
        SupplyCase{
            "Z1BelowRange", crlf({"[XZ1]", "0.001"}), &CustomerInfo::Z1, 0.01,
            "Line 2: the utility transformer's impedance 0.001 ([XZ1]) is not between 0.01 and 30; 0.01 "
            "was taken."},
        SupplyCase{"Z1MoreDecimalsThanShownIsKept", crlf({"[XZ1]", "5.555"}), &CustomerInfo::Z1, 5.555, ""},
        SupplyCase{"Z1Bad", crlf({"[XZ1]", "x"}), &CustomerInfo::Z1, 8,
                   "Line 2: the utility transformer's impedance x ([XZ1]) is not a number; 8 was taken."},
        SupplyCase{"Isc1BelowRange", crlf({"[XS1]", "50"}), &CustomerInfo::ISC1, 100,
                   "Line 2: the utility transformer's short circuit rating 50 ([XS1]) is not between 100 and "
                   "100000; 100 was taken."},
        SupplyCase{
            "Isc1Bad", crlf({"[XS1]", "1O0"}), &CustomerInfo::ISC1, 10000,
            "Line 2: the utility transformer's short circuit rating 1O0 ([XS1]) is not a number; 10000 "
            "was taken."},
        SupplyCase{"Kva2Bad", crlf({"[XK2]", "?"}), &CustomerInfo::KVA2, 1500,
                   "Line 2: the user transformer's kVA ? ([XK2]) is not a number; 1500 was taken."},
        SupplyCase{"Kva2InRange", crlf({"[XK2]", "2500"}), &CustomerInfo::KVA2, 2500, ""},
        SupplyCase{"Z2Bad", crlf({"[XZ2]", "5,75"}), &CustomerInfo::Z2, 5.75,
                   "Line 2: the user transformer's impedance 5,75 ([XZ2]) is not a number; 5.75 was taken."},
        SupplyCase{"Z2AboveRange", crlf({"[XZ2]", "31"}), &CustomerInfo::Z2, 30,
                   "Line 2: the user transformer's impedance 31 ([XZ2]) is not between 0.01 and 30; 30 was "
                   "taken."},
        SupplyCase{
            "Isc2AboveRange", crlf({"[XS2]", "200000"}), &CustomerInfo::ISC2, 100000,
            "Line 2: the user transformer's short circuit rating 200000 ([XS2]) is not between 100 and "
            "100000; 100000 was taken."},
        // The input shows whole hertz, so a frequency that rounds shows as the file holds it.
        SupplyCase{"FrequencyHalfRoundsUp", crlf({"[FBS]", "59.5"}), &CustomerInfo::LineFrequency, 60, ""},
        SupplyCase{"FrequencyBelowHalfRoundsDown", crlf({"[FBS]", "59.49"}), &CustomerInfo::LineFrequency, 59,
                   ""},
        SupplyCase{"FrequencyBelowRange", crlf({"[FBS]", "44"}), &CustomerInfo::LineFrequency, 45,
                   "Line 2: the source frequency 44 ([FBS]) is not between 45 and 65; 45 was taken."},
        SupplyCase{"FrequencyJustBelowRangeShownAlike", crlf({"[FBS]", "44.6"}), &CustomerInfo::LineFrequency,
                   45, ""},
        SupplyCase{"FrequencyAboveRange", crlf({"[FBS]", "70"}), &CustomerInfo::LineFrequency, 65,
                   "Line 2: the source frequency 70 ([FBS]) is not between 45 and 65; 65 was taken."},
        SupplyCase{"FrequencyBad", crlf({"[FBS]", "50", "Hz"}), &CustomerInfo::LineFrequency, 60,
                   "Line 3: the source frequency Hz ([FBS]) is not a number; 60 was taken."},
        SupplyCase{"VoltageThdAboveRange", crlf({"[VTHD]", "81"}), &CustomerInfo::existingVoltageThd, 80,
                   "Line 2: the pre-existing voltage THD 81 ([VTHD]) is not between 0 and 80; 80 was taken."},
        SupplyCase{"VoltageThdNegative", crlf({"[VTHD]", "-1"}), &CustomerInfo::existingVoltageThd, 0,
                   "Line 2: the pre-existing voltage THD -1 ([VTHD]) is not between 0 and 80; 0 was taken."},
        SupplyCase{"CurrentThdFraction", crlf({"[ITHD]", "5.5"}), &CustomerInfo::existingCurrentThd, 5.5, ""},
        SupplyCase{"CurrentThdBad", crlf({"[ITHD]", "5.5", "n/a"}), &CustomerInfo::existingCurrentThd, 0,
                   "Line 3: the pre-existing current THD n/a ([ITHD]) is not a number; 0 was taken."},
        SupplyCase{
            "RmsAmpsAboveRange", crlf({"[XLDI]", "20000"}), &CustomerInfo::existingRmsAmps, 10000,
            "Line 2: the pre-existing RMS current 20000 ([XLDI]) is not between 0 and 10000; 10000 was "
            "taken."}),
    [](const auto& info) { return std::string(info.param.name); });

// The entry mode is the index of the selected mode; any other value selects what it always did
// (negative none, above one Isc) and is told; a bad number keeps the mode read before and is told.
TEST_F(ProjectFileReader, TransformerModeIsRoundedAndAnyOtherValueIsTold) {
    struct Case {
        std::string text;
        int expected;
        std::string told;
    };
    // This is the shared middle of every expected message, between the value read and the value
    // taken. For example, "1.5" + rule + "1 was taken." gives the full told line for the fifth
    // case.
    const std::string rule = " ([XFMR]) is not 0 (kVA), 1 (Isc) or -1 (none); ";
    // The last two cases show what a bad number does. After a good "1", a bad "x" keeps 1. When
    // "x" is the only line, the mode stays at its default of 0.
    const Case cases[] = {
        {crlf({"[XFMR]", "1"}), 1, ""},
        {crlf({"[XFMR]", "0"}), 0, ""},
        {crlf({"[XFMR]", "-1"}), -1, ""},
        {crlf({"[XFMR]", "1.0"}), 1, ""},
        {crlf({"[XFMR]", "1.5"}), 1, "Line 2: the transformer entry mode 1.5" + rule + "1 was taken."},
        {crlf({"[XFMR]", "0.4"}), 0, "Line 2: the transformer entry mode 0.4" + rule + "0 was taken."},
        {crlf({"[XFMR]", "-7"}), -1, "Line 2: the transformer entry mode -7" + rule + "-1 was taken."},
        {crlf({"[XFMR]", "1e308"}), 1, "Line 2: the transformer entry mode 1e308" + rule + "1 was taken."},
        {crlf({"[XFMR]", "1", "x"}), 1, "Line 3: the transformer entry mode x" + rule + "1 was taken."},
        {crlf({"[XFMR]", "x"}), 0, "Line 2: the transformer entry mode x" + rule + "0 was taken."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The recorder carries over from case to case within this test, so it is cleared before
        // each read. A leftover message would make the next case's comparison fail.
        messages.shown.clear();
        ASSERT_TRUE(read(c.text));
        EXPECT_EQ(project->loadedCustomer.transformerMode, c.expected);
        if (c.told.empty())
            EXPECT_TRUE(messages.shown.empty());
        else
            EXPECT_EQ(messages.texts(), std::vector<std::string>{loadWarning({c.told})});
    }
}

TEST_F(ProjectFileReader, EachPassStartsFromTheDefaultsButKeepsTheUtilityName) {
    ASSERT_TRUE(read(crlf({"[PROJECT]", "First", "[UTL]", "City Power", "[XV2]", "600", "[XFMR]", "1",
                           "[PROJECT-TYPE]", "1"})));
    // The second text holds only a COMPANY section. Every value the first pass set, such as the
    // project name, V2 600 and mode 1, must fall back to its default. The utility name is the one
    // exception.
    ASSERT_TRUE(read(crlf({"[COMPANY]", "Acme"})));

    const CustomerInfo& info = project->loadedCustomer;
    EXPECT_EQ(info.projectName, "");
    EXPECT_EQ(info.company, "Acme");
    EXPECT_EQ(info.utilityName, "City Power");
    // A project type of -1 is the starting value when no PROJECT-TYPE section is read. The numbers
    // below are the same defaults SupplyValues falls back to on a bad number, for example V2 480,
    // KVA1 50000 and Z1 8.
    EXPECT_EQ(info.projectType, -1);
    EXPECT_EQ(info.transformerMode, 0);
    EXPECT_EQ(info.KVA1, 50000);
    EXPECT_EQ(info.V1, 13800);
    EXPECT_EQ(info.Z1, 8);
    EXPECT_EQ(info.ISC1, 10000);
    EXPECT_EQ(info.KVA2, 1500);
    EXPECT_EQ(info.V2, 480);
    EXPECT_EQ(info.Z2, 5.75);
    EXPECT_EQ(info.ISC2, 10000);
    EXPECT_EQ(info.LineFrequency, 60);
    EXPECT_EQ(info.existingVoltageThd, 0);
    EXPECT_EQ(info.existingCurrentThd, 0);
    EXPECT_EQ(info.existingRmsAmps, 0);
}

TEST_F(ProjectFileReader, TextValuesAreTakenAsTheLineStands) {
    // The first tag carries spaces around it and is still recognised as a tag. Value lines keep
    // their own spaces. The later company line replaces the earlier one.
    ASSERT_TRUE(read(crlf({"  [CONTACT]  ", "", "   ", "  R. Alvarez  ", "[COMPANY]", "Lakeside", "",
                           "Lakeside Water", "[TITLE]", "[title]", "[ENGINEER]", "J. Smith", "[CITY]"})));
    const CustomerInfo& info = project->loadedCustomer;
    EXPECT_EQ(info.contact, "  R. Alvarez  ");
    EXPECT_EQ(info.company, "Lakeside Water");
    EXPECT_EQ(info.title, "[title]"); // tags are case-sensitive: this one is a value
    // CITY is the last tag and no line follows it, so the city stays empty rather than taking any
    // other line.
    EXPECT_EQ(info.city, "");
    // None of these text sections tells anything, however the value lines look.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProjectFileReader, PowerUnitsFollowTheFile) {
    struct Case {
        const char* name;
        std::string text;
        bool before;
        bool expected;
    };
    // In every case the flag starts opposite to the expected value, so each case shows that the
    // pass actually wrote it. Only "KW", upper case and trimmed, selects kW. A missing section,
    // "kW" in lower case, or a KW that falls under a later tag all end in HP.
    const Case cases[] = {
        {"kW", crlf({"[POWER]", "", "KW", ""}), false, true},
        {"HP", crlf({"[POWER]", "", "HP", ""}), true, false},
        {"no power section", crlf({"[PROJECT]", "x"}), true, false},
        {"unknown text ignored", crlf({"[POWER]", "kW"}), true, false},
        {"spaces around", crlf({"[POWER]", " KW "}), false, true},
        {"later line wins", crlf({"[POWER]", "KW", "HP"}), true, false},
        {"section closed by a tag", crlf({"[POWER]", "[PROJECT]", "KW"}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project->PowerUnitsKW = c.before;
        // The checking pass is used here: power units follow the file even when systems are left
        // alone, as CheckingPassLeavesTheSystemsAlone also expects.
        ASSERT_TRUE(read(c.text, ReadingPass::Check));
        EXPECT_EQ(project->PowerUnitsKW, c.expected);
    }
}

TEST_F(ProjectFileReader, NotesKeepEveryLineUpToTheNextTag) {
    // Note lines are kept exactly as they stand, empty and space-only ones included. "[FILE INFO]"
    // stays a note, while "[XV2]" ends the notes, so 480 is not a note. The second NOTES section
    // appends "More" after the earlier lines instead of replacing them.
    ASSERT_TRUE(read(crlf({"[NOTES]", "First line", "", "   ", "  indented", "[FILE INFO]", "[XV2]", "480",
                           "[NOTES]", "More"}) +
                     namedItem("Pump")));
    // The program's header line is no tag: within the notes it is a note like any other.
    EXPECT_EQ(project->Notes,
              (std::vector<std::string>{"First line", "", "   ", "  indented", "[FILE INFO]", "More"}));
}

TEST_F(ProjectFileReader, OlderNoteKeysInsideASystemGoToTheNotesWithTheirKey) {
    // UNM and NTS lines inside a block are appended to Notes as whole lines, key and leading
    // spaces included, after the notes section's own line. The system still loads and takes its
    // MHP.
    ASSERT_TRUE(read(crlf({"[NOTES]", "Plant notes"}) +
                     item({"APP=Pump 1", "UNM=Pump 1", "IID=1", "  NTS=replaced 2009", "MHP=5"})));
    EXPECT_EQ(project->Notes, (std::vector<std::string>{"Plant notes", "UNM=Pump 1", "  NTS=replaced 2009"}));
    ASSERT_EQ(project->NumSystems, 1);
    EXPECT_EQ(system(1).motorHp, 5);
}

TEST_F(ProjectFileReader, ProjectTypeMustBeADigitZeroOrOne) {
    struct Case {
        std::string value;
        bool ok;
        int expected;
    };
    // A trimmed " 1 " is accepted. "1.0", "+1" and "-1" are rejected, so only a single digit 0 or
    // 1 passes.
    const Case cases[] = {{"1", true, 1},  {"0", true, 0},   {" 1 ", true, 1},  {"2", false, 0},
                          {"x", false, 0}, {"-1", false, 0}, {"1.0", false, 0}, {"+1", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        messages.shown.clear();
        EXPECT_EQ(read(crlf({"[PROJECT]", "P", "[PROJECT-TYPE]", c.value})), c.ok);
        if (c.ok) {
            EXPECT_EQ(project->loadedCustomer.projectType, c.expected);
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, "PROJECT TYPE ERROR : LINE 4 !");
            EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
        }
    }
}

// --- System blocks -----------------------------------------------------------------------------

TEST_F(ProjectFileReader, SystemKeysFillTheSystem) {
    // APP keeps its leading spaces, but CAT loses its trailing space: the two keys treat
    // surrounding spaces differently.
    ASSERT_TRUE(read(item({"APP=  Cooling tower fan", "ATP=5", "IID=2", "DCR=1", "ACR=1", "MHP=40.50",
                           "MEF=0.936", "NSY=3", "CAT=BIR-040-4 "})));
    ASSERT_EQ(project->NumSystems, 1);
    const DriveSystem& s = system(1);
    EXPECT_EQ(s.description, "  Cooling tower fan"); // the value keeps its leading spaces
    EXPECT_EQ(s.configurationCode, 5);
    EXPECT_EQ(s.seriesCode, 2);
    EXPECT_TRUE(s.dcLinkReactorBuiltIn);
    EXPECT_TRUE(s.acReactorBuiltIn);
    EXPECT_DOUBLE_EQ(s.motorHp, 40.5);
    // The kW value is derived from the horsepower times 0.746, so 40.5 hp gives 30.213 kW.
    EXPECT_DOUBLE_EQ(s.motorKw, 40.5 * 0.746);
    EXPECT_DOUBLE_EQ(s.motorEfficiency, 0.936);
    EXPECT_EQ(s.unitCount, 3);
    EXPECT_EQ(s.catalogNumber, "BIR-040-4");
    // No key in the block sets the system type, so it stays 0.
    EXPECT_EQ(s.systemType, 0);
}

TEST_F(ProjectFileReader, ASystemStartsFromTheItemDefaults) {
    // A value left in slot 1 from before the read must not survive into the loaded system.
    project->Systems[1].catalogNumber = "left from before";
    ASSERT_TRUE(read(item({"IID=0", "some line the reader does not know", "  "})));
    ASSERT_EQ(project->NumSystems, 1);
    // The expected system is a default DriveSystem with unitCount 1 and seriesCode 0 from IID=0.
    // The unknown line and the blank line leave no trace in it.
    DriveSystem expected;
    expected.unitCount = 1;
    expected.seriesCode = 0;
    EXPECT_EQ(system(1), expected);
}

TEST_F(ProjectFileReader, KeyValuesThatAreNeverRejected) {
    struct Case {
        const char* line;
        bool DriveSystem::*flag;
        bool expected;
    };
    // Only a value that reads as 1 sets a flag: "1", with or without a leading space, gives true.
    // "2", "yes" and an empty value give false, and none of them is rejected.
    const Case flags[] = {{"DCR=1", &DriveSystem::dcLinkReactorBuiltIn, true},
                          {"DCR=2", &DriveSystem::dcLinkReactorBuiltIn, false},
                          {"DCR=yes", &DriveSystem::dcLinkReactorBuiltIn, false},
                          {"DCR= 1", &DriveSystem::dcLinkReactorBuiltIn, true},
                          {"ACR=1", &DriveSystem::acReactorBuiltIn, true},
                          {"ACR=", &DriveSystem::acReactorBuiltIn, false}};
    for (const Case& c : flags) {
        SCOPED_TRACE(c.line);
        // Each case reads a new one-system block, so the loading pass replaces the system from the
        // previous case.
        ASSERT_TRUE(read(item({"IID=1", c.line})));
        EXPECT_EQ(system(1).*c.flag, c.expected);
    }

    // An empty or unreadable series reads as series 0, which is supported.
    for (const char* series : {"IID=", "IID=x"}) {
        SCOPED_TRACE(series);
        ASSERT_TRUE(read(item({"APP=Lights", series})));
        ASSERT_EQ(project->NumSystems, 1);
        EXPECT_EQ(system(1).seriesCode, 0);
    }
    // No flag or series line in either loop told anything.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProjectFileReader, AKeyGivenTwiceTakesTheLaterLine) {
    // Later lines replace earlier ones for each key. Of IID 1, 7 and 3 the last wins, so the
    // unsupported 7 in between does not drop the system.
    ASSERT_TRUE(read(item({"APP=Old", "IID=1", "MHP=10", "APP=New", "MHP=20", "IID=7", "IID=3"})));
    ASSERT_EQ(project->NumSystems, 1);
    EXPECT_EQ(system(1).description, "New");
    EXPECT_EQ(system(1).motorHp, 20);
    EXPECT_EQ(system(1).seriesCode, 3);

    // A later unsupported series drops the system although an earlier line named a good one.
    ASSERT_TRUE(read(item({"APP=Pump", "IID=1", "IID=9"})));
    // Zero systems are expected: the only block is dropped, and the loading pass has still
    // replaced the system from the previous read.
    EXPECT_EQ(project->NumSystems, 0);
}

TEST_F(ProjectFileReader, EmptyValuesOfCheckedKeysAreIgnored) {
    // Each key first gets a good value and then an empty or space-only one. The empty one is
    // ignored, so the earlier value stands and no error is raised.
    ASSERT_TRUE(
        read(item({"IID=1", "ATP=4", "ATP=", "MHP=5", "MHP=   ", "MEF=0.9", "MEF=", "NSY=2", "NSY="})));
    EXPECT_EQ(system(1).configurationCode, 4);
    EXPECT_EQ(system(1).motorHp, 5);
    EXPECT_EQ(system(1).motorEfficiency, 0.9);
    EXPECT_EQ(system(1).unitCount, 2);
    EXPECT_TRUE(messages.shown.empty());
}

struct KeyCheck {
    const char* line;
    const char* error; // empty: accepted
};

void PrintTo(const KeyCheck& c, std::ostream* os) {
    *os << c.line;
}

// Combines the reader fixture with the parameter interface, so GetParam() yields the current
// KeyCheck.
class CheckedKeys : public ProjectFileReader, public ::testing::WithParamInterface<KeyCheck> {};

// The item's lines are 1 START, 2 IID, 3 the checked line (the efficiency after it completes a
// block with a motor power).
TEST_P(CheckedKeys, RejectOutOfRangeValuesWithTheirLineNumber) {
    // An open project is set up first so the test can show that a rejected block leaves its two
    // systems in place.
    openProjectWithSystems();
    const bool ok = read(item({"IID=1", GetParam().line, "MEF=0.9"}));
    const std::string error = GetParam().error;
    if (error.empty()) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(messages.shown.empty());
        return;
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, error + "LINE 3 !");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    // The error offers a single OK button.
    EXPECT_EQ(messages.shown[0].buttons, unsigned{ButtonOk});
    // The failed pass keeps the two open systems, not the block it read.
    EXPECT_EQ(project->NumSystems, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Items, CheckedKeys,
    ::testing::Values(
        KeyCheck{"ATP=13", ""}, KeyCheck{"ATP=0", ""}, KeyCheck{"ATP=14", "SYSTEM TYPE ERROR : "},
        KeyCheck{"ATP=x", "SYSTEM TYPE ERROR : "}, KeyCheck{"ATP=-1", "SYSTEM TYPE ERROR : "},
        KeyCheck{"ATP=1x", "SYSTEM TYPE ERROR : "}, KeyCheck{"MHP=0.2", ""}, KeyCheck{"MHP=10000", ""},
        KeyCheck{"MHP=0.19", "MOTOR POWER ERROR : "}, KeyCheck{"MHP=13404.83", ""}, // 10,000 kW as saved
        KeyCheck{"MHP=13404.84", "MOTOR POWER ERROR : "}, KeyCheck{"MHP=ten", "MOTOR POWER ERROR : "},
        KeyCheck{"MHP=7,5", "MOTOR POWER ERROR : "}, KeyCheck{"MEF=1.0", ""},
        KeyCheck{"MEF=1.001", "MOTOR EFFICIENCY ERROR : "}, KeyCheck{"MEF=95%", "MOTOR EFFICIENCY ERROR : "},
        KeyCheck{"NSY=100", ""}, KeyCheck{"NSY=251", "#SYSTEMS ERROR : "},
        KeyCheck{"NSY=2.5", "#SYSTEMS ERROR : "}, KeyCheck{"NSY=-1", "#SYSTEMS ERROR : "},
        KeyCheck{"NSY=99999", "#SYSTEMS ERROR : "}),
    [](const auto& info) {
        // gtest names may hold only letters, digits and underscores, so every other character
        // becomes '_'. The index keeps names unique: "MHP=0.19", the ninth value, becomes
        // "MHP_0_19_8".
        std::string name;
        for (const char c : std::string_view(info.param.line))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name + "_" + std::to_string(info.index);
    });

TEST_F(ProjectFileReader, EfficiencyErrorOnLine57StopsThePass) {
    const std::string text = fixture("efficiency-error-line-57.QLXProj");
    for (const ReadingPass pass : {ReadingPass::Check, ReadingPass::Load}) {
        SCOPED_TRACE(pass == ReadingPass::Check ? "checking pass" : "loading pass");
        // The recorder carries over between the two passes, so it is cleared before each one.
        messages.shown.clear();
        EXPECT_FALSE(read(text, pass));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "MOTOR EFFICIENCY ERROR : LINE 57 !");
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(messages.shown[0].buttons, unsigned{ButtonOk});
    }
}

TEST_F(ProjectFileReader, LineNumbersInMessagesAreCutToTenCharacters) {
    std::string text(123456, '\n');
    text += item({"IID=1", "MEF=2"});
    EXPECT_FALSE(read(text));
    ASSERT_EQ(messages.shown.size(), 1u);
    // Line 123459 of the file: "LINE 123459" is cut to "LINE 12345".
    EXPECT_EQ(messages.shown[0].text, "MOTOR EFFICIENCY ERROR : LINE 12345 !");
}

TEST_F(ProjectFileReader, UnsupportedSeriesIsSkippedAndLaterSystemsCloseTheGap) {
    const std::string text = namedItem("First") + item({"APP=Unknown drive", "IID=7", "MHP=5"}) +
                             item({"APP=No series line", "MHP=5"}) + namedItem("Second");
    // The checking pass skips the same blocks silently.
    ASSERT_TRUE(read(text, ReadingPass::Check));
    EXPECT_TRUE(messages.shown.empty()); // told by the loading pass alone
    ASSERT_TRUE(read(text, ReadingPass::Load));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Drive series not supported, 2 systems skipped: \"Unknown drive\" (line 13), "
              "\"No series line\" (line 19).");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(messages.shown[0].buttons, unsigned{ButtonOk});
    // Second follows First directly, so skipped blocks leave no empty slots behind.
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second"}));
}

// However many systems a file skips, one notice says how many and names the first five.
TEST_F(ProjectFileReader, SkippedSystemsAreToldInOneNotice) {
    struct Case {
        const char* name;
        int skipped;
        std::string notice;
    };
    // A single skipped block uses the singular form without a count. Past five names the notice
    // ends with "and N more", where N = 300 - 5 = 295 for the last case.
    const Case cases[] = {
        {"one", 1, "Drive series not supported, system skipped: \"Old 1\" (line 2)."},
        {"five", 5,
         "Drive series not supported, 5 systems skipped: \"Old 1\" (line 2), \"Old 2\" (line 8), \"Old 3\" "
         "(line 14), \"Old 4\" (line 20), \"Old 5\" (line 26)."},
        {"three hundred", 300,
         "Drive series not supported, 300 systems skipped: \"Old 1\" (line 2), \"Old 2\" (line 8), \"Old 3\" "
         "(line 14), \"Old 4\" (line 20), \"Old 5\" (line 26) and 295 more."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = crlf({"[NOTES]"});
        for (int i = 1; i <= c.skipped; ++i)
            text += item({"APP=Old " + std::to_string(i), "IID=9", "MHP=5"});
        text += namedItem("Kept");
        messages.shown.clear();
        ASSERT_TRUE(read(text));
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.notice});
        EXPECT_EQ(names(), std::vector<std::string>{"Kept"});
    }
}

TEST_F(ProjectFileReader, AnUnnamedSkippedSystemIsNamedByItsLine) {
    ASSERT_TRUE(read(item({"IID=9"}) + item({"APP=  ", "IID=-1"})));
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "Drive series not supported, 2 systems skipped: unnamed (line 1), unnamed (line 5)."});
}

TEST_F(ProjectFileReader, MoreThan250SystemsIsRefusedWithAMessage) {
    std::string text;
    // kMaxSystems blocks fill the limit exactly and must still load; the last one lands in slot
    // 250.
    for (int i = 1; i <= kMaxSystems; ++i)
        text += namedItem("System " + std::to_string(i));
    ASSERT_TRUE(read(text));
    EXPECT_EQ(project->NumSystems, kMaxSystems);
    EXPECT_EQ(system(250).description, "System 250");

    // The open project is reset to two systems after the successful load, so the refused read can
    // be seen to keep them.
    openProjectWithSystems();
    text += namedItem("System 251");
    // The 251st block fails the whole pass, and none of the 251 systems is loaded.
    EXPECT_FALSE(read(text));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "File contains more than 250 systems, unable to load file.");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(project->NumSystems, 2);
}

TEST_F(ProjectFileReader, TooManyKeyLinesInOneSystemFailThePass) {
    // 59 key lines pass; the 60th makes the block an error, reported on its end line.
    std::string keys = "[SYSTEM ITEM START]\r\nIID=1\r\n";
    for (int i = 2; i <= 59; ++i)
        keys += "APP=name " + std::to_string(i) + "\r\n";
    ASSERT_TRUE(read(keys + "[SYSTEM ITEM END]\r\n"));
    EXPECT_EQ(project->NumSystems, 1);

    keys += "CAT=one too many\r\n";
    EXPECT_FALSE(read(keys + "[SYSTEM ITEM END]\r\n"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "System information error, Line # LINE 62 !");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
}

TEST_F(ProjectFileReader, BypassMarkTurnsEveryLaterSystemIntoSixPulse) {
    // BYR=1 follows ATP=12 in the second block. The first block keeps 10, while the second block
    // and the third, with ATP=0, both read as 1.
    const std::string text = item({"APP=Before", "ATP=10", "IID=1"}) +
                             item({"APP=Marked", "ATP=12", "BYR=1", "IID=1"}) +
                             item({"APP=After", "ATP=0", "IID=0"});
    ASSERT_TRUE(read(text));
    ASSERT_EQ(project->NumSystems, 3);
    EXPECT_EQ(system(1).configurationCode, 10);
    EXPECT_EQ(system(2).configurationCode, 1);
    EXPECT_EQ(system(3).configurationCode, 1);
}

TEST_F(ProjectFileReader, CheckingPassLeavesTheSystemsAlone) {
    // The checking pass replaces the notes, dropping "existing note", and switches units to HP,
    // yet both open systems stay and "New" is not added.
    openProjectWithSystems();
    ASSERT_TRUE(
        read(crlf({"[POWER]", "HP", "[NOTES]", "from the file"}) + namedItem("New"), ReadingPass::Check));
    EXPECT_EQ(names(), (std::vector<std::string>{"Existing 1", "Existing 2"}));
    EXPECT_EQ(project->Notes, (std::vector<std::string>{"from the file"}));
    EXPECT_FALSE(project->PowerUnitsKW);
}

TEST_F(ProjectFileReader, LoadingPassReplacesAllSystems) {
    for (int i = 1; i <= 5; ++i)
        project->Systems[static_cast<std::size_t>(i)].description = "Old " + std::to_string(i);
    // Five old systems are set up so that slots 3 to 5 lie beyond the two systems the file brings.
    project->NumSystems = 5;
    ASSERT_TRUE(read(namedItem("A") + namedItem("B")));
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
    // Slot 3 must equal a default system in every field, not just in its description.
    EXPECT_EQ(system(3), DriveSystem{}); // nothing of the previous project stays behind
}

// A system of sixty key lines, one more than a block may hold.
std::string tooManyKeyLines() {
    // IID plus 59 CAT lines give 60 key lines, which fails the pass in
    // FailedPassLeavesTheOpenProjectIntact.
    std::string text = "[SYSTEM ITEM START]\r\nIID=1\r\n";
    for (int i = 0; i < 59; ++i)
        text += "CAT=x\r\n";
    return text + "[SYSTEM ITEM END]\r\n";
}

// Every way a pass can fail leaves the open project's notes, units and systems as they were.
TEST_F(ProjectFileReader, FailedPassLeavesTheOpenProjectIntact) {
    // A valid prefix with a project name, HP, notes and one system. Each failure therefore comes
    // after the pass has already read values it would change.
    const std::string start =
        crlf({"[PROJECT]", "Other project", "[POWER]", "HP", "[NOTES]", "other notes"}) + namedItem("Other");
    // The six failures are: efficiency above 1, system type 99, motor power 0, unit count 300,
    // project type 7, and a block with too many key lines.
    const std::string failures[] = {
        start + item({"IID=1", "MEF=1.2"}),    start + item({"IID=1", "ATP=99"}),
        start + item({"IID=1", "MHP=0"}),      start + item({"IID=1", "NSY=300"}),
        start + crlf({"[PROJECT-TYPE]", "7"}), start + tooManyKeyLines(),
    };
    for (const std::string& text : failures) {
        for (const ReadingPass pass : {ReadingPass::Check, ReadingPass::Load}) {
            // The trace shows only the failing tail, not the shared prefix.
            SCOPED_TRACE(text.substr(start.size()));
            // The open project is reset before every pass, so each failure starts from the same
            // state.
            openProjectWithSystems();
            EXPECT_FALSE(read(text, pass));
            // The file says HP, so a flag still set to kW shows the units were left alone.
            EXPECT_TRUE(project->PowerUnitsKW);
            EXPECT_EQ(project->Notes, (std::vector<std::string>{"existing note"}));
            EXPECT_EQ(names(), (std::vector<std::string>{"Existing 1", "Existing 2"}));
            // The customer record is filled as the pass goes, as Open expects.
            EXPECT_EQ(project->loadedCustomer.projectName, "Other project");
        }
    }
}

// --- Bytes and files ---------------------------------------------------------------------------

TEST_F(ProjectFileReader, LineEndsOtherThanCrLfReadTheSame) {
    const std::string lines[] = {"[PROJECT]", "Pump station", "[NOTES]", "a", "", "b"};
    // The chosen line end is appended after each line, and after the last one only when final is
    // true.
    auto join = [&](std::string_view end, bool final) {
        std::string text;
        for (std::size_t i = 0; i < std::size(lines); ++i) {
            text += lines[i];
            if (i + 1 < std::size(lines) || final)
                text += end;
        }
        return text;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"CR LF", join("\r\n", true)},
        {"LF", join("\n", true)},
        {"no final line end", join("\r\n", false)},
        {"LF, no final line end", join("\n", false)},
        {"CR alone", join("\r", true)},
        {"CR alone, no final line end", join("\r", false)},
        {"mixed", "[PROJECT]\rPump station\n[NOTES]\r\na\r\rb\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(read(text));
        EXPECT_EQ(project->loadedCustomer.projectName, "Pump station");
        EXPECT_EQ(project->Notes, (std::vector<std::string>{"a", "", "b"}));
    }
}

TEST_F(ProjectFileReader, TextsAreDecodedFromWindows1252) {
    ASSERT_TRUE(read("[CONTACT]\r\nM\xFCller \x80 \x96 \x81\r\n"));
    EXPECT_EQ(project->loadedCustomer.contact, "M\u00FCller \u20AC \u2013 \u0081");

    // Long runs of ASCII around the other bytes, and one as the very last byte.
    ASSERT_TRUE(read("[CONTACT]\r\nHeinrich-Hertz-Stra\xDF\x65 12, K\xF6ln-M\xFClheim\r\n[CITY]\r\nOrl\xE9"));
    EXPECT_EQ(project->loadedCustomer.contact, "Heinrich-Hertz-Stra\u00DFe 12, K\u00F6ln-M\u00FClheim");
    EXPECT_EQ(project->loadedCustomer.city, "Orl\u00E9");
}

class ProjectFileOnDisk : public ProjectFileReader {
protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so separate test processes and
        // separate tests never share a folder. SetUp creates it and TearDown removes it with its
        // contents.
        folder = std::filesystem::temp_directory_path() /
                 ("quellix-reader-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(ProjectFileOnDisk, ReadsTheWholeFile) {
    const std::filesystem::path file = folder / "plant.QLXE";
    // The temporary ofstream is destroyed at the end of this statement, which flushes and closes
    // the file before ReadProjectFile opens it.
    std::ofstream(file, std::ios::binary) << crlf({"[PROJECT]", "Plant"}) << namedItem("Pump");
    // Unlike ReadProjectText, this call takes a path and reads the file's contents itself.
    ASSERT_TRUE(ReadProjectFile(file.string(), ReadingPass::Load, *project, messages));
    EXPECT_EQ(project->loadedCustomer.projectName, "Plant");
    EXPECT_EQ(names(), (std::vector<std::string>{"Pump"}));
}

TEST_F(ProjectFileOnDisk, FileThatCannotBeReadShowsTheSystemMessage) {
    struct Case {
        std::filesystem::path path;
        int error;
    };
    // A missing file gives ENOENT, and the test folder itself, being a directory, gives EISDIR.
    const Case cases[] = {{folder / "missing.QLXProj", ENOENT}, {folder, EISDIR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        openProjectWithSystems();
        messages.shown.clear();
        EXPECT_FALSE(ReadProjectFile(c.path.string(), ReadingPass::Load, *project, messages));
        ASSERT_EQ(messages.shown.size(), 1u);
        // The message is SystemErrorText for that error number, shown as a warning rather than an
        // error.
        EXPECT_EQ(messages.shown[0].text, SystemErrorText(c.error));
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
        // A file that cannot be read leaves the open project's two systems untouched.
        EXPECT_EQ(names(), (std::vector<std::string>{"Existing 1", "Existing 2"}));
    }
}

} // namespace
} // namespace quellix
