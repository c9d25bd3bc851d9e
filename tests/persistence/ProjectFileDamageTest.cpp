// Damaged project files: what the reader reads around is loaded and told in one warning; files saved
// by other editors (UTF-16, a byte-order mark, CR line ends) read as the program's own; what is not
// a project file at all is refused before it is read.

#include "core/TextLengths.h"
#include "persistence/OpenProject.h"
#include "persistence/ProjectFile.h"
#include "tests/support/RecordingMessages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace quellix {
namespace {

using testing::RecordingMessages;

// Joins the given lines, ending each with CR LF, the last one too, so blocks can be concatenated
// without a missing line end between them; an empty entry becomes a blank line, e.g. {"a", ""}
// gives "a\r\n\r\n".
std::string lines(std::initializer_list<std::string_view> all) {
    std::string text;
    for (std::string_view line : all) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// A complete block of twelve lines (start, nine keys, end, an empty line).
std::string namedItem(std::string_view name) {
    return lines({"[SYSTEM ITEM START]", "APP=" + std::string(name), "ATP=1", "IID=1", "DCR=0", "ACR=0",
                  "MHP=10.00", "MEF=0.900", "NSY=1", "CAT=ALD-010-4", "[SYSTEM ITEM END]", ""});
}

// A block named "Fan" whose line 5 is `line`: 1 start, 2 name, 3 series, 4 power, 5 `line`.
std::string fanWith(std::string_view line) {
    return lines(
        {"[SYSTEM ITEM START]", "APP=Fan", "IID=1", "MHP=10", std::string(line), "[SYSTEM ITEM END]"});
}

// Builds the expected single warning: the fixed heading, then each damage line after a newline, in
// the order given.
std::string warningOf(const std::vector<std::string>& damage) {
    std::string text(kDamagedFileMessage);
    for (const std::string& line : damage)
        text += "\n" + line;
    return text;
}

// Google Test builds a new fixture for every test, so each test starts with an empty Project and
// no recorded messages; tests that loop over cases clear the messages themselves and read into the
// same project again.
class DamagedProjectFile : public ::testing::Test {
protected:
    // Reads text directly with ReadProjectText, so size and file-kind checks that only
    // ReadProjectFile makes are not involved; Load is the default because the Check pass shows no
    // messages.
    bool read(std::string_view text, ReadingPass pass = ReadingPass::Load) {
        return ReadProjectText(text, pass, *project, messages);
    }
    // Collects the descriptions of Systems[1] through Systems[NumSystems] in order; slot 0 is
    // never read, so NumSystems == 2 yields the names of slots 1 and 2.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int i = 1; i <= project->NumSystems; ++i)
            out.push_back(project->Systems[static_cast<std::size_t>(i)].description);
        return out;
    }

    // Records every message the reader would show, with its text, icon and buttons, so the tests
    // can compare them.
    RecordingMessages messages;
    std::unique_ptr<Project> project = std::make_unique<Project>();
};

// --- What is read around is told -----------------------------------------------------------------

struct DamageCase {
    // Used both for the printed case and as the generated test name, so it must stay a valid
    // Google Test name: letters, digits and underscores only.
    const char* name;
    std::string text;
    // Lines expected after the heading of the single warning; empty means the test expects no
    // warning at all.
    std::vector<std::string> damage; // the warning's lines; none: no warning
    // Expected system names in load order, as returned by names().
    std::vector<std::string> systems;
};

// Lets Google Test print a failing case by its name instead of dumping the whole text.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamageCases : public DamagedProjectFile, public ::testing::WithParamInterface<DamageCase> {};

// Every case must still load: damage is read around, never a reason to refuse.
TEST_P(DamageCases, LoadWhatCanBeReadAndTellTheRestInOneWarning) {
    ASSERT_TRUE(read(GetParam().text));
    EXPECT_EQ(names(), GetParam().systems);
    // Only messages with the warning icon are checked, so an information notice, such as the one
    // for blocks that are skipped, does not count here.
    std::vector<RecordingMessages::Shown> warnings;
    for (const RecordingMessages::Shown& shown : messages.shown)
        if (shown.icon == MessageIcon::Warning)
            warnings.push_back(shown);
    if (GetParam().damage.empty()) {
        EXPECT_TRUE(warnings.empty());
        return;
    }
    // All damage must arrive as one warning offering only an OK button, not as one message per
    // fault.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, warningOf(GetParam().damage));
    EXPECT_EQ(warnings[0].buttons, unsigned{ButtonOk});
}

INSTANTIATE_TEST_SUITE_P(
    Reader, DamageCases,
    ::testing::Values(
        DamageCase{"WholeFile", namedItem("A") + namedItem("B"), {}, {"A", "B"}},
        DamageCase{"SystemWithoutEnd",
                   namedItem("A") + lines({"[SYSTEM ITEM START]", "APP=Pump 2", "IID=1", "MEF=0.9"}) +
                       namedItem("C"),
                   {"Line 13: the system \"Pump 2\" has no end and was not loaded."},
                   {"A", "C"}},
        DamageCase{"UnnamedSystemWithoutEnd",
                   lines({"[SYSTEM ITEM START]", "IID=1"}) + namedItem("B"),
                   {"Line 1: the system has no end and was not loaded."},
                   {"B"}},
        DamageCase{"EndWithoutStartAfterASystem",
                   namedItem("A") + lines({"[SYSTEM ITEM END]"}) + namedItem("B"),
                   {"Line 13: the end of a system without its start was ignored."},
                   {"A", "B"}},
        DamageCase{"EndWithoutStartFirst",
                   lines({"[SYSTEM ITEM END]"}) + namedItem("A"),
                   {"Line 1: the end of a system without its start was ignored."},
                   {"A"}},
        DamageCase{"EfficiencyZero",
                   fanWith("MEF=0.000"),
                   {"Line 5: the motor efficiency 0.000 of the system \"Fan\" is not between 0.5 and 1; "
                    "0.92 was taken."},
                   {"Fan"}},
        DamageCase{"EfficiencyNegative",
                   fanWith("MEF=-0.5"),
                   {"Line 5: the motor efficiency -0.5 of the system \"Fan\" is not between 0.5 and 1; "
                    "0.92 was taken."},
                   {"Fan"}},
        DamageCase{"EfficiencyAbsurdlySmall",
                   fanWith("MEF=1e-30"),
                   {"Line 5: the motor efficiency 1e-30 of the system \"Fan\" is not between 0.5 and 1; "
                    "0.92 was taken."},
                   {"Fan"}},
        DamageCase{"EfficiencyJustBelowTheEditorsRange",
                   fanWith("MEF=0.499"),
                   {"Line 5: the motor efficiency 0.499 of the system \"Fan\" is not between 0.5 and 1; "
                    "0.92 was taken."},
                   {"Fan"}},
        DamageCase{"LongEfficiencyIsCutInTheWarning",
                   fanWith("MEF=0.0000000000000000000001"),
                   {"Line 5: the motor efficiency 0.000000000000000000... of the system \"Fan\" is not "
                    "between 0.5 and 1; "
                    "0.92 was taken."},
                   {"Fan"}},
        DamageCase{"EfficiencyAtTheEditorsBounds", fanWith("MEF=0.5") + fanWith("MEF=1"), {}, {"Fan", "Fan"}},
        DamageCase{
            "BadEfficiencyMendedByALaterLine",
            lines({"[SYSTEM ITEM START]", "APP=Fan", "IID=1", "MEF=0", "MEF=0.9", "[SYSTEM ITEM END]"}),
            {},
            {"Fan"}},
        DamageCase{"NoEfficiency",
                   lines({"[SYSTEM ITEM START]", "APP=Fan", "IID=1", "MHP=10", "[SYSTEM ITEM END]"}),
                   {"Line 1: the system \"Fan\" has no motor efficiency; 0.92 was taken."},
                   {"Fan"}},
        DamageCase{
            "CountZero",
            fanWith("NSY=0") + namedItem("B"),
            {"Line 1: the system \"Fan\" has no motor efficiency; 0.92 was taken.",
             "Line 5: the count of identical systems 0 of the system \"Fan\" is not between 1 and 100; "
             "1 was taken."},
            {"Fan", "B"}},
        DamageCase{
            "CountAboveTheEditorsRange",
            lines({"[SYSTEM ITEM START]", "APP=Fan", "IID=1", "MEF=0.9", "NSY=250", "[SYSTEM ITEM END]"}),
            {"Line 5: the count of identical systems 250 of the system \"Fan\" is not between 1 and 100; "
             "1 was taken."},
            {"Fan"}},
        DamageCase{"NoMotorPowerKeepsTheEfficiencyAsRead",
                   lines({"[SYSTEM ITEM START]", "APP=Lights", "IID=0", "MEF=0.000", "[SYSTEM ITEM END]"}),
                   {},
                   {"Lights"}},
        DamageCase{"SkippedSeriesIsNotCorrected",
                   lines({"[SYSTEM ITEM START]", "APP=Old", "IID=9", "MHP=5", "MEF=0", "[SYSTEM ITEM END]"}),
                   {},
                   {}},
        DamageCase{
            "SeveralDamagesInOneWarning",
            lines({"[SYSTEM ITEM END]", "[SYSTEM ITEM START]", "APP=Cut", "IID=1"}) + fanWith("MEF=2e-9") +
                lines({"[SYSTEM ITEM START]", "APP=Fan 2", "IID=1", "MEF=0.9", "NSY=0", "[SYSTEM ITEM END]"}),
            {"Line 1: the end of a system without its start was ignored.",
             "Line 2: the system \"Cut\" has no end and was not loaded.",
             "Line 9: the motor efficiency 2e-9 of the system \"Fan\" is not between 0.5 and 1; "
             "0.92 was taken.",
             "Line 15: the count of identical systems 0 of the system \"Fan 2\" is not between 1 and "
             "100; 1 was taken."},
            {"Fan", "Fan 2"}},
        DamageCase{"CutInsideASystemsStartTag",
                   namedItem("A") + "[SYSTEM ITEM ST",
                   {"Line 13: the file was cut short inside the tag \"[SYSTEM ITEM ST\"."},
                   {"A"}},
        DamageCase{
            "CutInsideASystem",
            namedItem("A") + lines({"[SYSTEM ITEM START]", "APP=Pump 2", "IID=1"}) + "MHP=1",
            {"Line 16: the file was cut short inside the system \"Pump 2\" that starts on line 13, which "
             "was not loaded."},
            {"A"}},
        DamageCase{
            "CutInsideTheEndTagOfASystem",
            namedItem("A") + lines({"[SYSTEM ITEM START]", "APP=B", "IID=1"}) + "[SYSTEM ITEM E",
            {"Line 16: the file was cut short inside the system \"B\" that starts on line 13, which was "
             "not loaded."},
            {"A"}},
        DamageCase{"CutAtTheLineEndAfterAStart",
                   namedItem("A") + lines({"[SYSTEM ITEM START]"}),
                   {"Line 13: the file was cut short inside the system that starts on line 13, which was not "
                    "loaded."},
                   {"A"}},
        DamageCase{"CutInTheMiddleOfAText",
                   lines({"[PROJECT]"}) + "Lakeview Tow",
                   {"Line 2: the file was cut short in the middle of the line."},
                   {}},
        DamageCase{"LastEndTagWithoutItsLineEnd",
                   namedItem("A") + "[SYSTEM ITEM START]\r\nAPP=B\r\nIID=1\r\n[SYSTEM ITEM END]",
                   {"Line 16: the file was cut short in the middle of the line."},
                   {"A", "B"}},
        DamageCase{"CutAtALineEndBeforeTheNotes",
                   lines({"[FILE INFO]", "", "FILE TYPE  :  1.0.2.1", "[PROJECT]", "Plant", "[XK1]"}),
                   {"Line 6: the file was cut short before its notes and systems."},
                   {}},
        DamageCase{"HeaderAndNotesWithoutSystems",
                   lines({"[FILE INFO]", "", "FILE TYPE  :  1.0.2.1", "[PROJECT]", "Plant", "[NOTES]"}),
                   {},
                   {}},
        DamageCase{
            "WhereTheFileEndsIsToldFirst",
            lines({"[SYSTEM ITEM END]"}) + namedItem("A") + "[SYSTEM ITEM START]\r\nAPP=Cut\r\nIID=1",
            {"Line 16: the file was cut short inside the system \"Cut\" that starts on line 14, which was "
             "not loaded.",
             "Line 1: the end of a system without its start was ignored."},
            {"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the bad field is replaced by its default: the first block keeps MHP=10 while its efficiency
// becomes 0.92, and in the second block 0.95 is kept while 101, one above the accepted count,
// becomes 1.
TEST_F(DamagedProjectFile, CorrectedValuesAreTheFieldDefaults) {
    ASSERT_TRUE(read(fanWith("MEF=0") + lines({"[SYSTEM ITEM START]", "APP=Many", "IID=1", "MEF=0.95",
                                               "NSY=101", "[SYSTEM ITEM END]"})));
    ASSERT_EQ(project->NumSystems, 2);
    EXPECT_DOUBLE_EQ(project->Systems[1].motorEfficiency, 0.92);
    EXPECT_DOUBLE_EQ(project->Systems[1].motorHp, 10); // the rest of the block is kept
    EXPECT_DOUBLE_EQ(project->Systems[2].motorEfficiency, 0.95);
    EXPECT_EQ(project->Systems[2].unitCount, 1);
}

// The same bad efficiency that warns in the Load pass must produce no message in the Check pass,
// so a check followed by a load warns only once.
TEST_F(DamagedProjectFile, OnlyTheLoadingPassWarns) {
    ASSERT_TRUE(read(fanWith("MEF=0"), ReadingPass::Check));
    EXPECT_TRUE(messages.shown.empty());
}

// Fifteen end tags without a start give fifteen damage lines; the warning lists the first twelve
// and counts the remaining 15 - 12 = 3.
TEST_F(DamagedProjectFile, ALongListIsCut) {
    std::string text;
    for (int i = 0; i < 15; ++i)
        text += lines({"[SYSTEM ITEM END]"});
    ASSERT_TRUE(read(text));
    ASSERT_EQ(messages.shown.size(), 1u);
    std::vector<std::string> damage;
    for (int line = 1; line <= 12; ++line)
        damage.push_back("Line " + std::to_string(line) +
                         ": the end of a system without its start was ignored.");
    damage.emplace_back("... and 3 more.");
    EXPECT_EQ(messages.shown[0].text, warningOf(damage));
}

// --- Encodings and line ends -------------------------------------------------------------------

// The reference file in the program's own form: Windows-1252 ("\xFC" is u-umlaut), CR LF.
const std::vector<std::string> kReferenceLines = {"[PROJECT]", "M\xFCller plant", "[NOTES]", "first",
                                                  "",          "second"};

// Only the reference lines use `end`; the appended system block always uses CR LF, so the "CR
// only" case also checks a file whose line ends change part way through.
std::string joined(std::string_view end) {
    std::string text;
    for (const std::string& line : kReferenceLines)
        text += line + std::string(end);
    return text + namedItem("Pump");
}

// Every byte of `latin1` as one UTF-16 unit (the reference holds only Latin-1 characters).
std::string utf16(std::string_view latin1, bool bigEndian) {
    // The first two bytes are the byte-order mark for the chosen byte order; each input byte then
    // becomes one 16-bit unit with a zero high byte, which is right only for characters below
    // U+0100; 'A' becomes 'A','\0' in little endian and '\0','A' in big endian.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : latin1) {
        const std::string unit{c, '\0'};
        out += bigEndian ? std::string{'\0', c} : unit;
    }
    return out;
}

TEST_F(DamagedProjectFile, FilesOfOtherEditorsReadLikeTheProgramsOwn) {
    // The same header in UTF-8, with the u-umlaut as two bytes; every case below expects the same
    // project name, so Windows-1252, UTF-8 and UTF-16 input all end up in one internal form.
    const std::string utf8Reference =
        "[PROJECT]\r\nM\xC3\xBCller plant\r\n[NOTES]\r\nfirst\r\n\r\nsecond\r\n";
    const std::pair<const char*, std::string> cases[] = {
        {"CR LF", joined("\r\n")},
        {"CR only", joined("\r")},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8Reference + namedItem("Pump")},
        {"UTF-16 little endian", utf16(joined("\r\n"), false)},
        {"UTF-16 big endian", utf16(joined("\r\n"), true)},
        {"UTF-16, CR only", utf16(joined("\r"), false)},
    };
    // The project is read into again for each case; expecting a single "Pump" every time shows
    // that a read replaces earlier systems and notes rather than adding to them.
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        messages.shown.clear();
        ASSERT_TRUE(read(text));
        EXPECT_EQ(project->loadedCustomer.projectName, "M\u00FCller plant");
        EXPECT_EQ(project->Notes, (std::vector<std::string>{"first", "", "second"}));
        EXPECT_EQ(names(), (std::vector<std::string>{"Pump"}));
        EXPECT_TRUE(messages.shown.empty());
    }
}

// A file with a byte-order mark keeps every character, also those Windows-1252 has no byte for.
TEST_F(DamagedProjectFile, FilesWithAByteOrderMarkKeepEveryCharacter) {
    // Holds characters that have no Windows-1252 byte and one outside the 16-bit range, so a
    // BOM-marked UTF-8 file must not be narrowed to the program's own encoding.
    const std::string name = "M\u00FCller Pumpwerk \u2013 \u6CF5\u7AD9 \u0394 \u03A9 \U0001F4A7";
    // "[PROJECT]", then "A", Cyrillic Zhe (U+0416) and a drop (U+1F4A7, a surrogate pair), in UTF-16.
    std::string utf16le = utf16("[PROJECT]\r\nA", false);
    // The ten bytes are the two characters described above plus CR LF as UTF-16 units, low byte
    // first; substr(2) drops the second byte-order mark that utf16() puts before the system block.
    utf16le +=
        std::string("\x16\x04\x3D\xD8\xA7\xDC\r\0\n\0", 10) + utf16(namedItem("Pump"), false).substr(2);
    std::string utf16be = utf16("[PROJECT]\r\nA", true);
    // The same characters in big endian: high byte first in every unit, and again without the
    // block's own byte-order mark.
    utf16be += std::string("\x04\x16\xD8\x3D\xDC\xA7\0\r\0\n", 10) + utf16(namedItem("Pump"), true).substr(2);
    const std::tuple<const char*, std::string, std::string, std::string> cases[] = {
        {"UTF-8", "\xEF\xBB\xBF[PROJECT]\r\n" + name + "\r\n" + namedItem("Pump \u2192 2"), name,
         "Pump \u2192 2"},
        {"UTF-16 little endian", utf16le, "A\u0416\U0001F4A7", "Pump"},
        {"UTF-16 big endian", utf16be, "A\u0416\U0001F4A7", "Pump"},
    };
    for (const auto& [encoding, text, expectedName, expectedSystem] : cases) {
        SCOPED_TRACE(encoding);
        messages.shown.clear();
        ASSERT_TRUE(read(text));
        EXPECT_EQ(project->loadedCustomer.projectName, expectedName);
        EXPECT_EQ(names(), std::vector<std::string>{expectedSystem});
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(DamagedProjectFile, MalformedCharactersAreReplacedAndTold) {
    // UTF-16: a high surrogate without its low one, and a low one alone.
    std::string utf16le = utf16("[PROJECT]\r\nA", false);
    // The literal is split because 'B' is a hex digit and would otherwise be absorbed into the
    // preceding \x escape; the explicit length of 10 keeps the embedded NUL bytes.
    utf16le += std::string("\x3D\xD8"
                           "B\0"
                           "\xA7\xDC"
                           "\r\0\n\0",
                           10);
    const std::pair<const char*, std::string> cases[] = {
        {"UTF-16", utf16le + utf16(namedItem("Pump"), false).substr(2)},
        {"UTF-8", "\xEF\xBB\xBF[PROJECT]\r\nA\xC3"
                  "B\xFF\r\n" +
                      namedItem("Pump")},
    };
    for (const auto& [encoding, text] : cases) {
        SCOPED_TRACE(encoding);
        messages.shown.clear();
        ASSERT_TRUE(read(text));
        // Each malformed unit or sequence becomes exactly one "?", and however many there are,
        // they are told in a single line with no line number.
        EXPECT_EQ(project->loadedCustomer.projectName, "A?B?");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(
            messages.shown[0].text,
            warningOf({"Characters that are not valid in the file's encoding were replaced by \"?\"."}));
    }
}

TEST_F(DamagedProjectFile, ALoneLastByteIsReplacedAndTheCutTold) {
    // "[PROJECT]", then Cyrillic Zhe (U+0416) and a last lone byte, in UTF-16 little endian.
    std::string text = utf16("[PROJECT]\r\nA", false);
    // Appending one byte gives the UTF-16 text an odd length; that last byte cannot form a unit
    // and becomes "?", and since no line end follows it, the cut is told as well, before the
    // character note.
    text += std::string("\x16\x04", 2) + "B";
    ASSERT_TRUE(read(text));
    EXPECT_EQ(project->loadedCustomer.projectName, "A\u0416?");
    ASSERT_EQ(messages.shown.size(), 1u);
    // The lone last byte and the missing line end: this file was cut short, too.
    EXPECT_EQ(messages.shown[0].text,
              warningOf({"Line 2: the file was cut short in the middle of the line.",
                         "Characters that are not valid in the file's encoding were replaced by \"?\"."}));
}

// --- What is not a project file ----------------------------------------------------------------

class FileOnDisk : public DamagedProjectFile {
protected:
    // The folder name holds the process id and the test name so that parallel runs and different
    // tests never share files; TearDown removes it with everything in it.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("quellix-damage-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(FileOnDisk, SpecialFilesAndHugeFilesAreRefusedUnread) {
    const std::filesystem::path fifo = folder / "pipe.QLXProj";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path huge = folder / "huge.QLXProj";
    // resize_file pads the short block with zero bytes up to one byte past the limit, so only the
    // size can be the reason for refusing it.
    std::ofstream(huge, std::ios::binary) << namedItem("Huge");
    std::filesystem::resize_file(huge, kMaxProjectFileBytes + 1);

    struct Case {
        std::filesystem::path path;
        std::string_view message;
    };
    const Case cases[] = {
        {fifo, kNotAFileMessage}, // opening it would wait for a writer forever
        {"/dev/null", kNotAFileMessage},
        {huge, kFileTooLargeMessage},
    };
    // A system named "Before" is planted before each attempt so the test can show that a refused
    // file leaves the project as it was, with one error message and nothing else.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        messages.shown.clear();
        project->NumSystems = 1;
        project->Systems[1].description = "Before";
        EXPECT_FALSE(ReadProjectFile(c.path.string(), ReadingPass::Load, *project, messages));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(names(), (std::vector<std::string>{"Before"}));
    }
}

// The limit is inclusive: a file of exactly kMaxProjectFileBytes is read, while the previous test
// refuses one byte more; the LF padding only adds empty lines after the block, and namedItem must
// stay shorter than the limit for resize to pad rather than cut it.
TEST_F(FileOnDisk, AFileOfTheLargestSizeIsRead) {
    const std::filesystem::path file = folder / "padded.QLXProj";
    std::string text = namedItem("Pump");
    text.resize(static_cast<std::size_t>(kMaxProjectFileBytes), '\n');
    std::ofstream(file, std::ios::binary) << text;
    ASSERT_TRUE(ReadProjectFile(file.string(), ReadingPass::Load, *project, messages));
    EXPECT_EQ(names(), (std::vector<std::string>{"Pump"}));
}

TEST_F(FileOnDisk, OpeningADamagedProjectWarnsOnce) {
    const std::filesystem::path file = folder / "damaged.QLXProj";
    std::ofstream(file, std::ios::binary) << namedItem("A") << lines({"[SYSTEM ITEM END]"});
    // In both modes exactly one message is expected, so when a check pass runs before the load, it
    // must not repeat the warning.
    for (const ReadingPasses passes : {ReadingPasses::CheckThenLoad, ReadingPasses::LoadOnly}) {
        messages.shown.clear();
        ASSERT_TRUE(OpenProject(file.string(), *project, messages, passes));
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{warningOf(
                                        {"Line 13: the end of a system without its start was ignored."})}));
        EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
    }
}

// --- Files without project data, and files cut anywhere --------------------------------------------

// Five thousand bytes of noise, the same on every run.
std::string noise() {
    // A linear congruential generator with a fixed seed, so the same bytes come back on every run
    // and a failure can be reproduced; the unsigned multiply and add wrap modulo 2^32.
    std::string bytes(5000, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Only the top eight bits are used, because the low bits of such a generator repeat with
        // short periods.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Each input is tried in both passes; the planted system and note must survive, so a refusal
// changes nothing in the project, and the only message is the no-data error. A complete header by
// itself is still refused, while a header followed by [NOTES] loads, as
// HeaderAndNotesWithoutSystems shows.
TEST_F(DamagedProjectFile, AFileWithoutProjectDataIsRefusedByEitherPass) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"only line ends", std::string(200, '\n') + "\r\n\r\n\r"},
        {"only spaces", "   \r\n  \r\n"},
        {"5,000 random bytes", noise()},
        {"cut to its first bytes", "[FILE IN"},
        {"cut inside the first tag",
         "[FILE INFO]\r\n\r\nFILE TYPE  :  1.0.2.1\r\nDATE       : 12 Dec 2026\r\n\r\n[PRO"},
        {"the header alone", lines({"[FILE INFO]", "", "FILE TYPE  :  1.0.2.1", ""})},
        {"text without tags", "Hello\r\nthis is not a project file\r\nKW\r\n"},
        {"tags of another program", lines({"[General]", "name=x", "[project]"})},
        {"system keys without a system", lines({"APP=Pump", "IID=1", "MHP=10"})},
        {"a byte-order mark alone", "\xEF\xBB\xBF"},
        {"UTF-16 without tags", std::string("\xFF\xFEH\0i\0\r\0\n\0", 10)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        for (const ReadingPass pass : {ReadingPass::Check, ReadingPass::Load}) {
            messages.shown.clear();
            project->NumSystems = 1;
            project->Systems[1].description = "Before";
            project->Notes = {"before"};
            EXPECT_FALSE(read(text, pass));
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, kNoProjectDataMessage);
            EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
            EXPECT_EQ(names(), (std::vector<std::string>{"Before"}));
            EXPECT_EQ(project->Notes, (std::vector<std::string>{"before"}));
        }
    }
}

