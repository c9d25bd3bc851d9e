/*
 * Reads and writes numbers in two forms: a storage form with "." and no grouping, and a display
 * form with a NumberFormat's separators. Parsing first tries an exact fast path for plain digits;
 * otherwise it scans the longest valid prefix, converts it with std::from_chars and reports the
 * first offending position. Formatting rounds half away from zero on a long fixed expansion of the
 * double, and the display form also caps significant digits and groups thousands. Localized text
 * is mapped to storage characters first and then parsed like storage text.
 */
#include "core/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace quellix {

NumberFormat NumberFormat::fromSeparators(std::string_view decimal, std::string_view thousand) {
    NumberFormat format;
    // An empty decimal separator, or one equal to the thousands separator, would make typed text
    // ambiguous, so the defaults "." and "," are kept.
    if (decimal.empty() || decimal == thousand)
        return format;
    format.decimalSeparator = std::string(decimal);
    format.thousandSeparator = std::string(thousand);
    return format;
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Scans the longest prefix of text that forms a number. Returns the end of that prefix, or npos when
// no digit was seen; `end` of the scan is where the first character that does not belong stands.
struct NumberScan {
    size_t start = 0;    // first character of the number (after leading spaces)
    size_t validEnd = 0; // end of the longest valid number, 0 when none
    size_t scanEnd = 0;  // first character that could not be consumed
    bool hasDigits = false;
};

// A sign is accepted only after leading spaces, and a fraction only when allowFraction is set;
// "12." is valid through its point because digits came before it.
NumberScan scanNumber(std::string_view text, bool allowFraction) {
    NumberScan scan;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    scan.start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        scan.hasDigits = true;
    }
    if (allowFraction && i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            scan.hasDigits = true;
        }
    }
    if (scan.hasDigits)
        scan.validEnd = i;
    // An exponent extends the valid number only when it has digits; for "1e+" the scan end moves
    // past the 'e' and the sign, but validEnd stays at 1.
    if (allowFraction && scan.hasDigits && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        size_t digitsStart = j;
        while (j < text.size() && isDigit(text[j]))
            ++j;
        if (j > digitsStart) {
            i = j;
            scan.validEnd = i;
        } else {
            i = j;
        }
    }
    scan.scanEnd = i;
    return scan;
}

template <typename T> T convertPrefix(std::string_view text, const NumberScan& scan) {
    if (!scan.hasDigits)
        return T{};
    std::string_view number = text.substr(scan.start, scan.validEnd - scan.start);
    bool negative = false;
    // The sign is stripped here and applied at the end because std::from_chars accepts no leading
    // '+'.
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    T value{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result =
            std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    else
        result = std::from_chars(number.data(), number.data() + number.size(), value);
    // A value that from_chars reports as out of range becomes infinity, or the largest long long,
    // and then takes the sign of the text.
    if (result.ec == std::errc::result_out_of_range) {
        if constexpr (std::is_floating_point_v<T>)
            value = std::numeric_limits<T>::infinity();
        else
            value = std::numeric_limits<T>::max();
    }
    return negative ? -value : value;
}

// Positions are 1-based. With no digits, the result is the first unconsumed character ("abc" gives
// 1). With digits, it is the character after the valid number ("12x" gives 3). It is 0 when the
// number runs to the end of the text.
int errorPositionOf(std::string_view text, const NumberScan& scan) {
    if (!scan.hasDigits)
        return static_cast<int>(std::min(scan.scanEnd, text.size())) + 1;
    if (scan.validEnd == text.size())
        return 0;
    return static_cast<int>(scan.validEnd) + 1;
}

} // namespace

