// Reading a project file: one pass classifies the file line by line. Tags open a section whose
// value lines follow; system blocks carry "KEY=value" lines. The reader is lenient (unknown lines
// are skipped, bad supply values fall back to defaults or are clamped) and stops only on the few
// errors listed below, each shown with its line number, and on a file without any project data.
// Everything it reads around or changes (a file cut short, a system block without its end or start,
// a supply or motor value it replaces, a text longer than its input) is collected and told in one
// warning when the file has been loaded; systems of an unsupported series in one notice.

#include "core/FieldParameters.h"
#include "core/TextLengths.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectFileEncoding.h"
#include "persistence/ProjectFileTextLines.h"
#include "persistence/UserFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace quellix {

namespace {

enum class Section {
    None,
    Project,
    Engineer,
    ProjectType,
    Company,
    Contact,
    Title,
    Address,
    City,
    State,
    Zip,
    Country,
    EMail,
    TelArea,
    TelNum,
    FaxNum,
    Utility,
    TransformerMode,
    Kva1,
    Volts1,
    Impedance1,
    Isc1,
    Kva2,
    Volts2,
    Impedance2,
    Isc2,
    Frequency,
    VoltageThd,
    CurrentThd,
    RmsAmps,
    Notes,
    Power,
    ItemStart, // the two system block tags: they close any section like the others
    ItemEnd,
};

struct TagEntry {
    std::string_view text;
    Section section;
};

// The system block tags come first: a file holds two for every system.
constexpr std::array<TagEntry, 33> kTags{{
    {"[SYSTEM ITEM START]", Section::ItemStart},
    {"[SYSTEM ITEM END]", Section::ItemEnd},
    {"[PROJECT]", Section::Project},
    {"[ENGINEER]", Section::Engineer},
    {"[PROJECT-TYPE]", Section::ProjectType},
    {"[COMPANY]", Section::Company},
    {"[CONTACT]", Section::Contact},
    {"[TITLE]", Section::Title},
    {"[ADDRESS]", Section::Address},
    {"[CITY]", Section::City},
    {"[STATE]", Section::State},
    {"[ZIP]", Section::Zip},
    {"[COUNTRY]", Section::Country},
    {"[EMAIL]", Section::EMail},
    {"[TEL-AREA]", Section::TelArea},
    {"[TELNUM]", Section::TelNum},
    {"[FAXNUM]", Section::FaxNum},
    {"[UTL]", Section::Utility},
    {"[XFMR]", Section::TransformerMode},
    {"[XK1]", Section::Kva1},
    {"[XV1]", Section::Volts1},
    {"[XZ1]", Section::Impedance1},
    {"[XS1]", Section::Isc1},
    {"[XK2]", Section::Kva2},
    {"[XV2]", Section::Volts2},
    {"[XZ2]", Section::Impedance2},
    {"[XS2]", Section::Isc2},
    {"[FBS]", Section::Frequency},
    {"[VTHD]", Section::VoltageThd},
    {"[ITHD]", Section::CurrentThd},
    {"[XLDI]", Section::RmsAmps},
    {"[NOTES]", Section::Notes},
    {"[POWER]", Section::Power},
}};

struct TextSection {
    Section section;
    std::string CustomerInfo::*field;
    std::size_t length; // the longest text the input holds
    std::string_view name;
};

constexpr std::array<TextSection, 14> kTextSections{{
    {Section::Project, &CustomerInfo::projectName, kProjectNameLength, "the project name"},
    {Section::Company, &CustomerInfo::company, kCompanyLength, "the company"},
    {Section::Contact, &CustomerInfo::contact, kContactLength, "the contact"},
    {Section::Title, &CustomerInfo::title, kTitleLength, "the title"},
    {Section::Address, &CustomerInfo::address, kAddressLength, "the address"},
    {Section::City, &CustomerInfo::city, kCityLength, "the city"},
    {Section::State, &CustomerInfo::state, kStateLength, "the state"},
    {Section::Zip, &CustomerInfo::zip, kZipLength, "the zip code"},
    {Section::Country, &CustomerInfo::country, kCountryLength, "the country"},
    {Section::EMail, &CustomerInfo::email, kEmailLength, "the e-mail address"},
    {Section::TelArea, &CustomerInfo::phoneArea, kAreaCodeLength, "the telephone area code"},
    {Section::TelNum, &CustomerInfo::phoneNumber, kPhoneLength, "the telephone number"},
    {Section::FaxNum, &CustomerInfo::faxNumber, kFaxLength, "the fax number"},
    {Section::Utility, &CustomerInfo::utilityName, kUtilityNameLength, "the utility name"},
}};

// A supply value: a bad number gives the input's default, a value out of its range the nearer
// bound (the frequency is also rounded to whole hertz); either is told.
struct NumberSection {
    Section section;
    double CustomerInfo::*field;
    FieldNumber input;
    std::string_view name;
    std::string_view tag;
};

constexpr std::array<NumberSection, 12> kNumberSections{{
    {Section::Kva1, &CustomerInfo::KVA1, FieldUtilityKva, "the utility transformer's kVA", "[XK1]"},
    {Section::Volts1, &CustomerInfo::V1, FieldUtilityVolts, "the utility transformer's secondary voltage",
     "[XV1]"},
    {Section::Impedance1, &CustomerInfo::Z1, FieldUtilityImpedance, "the utility transformer's impedance",
     "[XZ1]"},
    {Section::Isc1, &CustomerInfo::ISC1, FieldUtilityIsc, "the utility transformer's short circuit rating",
     "[XS1]"},
    {Section::Kva2, &CustomerInfo::KVA2, FieldUserKva, "the user transformer's kVA", "[XK2]"},
    {Section::Volts2, &CustomerInfo::V2, FieldUserVolts, "the user transformer's secondary voltage", "[XV2]"},
    {Section::Impedance2, &CustomerInfo::Z2, FieldUserImpedance, "the user transformer's impedance", "[XZ2]"},
    {Section::Isc2, &CustomerInfo::ISC2, FieldUserIsc, "the user transformer's short circuit rating",
     "[XS2]"},
    {Section::Frequency, &CustomerInfo::LineFrequency, FieldFrequency, "the source frequency", "[FBS]"},
    {Section::VoltageThd, &CustomerInfo::existingVoltageThd, FieldExistingVoltageThd,
     "the pre-existing voltage THD", "[VTHD]"},
    {Section::CurrentThd, &CustomerInfo::existingCurrentThd, FieldExistingCurrentThd,
     "the pre-existing current THD", "[ITHD]"},
    {Section::RmsAmps, &CustomerInfo::existingRmsAmps, FieldExistingRmsAmps, "the pre-existing RMS current",
     "[XLDI]"},
}};

constexpr int kMaxKeyLinesPerItem = 59;
constexpr int kMaxApplicationTypeInFile = 13;
// The editor takes up to 10,000 in either unit; the file keeps horsepower to the cent, so a
// 10,000 kW motor is stored as 13,404.83 HP and must read back.
constexpr double kMaxMotorPowerInEditor = 10000;
const double kMaxMotorHp = std::ceil(KWtoHP(kMaxMotorPowerInEditor) * 100) / 100;
constexpr double kMinMotorHp = 0.2;
constexpr double kMaxEfficiency = 1.0;
constexpr long long kMaxSystemCount = 250;
constexpr int kUnknownSeries = -99;
constexpr std::size_t kMaxDamageLinesShown = 12;
constexpr std::size_t kMaxSkippedSystemsNamed = 5;
// The first line the program writes; the header it opens holds no project data.
constexpr std::string_view kFileHeader = "[FILE INFO]";
constexpr std::size_t kMaxNameInMessage = 40;
constexpr std::size_t kMaxValueInMessage = 20;

// A key of a system block whose value was read from the file: its line and text. The text points
// into the decoded file, which stays whole for the pass.
struct KeyLine {
    long long line = 0; // 0: the block has no such line
    std::string_view text;
};

const FieldParameter& fieldParameter(int number) {
    static const FieldParameterTable table = DefineFieldParameters();
    return table[number];
}

std::string cut(std::string_view text, std::size_t length) {
    return text.size() <= length ? std::string(text) : std::string(text.substr(0, length)) + "...";
}

std::string_view trimSpaces(std::string_view text) {
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && text[first] == ' ')
        ++first;
    if (first == end)
        return {};
    while (text[end - 1] == ' ')
        --end;
    return text.substr(first, end - first);
}