// A file read while another program rewrites it can end anywhere. Every such start of a real project
// file is refused or loaded with a warning that the file was cut short, unless it ends with a whole
// line after the notes and outside any system: there the file cannot tell that more was to come.
TEST_F(DamagedProjectFile, EveryCutOfAProjectFileIsRefusedOrTold) {
    // The fixture directory is given by QUELLIX_FIXTURES_DIR at build time; the whole file must
    // load cleanly first so that any message for a cut comes from the cut alone.
    std::ifstream in(std::string(QUELLIX_FIXTURES_DIR) + "/project-file/lakeside-intake.QLXProj",
                     std::ios::binary);
    // The extra parentheses around the first iterator keep the declaration from being parsed as a
    // function declaration.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 1000u);
    ASSERT_TRUE(read(whole));
    ASSERT_TRUE(messages.shown.empty());
    const int systems = project->NumSystems;
    int refused = 0;
    int told = 0;
    int silent = 0;
    // Every prefix from the empty one to one byte short of the whole file is read, so the work
    // grows with the square of the file's size.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::string_view cut = std::string_view(whole).substr(0, length);
        messages.shown.clear();
        if (!read(cut)) {
            ++refused;
            ASSERT_EQ(messages.texts(), std::vector<std::string>{std::string(kNoProjectDataMessage)})
                << length;
            continue;
        }
        if (!messages.shown.empty()) {
            ++told;
            ASSERT_EQ(messages.shown.size(), 1u) << length;
            const std::string& text = messages.shown[0].text;
            // A told cut must be a single warning whose first damage line has a line number and
            // that mentions the cut somewhere in its list.
            ASSERT_EQ(text.rfind(std::string(kDamagedFileMessage) + "\nLine ", 0), 0u) << length;
            EXPECT_NE(text.find(": the file was cut short "), std::string::npos) << length;
            continue;
        }
        ++silent;
        // A silent load is accepted only if the cut ends on CR LF, comes after the notes tag, and
        // the last system start is not after the last system end; then the prefix is itself a
        // well-formed shorter file.
        const std::size_t notes = cut.find("[NOTES]\r\n");
        const std::size_t lastStart = cut.rfind("[SYSTEM ITEM START]");
        const std::size_t lastEnd = cut.rfind("[SYSTEM ITEM END]");
        const bool insideSystem =
            lastStart != std::string_view::npos && (lastEnd == std::string_view::npos || lastEnd < lastStart);
        EXPECT_TRUE(cut.ends_with("\r\n") && notes != std::string_view::npos && !insideSystem) << length;
        EXPECT_LE(project->NumSystems, systems);
    }
    EXPECT_GT(refused, 0);
    // The factor of ten keeps silent loads rare without fixing their number, which depends on the
    // fixture's layout.
    EXPECT_GT(told, silent * 10); // nearly every cut is told
}

