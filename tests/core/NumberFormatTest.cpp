/*
 * Checks the number text routines: building a format from a decimal and a thousands separator,
 * normalizing and formatting numbers under both conventions, parsing with error positions,
 * localized parsing, rounding modes and the HP/kW conversion. Parsing is also held to the nearest
 * double for short and long digit strings.
 */
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

using namespace quellix;

namespace {

// The first argument is the decimal separator and the second the thousands separator.
const NumberFormat kDotComma = NumberFormat::fromSeparators(".", ",");
const NumberFormat kCommaDot = NumberFormat::fromSeparators(",", ".");

TEST(NumberFormat, EqualSeparatorsFallBackToDotAndComma) {
    // Equal separators cannot be told apart, so the format falls back to "." for decimals and ","
    // for thousands.
    const NumberFormat format = NumberFormat::fromSeparators(".", ".");
    EXPECT_EQ(format.decimalSeparator, ".");
    EXPECT_EQ(format.thousandSeparator, ",");
}

TEST(NumberFormat, NormalizeWithBothConventions) {
    // The result always uses "." as the decimal, has no grouping and is padded or rounded to the
    // given decimals; 0.125 becomes "0.13".
    EXPECT_EQ(NormalizeNumberText("1.234,5", 2, kCommaDot), "1234.50");
    EXPECT_EQ(NormalizeNumberText("1,234.5", 2, kDotComma), "1234.50");
    EXPECT_EQ(NormalizeNumberText("4,5", 1, kCommaDot), "4.5");
    EXPECT_EQ(NormalizeNumberText("0.125", 2, kDotComma), "0.13");
}

TEST(NumberFormat, FormatNumberGroupsAndRounds) {
    struct Case {
        double value;
        int decimals;
        const char* dotComma;
        const char* commaDot;
    };
    const Case cases[] = {
        {50000, 0, "50,000", "50.000"},
        {1234567.891, 2, "1,234,567.89", "1.234.567,89"},
        {0.879, 2, "0.88", "0,88"},
        {12.25, 1, "12.3", "12,3"}, // exact tie goes away from zero
        {-12.25, 1, "-12.3", "-12,3"},
        {-0.04, 1, "0.0", "0,0"},
        {999.96, 1, "1,000.0", "1.000,0"},
        {123456789.123, 2, "123,456,789.10", "123.456.789,10"}, // 10 significant digits
        {6.24, 1, "6.2", "6,2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.decimals, kDotComma), c.dotComma) << c.value;
        EXPECT_EQ(FormatNumber(c.value, c.decimals, kCommaDot), c.commaDot) << c.value;
    }
}

// An errorPosition of 0 means success; otherwise it is the 1-based position of the first character
// not read, and value keeps the number read before it. "12a" stops at 'a', position 3, with value
// 12; leading spaces are skipped, but a trailing space fails at its position.
TEST(NumberFormat, ParseReportsErrorPositions) {
    struct Case {
        const char* text;
        double value;
        int errorPosition;
    };
    const Case cases[] = {
        {"480", 480, 0}, {"  5.75", 5.75, 0}, {"-2.5e2", -250, 0}, {"12a", 12, 3},
        {"abc", 0, 1},   {"", 0, 1},          {"1.", 1, 0},        {".5", 0.5, 0},
        {"1e", 1, 2},    {"480 ", 480, 4},    {"+7", 7, 0},
    };
    for (const auto& c : cases) {
        const ParsedNumber parsed = ParseNumber(c.text);
        EXPECT_DOUBLE_EQ(parsed.value, c.value) << c.text;
        EXPECT_EQ(parsed.errorPosition, c.errorPosition) << c.text;
    }
    // ParseInteger rejects a fractional part.
    EXPECT_FALSE(ParseInteger("1.5").ok());
    EXPECT_EQ(ParseInteger("250").value, 250);
}

// Short and long digit strings take different routes; both must give the correctly rounded double.
TEST(NumberFormat, ParseGivesTheNearestDouble) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"0.1", 0.1},
        {"13404.83", 13404.83},
        {"0.958", 0.958},
        {"9.999999999999999", 9.999999999999999},
        {"123456789012345", 123456789012345.0},
        {"0.000000000000003", 0.000000000000003},
        {"1234567890123456789", 1234567890123456789.0},
        {"0.12345678901234567", 0.12345678901234567},
    };
    for (const auto& c : cases) {
        const ParsedNumber parsed = ParseNumber(c.text);
        EXPECT_EQ(parsed.value, c.value) << c.text;
        EXPECT_TRUE(parsed.ok()) << c.text;
    }
    EXPECT_EQ(ParseInteger("000000042").value, 42);
    // Integers beyond the 32-bit range parse without loss.
    EXPECT_EQ(ParseInteger("1234567890123").value, 1234567890123);
}

TEST(NumberFormat, ParseLocalizedNumberUsesTheFormat) {
    EXPECT_DOUBLE_EQ(ParseLocalizedNumber("1.234,5", kCommaDot).value, 1234.5);
    EXPECT_DOUBLE_EQ(ParseLocalizedNumber("1,234.5", kDotComma).value, 1234.5);
    EXPECT_DOUBLE_EQ(ParseLocalizedNumber("1,234.5", kCommaDot).value, 1.2345); // "." is grouping here
    EXPECT_EQ(ParseLocalizedNumber("12a", kCommaDot).errorPosition, 3);
}

TEST(NumberFormat, RoundHalfUpGoesAwayFromZero) {
    // RoundHalfUp sends ties away from zero, so -2.5 gives -3, while RoundHalfEven sends 2.5 to 2.
    EXPECT_EQ(RoundHalfUp(59.5), 60);
    EXPECT_EQ(RoundHalfUp(59.49), 59);
    EXPECT_EQ(RoundHalfUp(2.5), 3);
    EXPECT_EQ(RoundHalfUp(-2.5), -3);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(0.51), 1);
}

TEST(NumberFormat, HorsepowerConversion) {
    // The conversion uses 0.746 kW per HP in both directions.
    EXPECT_DOUBLE_EQ(HPtoKW(100), 74.6);
    EXPECT_DOUBLE_EQ(KWtoHP(74.6), 100);
}

} // namespace
