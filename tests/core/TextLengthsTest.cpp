// Text lengths as the program's inputs count them: UTF-16 units of UTF-8 text.

#include "core/TextLengths.h"

#include <gtest/gtest.h>

#include <string>

namespace quellix {
namespace {

const std::string kUmlaut = "\xC3\xBC";        // one unit, two bytes
const std::string kEuro = "\xE2\x82\xAC";      // one unit, three bytes
const std::string kSmile = "\xF0\x9F\x98\x80"; // two units (a surrogate pair), four bytes

TEST(TextLengths, CountsUtf16Units) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0}, {"abc", 3}, {kUmlaut + kEuro, 2}, {kSmile, 2}, {"a" + kSmile + "b", 4},
    };
    for (const auto& [text, units] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Utf16Length(text), units);
    }
}

TEST(TextLengths, APrefixEndsBetweenCharacters) {
    struct Case {
        std::string text;
        std::size_t units;
        std::string prefix;
    };
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"abc", 5, "abc"},
        {kUmlaut + kUmlaut + kUmlaut, 2, kUmlaut + kUmlaut},
        {"ab" + kSmile, 3, "ab"}, // the pair is not split
        {"ab" + kSmile, 4, "ab" + kSmile},
        {kEuro + "x", 1, kEuro},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf16Prefix(c.text, c.units), c.prefix);
        EXPECT_LE(Utf16Length(Utf16Prefix(c.text, c.units)), c.units);
    }
}

} // namespace
} // namespace quellix
