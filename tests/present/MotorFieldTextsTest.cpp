/*
 * Tests EstimateMotorFLAText, which gives a motor's full-load current from its power, a kW flag
 * and the voltage, with one decimal; the case names describe table rows, lines between rows,
 * extended segments and voltage factors. It also tests DefaultMotorEfficiencyText, which shows a
 * default efficiency by power step with two decimals. Every case is checked with both separator
 * orders.
 */
#include "present/MotorFieldTexts.h"

#include <gtest/gtest.h>

using namespace quellix;

namespace {

// The first separator is the decimal mark and the second groups thousands, as "1,298.0" against
// "1.298,0" shows.
const NumberFormat kDotComma = NumberFormat::fromSeparators(".", ",");
const NumberFormat kCommaDot = NumberFormat::fromSeparators(",", ".");

TEST(MotorFieldTexts, FullLoadCurrentInBothNumberFormats) {
    struct Case {
        const char* name;
        double power;
        bool kw;
        double v2;
        const char* dotComma;
        const char* commaDot;
    };
    // 100 HP gives 124.0 at 460 V and 272.8 at 208 V; 74.6 kW, about 100 HP, lands on the same
    // 124.0.
    const Case cases[] = {
        {"table row at 460 V", 100, false, 460, "124.0", "124,0"},
        {"between rows: line 5..7.5 HP extended back", 4, false, 460, "6.2", "6,2"},
        {"below the table: line 0.5..0.75 HP extended", 0.25, false, 460, "0.6", "0,6"},
        // 12 HP lies between 10 and 15 HP; the line used starts at 15 HP (15..20), giving 17.4 A, not
        // the 16.8 A of the 10..15 segment.
        {"segment starts at the row found", 12, false, 460, "17.4", "17,4"},
        {"segment 450..500 HP extended back", 440, false, 460, "500.0", "500,0"},
        {"last row is flat", 480, false, 460, "590.0", "590,0"},
        {"500 HP at 460 V", 500, false, 460, "590.0", "590,0"},
        {"208 V factor", 100, false, 208, "272.8", "272,8"},
        {"230 V factor", 10, false, 230, "28.0", "28,0"},
        {"240 V factor", 10, false, 240, "26.9", "26,9"},
        {"480 V factor", 10, false, 480, "13.4", "13,4"},
        {"575 V factor", 500, false, 575, "472.0", "472,0"},
        {"voltage without factor", 10, false, 400, "14.0", "14,0"},
        {"grouping", 500, false, 208, "1,298.0", "1.298,0"},
        {"whole volts decide the factor", 100, false, 208.9, "272.8", "272,8"},
        {"kW converted to HP", 74.6, true, 460, "124.0", "124,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EstimateMotorFLAText(c.power, c.kw, c.v2, kDotComma), c.dotComma);
        EXPECT_EQ(EstimateMotorFLAText(c.power, c.kw, c.v2, kCommaDot), c.commaDot);
    }
}

TEST(MotorFieldTexts, NothingAboveTheTable) {
    // Past 500 HP there is no estimate, so the optional is empty rather than an extension of the
    // last row.
    EXPECT_FALSE(EstimateMotorFLAText(400, true, 460, kDotComma).has_value()); // 400 kW = 536 HP
}

TEST(MotorFieldTexts, DefaultMotorEfficiencyText) {
    // The efficiency is shown with two decimals, so the 0.915 step reads 0.92.
    EXPECT_EQ(DefaultMotorEfficiencyText(3, false, kDotComma), "0.88");
    EXPECT_EQ(DefaultMotorEfficiencyText(3, false, kCommaDot), "0,88");
    EXPECT_EQ(DefaultMotorEfficiencyText(250, false, kDotComma), "0.96");
    // 11.5 HP is in the 0.915 step; 11.5 kW (15.4 HP) is in the 0.936 step.
    EXPECT_EQ(DefaultMotorEfficiencyText(11.5, false, kDotComma), "0.92");
    // The kW flag moves 11.5 into a higher step than 11.5 HP would reach.
    EXPECT_EQ(DefaultMotorEfficiencyText(11.5, true, kCommaDot), "0,94");
}

} // namespace
