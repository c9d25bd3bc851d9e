// Reading a project file: one pass classifies the file line by line. Tags open a section whose
// value lines follow; system blocks carry "KEY=value" lines. The reader is lenient (unknown lines
// are skipped, bad supply values fall back to defaults or are clamped) and stops only on the few
// errors listed below, each shown with its line number.

#include "persistence/ProjectFile.h"
#include "persistence/Windows1252.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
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

constexpr std::array<TagEntry, 33> kTags{{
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
    {"[SYSTEM ITEM START]", Section::ItemStart},
    {"[SYSTEM ITEM END]", Section::ItemEnd},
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
constexpr double kMaxMotorHp = 10000;
constexpr double kMinMotorHp = 0.2;
constexpr double kMaxEfficiency = 1.0;
constexpr long long kMaxSystemCount = 250;
constexpr int kUnknownSeries = -99;

std::string_view trimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::optional<Section> tagOf(std::string_view trimmed) {
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
        return std::nullopt;
    for (const TagEntry& tag : kTags)
        if (tag.text == trimmed)
            return tag.section;
    return std::nullopt;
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
    bool powerUnitsKW() const { return m_unitSeen && m_powerUnitsKW; }

private:
    void resetCustomerInfo();
    // Each handler returns false when the line stops the pass (its message has been shown).
    bool handleLine(std::string_view line);
    bool handleSectionValue(std::string_view line);
    bool handleKey(std::string_view line);
    bool endItem();
    void startItem();
    bool lineError(std::string_view text);

    const bool m_load;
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
    DriveSystem m_item;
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
    const std::string decoded = Windows1252ToUtf8(text);
    const std::string_view all(decoded);
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t end = all.find('\n', pos);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pos = end + 1;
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
        return handleSectionValue(line);
    if (m_keysOn)
        return handleKey(line);
    return true;
}

bool ReaderPass::handleSectionValue(std::string_view line) {
    if (m_section == Section::Notes) {
        m_notes.emplace_back(line);
        return true;
    }
    const std::string_view value = trimSpaces(line);
    if (value.empty())
        return true; // the section stays open for the next non-empty line

    for (const TextSection& text : kTextSections) {
        if (text.section == m_section) {
            m_info.*text.field = std::string(line);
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
    m_item = DriveSystem{}; // type 0, empty texts, no motor data, no built-in reactors
    m_item.seriesCode = kUnknownSeries;
    m_item.unitCount = 1;
    m_insideItem = true;
    m_seriesSupported = false;
    m_keyLines = 0;
    m_keysOn = true;
}

bool ReaderPass::endItem() {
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
    if (m_load) {
        DriveSystem stored = m_item;
        if (m_bypass)
            stored.configurationCode = AppSixPulse;
        m_systems.push_back(std::move(stored));
    }
    return true;
}

bool ReaderPass::handleKey(std::string_view line) {
    const std::string_view trimmed = trimSpaces(line);
    if (trimmed.size() < 4)
        return true;
    const std::string_view key = trimmed.substr(0, 4);
    const std::string_view value = trimmed.substr(4);
    const std::string_view number = trimSpaces(value);

    if (key == "UNM=" || key == "NTS=") {
        m_notes.emplace_back(line);
        return true;
    }
    if (key == "BYR=") {
        m_bypass = true;
        return true;
    }

    if (key == "APP=") {
        m_item.description = std::string(value);
    } else if (key == "ATP=") {
        if (!number.empty()) {
            const ParsedInteger parsed = ParseInteger(number);
            if (!startsWithDigit(number) || !parsed.ok() || parsed.value > kMaxApplicationTypeInFile)
                return lineError(kSystemTypeError);
            m_item.configurationCode = static_cast<int>(parsed.value);
        }
    } else if (key == "IID=") {
        const ParsedInteger parsed = ParseInteger(number);
        const long long series = parsed.ok() ? parsed.value : 0;
        m_seriesSupported = series >= SeriesLinearLoad && series <= SeriesCedar;
        if (m_seriesSupported)
            m_item.seriesCode = static_cast<int>(series);
    } else if (key == "DCR=" || key == "ACR=") {
        const ParsedInteger parsed = ParseInteger(number);
        const bool builtIn = parsed.ok() && parsed.value == 1;
        (key == "DCR=" ? m_item.dcLinkReactorBuiltIn : m_item.acReactorBuiltIn) = builtIn;
    } else if (key == "MHP=") {
        if (!number.empty()) {
            const ParsedNumber parsed = ParseNumber(number);
            if (!parsed.ok() || parsed.value > kMaxMotorHp || parsed.value < kMinMotorHp)
                return lineError(kMotorPowerError);
            m_item.motorHp = parsed.value;
            m_item.motorKw = HPtoKW(parsed.value);
        }
    } else if (key == "MEF=") {
        if (!number.empty()) {
            const ParsedNumber parsed = ParseNumber(number);
            if (!parsed.ok() || parsed.value > kMaxEfficiency)
                return lineError(kMotorEfficiencyError);
            m_item.motorEfficiency = parsed.value;
        }
    } else if (key == "NSY=") {
        if (!number.empty()) {
            // The count is a 16-bit field: a negative count is refused like one above the limit.
            const ParsedInteger parsed = ParseInteger(number);
            if (!parsed.ok() || parsed.value > kMaxSystemCount || parsed.value < 0)
                return lineError(kSystemCountError);
            m_item.unitCount = static_cast<std::uint16_t>(parsed.value);
        }
    } else if (key == "CAT=") {
        m_item.catalogNumber = std::string(value);
    } else {
        return true; // not a key line
    }
    ++m_keyLines;
    return true;
}

// Shows "<text>LINE <n> !" as an error; the "LINE <n>" part is cut to ten characters.
bool ReaderPass::lineError(std::string_view text) {
    const std::string where = ("LINE " + std::to_string(m_lineNumber)).substr(0, 10);
    m_messages.error(std::string(text) + where + " !");
    return false;
}

// Reads the whole file; on failure returns the error code.
int readWholeFile(const std::string& path, std::string& bytes) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return errno != 0 ? errno : EIO;
    int error = 0;
    char buffer[65536];
    for (;;) {
        const std::size_t count = std::fread(buffer, 1, sizeof buffer, file);
        bytes.append(buffer, count);
        if (count < sizeof buffer) {
            if (std::ferror(file))
                error = errno != 0 ? errno : EIO;
            break;
        }
    }
    if (std::fclose(file) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    return error;
}

} // namespace

bool ReadProjectText(std::string_view bytes, int mode, Project& project, Messages& messages) {
    ReaderPass pass(mode, project, messages);
    if (!pass.run(bytes))
        return false;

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
    if (const int error = readWholeFile(path, bytes); error != 0) {
        ShowIoError(messages, error);
        return false;
    }
    return ReadProjectText(bytes, mode, project, messages);
}

} // namespace quellix