TEST_F(FileOnDisk, OpeningACutFileOrOneWithoutDataTellsOnce) {
    const std::filesystem::path cut = folder / "cut.QLXProj";
    std::ofstream(cut, std::ios::binary) << namedItem("A") << "[SYSTEM ITEM START]\r\nAPP=B\r\nIID=";
    const std::filesystem::path empty = folder / "empty.QLXProj";
    std::ofstream(empty, std::ios::binary) << "\r\n\r\n";
    for (const ReadingPasses passes : {ReadingPasses::CheckThenLoad, ReadingPasses::LoadOnly}) {
        messages.shown.clear();
        ASSERT_TRUE(OpenProject(cut.string(), *project, messages, passes));
        EXPECT_EQ(messages.texts(),
                  (std::vector<std::string>{
                      warningOf({"Line 15: the file was cut short inside the system \"B\" that starts on "
                                 "line 13, which was not loaded."})}));
        EXPECT_EQ(names(), (std::vector<std::string>{"A"}));

        messages.shown.clear();
        // The refused file must leave A, loaded by the open before it, in place.
        EXPECT_FALSE(OpenProject(empty.string(), *project, messages, passes));
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{std::string(kNoProjectDataMessage)}));
        EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
    }
}

TEST_F(FileOnDisk, ThreeHundredSkippedSystemsAreOneNoticePerOpen) {
    const std::filesystem::path file = folder / "old-series.QLXProj";
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 1; i <= 300; ++i)
            out << lines({"[SYSTEM ITEM START]", "APP=Old " + std::to_string(i), "IID=12", "MHP=5",
                          "[SYSTEM ITEM END]", ""});
    }
    for (const ReadingPasses passes : {ReadingPasses::CheckThenLoad, ReadingPasses::LoadOnly}) {
        messages.shown.clear();
        ASSERT_TRUE(OpenProject(file.string(), *project, messages, passes));
        ASSERT_EQ(messages.shown.size(), 1u);
        // Skipped blocks give one information notice per open, even with a check pass before the
        // load, and leave no system loaded.
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
        EXPECT_EQ(messages.shown[0].text,
                  "Drive series not supported, 300 systems skipped: \"Old 1\" (line 1), \"Old 2\" (line 7), "
                  "\"Old 3\" (line 13), \"Old 4\" (line 19), \"Old 5\" (line 25) and 295 more.");
        EXPECT_EQ(project->NumSystems, 0);
    }
}