namespace {

// "123" or "12.345" with at most 15 digits: the digits as a whole number are exact in a double, and
// so is the power of ten, so one division gives the correctly rounded value, as the full parse would.
std::optional<double> plainDecimal(std::string_view text) {
    constexpr std::size_t kMaxExactDigits = 15;
    constexpr std::array<double, kMaxExactDigits + 1> kPowersOfTen{
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t digits = 0;
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++count)
        digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
    // Leading spaces, a sign, an exponent, "12." or more than 15 digits in all return nothing and
    // leave the text to the general scan.
    if (count == 0 || count > kMaxExactDigits)
        return std::nullopt;
    std::size_t decimals = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++decimals)
            digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (decimals == 0 || count + decimals > kMaxExactDigits)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    // For example, "12.345" gives digits 12345 and decimals 3, so the result is 12345 / 1e3.
    return static_cast<double>(digits) / kPowersOfTen[decimals];
}

} // namespace

ParsedNumber ParseNumber(std::string_view text) {
    if (const std::optional<double> plain = plainDecimal(text)) {
        ParsedNumber parsed;
        parsed.value = *plain;
        parsed.errorPosition = 0;
        return parsed;
    }
    const NumberScan scan = scanNumber(text, true);
    ParsedNumber parsed;
    parsed.value = convertPrefix<double>(text, scan);
    parsed.errorPosition = errorPositionOf(text, scan);
    // A number whose characters were all valid but which converted to infinity, such as "1e999",
    // is flagged at its last character.
    if (parsed.errorPosition == 0 && !std::isfinite(parsed.value))
        parsed.errorPosition = static_cast<int>(text.size());
    return parsed;
}

ParsedInteger ParseInteger(std::string_view text) {
    // Most integers in files and fields are a few plain digits: read those without the general scan.
    if (!text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), isDigit)) {
        // Nine digits at most keep the value below 10^9; empty text falls through to the scan and
        // is reported at position 1 with value 0.
        ParsedInteger parsed;
        parsed.value = 0;
        for (const char c : text)
            parsed.value = parsed.value * 10 + (c - '0');
        parsed.errorPosition = 0;
        return parsed;
    }
    const NumberScan scan = scanNumber(text, false);
    ParsedInteger parsed;
    parsed.value = convertPrefix<long long>(text, scan);
    parsed.errorPosition = errorPositionOf(text, scan);
    return parsed;
}

namespace {

// Digits of |value| rounded half away from zero to `decimals` places, as "integerDigits.fraction"
// without sign. Works on the exact decimal expansion of the binary value, so only true ties move up.
std::string roundedDigits(double magnitude, int decimals) {
    // The buffer holds the largest double's 309 integer digits plus the 50 fraction digits at most
    // that the callers' clamp to 20 decimals allows.
    char buffer[512];
    const int extra = 30;
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals + extra);
    std::string digits(buffer, result.ptr);
    const size_t point = digits.find('.');
    std::string integerPart = digits.substr(0, point);
    std::string fraction = digits.substr(point + 1);
    // Only the first dropped digit decides, so an exact half rounds up, which is away from zero
    // because the magnitude has no sign.
    const bool roundUp = fraction[static_cast<size_t>(decimals)] >= '5';
    fraction.resize(static_cast<size_t>(decimals));
    std::string all = integerPart + fraction;
    // The carry runs left through nines and may add a digit: 9.96 to one place gives "99", then
    // "00", then "100", which splits into "10.0".
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<size_t>(i)] == '9') {
            all[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[static_cast<size_t>(i)];
    }
    const size_t integerDigits = all.size() - static_cast<size_t>(decimals);
    std::string out = all.substr(0, integerDigits);
    if (decimals > 0)
        out += "." + all.substr(integerDigits);
    return out;
}

// True when the digits are all zero, so -0.004 to two places is shown as "0.00" without a minus
// sign.
bool allZero(const std::string& digits) {
    for (char c : digits)
        if (c != '0' && c != '.')
            return false;
    return true;
}

// Rounds to `decimals` places but to no more than 10 significant digits, then pads with zeros: a
// stored single-precision figure is never shown with more digits than it can hold.
std::string displayDigits(double magnitude, int decimals) {
    // For example, 12345678.9 with 4 decimals has 8 integer digits, so 2 decimals are kept
    // ("12345678.90") and two zeros are padded, giving "12345678.9000". Values below 1 are never
    // cut.
    const int significant = 10;
    int integerDigits = 0;
    if (magnitude >= 1.0)
        integerDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    int kept = decimals;
    if (integerDigits > 0 && integerDigits + decimals > significant)
        kept = std::max(0, significant - integerDigits);
    std::string digits = roundedDigits(magnitude, kept);
    if (kept < decimals) {
        if (kept == 0)
            digits += ".";
        digits.append(static_cast<size_t>(decimals - kept), '0');
    }
    return digits;
}

