// Reading a project file: one pass classifies the file line by line. Tags open a section whose
// value lines follow; system blocks carry "KEY=value" lines. The reader is lenient (unknown lines
// are skipped, bad supply values fall back to defaults or are clamped) and stops only on the few
// errors of persistence/ProjectFile.h, each shown with its line number, and on a file without any
// project data.
// Everything it reads around or changes (a file cut short, a system block without its end or start,
// a supply or motor value it replaces, a text longer than its input) is collected and told in one
// warning when the file has been loaded; systems of an unsupported series in one notice.
//
// This file reads the customer and supply sections and runs the pass; the lines and tags are found
// by persistence/ProjectFileScanner.h, the system blocks read by persistence/ProjectFileSystemBlocks.h
// and the notices written by persistence/ProjectFileNotices.h.

#include "core/FieldParameters.h"
#include "core/TextLengths.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectFileEncoding.h"
#include "persistence/ProjectFileNotices.h"
#include "persistence/ProjectFileScanner.h"
#include "persistence/ProjectFileSystemBlocks.h"
#include "persistence/ProjectFileTextLines.h"
#include "persistence/UserFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace quellix {

namespace {

struct TextSection {
    FileSection section;
    std::string CustomerInfo::*field;
    std::size_t length; // the longest text the input holds
    std::string_view name;
};

constexpr std::array<TextSection, 14> kTextSections{{
    {FileSection::Project, &CustomerInfo::projectName, kProjectNameLength, "the project name"},
    {FileSection::Company, &CustomerInfo::company, kCompanyLength, "the company"},
    {FileSection::Contact, &CustomerInfo::contact, kContactLength, "the contact"},
    {FileSection::Title, &CustomerInfo::title, kTitleLength, "the title"},
    {FileSection::Address, &CustomerInfo::address, kAddressLength, "the address"},
    {FileSection::City, &CustomerInfo::city, kCityLength, "the city"},
    {FileSection::State, &CustomerInfo::state, kStateLength, "the state"},
    {FileSection::Zip, &CustomerInfo::zip, kZipLength, "the zip code"},
    {FileSection::Country, &CustomerInfo::country, kCountryLength, "the country"},
    {FileSection::EMail, &CustomerInfo::email, kEmailLength, "the e-mail address"},
    {FileSection::TelArea, &CustomerInfo::phoneArea, kAreaCodeLength, "the telephone area code"},
    {FileSection::TelNum, &CustomerInfo::phoneNumber, kPhoneLength, "the telephone number"},
    {FileSection::FaxNum, &CustomerInfo::faxNumber, kFaxLength, "the fax number"},
    {FileSection::Utility, &CustomerInfo::utilityName, kUtilityNameLength, "the utility name"},
}};

// A supply value: a bad number gives the input's default, a value out of its range the nearer
// bound (the frequency is also rounded to whole hertz); either is told.
struct NumberSection {
    FileSection section;
    double CustomerInfo::*field;
    FieldNumber input;
    std::string_view name;
    std::string_view tag;
};

constexpr std::array<NumberSection, 12> kNumberSections{{
    {FileSection::Kva1, &CustomerInfo::KVA1, FieldUtilityKva, "the utility transformer's kVA", "[XK1]"},
    {FileSection::Volts1, &CustomerInfo::V1, FieldUtilityVolts, "the utility transformer's secondary voltage",
     "[XV1]"},
    {FileSection::Impedance1, &CustomerInfo::Z1, FieldUtilityImpedance, "the utility transformer's impedance",
     "[XZ1]"},
    {FileSection::Isc1, &CustomerInfo::ISC1, FieldUtilityIsc,
     "the utility transformer's short circuit rating", "[XS1]"},
    {FileSection::Kva2, &CustomerInfo::KVA2, FieldUserKva, "the user transformer's kVA", "[XK2]"},
    {FileSection::Volts2, &CustomerInfo::V2, FieldUserVolts, "the user transformer's secondary voltage",
     "[XV2]"},
    {FileSection::Impedance2, &CustomerInfo::Z2, FieldUserImpedance, "the user transformer's impedance",
     "[XZ2]"},
    {FileSection::Isc2, &CustomerInfo::ISC2, FieldUserIsc, "the user transformer's short circuit rating",
     "[XS2]"},
    {FileSection::Frequency, &CustomerInfo::LineFrequency, FieldFrequency, "the source frequency", "[FBS]"},
    {FileSection::VoltageThd, &CustomerInfo::existingVoltageThd, FieldExistingVoltageThd,
     "the pre-existing voltage THD", "[VTHD]"},
    {FileSection::CurrentThd, &CustomerInfo::existingCurrentThd, FieldExistingCurrentThd,
     "the pre-existing current THD", "[ITHD]"},
    {FileSection::RmsAmps, &CustomerInfo::existingRmsAmps, FieldExistingRmsAmps,
     "the pre-existing RMS current", "[XLDI]"},
}};

// The first line the program writes; the header it opens holds no project data.
constexpr std::string_view kFileHeader = "[FILE INFO]";

const FieldParameter& fieldParameter(int number) {
    static const FieldParameterTable table = DefineFieldParameters();
    return table[number];
}

// The shortest text without an exponent that reads back as `value` ("0.01", "100000"); used for the
// inputs' bounds and defaults and the values taken, which all lie within those bounds.
std::string shortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return FormatFixed(value, 4);
    return std::string(buffer, result.ptr);
}

