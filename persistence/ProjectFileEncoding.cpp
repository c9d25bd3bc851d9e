/*
 * Turns a project file's bytes into UTF-8 text and back. Decoding picks the encoding by the
 * leading byte-order mark: a UTF-8 mark is stripped and the rest checked, a UTF-16 mark selects
 * little- or big-endian decoding, and unmarked bytes are read as Windows-1252. Malformed input
 * becomes "?" and sets charactersReplaced. Encoding writes Windows-1252 when every character fits,
 * otherwise UTF-8 behind the mark.
 */
#include "persistence/ProjectFileEncoding.h"

#include "persistence/Windows1252.h"

#include <cstdint>

namespace quellix {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// UTF-16 code units to UTF-8; an unpaired surrogate or a lone last byte becomes "?".
DecodedProjectFile utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    // Joins the two bytes at i into one code unit in the file's byte order; the loop keeps i + 1
    // inside bytes.
    auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<std::uint8_t>(bytes[i]);
        const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    DecodedProjectFile decoded;
    std::string& out = decoded.utf8;
    out.reserve(bytes.size() / 2);
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // A high surrogate followed by a low one forms one code point: 0xD83D and 0xDE00 give
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and both units are consumed.
        if (high && i + 3 < bytes.size()) {
            const char16_t next = unitAt(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{next} - 0xDC00));
                i += 2;
                continue;
            }
        }
        if (high || low) {
            out += '?';
            decoded.charactersReplaced = true;
        } else {
            AppendUtf8(out, char32_t{unit});
        }
    }
    // An odd byte count leaves one last byte with no partner.
    if (i < bytes.size()) {
        out += '?';
        decoded.charactersReplaced = true;
    }
    return decoded;
}

} // namespace

DecodedProjectFile DecodeProjectFile(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) {
        DecodedProjectFile decoded;
        decoded.utf8 = WellFormedUtf8(bytes.substr(kUtf8Mark.size()), decoded.charactersReplaced);
        return decoded;
    }
    if (bytes.starts_with(kUtf16LittleEndianMark))
        return utf16ToUtf8(bytes.substr(kUtf16LittleEndianMark.size()), false);
    if (bytes.starts_with(kUtf16BigEndianMark))
        return utf16ToUtf8(bytes.substr(kUtf16BigEndianMark.size()), true);
    return {Windows1252ToUtf8(bytes), false};
}

std::string EncodeProjectFile(std::string_view utf8) {
    if (FitsWindows1252(utf8))
        return Utf8ToWindows1252(utf8);
    // Encoding ignores the replacement flag that WellFormedUtf8 sets.
    bool replaced = false;
    return std::string(kUtf8Mark) + WellFormedUtf8(utf8, replaced);
}

} // namespace quellix
