/*
 * Builds the display texts for an IEEE 519 order check: the verdict, the worst order, the current,
 * voltage and load lines, and one row per harmonic order. Every number goes through FormatNumber
 * in the user's format. The anonymous helpers compose the header lines. The public helpers
 * (edition name, ordinal, Isc/IL range and class boundary) are also used on their own. Current
 * limits and margins appear only when the check has an Isc/IL class.
 */
#include "present/Ieee519OrderTexts.h"

namespace quellix {

namespace {

// Default decimals for percentages; limits are always printed at this precision.
constexpr int kPercentDecimals = 2;

// The value is followed by a space and "%", for example "4.25 %" in a dot format.
std::string percent(double value, const NumberFormat& format, int decimals = kPercentDecimals) {
    return FormatNumber(value, decimals, format) + " %";
}

// A TDD or THD is compared with its limit unrounded: one just over its limit takes as many more
// decimals as it needs not to read equal to it ("8.001 % against 8.00 %", never "8.00 % against 8.00 %").
std::string judgedPercent(double value, double limit, bool over, const NumberFormat& format) {
    // Take a value of 8.0004 over a limit of 8: at 2 and 3 decimals both read alike, and at 4 they
    // differ ("8.0004" against "8.0000"), so 4 is used. The loop stops at 6 decimals even if the
    // two still read alike. A value that is not over always gets 2 decimals.
    constexpr int kMostDecimals = 6;
    int decimals = kPercentDecimals;
    while (over && decimals < kMostDecimals &&
           FormatNumber(value, decimals, format) == FormatNumber(limit, decimals, format))
        ++decimals;
    return percent(value, format, decimals);
}

std::string worstText(const WorstOrder& worst, const NumberFormat& format) {
    // Gives an empty string when no order was judged worst.
    if (worst.quantity == CheckedQuantity::None)
        return "";
    const OrderCheck& c = worst.check;
    // Value, limit and margin share the order's own decimal count, so all three read at the same
    // precision.
    return "Worst order: " + OrdinalText(c.order) + " harmonic " +
           (worst.quantity == CheckedQuantity::Current ? "current" : "voltage") + ", " +
           percent(c.value, format, c.decimals) + " against " + percent(c.limit, format, c.decimals) +
           " (margin " + percent(c.margin, format, c.decimals) + ")";
}

std::string classText(const Ieee519OrderCheck& check, const NumberFormat& format) {
    // The ratio with one decimal, then its range, for example "35.2, class 20 to 50".
    return FormatNumber(check.iscToLoad, 1, format) + ", class " + IscToLoadRangeText(check.isclClass);
}

std::string currentText(const Ieee519OrderCheck& check, const NumberFormat& format) {
    // Point scope reports the TDD. Other scopes report the system's THD, measured against the
    // point's TDD limit. Without a class, the limit is left out entirely.
    const bool point = check.scope == CheckScope::Point;
    std::string text = (point ? "I (TDD): " : "I (THD) of this system: ") +
                       judgedPercent(check.tdd, check.tddLimit, check.tddOver, format);
    if (!check.hasIscToLoadClass())
        return text + ", no limits: the Isc/IL of the point is not a positive finite number";
    if (point)
        return text + " against " + percent(check.tddLimit, format) + " (Isc/IL " + classText(check, format) +
               ")";
    return text + " against the point's TDD limit " + percent(check.tddLimit, format) +
           " (Isc/IL of the point " + classText(check, format) + ")";
}

std::string voltageText(const Ieee519OrderCheck& check, const NumberFormat& format) {
    const bool point = check.scope == CheckScope::Point;
    std::string text =
        (point ? "V (THD): " : "V (THD) of this system: ") +
        judgedPercent(check.voltageThd, check.voltageLimits.thdPercent, check.voltageThdOver, format) +
        " against " + percent(check.voltageLimits.thdPercent, format);
    // Only a point lists how much of its voltage THD these systems cause.
    if (point)
        text += " (of which these systems: " + percent(check.voltageThdOfSystems, format) + ")";
    // Bus voltage is shown with no decimals.
    return text + ", each order " + percent(check.voltageLimits.individualPercent, format) + " (bus " +
           FormatNumber(check.busVolts, 0, format) + " V)";
}

std::string loadText(const Ieee519OrderCheck& check, const NumberFormat& format) {
    std::string text = "IL at this point: " + FormatNumber(check.loadAmps, 1, format) +
                       " A, the estimated full-load fundamental current of the project (a design-stage "
                       "stand-in for the maximum demand current).";
    // The boundary sentence is added only when the point lies near a class boundary.
    const std::string boundary = ClassBoundaryText(check);
    if (!boundary.empty())
        text += " " + boundary;
    return text;
}

std::string verdictText(const Ieee519OrderCheck& check) {
    // A system contribution gets this fixed text, with neither edition name nor judgement.
    if (check.scope == CheckScope::SystemContribution)
        return "Contribution of this system (no verdict of its own)";
    const std::string name = Ieee519EditionName(check.edition) + ": ";
    if (!check.judged)
        return name + "Error (Isc/IL is not a positive finite number)";
    return name + (check.complies ? "Yes" : "No");
}

} // namespace

std::string Ieee519EditionName(Ieee519Edition edition) {
    switch (edition) {
    case Ieee519Edition::Y2014:
        return "IEEE 519-2014";
    case Ieee519Edition::Y2022:
        return "IEEE 519-2022";
    }
    return "IEEE 519";
}

// The teens take "th": 11 gives "11th" and 112 gives "112th", while 21 gives "21st" and 102 gives
// "102nd".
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

// Only classes 2..6 have a range; any other value reads "none".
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
    case 6:
        return "above 1000";
    default:
        return "none";
    }
}