// --- Texts longer than their input ----------------------------------------------------------------

struct LongText {
    const char* tag;
    // Member pointer into CustomerInfo, so one loop can check every text field.
    std::string CustomerInfo::*field;
    int length;
    const char* name;
};

const LongText kLongTexts[] = {
    {"[PROJECT]", &CustomerInfo::projectName, kProjectNameLength, "the project name"},
    {"[CONTACT]", &CustomerInfo::contact, kContactLength, "the contact"},
    {"[TITLE]", &CustomerInfo::title, kTitleLength, "the title"},
    {"[COMPANY]", &CustomerInfo::company, kCompanyLength, "the company"},
    {"[ADDRESS]", &CustomerInfo::address, kAddressLength, "the address"},
    {"[CITY]", &CustomerInfo::city, kCityLength, "the city"},
    {"[STATE]", &CustomerInfo::state, kStateLength, "the state"},
    {"[ZIP]", &CustomerInfo::zip, kZipLength, "the zip code"},
    {"[COUNTRY]", &CustomerInfo::country, kCountryLength, "the country"},
    {"[TEL-AREA]", &CustomerInfo::phoneArea, kAreaCodeLength, "the telephone area code"},
    {"[TELNUM]", &CustomerInfo::phoneNumber, kPhoneLength, "the telephone number"},
    {"[FAXNUM]", &CustomerInfo::faxNumber, kFaxLength, "the fax number"},
    {"[EMAIL]", &CustomerInfo::email, kEmailLength, "the e-mail address"},
    {"[UTL]", &CustomerInfo::utilityName, kUtilityNameLength, "the utility name"},
};

