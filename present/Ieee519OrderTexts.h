#pragma once

#include "core/Ieee519OrderCheck.h"
#include "core/NumberFormat.h"

#include <array>
#include <string>

namespace quellix {

// One row of the by-order table: the order with its current and voltage against their limits.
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
    std::string verdict; // "IEEE 519-2014: Yes" or "IEEE 519-2014: No"
    std::string worst; // e.g. "Worst order: 5th harmonic current, 70.73 % against 12.00 % (margin -58.73 %)"
    std::string currentLine; // e.g. "I (TDD): 94.33 % against 15.00 % (Isc/IL class 100 to 1000)"
    std::string voltageLine; // e.g. "V (THD): 2.14 % against 8.00 %, each order 5.00 % (bus 480 V)"
    std::array<OrderRowTexts, kCheckedOrders> rows;
};

inline constexpr const char* kIeee519ByOrderTitle = "IEEE 519-2014 by order";

// "2nd", "3rd", "5th", "11th", "21st", "22nd", "23rd".
std::string OrdinalText(int order);
// The Isc/IL range of a class 2..6: "below 20", "20 to 50", "50 to 100", "100 to 1000", "1000 and above".
std::string IscToLoadRangeText(int isclClass);

Ieee519OrderTexts Ieee519OrderViewTexts(const Ieee519OrderCheck& check, const NumberFormat& format);

} // namespace quellix
