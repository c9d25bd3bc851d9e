/*
 * Produces compact JSON text. AppendJsonString escapes strings, appendNumber prints numbers, and
 * JsonWriter adds tokens to one buffer. JsonWriter places commas through separate() and a flag
 * that begin, key and end calls clear or set. In streaming mode, separate() first hands the buffer
 * to the sink once it reaches the chunk size, so a chunk boundary only falls before a separator
 * and its value. finish() passes on what remains.
 */
#include "cli/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace quellix {

namespace {

// Up to this bound every integer is exact in a double, so a value that truncates to itself is
// whole and the int64 cast cannot overflow.
constexpr double kLargestExactInteger = 9007199254740992.0; // 2^53

template <typename Float> void appendNumber(std::string& out, Float number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char buffer[32];
    std::to_chars_result written{};
    const double wide = number;
    // 3.0f becomes "3" and -0.0 becomes "0". 0.1f is not whole, so it goes to to_chars in its own
    // type and gives the float's short text rather than a double's long expansion.
    const bool wholeNumber = std::fabs(wide) <= kLargestExactInteger &&
                             static_cast<double>(static_cast<std::int64_t>(wide)) == wide;
    if (wholeNumber) // also turns -0 into 0
        written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(wide));
    else
        written = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, static_cast<std::size_t>(written.ptr - buffer));
}

// The length of the valid UTF-8 sequence starting at `s[i]` (not ASCII), or 0 when it is not one:
// no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // The lead byte narrows this range: E0 needs A0..BF to refuse overlong forms, ED allows 80..9F
    // to refuse surrogates, and F0 and F4 bound the range to U+10000..U+10FFFF; leads C0, C1 and
    // F5..FF return 0.
    unsigned char low = 0x80, high = 0xBF; // range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The size check comes first, so no byte past the end is read.
    if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // plainFrom marks the start of a run of bytes that need no change; each run is appended whole,
    // and only an escaped or replaced byte ends one.
    std::size_t plainFrom = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const std::size_t length = utf8SequenceLength(text, i)) {
                i += length;
                continue;
            }
        }
        out.append(text.substr(plainFrom, i - plainFrom));
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                out.append(escaped, sizeof escaped);
            } else {
                out += "\xEF\xBF\xBD"; // U+FFFD REPLACEMENT CHARACTER
            }
            break;
        }
        plainFrom = ++i;
    }
    out.append(text.substr(plainFrom));
    out += '"';
}

void JsonWriter::passOn() {
    m_sink->write(m_text.data(), static_cast<std::streamsize>(m_text.size()));
    m_text.clear();
}

void JsonWriter::finish() {
    if (m_sink)
        passOn();
}

void JsonWriter::beginObject() {
    separate();
    m_text += '{';
    // Cleared after an opening bracket and after a key, so the first element or the member's value
    // gets no comma; each value and closing bracket sets it again.
    m_needsComma = false;
}

void JsonWriter::endObject() {
    m_text += '}';
    m_needsComma = true;
}

void JsonWriter::beginArray() {
    separate();
    m_text += '[';
    m_needsComma = false;
}

void JsonWriter::endArray() {
    m_text += ']';
    m_needsComma = true;
}

void JsonWriter::key(std::string_view name) {
    separate();
    m_text += '"';
    m_text += name;
    m_text += "\":";
    m_needsComma = false;
}

void JsonWriter::member(std::string_view name, std::span<const float> numbers) {
    beginArray(name);
    for (const float number : numbers)
        value(number);
    endArray();
}

void JsonWriter::member(std::string_view name, std::span<const std::string> texts) {
    beginArray(name);
    for (const std::string& text : texts)
        value(text);
    endArray();
}

void JsonWriter::value(std::string_view text) {
    separate();
    AppendJsonString(m_text, text);
}

void JsonWriter::null() {
    separate();
    m_text += "null";
}

void JsonWriter::value(bool flag) {
    separate();
    m_text += flag ? "true" : "false";
}

void JsonWriter::value(int number) {
    separate();
    char buffer[16];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    m_text.append(buffer, static_cast<std::size_t>(end - buffer));
}

void JsonWriter::value(float number) {
    separate();
    appendNumber(m_text, number);
}

void JsonWriter::value(double number) {
    separate();
    appendNumber(m_text, number);
}

} // namespace quellix
