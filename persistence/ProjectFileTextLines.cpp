#include "persistence/ProjectFileTextLines.h"

#include <algorithm>

namespace quellix {

namespace {

constexpr char kEscape = '\\';

bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Whether the text needs the escape. The answer does not change with the number of backslashes at
// the escaped end, so the reader, which sees one backslash more, decides as the writer did.
bool needsEscape(std::string_view text, TextLine kind) {
    if (kind == TextLine::KeyValue) {
        const std::size_t last = text.find_last_not_of(kEscape);
        return last != std::string_view::npos && text[last] == ' ';
    }
    const std::size_t first = text.find_first_not_of(kEscape);
    const std::string_view rest = first == std::string_view::npos ? std::string_view{} : text.substr(first);
    return ReadsAsTag(rest) || (kind == TextLine::SectionValue && !rest.empty() && isBlank(rest));
}

} // namespace

std::string EncodeTextLine(std::string_view text, TextLine kind) {
    if (!needsEscape(text, kind))
        return std::string(text);
    return kind == TextLine::KeyValue ? std::string(text) + kEscape : kEscape + std::string(text);
}

std::string DecodeTextLine(std::string_view line, TextLine kind) {
    if (kind == TextLine::KeyValue) {
        if (!line.empty() && line.back() == kEscape && needsEscape(line, kind))
            line.remove_suffix(1);
    } else if (!line.empty() && line.front() == kEscape && needsEscape(line, kind)) {
        line.remove_prefix(1);
    }
    return std::string(line);
}

} // namespace quellix