// Inlined into the line loop, where it runs for every line.
[[gnu::always_inline]] inline std::optional<Section> tagOf(std::string_view trimmed) {
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
        return std::nullopt;
    for (const TagEntry& tag : kTags)
        if (tag.text == trimmed)
            return tag.section;
    return std::nullopt;
}

// For the rare checks outside the line loop.
[[gnu::noinline]] bool isTag(std::string_view trimmed) {
    return tagOf(trimmed).has_value();
}

// The position of the first CR or LF at or after `from`, or the size of the text when there is none.
// Eight characters are tested at once: a character equal to the pattern byte leaves a zero byte in
// the exclusive or, and the lowest zero byte is found exactly (only bytes above it can be misflagged).
std::size_t findLineBreak(std::string_view text, std::size_t from) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighs = 0x8080808080808080;
        const auto zeroBytes = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighs; };
        for (; from + 8 <= text.size(); from += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + from, sizeof word);
            const std::uint64_t found = zeroBytes(word ^ (kOnes * '\n')) | zeroBytes(word ^ (kOnes * '\r'));
            if (found != 0)
                return from + static_cast<std::size_t>(std::countr_zero(found)) / 8;
        }
    }
    for (; from < text.size(); ++from)
        if (text[from] == '\n' || text[from] == '\r')
            return from;
    return text.size();
}

