#include "persistence/ProjectFileSystemBlocks.h"

#include "core/NumberFormat.h"
#include "core/TextLengths.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectFileScanner.h"
#include "persistence/ProjectFileTextLines.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace quellix {

namespace {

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
constexpr std::size_t kMaxSkippedSystemsNamed = 5;

} // namespace

void SystemBlockReader::start() {
    if (m_insideItem)
        m_log.changed("Line " + std::to_string(m_itemStartLine) + ": " + blockLabel() +
                      " has no end and was not loaded.");
    m_itemStartLine = m_log.lineNumber();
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

bool SystemBlockReader::end() {
    if (!m_insideItem) {
        m_log.changed("Line " + std::to_string(m_log.lineNumber()) +
                      ": the end of a system without its start was ignored.");
        return true;
    }
    m_insideItem = false;
    ++m_storedCount;
    if (m_storedCount > kMaxSystems) {
        m_log.error(kTooManySystemsMessage);
        return false;
    }
    if (!m_seriesSupported) {
        // Told once for the whole file, however many systems it skips.
        if (m_skipped.size() < kMaxSkippedSystemsNamed) {
            const std::string_view name = TrimSpaces(m_item.description);
            m_skipped.push_back((name.empty() ? std::string("unnamed")
                                              : "\"" + CutForMessage(name, kMaxNameInMessage) + "\"") +
                                " (line " + std::to_string(m_itemStartLine) + ")");
        }
        ++m_skippedCount;
        --m_storedCount;
        return true;
    }
    if (m_keyLines > kMaxKeyLinesPerItem) {
        m_log.error(std::string(kSystemInformationError) + "LINE " + std::to_string(m_log.lineNumber()) +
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

bool SystemBlockReader::keyLine(std::string_view line, std::string_view trimmed) {
    if (trimmed.size() < 4)
        return true;
    const std::string_view value = trimmed.substr(4);
    // `trimmed` ends in a non-space, so only the value's leading spaces are left to skip.
    std::string_view number = value;
    while (!number.empty() && number.front() == ' ')
        number.remove_prefix(1);

    switch (KeyCode(trimmed)) {
    case KeyCode("UNM="):
    case KeyCode("NTS="):
        m_notes.emplace_back(line);
        return true;
    case KeyCode("BYR="):
        m_bypass = true;
        return true;
    case KeyCode("APP="):
        m_item.description = DecodeTextLine(value, TextLine::KeyValue);
        if (m_item.description.size() > kSystemNameLength)
            m_item.description = m_log.shortened(
                "the name of the system \"" + CutForMessage(m_item.description, kMaxNameInMessage) + "\"",
                m_item.description, kSystemNameLength);
        break;
    case KeyCode("ATP="):
        if (!number.empty()) {
            const ParsedInteger parsed = ParseInteger(number);
            if (!StartsWithDigit(number) || !parsed.ok() || parsed.value > kMaxApplicationTypeInFile)
                return m_log.lineError(kSystemTypeError);
            m_item.configurationCode = static_cast<int>(parsed.value);
        }
        break;
    case KeyCode("IID="): {
        const ParsedInteger parsed = ParseInteger(number);
        const long long series = parsed.ok() ? parsed.value : 0;
        m_seriesSupported = series >= SeriesLinearLoad && series <= SeriesCedar;
        if (m_seriesSupported)
            m_item.seriesCode = static_cast<int>(series);
        break;
    }
    case KeyCode("DCR="):
    case KeyCode("ACR="): {
        const ParsedInteger parsed = ParseInteger(number);
        const bool builtIn = parsed.ok() && parsed.value == 1;
        (trimmed.front() == 'D' ? m_item.dcLinkReactorBuiltIn : m_item.acReactorBuiltIn) = builtIn;
        break;
    }
    case KeyCode("MHP="):
        if (!number.empty()) {
            const ParsedNumber parsed = ParseNumber(number);
            if (!parsed.ok() || parsed.value > kMaxMotorHp || parsed.value < kMinMotorHp)
                return m_log.lineError(kMotorPowerError);
            m_item.motorHp = parsed.value;
            m_item.motorKw = HPtoKW(parsed.value);
        }
        break;
    case KeyCode("MEF="):
        if (!number.empty()) {
            const ParsedNumber parsed = ParseNumber(number);
            if (!parsed.ok() || parsed.value > kMaxEfficiency)
                return m_log.lineError(kMotorEfficiencyError);
            m_item.motorEfficiency = parsed.value;
            m_efficiencyLine = {m_log.lineNumber(), number};
        }
        break;
    case KeyCode("NSY="):
        if (!number.empty()) {
            // The count is a 16-bit field: a negative count is refused like one above the limit.
            const ParsedInteger parsed = ParseInteger(number);
            if (!parsed.ok() || parsed.value > kMaxSystemCount || parsed.value < 0)
                return m_log.lineError(kSystemCountError);
            m_item.unitCount = static_cast<std::uint16_t>(parsed.value);
            m_countLine = {m_log.lineNumber(), number};
        }
        break;
    case KeyCode("CAT="):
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
void SystemBlockReader::correctMotorValues() {
    const FieldParameter& efficiency = m_efficiencyField;
    const FieldParameter& count = m_countField;
    const auto efficiencyDefault = [&] { return FormatFixed(efficiency.value, 2); };
    const auto countDefault = [&] { return FormatFixed(count.value, 0); };
    if (m_item.motorHp == 0.0) {
        // nothing to check: no figure of the system depends on its efficiency
    } else if (m_efficiencyLine.line == 0) {
        m_item.motorEfficiency = efficiency.value;
        m_log.changed("Line " + std::to_string(m_itemStartLine) + ": " + blockLabel() +
                      " has no motor efficiency; " + efficiencyDefault() + " was taken.");
    } else if (!(m_item.motorEfficiency >= efficiency.minimum &&
                 m_item.motorEfficiency <= efficiency.maximum)) {
        m_item.motorEfficiency = efficiency.value;
        m_log.changed("Line " + std::to_string(m_efficiencyLine.line) + ": the motor efficiency " +
                      CutForMessage(m_efficiencyLine.text, kMaxValueInMessage) + " of " + blockLabel() +
                      " is not between " + FormatFixed(efficiency.minimum, 1) + " and " +
                      FormatFixed(efficiency.maximum, 0) + "; " + efficiencyDefault() + " was taken.");
    }
    if (m_countLine.line != 0 && (m_item.unitCount < count.minimum || m_item.unitCount > count.maximum)) {
        m_item.unitCount = static_cast<std::uint16_t>(count.value);
        m_log.changed("Line " + std::to_string(m_countLine.line) + ": the count of identical systems " +
                      CutForMessage(m_countLine.text, kMaxValueInMessage) + " of " + blockLabel() +
                      " is not between " + FormatFixed(count.minimum, 0) + " and " +
                      FormatFixed(count.maximum, 0) + "; " + countDefault() + " was taken.");
    }
}

std::string SystemBlockReader::blockLabel() const {
    const std::string_view name = TrimSpaces(m_item.description);
    if (name.empty())
        return "the system";
    return "the system \"" + CutForMessage(name, kMaxNameInMessage) + "\"";
}

} // namespace quellix
