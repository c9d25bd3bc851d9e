#include "present/Ieee519OrderTexts.h"

#include <gtest/gtest.h>

using namespace quellix;

namespace {

TEST(Ieee519OrderTexts, Ordinals) {
    const std::pair<int, const char*> cases[] = {{2, "2nd"},   {3, "3rd"},   {4, "4th"},   {5, "5th"},
                                                 {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                 {22, "22nd"}, {23, "23rd"}, {41, "41st"}, {50, "50th"}};
    for (auto [order, text] : cases)
        EXPECT_EQ(OrdinalText(order), text);
}

// The six-pulse example's 5th at PCC2: 70.73 % against 12 % at Isc/IL 309, on a 480 V bus.
TEST(Ieee519OrderTexts, FailingPointInBothNumberFormats) {
    std::array<float, kHarmonicOrders> current{}, voltage{};
    current[0] = voltage[0] = 100;
    current[4] = 70.73f;
    voltage[4] = 1.25f;
    const Ieee519OrderCheck check = CheckIeee519Orders({309.35f, 94.33f, 2.14f, 480, current, voltage});

    const Ieee519OrderTexts point = Ieee519OrderViewTexts(check, NumberFormat{".", ","});
    EXPECT_EQ(point.verdict, "IEEE 519-2014: No");
    EXPECT_EQ(point.worst, "Worst order: 5th harmonic current, 70.73 % against 12.00 % (margin -58.73 %)");
    EXPECT_EQ(point.currentLine, "I (TDD): 94.33 % against 15.00 % (Isc/IL 100 to 1000)");
    EXPECT_EQ(point.voltageLine, "V (THD): 2.14 % against 8.00 %, each order 5.00 % (bus 480 V)");
    const OrderRowTexts& fifth = point.rows[5 - kFirstCheckedOrder];
    EXPECT_EQ(fifth.order, "5");
    EXPECT_EQ(fifth.current, "70.73");
    EXPECT_EQ(fifth.currentLimit, "12.00");
    EXPECT_EQ(fifth.currentMargin, "-58.73");
    EXPECT_TRUE(fifth.currentOver);
    EXPECT_EQ(fifth.voltageMargin, "3.75");
    EXPECT_FALSE(fifth.voltageOver);
    EXPECT_FALSE(point.rows[7 - kFirstCheckedOrder].currentOver);

    const Ieee519OrderTexts comma = Ieee519OrderViewTexts(check, NumberFormat{",", "."});
    EXPECT_EQ(comma.rows[5 - kFirstCheckedOrder].current, "70,73");
    EXPECT_EQ(comma.voltageLine, "V (THD): 2,14 % against 8,00 %, each order 5,00 % (bus 480 V)");
}

} // namespace