std::string nonFinite(double value) {
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

} // namespace

std::string FormatFixed(double value, int decimals) {
    // Non-finite values come back as "NAN", "INF" or "-INF"; decimals outside 0 to 20 are clamped.
    if (!std::isfinite(value))
        return nonFinite(value);
    decimals = std::clamp(decimals, 0, 20);
    std::string digits = roundedDigits(std::fabs(value), decimals);
    if (value < 0 && !allZero(digits))
        digits.insert(digits.begin(), '-');
    return digits;
}

std::string FormatNumber(double value, int decimals, const NumberFormat& format) {
    if (!std::isfinite(value))
        return nonFinite(value);
    decimals = std::clamp(decimals, 0, 20);
    const std::string digits = displayDigits(std::fabs(value), decimals);
    const size_t point = digits.find('.');
    const std::string integerPart = digits.substr(0, point);
    std::string out;
    if (value < 0 && !allZero(digits))
        out += '-';
    // A separator goes before each digit that has a multiple of three digits after it, so
    // "1234567" becomes "1,234,567".
    for (size_t i = 0; i < integerPart.size(); ++i) {
        if (i > 0 && (integerPart.size() - i) % 3 == 0)
            out += format.thousandSeparator;
        out += integerPart[i];
    }
    if (point != std::string::npos) {
        out += format.decimalSeparator;
        out += digits.substr(point + 1);
    }
    return out;
}

std::string FormatNumber0(double value, const NumberFormat& format) {
    return FormatNumber(value, 0, format);
}

namespace {

// Replaces the format's decimal separator by "." and drops its thousands separator.
std::string toStorageCharacters(std::string_view text, const NumberFormat& format) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        // The decimal separator is matched first, and separators of several characters are
        // consumed whole. With "," as decimal and "." as thousands, "1.234,5" becomes "1234.5";
        // every other character passes through for the parser to judge.
        if (!format.decimalSeparator.empty() && rest.starts_with(format.decimalSeparator)) {
            out += '.';
            i += format.decimalSeparator.size();
        } else if (!format.thousandSeparator.empty() && rest.starts_with(format.thousandSeparator)) {
            i += format.thousandSeparator.size();
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

} // namespace

std::string NormalizeNumberText(std::string_view text, int decimals, const NumberFormat& format) {
    // Unparsable text keeps the value of its valid leading part, or 0 when there is none, so it is
    // never rejected here.
    return FormatFixed(ParseNumber(toStorageCharacters(text, format)).value, decimals);
}

ParsedNumber ParseLocalizedNumber(std::string_view text, const NumberFormat& format) {
    return ParseNumber(toStorageCharacters(text, format));
}

int RoundHalfUp(double x) {
    if (std::isnan(x))
        return 0;
    // Clamping to half the int range leaves room for the +1 or -1 added below.
    x = std::clamp(x, static_cast<double>(std::numeric_limits<int>::min() / 2),
                   static_cast<double>(std::numeric_limits<int>::max() / 2));
    const double integral = std::trunc(x);
    const double fraction = x - integral;
    // 2.5 gives 2 + trunc(1.0) = 3, -2.5 gives -2 + trunc(-1.0) = -3, and 2.49 gives 2 +
    // trunc(0.98) = 2.
    return static_cast<int>(integral) + static_cast<int>(std::trunc(2.0 * fraction));
}

long long RoundHalfEven(double x) {
    if (std::isnan(x))
        return 0;
    // std::llrint rounds in the current floating-point mode, which takes halves to even in the
    // default mode; ±9e18 lies inside the long long range, so the conversion cannot overflow.
    return std::llrint(std::clamp(x, -9.0e18, 9.0e18));
}

} // namespace quellix