// One reading pass over the decoded text. Customer data goes straight into LoadedCustomerInfo;
// notes, units and systems are collected and handed to the project only when the pass succeeds.
class ReaderPass {
public:
    ReaderPass(ReadingPass pass, Project& project, Messages& messages)
        : m_info(project.loadedCustomer), m_log(messages),
          m_systemBlocks(pass == ReadingPass::Load, m_log, m_notes, fieldParameter(FieldMotorEfficiency),
                         fieldParameter(FieldSystemCount)) {}

    bool run(std::string_view text);

    std::vector<std::string>& notes() { return m_notes; }
    std::vector<DriveSystem>& systems() { return m_systemBlocks.systems(); }
    const std::vector<std::string>& damage() const { return m_log.changes(); }
    const std::vector<std::string>& skippedSystems() const { return m_systemBlocks.skippedSystems(); }
    std::size_t skippedSystemCount() const { return m_systemBlocks.skippedSystemCount(); }
    bool powerUnitsKW() const { return m_unitSeen && m_powerUnitsKW; }

private:
    void resetCustomerInfo();
    // Each handler returns false when the line stops the pass (its message has been shown).
    bool handleLine(std::string_view line);
    // `trimmed` is the line without its leading and trailing spaces.
    bool handleSectionValue(std::string_view line, std::string_view trimmed);
    void readNumber(const NumberSection& number, std::string_view value);
    void readTransformerMode(std::string_view value);
    void replaced(std::string_view name, std::string_view tag, std::string_view value, std::string_view why,
                  std::string_view taken);
    bool lastLineCounts(std::string_view line) const;
    void noteCutEnd(std::string_view all);

    CustomerInfo& m_info;
    ReadingLog m_log;
    std::vector<std::string> m_notes;
    SystemBlockReader m_systemBlocks;

    FileSection m_section = FileSection::None;
    bool m_projectDataSeen = false;     // any tag
    bool m_writtenByTheProgram = false; // the file starts with the header the program writes
    bool m_notesSeen = false;
    bool m_unitSeen = false;
    bool m_powerUnitsKW = false;
};

void ReaderPass::resetCustomerInfo() {
    // Utility_Name keeps what it had: a file without "[UTL]" leaves it alone.
    for (const TextSection& text : kTextSections)
        if (text.section != FileSection::Utility)
            (m_info.*text.field).clear();
    m_info.projectType = -1;
    m_info.transformerMode = kKvaMode;
    for (const NumberSection& number : kNumberSections)
        m_info.*number.field = fieldParameter(number.input).value;
}

bool ReaderPass::run(std::string_view text) {
    resetCustomerInfo();
    const DecodedProjectFile decoded = DecodeProjectFile(text);
    if (decoded.charactersReplaced)
        m_log.changed("Characters that are not valid in the file's encoding were replaced by \"?\".");
    const std::string_view all(decoded.utf8);
    m_writtenByTheProgram = all.starts_with(kFileHeader);
    // A line ends with CR LF, LF or a CR alone.
    std::size_t pos = 0;
    while (pos < all.size()) {
        const std::size_t end = FindLineBreak(all, pos);
        const std::string_view line = all.substr(pos, end - pos);
        if (end == all.size() && !lastLineCounts(line)) {
            m_log.nextLine();
            break;
        }
        const bool crLf = end + 1 < all.size() && all[end] == '\r' && all[end + 1] == '\n';
        pos = crLf ? end + 2 : end + 1;
        m_log.nextLine();
        if (!handleLine(line))
            return false;
    }
    if (!m_projectDataSeen) {
        m_log.error(kNoProjectDataMessage);
        return false;
    }
    noteCutEnd(all);
    return true;
}

