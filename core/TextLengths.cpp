#include "core/TextLengths.h"

namespace quellix {

namespace {

// Bytes of the UTF-8 sequence a lead byte starts, and its UTF-16 units; a stray continuation byte
// counts as one character of one byte.
struct Sequence {
    std::size_t bytes;
    std::size_t units;
};

Sequence sequenceAt(std::string_view utf8, std::size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    std::size_t bytes = 1;
    if (lead >= 0xF0)
        bytes = 4;
    else if (lead >= 0xE0)
        bytes = 3;
    else if (lead >= 0xC0)
        bytes = 2;
    if (at + bytes > utf8.size())
        bytes = utf8.size() - at;
    return {bytes, bytes == 4 ? 2u : 1u};
}

} // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Sequence sequence = sequenceAt(utf8, at);
        at += sequence.bytes;
        units += sequence.units;
    }
    return units;
}

std::string_view Utf16Prefix(std::string_view utf8, std::size_t units) {
    std::size_t at = 0;
    std::size_t taken = 0;
    while (at < utf8.size()) {
        const Sequence sequence = sequenceAt(utf8, at);
        if (taken + sequence.units > units)
            break;
        taken += sequence.units;
        at += sequence.bytes;
    }
    return utf8.substr(0, at);
}

} // namespace quellix