// The first four characters of a key line ("MHP=") as one number, so a key is found by one switch.
constexpr std::uint32_t keyCode(std::string_view text) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3]));
}

bool startsWithDigit(std::string_view text) {
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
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
        : m_load(pass == ReadingPass::Load), m_info(project.loadedCustomer), m_messages(messages) {}

    bool run(std::string_view text);

    std::vector<std::string>& notes() { return m_notes; }
    std::vector<DriveSystem>& systems() { return m_systems; }
    const std::vector<std::string>& damage() const { return m_damage; }
    const std::vector<std::string>& skippedSystems() const { return m_skipped; }
    std::size_t skippedSystemCount() const { return m_skippedCount; }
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
    std::string shortened(std::string_view name, std::string_view text, std::size_t length);
    bool handleKey(std::string_view line, std::string_view trimmed);
    bool endItem();
    void startItem();
    void correctMotorValues();
    bool lastLineCounts(std::string_view line) const;
    void noteCutEnd(std::string_view all);
    std::string itemLabel() const;
    bool lineError(std::string_view text);

    const bool m_load;
    const FieldParameter& m_efficiencyField = fieldParameter(FieldMotorEfficiency);
    const FieldParameter& m_countField = fieldParameter(FieldSystemCount);
    CustomerInfo& m_info;
    Messages& m_messages;

    Section m_section = Section::None;
    bool m_keysOn = false;
    bool m_insideItem = false;
    bool m_seriesSupported = false;
    bool m_projectDataSeen = false;     // any tag
    bool m_writtenByTheProgram = false; // the file starts with the header the program writes
    bool m_notesSeen = false;
    int m_keyLines = 0;
    int m_storedCount = 0;
    bool m_unitSeen = false;
    bool m_powerUnitsKW = false;
    bool m_bypass = false;
    long long m_lineNumber = 0;
    long long m_itemStartLine = 0;
    KeyLine m_efficiencyLine;
    KeyLine m_countLine;
    DriveSystem m_item;
    std::vector<std::string> m_damage;
    std::vector<std::string> m_skipped; // the first few skipped systems, as named in the notice
    std::size_t m_skippedCount = 0;
    std::vector<std::string> m_notes;
    std::vector<DriveSystem> m_systems;
};