// The last line of a file cut short may be part of a tag or of a system's key line: a tag cut short
// would read as the open section's value (a project type "[CONT" stops the pass), and a system
// that is not ended is not loaded, so a key line cut short has nothing to check.
bool ReaderPass::lastLineCounts(std::string_view line) const {
    const std::string_view trimmed = TrimSpaces(line);
    if (trimmed.empty() || IsTag(trimmed))
        return true;
    return !m_systemBlocks.insideBlock() && trimmed.front() != '[';
}

// The program ends every file with a line end after the notes and the systems; a file that does not
// was cut short (a copy broken off, a file read while another program rewrote it). What was read is
// kept; the place where the file ends is told first, before anything else that was read around.
void ReaderPass::noteCutEnd(std::string_view all) {
    const std::string where = "Line " + std::to_string(m_log.lineNumber()) + ": the file was cut short ";
    std::string notice;
    const bool endsInLine = all.back() != '\n' && all.back() != '\r';
    // A CR alone at the end of a file of CR LF lines is a line end cut in two.
    const bool midLine = endsInLine || (all.back() == '\r' && all.find("\r\n") != std::string_view::npos);
    const std::size_t lastBreak = all.find_last_of("\r\n");
    const std::string_view last =
        endsInLine ? TrimSpaces(all.substr(lastBreak == std::string_view::npos ? 0 : lastBreak + 1))
                   : std::string_view();
    if (m_systemBlocks.insideBlock()) {
        notice = where + "inside " + m_systemBlocks.blockLabel() + " that starts on line " +
                 std::to_string(m_systemBlocks.blockStartLine()) + ", which was not loaded.";
        m_systemBlocks.dropOpenBlock();
    } else if (midLine && !last.empty() && last.front() == '[' && !IsTag(last)) {
        notice = where + "inside the tag \"" + CutForMessage(last, kMaxNameInMessage) + "\".";
    } else if (midLine) {
        notice = where + "in the middle of the line.";
    } else if (m_writtenByTheProgram && !m_notesSeen) {
        notice = where + "before its notes and systems.";
    } else {
        return;
    }
    m_log.changedFirst(std::move(notice));
}

bool ReaderPass::handleLine(std::string_view line) {
    const std::string_view trimmed = TrimSpaces(line);
    if (const std::optional<FileSection> tag = SectionOfTag(trimmed)) {
        m_section = FileSection::None;
        m_projectDataSeen = true;
        if (*tag == FileSection::ItemStart) {
            m_systemBlocks.start();
            return true;
        }
        if (*tag == FileSection::ItemEnd)
            return m_systemBlocks.end();
        if (*tag == FileSection::Notes)
            m_notesSeen = true;
        m_section = *tag;
        return true;
    }
    if (m_section != FileSection::None)
        return handleSectionValue(line, trimmed);
    if (m_systemBlocks.keysOn())
        return m_systemBlocks.keyLine(line, trimmed);
    return true;
}

bool ReaderPass::handleSectionValue(std::string_view line, std::string_view trimmed) {
    if (m_section == FileSection::Notes) {
        m_notes.push_back(DecodeTextLine(line, TextLine::NotesLine));
        return true;
    }
    const std::string_view value = trimmed;
    if (value.empty())
        return true; // the section stays open for the next non-empty line

    for (const TextSection& text : kTextSections) {
        if (text.section == m_section) {
            std::string value = DecodeTextLine(line, TextLine::SectionValue);
            m_info.*text.field = value.size() <= text.length ? std::move(value)
                                                             : m_log.shortened(text.name, value, text.length);
            return true;
        }
    }
    for (const NumberSection& number : kNumberSections) {
        if (number.section == m_section) {
            readNumber(number, value);
            return true;
        }
    }
    switch (m_section) {
    case FileSection::TransformerMode:
        readTransformerMode(value);
        return true;
    case FileSection::ProjectType: {
        const ParsedInteger parsed = ParseInteger(value);
        if (!StartsWithDigit(value) || !parsed.ok() || parsed.value > 1)
            return m_log.lineError(kProjectTypeError);
        m_info.projectType = static_cast<int>(parsed.value);
        return true;
    }
    case FileSection::Power:
        if (value == "KW" || value == "HP") {
            m_unitSeen = true;
            m_powerUnitsKW = value == "KW";
        }
        return true;
    default: // "[ENGINEER]" is read and ignored
        return true;
    }
}

