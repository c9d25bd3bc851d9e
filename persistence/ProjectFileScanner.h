#pragma once

// The lines and tags of a project file as the reader sees them: where a line ends, what a line holds
// once its spaces are trimmed, which tag opens which section, and the key of a system block's line.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace quellix {

enum class FileSection {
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

struct FileTag {
    std::string_view text;
    FileSection section;
};

// The system block tags come first: a file holds two for every system.
inline constexpr std::array<FileTag, 33> kFileTags{{
    {"[SYSTEM ITEM START]", FileSection::ItemStart},
    {"[SYSTEM ITEM END]", FileSection::ItemEnd},
    {"[PROJECT]", FileSection::Project},
    {"[ENGINEER]", FileSection::Engineer},
    {"[PROJECT-TYPE]", FileSection::ProjectType},
    {"[COMPANY]", FileSection::Company},
    {"[CONTACT]", FileSection::Contact},
    {"[TITLE]", FileSection::Title},
    {"[ADDRESS]", FileSection::Address},
    {"[CITY]", FileSection::City},
    {"[STATE]", FileSection::State},
    {"[ZIP]", FileSection::Zip},
    {"[COUNTRY]", FileSection::Country},
    {"[EMAIL]", FileSection::EMail},
    {"[TEL-AREA]", FileSection::TelArea},
    {"[TELNUM]", FileSection::TelNum},
    {"[FAXNUM]", FileSection::FaxNum},
    {"[UTL]", FileSection::Utility},
    {"[XFMR]", FileSection::TransformerMode},
    {"[XK1]", FileSection::Kva1},
    {"[XV1]", FileSection::Volts1},
    {"[XZ1]", FileSection::Impedance1},
    {"[XS1]", FileSection::Isc1},
    {"[XK2]", FileSection::Kva2},
    {"[XV2]", FileSection::Volts2},
    {"[XZ2]", FileSection::Impedance2},
    {"[XS2]", FileSection::Isc2},
    {"[FBS]", FileSection::Frequency},
    {"[VTHD]", FileSection::VoltageThd},
    {"[ITHD]", FileSection::CurrentThd},
    {"[XLDI]", FileSection::RmsAmps},
    {"[NOTES]", FileSection::Notes},
    {"[POWER]", FileSection::Power},
}};

// The section a tag opens, or none when `trimmed` (a line without its leading and trailing spaces) is
// no tag. Inlined into the reader's line loop, where it runs for every line.
[[gnu::always_inline]] inline std::optional<FileSection> SectionOfTag(std::string_view trimmed) {
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
        return std::nullopt;
    for (const FileTag& tag : kFileTags)
        if (tag.text == trimmed)
            return tag.section;
    return std::nullopt;
}

// The same for the rare checks outside the line loop.
bool IsTag(std::string_view trimmed);

// `text` without its leading and trailing spaces. This and FindLineBreak run for every line of a
// file, so they are inline.
inline std::string_view TrimSpaces(std::string_view text) {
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

// The position of the first CR or LF at or after `from`, or the size of the text when there is none.
// Eight characters are tested at once: a character equal to the pattern byte leaves a zero byte in
// the exclusive or, and the lowest zero byte is found exactly (only bytes above it can be misflagged).
inline std::size_t FindLineBreak(std::string_view text, std::size_t from) {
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
constexpr std::uint32_t KeyCode(std::string_view text) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3]));
}

inline bool StartsWithDigit(std::string_view text) {
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

} // namespace quellix