// Each text one character longer than its input: shortened to the input's length, and told.
TEST_F(DamagedProjectFile, TextsLongerThanTheirInputAreShortenedAndTold) {
    std::string text;
    std::vector<std::string> told;
    long long line = 0;
    for (const LongText& t : kLongTexts) {
        // Each text is one character longer than the field's length, so exactly one character has
        // to go.
        text += lines({t.tag, std::string(static_cast<std::size_t>(t.length) + 1, '7')});
        line += 2;
        told.push_back(
            "Line " + std::to_string(line) + ": " + t.name + " has " + std::to_string(t.length + 1) +
            " characters, more than its field holds; it was shortened to " + std::to_string(t.length) + ".");
    }
    // [NOTES] is appended so that the file does not also count as cut short before its notes,
    // which would add another damage line.
    ASSERT_TRUE(read(text + lines({"[NOTES]"})));
    for (const LongText& t : kLongTexts) {
        SCOPED_TRACE(t.tag);
        EXPECT_EQ(project->loadedCustomer.*t.field, std::string(static_cast<std::size_t>(t.length), '7'));
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    // The warning lists twelve lines and counts the rest.
    told.resize(12);
    // Fourteen entries, twelve listed, so 14 - 12 = 2 are only counted.
    told.emplace_back("... and 2 more.");
    EXPECT_EQ(messages.shown[0].text, warningOf(told));
}

TEST_F(DamagedProjectFile, TextsAreMeasuredInCharactersAndCutBetweenThem) {
    struct Case {
        const char* name;
        std::string line;
        std::string kept;
        bool told;
    };
    const std::string u = "\xC3\xBC";        // u-umlaut: two bytes, one character
    const std::string euro = "\xE2\x82\xAC"; // three bytes, one character
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    // The cases show the project name holds 45 characters: 45 'a' are kept untold. "spaces count"
    // has 2 + 43 + 1 = 46 characters and loses the last space. Sixty two-byte characters keep 45,
    // and forty-six three-byte ones keep 45, so the cut falls between characters, never inside
    // one. "ab", 43 spaces, "cd" is cut to "ab" plus 43 spaces, then the trailing spaces go,
    // leaving "ab". The mixed case has 45 characters in 115 bytes and is not told.
    const Case cases[] = {
        {"as long as the input", std::string(45, 'a'), std::string(45, 'a'), false},
        {"spaces count", "  " + std::string(43, 'a') + " ", std::string(2, ' ') + std::string(43, 'a'), true},
        {"two-byte characters at the length", times(u, 45), times(u, 45), false},
        {"two-byte characters beyond it", times(u, 60), times(u, 45), true},
        {"three-byte characters", times(euro, 46), times(euro, 45), true},
        {"spaces the cut leaves at the end go", "ab" + std::string(43, ' ') + "cd", "ab", true},
        {"a cut that leaves only spaces", std::string(45, ' ') + "x", "", true},
        {"a cut that would leave a tag", "  [XFMR]" + std::string(40, ' ') + "x", "  [XFMR", true},
        {"mixed at the length", times(u, 20) + times(euro, 25), times(u, 20) + times(euro, 25), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // The byte-order mark makes the reader take the text as UTF-8, so the multi-byte cases are
        // measured as characters.
        ASSERT_TRUE(read("\xEF\xBB\xBF" + lines({"[PROJECT]", c.line})));
        EXPECT_EQ(project->loadedCustomer.projectName, c.kept);
        EXPECT_EQ(messages.shown.size(), c.told ? 1u : 0u);
    }
}

TEST_F(DamagedProjectFile, ALongSystemNameIsShortenedAndTold) {
    const std::string name(60, 'N');
    // The 60-character name is cut to 45, while the second name of exactly 45 fits and adds no
    // line; in the warning, the name is shown with its first 40 characters followed by "...".
    ASSERT_TRUE(read(lines({"[SYSTEM ITEM START]", "APP=" + name, "IID=1", "MEF=0.9", "[SYSTEM ITEM END]"}) +
                     namedItem(std::string(45, 'M'))));
    EXPECT_EQ(names(), (std::vector<std::string>{std::string(45, 'N'), std::string(45, 'M')}));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{
                                    warningOf({"Line 2: the name of the system \"" + std::string(40, 'N') +
                                               "...\" has 60 characters, more than its field holds; it was "
                                               "shortened to 45."})}));
}

} // namespace
} // namespace quellix
