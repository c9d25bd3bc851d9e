#pragma once

#include <string>
#include <string_view>

namespace quellix {

// Decimal and thousands separators used to show numbers to the user and to read what they type.
// Files and the settings store never use it: they always write "." and no grouping.
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string thousandSeparator = ",";

    // Builds a format from a locale's separators; two equal separators fall back to "." and ",".
    static NumberFormat fromSeparators(std::string_view decimal, std::string_view thousand);
};

struct ParsedNumber {
    double value = 0.0;
    int errorPosition = 0; // 0: the whole text is a number; otherwise the 1-based offending position
    bool ok() const { return errorPosition == 0; }
};

// Locale-independent parser ("." as decimal point, optional sign and exponent, leading spaces allowed).
// On an error the value is what the valid leading part gives (0 when there is none).
ParsedNumber ParseNumber(std::string_view text);

// Whole-number parser for integer fields of the project file; same error rules as ParseNumber.
struct ParsedInteger {
    long long value = 0;
    int errorPosition = 0;
    bool ok() const { return errorPosition == 0; }
};
ParsedInteger ParseInteger(std::string_view text);

// Fixed notation with "." and no grouping, rounded half away from zero: the storage form of numbers.
std::string FormatFixed(double value, int decimals);

// Grouped display form with the format's separators, a fixed number of decimals, 10 significant digits.
std::string FormatNumber(double value, int decimals, const NumberFormat& format);
std::string FormatNumber0(double value, const NumberFormat& format);

// Turns text typed with the format's separators into the storage form with the given decimals.
std::string NormalizeNumberText(std::string_view text, int decimals, const NumberFormat& format);

// Parses text typed with the format's separators.
ParsedNumber ParseLocalizedNumber(std::string_view text, const NumberFormat& format);

// Integer part plus the integer part of twice the fraction: halves go away from zero.
int RoundHalfUp(double x);

// Nearest integer with halves to the even neighbour.
long long RoundHalfEven(double x);

constexpr double kKwPerHp = 0.746;
inline double HPtoKW(double hp) {
    return hp * kKwPerHp;
}
inline double KWtoHP(double kw) {
    return kw / kKwPerHp;
}

} // namespace quellix