void ReaderPass::resetCustomerInfo() {
    // Utility_Name keeps what it had: a file without "[UTL]" leaves it alone.
    for (const TextSection& text : kTextSections)
        if (text.section != Section::Utility)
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
        m_damage.emplace_back("Characters that are not valid in the file's encoding were replaced by \"?\".");
    const std::string_view all(decoded.utf8);
    m_writtenByTheProgram = all.starts_with(kFileHeader);
    // A line ends with CR LF, LF or a CR alone.
    std::size_t pos = 0;
    while (pos < all.size()) {
        const std::size_t end = findLineBreak(all, pos);
        const std::string_view line = all.substr(pos, end - pos);
        if (end == all.size() && !lastLineCounts(line)) {
            ++m_lineNumber;
            break;
        }
        const bool crLf = end + 1 < all.size() && all[end] == '\r' && all[end + 1] == '\n';
        pos = crLf ? end + 2 : end + 1;
        ++m_lineNumber;
        if (!handleLine(line))
            return false;
    }
    if (!m_projectDataSeen) {
        m_messages.error(kNoProjectDataMessage);
        return false;
    }
    noteCutEnd(all);
    return true;
}

// The last line of a file cut short may be part of a tag or of a system's key line: a tag cut short
// would read as the open section's value (a project type "[CONT" stops the pass), and a system
// that is not ended is not loaded, so a key line cut short has nothing to check.
bool ReaderPass::lastLineCounts(std::string_view line) const {
    const std::string_view trimmed = trimSpaces(line);
    if (trimmed.empty() || isTag(trimmed))
        return true;
    return !m_insideItem && trimmed.front() != '[';
}

// The program ends every file with a line end after the notes and the systems; a file that does not
// was cut short (a copy broken off, a file read while another program rewrote it). What was read is
// kept; the place where the file ends is told first, before anything else that was read around.
void ReaderPass::noteCutEnd(std::string_view all) {
    const std::string where = "Line " + std::to_string(m_lineNumber) + ": the file was cut short ";
    std::string notice;
    const bool endsInLine = all.back() != '\n' && all.back() != '\r';
    // A CR alone at the end of a file of CR LF lines is a line end cut in two.
    const bool midLine = endsInLine || (all.back() == '\r' && all.find("\r\n") != std::string_view::npos);
    const std::size_t lastBreak = all.find_last_of("\r\n");
    const std::string_view last =
        endsInLine ? trimSpaces(all.substr(lastBreak == std::string_view::npos ? 0 : lastBreak + 1))
                   : std::string_view();
    if (m_insideItem) {
        notice = where + "inside " + itemLabel() + " that starts on line " + std::to_string(m_itemStartLine) +
                 ", which was not loaded.";
        m_insideItem = false;
    } else if (midLine && !last.empty() && last.front() == '[' && !isTag(last)) {
        notice = where + "inside the tag \"" + cut(last, kMaxNameInMessage) + "\".";
    } else if (midLine) {
        notice = where + "in the middle of the line.";
    } else if (m_writtenByTheProgram && !m_notesSeen) {
        notice = where + "before its notes and systems.";
    } else {
        return;
    }
    m_damage.insert(m_damage.begin(), std::move(notice));
}

bool ReaderPass::handleLine(std::string_view line) {
    const std::string_view trimmed = trimSpaces(line);
    if (const std::optional<Section> tag = tagOf(trimmed)) {
        m_section = Section::None;
        m_projectDataSeen = true;
        if (*tag == Section::ItemStart) {
            startItem();
            return true;
        }
        if (*tag == Section::ItemEnd)
            return endItem();
        if (*tag == Section::Notes)
            m_notesSeen = true;
        m_section = *tag;
        return true;
    }
    if (m_section != Section::None)
        return handleSectionValue(line, trimmed);
    if (m_keysOn)
        return handleKey(line, trimmed);
    return true;
}

