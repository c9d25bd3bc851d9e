#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quellix {

// Writes compact JSON text into one growing buffer. The caller writes keys in the order it wants
// them; the writer only places the separators. Numbers are the shortest text that reads back as
// the same value: whole numbers up to 2^53 as integers, others through std::to_chars, non-finite
// values as null (JSON has no NaN or infinity).
class JsonWriter {
public:
    explicit JsonWriter(std::size_t expectedSize) { m_text.reserve(expectedSize); }

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member; `name` is written as it stands, so it must need no escaping.
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(bool flag);
    void value(int number);
    void value(float number);
    void value(double number);

    const std::string& text() const { return m_text; }
    std::string take() { return std::move(m_text); }

private:
    void separate();

    std::string m_text;
    bool m_needsComma = false;
};

// `text` as a JSON string with its quotes: quotes, backslashes and control characters escaped,
// other characters kept as UTF-8; bytes that are not valid UTF-8 become U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace quellix