// A value outside the input's range takes the nearer bound, one that is not a number the input's
// default. A change is told unless the input shows both values alike (a kVA of 0.1 shows as "0").
void ReaderPass::readNumber(const NumberSection& number, std::string_view value) {
    const FieldParameter& input = fieldParameter(number.input);
    const ParsedNumber parsed = ParseNumber(value);
    if (!parsed.ok()) {
        m_info.*number.field = input.value;
        replaced(number.name, number.tag, value, "is not a number", shortest(input.value));
        return;
    }
    double taken = std::clamp(parsed.value, input.minimum, input.maximum);
    if (number.input == FieldFrequency)
        taken = RoundHalfUp(taken);
    m_info.*number.field = taken;
    if (taken == parsed.value)
        return;
    const int decimals = DecimalsOfResolution(input.resolution);
    if (FormatFixed(taken, decimals) == FormatFixed(parsed.value, decimals))
        return;
    // Only a clamp gets here: a frequency rounded to whole hertz shows as it was read.
    replaced(number.name, number.tag, value,
             "is not between " + shortest(input.minimum) + " and " + shortest(input.maximum),
             shortest(taken));
}

// The entry mode is the index of the selected mode: 0 (kVA), 1 (Isc) or -1 (none). Any other value
// selects what it always did (below zero none, above one Isc), and that is told.
void ReaderPass::readTransformerMode(std::string_view value) {
    const ParsedNumber parsed = ParseNumber(value);
    const std::string_view why = "is not 0 (kVA), 1 (Isc) or -1 (none)";
    if (!parsed.ok()) {
        replaced("the transformer entry mode", "[XFMR]", value, why, std::to_string(m_info.transformerMode));
        return;
    }
    const int taken = ModeIndexForStoredMode(RoundHalfUp(parsed.value));
    m_info.transformerMode = taken;
    if (taken != parsed.value)
        replaced("the transformer entry mode", "[XFMR]", value, why, std::to_string(taken));
}

void ReaderPass::replaced(std::string_view name, std::string_view tag, std::string_view value,
                          std::string_view why, std::string_view taken) {
    m_log.changed("Line " + std::to_string(m_log.lineNumber()) + ": " + std::string(name) + " " +
                  CutForMessage(value, kMaxValueInMessage) + " (" + std::string(tag) + ") " +
                  std::string(why) + "; " + std::string(taken) + " was taken.");
}

// Reads the whole file, which must be a regular file of at most kMaxProjectFileBytes; on failure
// returns the error code, or -1 after showing why the file was refused.
int readWholeFile(const std::string& path, std::string& bytes, Messages& messages) {
    UserFileRead read = ReadUserFile(path, static_cast<std::uint64_t>(kMaxProjectFileBytes));
    switch (read.problem) {
    case UserFileProblem::None:
        bytes = std::move(read.bytes);
        return 0;
    case UserFileProblem::NotARegularFile:
        messages.error(kNotAFileMessage);
        return -1;
    case UserFileProblem::TooLarge:
        messages.error(kFileTooLargeMessage);
        return -1;
    case UserFileProblem::SystemError:
    case UserFileProblem::NoAnswer: // only a read with a deadline gives up waiting
        break;
    }
    return read.error != 0 ? read.error : EIO;
}

} // namespace

bool ReadProjectText(std::string_view bytes, ReadingPass pass, Project& project, Messages& messages) {
    ReaderPass reader(pass, project, messages);
    if (!reader.run(bytes))
        return false;
    // An open runs a checking pass before the loading pass: only the loading pass tells what it
    // read around and what it skipped, so each notice is shown once.
    if (pass == ReadingPass::Load) {
        if (const std::string damage = DamagedFileMessage(reader.damage()); !damage.empty())
            messages.warning(damage);
        if (const std::string skipped =
                SkippedSystemsMessage(reader.skippedSystems(), reader.skippedSystemCount());
            !skipped.empty())
            messages.information(skipped);
    }

    project.Notes = std::move(reader.notes());
    project.PowerUnitsKW = reader.powerUnitsKW();
    if (pass == ReadingPass::Load) {
        std::vector<DriveSystem>& systems = reader.systems();
        const int count = static_cast<int>(systems.size());
        for (int i = 1; i <= kMaxSystems; ++i)
            project.Systems[static_cast<std::size_t>(i)] =
                i <= count ? std::move(systems[static_cast<std::size_t>(i - 1)]) : DriveSystem{};
        project.NumSystems = count;
    }
    return true;
}

bool ReadProjectFile(const std::string& path, ReadingPass pass, Project& project, Messages& messages) {
    std::string bytes;
    if (const int error = readWholeFile(path, bytes, messages); error != 0) {
        if (error > 0)
            ShowIoError(messages, error);
        return false;
    }
    return ReadProjectText(bytes, pass, project, messages);
}

} // namespace quellix
