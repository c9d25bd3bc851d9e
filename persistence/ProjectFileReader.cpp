// Reading a project file: one pass classifies the file line by line. Tags open a section whose
// value lines follow; system blocks carry "KEY=value" lines. The reader is lenient (unknown lines
// are skipped, bad supply values fall back to defaults or are clamped) and stops only on the few
// errors listed below, each shown with its line number. Damage it reads around (a system block
// without its end or start, a motor value the editor could never give) is collected and told in
// one warning when the file has been loaded.

#include "core/FieldParameters.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectFileEncoding.h"
#include "persistence/ProjectFileTextLines.h"
#include "persistence/UserFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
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
};

constexpr std::array<TextSection, 14> kTextSections{{
    {Section::Project, &CustomerInfo::projectName},
    {Section::Company, &CustomerInfo::company},
    {Section::Contact, &CustomerInfo::contact},
    {Section::Title, &CustomerInfo::title},
    {Section::Address, &CustomerInfo::address},
    {Section::City, &CustomerInfo::city},
    {Section::State, &CustomerInfo::state},
    {Section::Zip, &CustomerInfo::zip},
    {Section::Country, &CustomerInfo::country},
    {Section::EMail, &CustomerInfo::email},
    {Section::TelArea, &CustomerInfo::phoneArea},
    {Section::TelNum, &CustomerInfo::phoneNumber},
    {Section::FaxNum, &CustomerInfo::faxNumber},
    {Section::Utility, &CustomerInfo::utilityName},
}};

// A supply value: a bad number gives the default, a value out of range the nearer bound.
struct NumberSection {
    Section section;
    double CustomerInfo::*field;
    double fallback;
    double minimum;
    double maximum;
};

constexpr std::array<NumberSection, 11> kNumberSections{{
    {Section::Kva1, &CustomerInfo::KVA1, 50000, 0.1, 50000},
    {Section::Volts1, &CustomerInfo::V1, 13800, 100, 50000},
    {Section::Impedance1, &CustomerInfo::Z1, 8, 0.01, 30},
    {Section::Isc1, &CustomerInfo::ISC1, 10000, 100, 100000},
    {Section::Kva2, &CustomerInfo::KVA2, 1500, 0.1, 50000},
    {Section::Volts2, &CustomerInfo::V2, 480, 200, 690},
    {Section::Impedance2, &CustomerInfo::Z2, 5.75, 0.01, 30},
    {Section::Isc2, &CustomerInfo::ISC2, 10000, 100, 100000},
    {Section::VoltageThd, &CustomerInfo::existingVoltageThd, 0, 0, 80},
    {Section::CurrentThd, &CustomerInfo::existingCurrentThd, 0, 0, 80},
    {Section::RmsAmps, &CustomerInfo::existingRmsAmps, 0, 0, 10000},
}};

constexpr double kFrequencyFallback = 60;
constexpr double kFrequencyMinimum = 45;
constexpr double kFrequencyMaximum = 65;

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

