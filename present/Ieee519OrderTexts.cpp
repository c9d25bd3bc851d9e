#include "present/Ieee519OrderTexts.h"

namespace quellix {

namespace {

constexpr int kPercentDecimals = 2;

std::string percent(double value, const NumberFormat& format) {
    return FormatNumber(value, kPercentDecimals, format) + " %";
}

} // namespace

std::string OrdinalText(int order) {
    const int lastTwo = order % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (order % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(order) + suffix;
}

std::string IscToLoadRangeText(int isclClass) {
    switch (isclClass) {
    case 2:
        return "below 20";
    case 3:
        return "20 to 50";
    case 4:
        return "50 to 100";
    case 5:
        return "100 to 1000";
    default:
        return "1000 and above";
    }
}

Ieee519OrderTexts Ieee519OrderViewTexts(const Ieee519OrderCheck& check, const NumberFormat& format) {
    Ieee519OrderTexts texts;
    texts.verdict = std::string("IEEE 519-2014: ") + (check.complies ? "Yes" : "No");
    const WorstOrder& worst = check.worst;
    if (worst.quantity != CheckedQuantity::None)
        texts.worst = "Worst order: " + OrdinalText(worst.check.order) + " harmonic " +
                      (worst.quantity == CheckedQuantity::Current ? "current" : "voltage") + ", " +
                      percent(worst.check.value, format) + " against " + percent(worst.check.limit, format) +
                      " (margin " + percent(worst.check.margin, format) + ")";
    texts.currentLine = "I (TDD): " + percent(check.tdd, format) + " against " +
                        percent(check.tddLimit, format) + " (Isc/IL " + IscToLoadRangeText(check.isclClass) +
                        ")";
    texts.voltageLine = "V (THD): " + percent(check.voltageThd, format) + " against " +
                        percent(check.voltageLimits.thdPercent, format) + ", each order " +
                        percent(check.voltageLimits.individualPercent, format) + " (bus " +
                        FormatNumber(check.busVolts, 0, format) + " V)";
    for (size_t i = 0; i < texts.rows.size(); ++i) {
        const OrderCheck& current = check.current[i];
        const OrderCheck& voltage = check.voltage[i];
        OrderRowTexts& row = texts.rows[i];
        row.order = std::to_string(current.order);
        row.current = FormatNumber(current.value, kPercentDecimals, format);
        row.currentLimit = FormatNumber(current.limit, kPercentDecimals, format);
        row.currentMargin = FormatNumber(current.margin, kPercentDecimals, format);
        row.currentOver = current.over;
        row.voltage = FormatNumber(voltage.value, kPercentDecimals, format);
        row.voltageLimit = FormatNumber(voltage.limit, kPercentDecimals, format);
        row.voltageMargin = FormatNumber(voltage.margin, kPercentDecimals, format);
        row.voltageOver = voltage.over;
    }
    return texts;
}

} // namespace quellix