// Gives up to two sentences: one for each load change (larger, smaller) that would move the point
// to a different class, joined by a space. Open-ended ranges read "the class below 20", and the
// others read "the 20 to 50 class".
std::string ClassBoundaryText(const Ieee519OrderCheck& check) {
    if (!check.nearClassBoundary())
        return "";
    const std::string share = std::to_string(kClassBoundaryLoadPercent) + " %";
    auto sentence = [&](const char* change, int isclClass) {
        const std::string range = IscToLoadRangeText(isclClass);
        const bool open = isclClass == 2 || isclClass == 6; // "below 20", "above 1000"
        return "A " + share + " " + change + " load current would put this point in the " +
               (open ? "class " + range : range + " class") + ".";
    };
    std::string text;
    if (check.classWithMoreLoad != check.isclClass)
        text = sentence("larger", check.classWithMoreLoad);
    if (check.classWithLessLoad != check.isclClass)
        text += (text.empty() ? "" : " ") + sentence("smaller", check.classWithLessLoad);
    return text;
}

Ieee519OrderTexts Ieee519OrderViewTexts(const Ieee519OrderCheck& check, const NumberFormat& format) {
    Ieee519OrderTexts texts;
    texts.verdict = verdictText(check);
    texts.worst = worstText(check.worst, format);
    texts.currentLine = currentText(check, format);
    texts.voltageLine = voltageText(check, format);
    texts.loadLine = loadText(check, format);
    // Without an Isc/IL class, the current limit and margin cells of every row are left unset.
    const bool currentLimits = check.hasIscToLoadClass();
    // Row i pairs check.current[i] with check.voltage[i], so both arrays must hold at least
    // rows.size() entries; the order label comes from the current entry.
    for (size_t i = 0; i < texts.rows.size(); ++i) {
        const OrderCheck& current = check.current[i];
        const OrderCheck& voltage = check.voltage[i];
        OrderRowTexts& row = texts.rows[i];
        row.order = std::to_string(current.order);
        row.current = FormatNumber(current.value, current.decimals, format);
        if (currentLimits) {
            row.currentLimit = FormatNumber(current.limit, current.decimals, format);
            row.currentMargin = FormatNumber(current.margin, current.decimals, format);
        }
        row.currentOver = current.over;
        row.voltage = FormatNumber(voltage.value, voltage.decimals, format);
        row.voltageLimit = FormatNumber(voltage.limit, voltage.decimals, format);
        row.voltageMargin = FormatNumber(voltage.margin, voltage.decimals, format);
        row.voltageOver = voltage.over;
    }
    return texts;
}

} // namespace quellix
