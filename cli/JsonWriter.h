#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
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
    // Passes the text on to `sink` whenever about `chunkSize` bytes have gathered, so that a long
    // output never lies in memory whole; finish() passes on the rest.
    JsonWriter(std::ostream& sink, std::size_t chunkSize) : m_sink(&sink), m_chunkSize(chunkSize) {
        m_text.reserve(chunkSize + kLongestValue);
    }
    void finish();

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member; `name` is written as it stands, so it must need no escaping.
    void key(std::string_view name);

    void null();
    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(bool flag);
    void value(int number);
    void value(float number);
    void value(double number);

    // One member of the open object: its name, then its value as value() writes it; an empty optional
    // is written as null, a span as an array of its values.
    template <typename T>
    requires requires(JsonWriter& json, const T& v) { json.value(v); }
    void member(std::string_view name, const T& v) {
        key(name);
        value(v);
    }
    template <typename T> void member(std::string_view name, const std::optional<T>& v) {
        key(name);
        if (v)
            value(*v);
        else
            null();
    }
    void member(std::string_view name, std::span<const float> numbers);
    void member(std::string_view name, std::span<const std::string> texts);
    // Opens an object or an array as the member `name` of the open object.
    void beginObject(std::string_view name) {
        key(name);
        beginObject();
    }
    void beginArray(std::string_view name) {
        key(name);
        beginArray();
    }

    const std::string& text() const { return m_text; }
    std::string take() { return std::move(m_text); }

private:
    // Room a chunk leaves for the value that completes it (numbers and names; a long string may
    // grow the buffer once).
    static constexpr std::size_t kLongestValue = 256;

    void separate() {
        if (m_sink && m_text.size() >= m_chunkSize)
            passOn();
        if (m_needsComma)
            m_text += ',';
        m_needsComma = true;
    }
    void passOn();

    std::string m_text;
    bool m_needsComma = false;
    std::ostream* m_sink = nullptr;
    std::size_t m_chunkSize = 0;
};

// `text` as a JSON string with its quotes: quotes, backslashes and control characters escaped,
// other characters kept as UTF-8; bytes that are not valid UTF-8 become U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace quellix
