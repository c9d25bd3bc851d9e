/*
 * Builds a system's worksheet name from its number and display name while keeping within Excel's
 * naming limits. A first pass replaces single-byte forbidden and control characters with "_". A
 * second pass appends characters after "N " and counts UTF-16 units, keeping a second copy that
 * stops one unit earlier to leave room for the ellipsis. If a character would pass 31 units, the
 * shorter copy plus "…" is returned; either way, trailing spaces and apostrophes are trimmed.
 */
#include "workbook/SheetNames.h"

#include <string_view>

namespace quellix {

namespace {

constexpr std::string_view kForbidden = "[]:*?/\\";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6"; // "…"

// A byte of the form 10xxxxxx continues a multi-byte UTF-8 character rather than starting one.
bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The UTF-8 characters of `text` one by one, each with the UTF-16 code units Excel counts for it.
template <typename Visit> void forEachCharacter(const std::string& text, Visit visit) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        while (end < text.size() && isContinuationByte(static_cast<unsigned char>(text[end])))
            ++end;
        // A lead byte of 0xF0 or above starts a four-byte sequence, which Excel counts as two
        // units.
        const int units = static_cast<unsigned char>(text[i]) >= 0xF0 ? 2 : 1; // beyond the BMP: a pair
        visit(std::string_view(text).substr(i, end - i), units);
        i = end;
    }
}

void trimEnd(std::string& name) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '\''))
        name.pop_back();
}

} // namespace

std::string SystemSheetName(int systemIndex, const std::string& displayName) {
    std::string clean;
    forEachCharacter(displayName, [&clean](std::string_view character, int) {
        const unsigned char first = static_cast<unsigned char>(character.front());
        const bool control = character.size() == 1 && (first < 0x20 || first == 0x7F);
        if (control ||
            (character.size() == 1 && kForbidden.find(character.front()) != std::string_view::npos))
            clean += '_';
        else
            clean += character;
    });

    std::string name = std::to_string(systemIndex) + " ";
    int length = static_cast<int>(name.size());
    // The ellipsis counts as one unit, so room is 30. For example, "12 " plus 29 one-unit
    // characters overflows on the 29th. The result is then "12 " plus 27 characters plus "…",
    // which is 31 units. With exactly 28 characters the name fits at 31 units and is not cut.
    const int room = kMaxSheetNameLength - 1; // for the ellipsis
    std::string shortened = name;
    bool cut = false;
    forEachCharacter(clean, [&](std::string_view character, int units) {
        // Once one character does not fit, every later character is ignored, even a shorter one.
        if (cut)
            return;
        if (length + units > kMaxSheetNameLength) {
            cut = true;
            return;
        }
        if (length + units <= room)
            shortened += character;
        name += character;
        length += units;
    });
    if (cut) {
        // Trimming before the ellipsis keeps a space or apostrophe from sitting just before "…".
        // The leading digit means the name can never begin with an apostrophe.
        trimEnd(shortened);
        return shortened + std::string(kEllipsis);
    }
    trimEnd(name);
    return name;
}

} // namespace quellix
