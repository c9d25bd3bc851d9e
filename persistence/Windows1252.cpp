#include "persistence/Windows1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace quellix {

namespace {

// Characters of the bytes 0x80..0x9F; the rest of the code page is Latin-1 (byte = code point).
// Undefined bytes keep their own number.
constexpr std::array<char32_t, 32> kHighControlRange{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80..0x87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88..0x8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90..0x97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98..0x9F
};

char32_t decodeByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControlRange[byte - 0x80u];
    return byte;
}

// The byte for a character, or '?' when the code page has none.
char encodeCharacter(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i)
        if (kHighControlRange[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

// Reads one well-formed UTF-8 sequence at `pos`; returns its length, or 0 when the bytes there do
// not form one (bad lead byte, missing or bad continuation, overlong form, surrogate, > U+10FFFF).
std::size_t readUtf8(std::string_view text, std::size_t pos, char32_t& c) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - pos < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3Fu);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

// Where the first byte at or after `from` that is not ASCII lies, or the size when there is none.
// Texts are mostly ASCII: eight bytes are looked at at once.
std::size_t findNonAscii(std::string_view text, std::size_t from) {
    constexpr std::uint64_t highBits = 0x8080808080808080u;
    for (; from + 8 <= text.size(); from += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + from, sizeof word);
        if ((word & highBits) != 0)
            break;
    }
    while (from < text.size() && static_cast<unsigned char>(text[from]) < 0x80)
        ++from;
    return from;
}

bool isAscii(std::string_view text) {
    return findNonAscii(text, 0) == text.size();
}

} // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::size_t high = findNonAscii(bytes, 0);
    if (high == bytes.size())
        return std::string(bytes);
    // The runs of ASCII between the other bytes are copied whole.
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    std::size_t run = 0;
    while (high < bytes.size()) {
        out.append(bytes.substr(run, high - run));
        AppendUtf8(out, decodeByte(static_cast<unsigned char>(bytes[high])));
        run = high + 1;
        high = findNonAscii(bytes, run);
    }
    out.append(bytes.substr(run));
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
    if (isAscii(utf8))
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        const std::size_t length = readUtf8(utf8, pos, c);
        if (length == 0) {
            out += '?';
            ++pos;
            continue;
        }
        out += encodeCharacter(c);
        pos += length;
    }
    return out;
}

bool FitsWindows1252(std::string_view utf8) {
    if (isAscii(utf8))
        return true;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        const std::size_t length = readUtf8(utf8, pos, c);
        if (length == 0 || (c != U'?' && encodeCharacter(c) == '?'))
            return false;
        pos += length;
    }
    return true;
}

std::string WellFormedUtf8(std::string_view utf8, bool& replaced) {
    replaced = false;
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        const std::size_t length = readUtf8(utf8, pos, c);
        if (length == 0) {
            out += '?';
            replaced = true;
            ++pos;
            continue;
        }
        out.append(utf8.substr(pos, length));
        pos += length;
    }
    return out;
}

} // namespace quellix
