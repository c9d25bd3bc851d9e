#pragma once

#include "core/Ieee519OrderCheck.h"
#include "core/NumberFormat.h"

#include <array>
#include <string>

namespace quellix {

// One row of the by-order table: the order with its current and voltage against their limits,
// each shown with the decimals of its limit.
struct OrderRowTexts {
    std::string order;
    std::string current;
    std::string currentLimit;
    std::string currentMargin;
    bool currentOver = false;
    std::string voltage;
    std::string voltageLimit;
    std::string voltageMargin;
    bool voltageOver = false;
};

// What the "IEEE 519-2014 by order" views show for one point of common coupling.
struct Ieee519OrderTexts {
    // "IEEE 519-2014: Yes" or "IEEE 519-2014: No" at a point; for a system "Contribution of this
    // system (no verdict of its own)".
    std::string verdict;
    std::string worst; // e.g. "Worst order: 5th harmonic current, 70.73 % against 12.00 % (margin -58.73 %)"
    // e.g. "I (TDD): 94.33 % against 15.00 % (Isc/IL 309.4, class 100 to 1000)"
    std::string currentLine;
    // e.g. "V (THD): 8.10 % against 8.00 % (of which these systems: 1.26 %), each order 5.00 % (bus 480 V)"
    std::string voltageLine;
    // What IL stands for, and whether a somewhat larger or smaller load current changes the class.
    std::string loadLine;
    std::array<OrderRowTexts, kCheckedOrders> rows;
};

inline constexpr const char* kIeee519ByOrderTitle = "IEEE 519 by order";

// "IEEE 519-2014".
std::string Ieee519EditionName(Ieee519Edition edition);
// "2nd", "3rd", "5th", "11th", "21st", "22nd", "23rd".
std::string OrdinalText(int order);
// The Isc/IL range of a class 2..6: "below 20", "20 to 50", "50 to 100", "100 to 1000", "above 1000".
std::string IscToLoadRangeText(int isclClass);
// The near-boundary note of a point, "" when its class is not near a boundary: e.g. "A 10 % larger
// load current would put this point in the 20 to 50 class."
std::string ClassBoundaryText(const Ieee519OrderCheck& check);

Ieee519OrderTexts Ieee519OrderViewTexts(const Ieee519OrderCheck& check, const NumberFormat& format);

} // namespace quellix