bool ReaderPass::handleSectionValue(std::string_view line, std::string_view trimmed) {
    if (m_section == Section::Notes) {
        m_notes.push_back(DecodeTextLine(line, TextLine::NotesLine));
        return true;
    }
    const std::string_view value = trimmed;
    if (value.empty())
        return true; // the section stays open for the next non-empty line

    for (const TextSection& text : kTextSections) {
        if (text.section == m_section) {
            std::string value = DecodeTextLine(line, TextLine::SectionValue);
            m_info.*text.field =
                value.size() <= text.length ? std::move(value) : shortened(text.name, value, text.length);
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
    case Section::TransformerMode:
        readTransformerMode(value);
        return true;
    case Section::ProjectType: {
        const ParsedInteger parsed = ParseInteger(value);
        if (!startsWithDigit(value) || !parsed.ok() || parsed.value > 1)
            return lineError(kProjectTypeError);
        m_info.projectType = static_cast<int>(parsed.value);
        return true;
    }
    case Section::Power:
        if (value == "KW" || value == "HP") {
            m_unitSeen = true;
            m_powerUnitsKW = value == "KW";
        }
        return true;
    default: // "[ENGINEER]" is read and ignored
        return true;
    }
}

// A text longer than its input, cut as the input would cut it; the cut is told. The cut text must read
// back from the file as it stands: spaces the cut leaves at the end go (a text of spaces alone would
// be skipped), and so does the last character of a cut that leaves a tag ("  [XFMR]" of
// "  [XFMR] setting" would open a section).
std::string ReaderPass::shortened(std::string_view name, std::string_view text, std::size_t length) {
    const std::size_t units = Utf16Length(text);
    if (units <= length)
        return std::string(text);
    m_damage.push_back(
        "Line " + std::to_string(m_lineNumber) + ": " + std::string(name) + " has " + std::to_string(units) +
        " characters, more than its field holds; it was shortened to " + std::to_string(length) + ".");
    const auto withoutEndSpaces = [](std::string_view kept) {
        while (!kept.empty() && kept.back() == ' ')
            kept.remove_suffix(1);
        return kept;
    };
    std::string_view kept = withoutEndSpaces(Utf16Prefix(text, length));
    if (isTag(trimSpaces(kept)))
        kept = withoutEndSpaces(kept.substr(0, kept.size() - 1));
    return std::string(kept);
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
    m_damage.push_back("Line " + std::to_string(m_lineNumber) + ": " + std::string(name) + " " +
                       cut(value, kMaxValueInMessage) + " (" + std::string(tag) + ") " + std::string(why) +
                       "; " + std::string(taken) + " was taken.");
}

void ReaderPass::startItem() {
    if (m_insideItem)
        m_damage.push_back("Line " + std::to_string(m_itemStartLine) + ": " + itemLabel() +
                           " has no end and was not loaded.");
    m_itemStartLine = m_lineNumber;
    m_efficiencyLine = {};
    m_countLine = {};
    m_item = DriveSystem{}; // type 0, empty texts, no motor data, no built-in reactors
    m_item.seriesCode = kUnknownSeries;
    m_item.unitCount = 1;
    m_insideItem = true;
    m_seriesSupported = false;
    m_keyLines = 0;
    m_keysOn = true;
}

bool ReaderPass::endItem() {
    if (!m_insideItem) {
        m_damage.push_back("Line " + std::to_string(m_lineNumber) +
                           ": the end of a system without its start was ignored.");
        return true;
    }
    m_insideItem = false;
    ++m_storedCount;
    if (m_storedCount > kMaxSystems) {
        m_messages.error(kTooManySystemsMessage);
        return false;
    }
    if (!m_seriesSupported) {
        // Told once for the whole file, however many systems it skips.
        if (m_skipped.size() < kMaxSkippedSystemsNamed) {
            const std::string_view name = trimSpaces(m_item.description);
            m_skipped.push_back(
                (name.empty() ? std::string("unnamed") : "\"" + cut(name, kMaxNameInMessage) + "\"") +
                " (line " + std::to_string(m_itemStartLine) + ")");
        }
        ++m_skippedCount;
        --m_storedCount;
        return true;
    }
    if (m_keyLines > kMaxKeyLinesPerItem) {
        m_messages.error(std::string(kSystemInformationError) + "LINE " + std::to_string(m_lineNumber) +
                         " !");
        return false;
    }
    correctMotorValues();
    if (m_load) {
        // The next start replaces every field of the item, so it can be handed over whole.
        if (m_bypass)
            m_item.configurationCode = AppSixPulse;
        if (m_systems.empty())
            m_systems.reserve(kMaxSystems);
        m_systems.push_back(std::move(m_item));
    }
    return true;
}

bool ReaderPass::handleKey(std::string_view line, std::string_view trimmed) {
    if (trimmed.size() < 4)
        return true;
    const std::string_view value = trimmed.substr(4);
    // `trimmed` ends in a non-space, so only the value's leading spaces are left to skip.
    std::string_view number = value;
    while (!number.empty() && number.front() == ' ')
        number.remove_prefix(1);

    switch (keyCode(trimmed)) {
    case keyCode("UNM="):
    case keyCode("NTS="):
        m_notes.emplace_back(line);
        return true;
    case keyCode("BYR="):
        m_bypass = true;
        return true;
    case keyCode("APP="):
        m_item.description = DecodeTextLine(value, TextLine::KeyValue);
        if (m_item.description.size() > kSystemNameLength)
            m_item.description =
                shortened("the name of the system \"" + cut(m_item.description, kMaxNameInMessage) + "\"",
                          m_item.description, kSystemNameLength);
        break;
    case keyCode("ATP="):
        if (!number.empty()) {
            const ParsedInteger parsed = ParseInteger(number);
            if (!startsWithDigit(number) || !parsed.ok() || parsed.value > kMaxApplicationTypeInFile)
                return lineError(kSystemTypeError);
            m_item.configurationCode = static_cast<int>(parsed.value);
        }
        break;
    case keyCode("IID="): {
        const ParsedInteger parsed = ParseInteger(number);
        const long long series = parsed.ok() ? parsed.value : 0;
        m_seriesSupported = series >= SeriesLinearLoad && series <= SeriesCedar;
        if (m_seriesSupported)
            m_item.seriesCode = static_cast<int>(series);
        break;
    }
    case keyCode("DCR="):
    case keyCode("ACR="): {
        const ParsedInteger parsed = ParseInteger(number);
        const bool builtIn = parsed.ok() && parsed.value == 1;
        (trimmed.front() == 'D' ? m_item.dcLinkReactorBuiltIn : m_item.acReactorBuiltIn) = builtIn;
        break;
    }
    case keyCode("MHP="):
        if (!number.empty()) {
            const ParsedNumber parsed = ParseNumber(number);
            if (!parsed.ok() || parsed.value > kMaxMotorHp || parsed.value < kMinMotorHp)
                return lineError(kMotorPowerError);
            m_item.motorHp = parsed.value;
            m_item.motorKw = HPtoKW(parsed.value);
        }
        break;
    case keyCode("MEF="):
        if (!number.empty()) {
            const ParsedNumber parsed = ParseNumber(number);
            if (!parsed.ok() || parsed.value > kMaxEfficiency)
                return lineError(kMotorEfficiencyError);
            m_item.motorEfficiency = parsed.value;
            m_efficiencyLine = {m_lineNumber, number};
        }
        break;
    case keyCode("NSY="):
        if (!number.empty()) {
            // The count is a 16-bit field: a negative count is refused like one above the limit.
            const ParsedInteger parsed = ParseInteger(number);
            if (!parsed.ok() || parsed.value > kMaxSystemCount || parsed.value < 0)
                return lineError(kSystemCountError);
            m_item.unitCount = static_cast<std::uint16_t>(parsed.value);
            m_countLine = {m_lineNumber, number};
        }
        break;
    case keyCode("CAT="):
        m_item.catalogNumber = DecodeTextLine(value, TextLine::KeyValue);
        break;
    default:
        return true; // not a key line
    }
    ++m_keyLines;
    return true;
}

// The motor efficiency of a system with a motor power and the count of identical systems must lie in
// the editor's ranges: a value outside them (or no efficiency at all) would make every figure of the
// system nonsense, so the field's default is taken and the change is told. A system without a motor
// power (an older file can have one) draws no power, and its efficiency is kept as read.
void ReaderPass::correctMotorValues() {
    const FieldParameter& efficiency = m_efficiencyField;
    const FieldParameter& count = m_countField;
    const auto efficiencyDefault = [&] { return FormatFixed(efficiency.value, 2); };
    const auto countDefault = [&] { return FormatFixed(count.value, 0); };
    if (m_item.motorHp == 0.0) {
        // nothing to check: no figure of the system depends on its efficiency
    } else if (m_efficiencyLine.line == 0) {
        m_item.motorEfficiency = efficiency.value;
        m_damage.push_back("Line " + std::to_string(m_itemStartLine) + ": " + itemLabel() +
                           " has no motor efficiency; " + efficiencyDefault() + " was taken.");
    } else if (!(m_item.motorEfficiency >= efficiency.minimum &&
                 m_item.motorEfficiency <= efficiency.maximum)) {
        m_item.motorEfficiency = efficiency.value;
        m_damage.push_back("Line " + std::to_string(m_efficiencyLine.line) + ": the motor efficiency " +
                           cut(m_efficiencyLine.text, kMaxValueInMessage) + " of " + itemLabel() +
                           " is not between " + FormatFixed(efficiency.minimum, 1) + " and " +
                           FormatFixed(efficiency.maximum, 0) + "; " + efficiencyDefault() + " was taken.");
    }
    if (m_countLine.line != 0 && (m_item.unitCount < count.minimum || m_item.unitCount > count.maximum)) {
        m_item.unitCount = static_cast<std::uint16_t>(count.value);
        m_damage.push_back("Line " + std::to_string(m_countLine.line) + ": the count of identical systems " +
                           cut(m_countLine.text, kMaxValueInMessage) + " of " + itemLabel() +
                           " is not between " + FormatFixed(count.minimum, 0) + " and " +
                           FormatFixed(count.maximum, 0) + "; " + countDefault() + " was taken.");
    }
}

// "the system "Pump 2"", or "the system" when the block has no name yet.
std::string ReaderPass::itemLabel() const {
    const std::string_view name = trimSpaces(m_item.description);
    if (name.empty())
        return "the system";
    return "the system \"" + cut(name, kMaxNameInMessage) + "\"";
}

// Shows "<text>LINE <n> !" as an error; the "LINE <n>" part is cut to ten characters.
bool ReaderPass::lineError(std::string_view text) {
    const std::string where = ("LINE " + std::to_string(m_lineNumber)).substr(0, 10);
    m_messages.error(std::string(text) + where + " !");
    return false;
}

// The one warning that tells what a successful pass read around, or "" when the file is whole.
std::string damageMessage(const std::vector<std::string>& damage) {
    if (damage.empty())
        return {};
    std::string text(kDamagedFileMessage);
    const std::size_t shown = std::min(damage.size(), kMaxDamageLinesShown);
    for (std::size_t i = 0; i < shown; ++i)
        text += "\n" + damage[i];
    if (damage.size() > shown)
        text += "\n... and " + std::to_string(damage.size() - shown) + " more.";
    return text;
}

// The one notice for the systems a pass skipped because their drive series is not supported, or ""
// when it skipped none: how many, and the first few by name.
std::string skippedSystemsMessage(const std::vector<std::string>& named, std::size_t count) {
    if (count == 0)
        return {};
    std::string text(kSeriesNotSupportedMessage);
    if (count > 1)
        text = "Drive series not supported, " + std::to_string(count) + " systems skipped";
    for (std::size_t i = 0; i < named.size(); ++i)
        text += (i == 0 ? ": " : ", ") + named[i];
    if (count > named.size())
        text += " and " + std::to_string(count - named.size()) + " more";
    return text + ".";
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

bool ReadsAsTag(std::string_view line) {
    return tagOf(trimSpaces(line)).has_value();
}

bool ReadProjectText(std::string_view bytes, ReadingPass pass, Project& project, Messages& messages) {
    ReaderPass reader(pass, project, messages);
    if (!reader.run(bytes))
        return false;
    // An open runs a checking pass before the loading pass: only the loading pass tells what it
    // read around and what it skipped, so each notice is shown once.
    if (pass == ReadingPass::Load) {
        if (const std::string damage = damageMessage(reader.damage()); !damage.empty())
            messages.warning(damage);
        if (const std::string skipped =
                skippedSystemsMessage(reader.skippedSystems(), reader.skippedSystemCount());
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