std::optional<Section> tagOf(std::string_view trimmed) {
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
        return std::nullopt;
    for (const TagEntry& tag : kTags)
        if (tag.text == trimmed)
            return tag.section;
    return std::nullopt;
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

// One reading pass over the decoded text. Customer data goes straight into LoadedCustomerInfo;
// notes, units and systems are collected and handed to the project only when the pass succeeds.
class ReaderPass {
public:
    ReaderPass(int mode, Project& project, Messages& messages)
        : m_load(mode == kLoadPass), m_info(project.loadedCustomer), m_messages(messages) {}

    bool run(std::string_view text);

    std::vector<std::string>& notes() { return m_notes; }
    std::vector<DriveSystem>& systems() { return m_systems; }
    const std::vector<std::string>& damage() const { return m_damage; }
    bool powerUnitsKW() const { return m_unitSeen && m_powerUnitsKW; }

private:
    void resetCustomerInfo();
    // Each handler returns false when the line stops the pass (its message has been shown).
    bool handleLine(std::string_view line);
    // `trimmed` is the line without its leading and trailing spaces.
    bool handleSectionValue(std::string_view line, std::string_view trimmed);
    bool handleKey(std::string_view line, std::string_view trimmed);
    bool endItem();
    void startItem();
    void correctMotorValues();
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
    std::vector<std::string> m_notes;
    std::vector<DriveSystem> m_systems;
};

void ReaderPass::resetCustomerInfo() {
    // Utility_Name keeps what it had: a file without "[UTL]" leaves it alone.
    for (const TextSection& text : kTextSections)
        if (text.section != Section::Utility)
            (m_info.*text.field).clear();
    m_info.projectType = -1;
    m_info.transformerMode = 0;
    for (const NumberSection& number : kNumberSections)
        m_info.*number.field = number.fallback;
    m_info.LineFrequency = kFrequencyFallback;
}

bool ReaderPass::run(std::string_view text) {
    resetCustomerInfo();
    const DecodedProjectFile decoded = DecodeProjectFile(text);
    if (decoded.charactersReplaced)
        m_damage.emplace_back("Characters a project file cannot hold were replaced by \"?\".");
    const std::string_view all(decoded.utf8);
    // A line ends with CR LF, LF or a CR alone.
    std::size_t pos = 0;
    while (pos < all.size()) {
        const std::size_t end = findLineBreak(all, pos);
        const std::string_view line = all.substr(pos, end - pos);
        const bool crLf = end + 1 < all.size() && all[end] == '\r' && all[end + 1] == '\n';
        pos = crLf ? end + 2 : end + 1;
        ++m_lineNumber;
        if (!handleLine(line))
            return false;
    }
    if (m_insideItem) {
        m_messages.show(MessageIcon::Question, kUnexpectedEndMessage, ButtonOk);
        return false;
    }
    return true;
}

bool ReaderPass::handleLine(std::string_view line) {
    const std::string_view trimmed = trimSpaces(line);
    if (const std::optional<Section> tag = tagOf(trimmed)) {
        m_section = Section::None;
        if (*tag == Section::ItemStart) {
            startItem();
            return true;
        }
        if (*tag == Section::ItemEnd)
            return endItem();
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
            m_info.*text.field = DecodeTextLine(line, TextLine::SectionValue);
            return true;
        }
    }
    for (const NumberSection& number : kNumberSections) {
        if (number.section == m_section) {
            const ParsedNumber parsed = ParseNumber(value);
            m_info.*number.field =
                parsed.ok() ? std::clamp(parsed.value, number.minimum, number.maximum) : number.fallback;
            return true;
        }
    }
    switch (m_section) {
    case Section::Frequency: {
        const ParsedNumber parsed = ParseNumber(value);
        m_info.LineFrequency =
            parsed.ok() ? RoundHalfUp(std::clamp(parsed.value, kFrequencyMinimum, kFrequencyMaximum))
                        : kFrequencyFallback;
        return true;
    }
    case Section::TransformerMode: {
        const ParsedNumber parsed = ParseNumber(value);
        if (parsed.ok())
            m_info.transformerMode = RoundHalfUp(parsed.value);
        return true;
    }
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
        m_messages.information(kSeriesNotSupportedMessage);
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

bool ReadProjectText(std::string_view bytes, int mode, Project& project, Messages& messages) {
    ReaderPass pass(mode, project, messages);
    if (!pass.run(bytes))
        return false;
    if (mode == kLoadPass)
        if (const std::string damage = damageMessage(pass.damage()); !damage.empty())
            messages.warning(damage);

    project.Notes = std::move(pass.notes());
    project.PowerUnitsKW = pass.powerUnitsKW();
    if (mode == kLoadPass) {
        std::vector<DriveSystem>& systems = pass.systems();
        const int count = static_cast<int>(systems.size());
        for (int i = 1; i <= kMaxSystems; ++i)
            project.Systems[static_cast<std::size_t>(i)] =
                i <= count ? std::move(systems[static_cast<std::size_t>(i - 1)]) : DriveSystem{};
        project.NumSystems = count;
    }
    return true;
}

bool ReadProjectFile(const std::string& path, int mode, Project& project, Messages& messages) {
    std::string bytes;
    if (const int error = readWholeFile(path, bytes, messages); error != 0) {
        if (error > 0)
            ShowIoError(messages, error);
        return false;
    }
    return ReadProjectText(bytes, mode, project, messages);
}

} // namespace quellix
