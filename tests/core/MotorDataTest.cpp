/*
 * Checks the motor data lookups: the full-load current table, the interpolated current estimate
 * with its voltage factors, and the stepped efficiency and power factor by horsepower. The
 * expected currents are traced by hand through the table's segments, and the boundary cases pin
 * which side of each step a limit falls on.
 */
#include "core/MotorData.h"

#include <gtest/gtest.h>

using namespace quellix;

namespace {

// The table runs from 0.5 HP at 1.1 A up to 500 HP at 590 A, with both columns strictly rising.
TEST(MotorData, FullLoadCurrentTableIsAscending) {
    const auto& table = MotorFullLoadCurrentTable();
    EXPECT_EQ(table.front().hp, 0.5);
    EXPECT_EQ(table.front().amps, 1.1);
    EXPECT_EQ(table.back().hp, 500);
    EXPECT_EQ(table.back().amps, 590);
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_LT(table[i - 1].hp, table[i].hp) << i;
        EXPECT_LT(table[i - 1].amps, table[i].amps) << i;
    }
}

// Expected currents worked out by hand from the table rows named in each case and the voltage factor.
TEST(MotorData, EstimateMotorFLA) {
    struct Case {
        const char* name;
        double power;
        // True when power is in kW; EstimateMotorFLA then converts it to HP before the table
        // lookup.
        bool kw;
        // Supply voltage; only the whole-volt part chooses the factor, as the 208.9 V case shows.
        double v2;
        double amps;
    };
    const Case cases[] = {
        {"table row at 460 V", 100, false, 460, 124.0},
        {"between rows: line 5..7.5 HP extended back", 4, false, 460, 6.24},    // 7.6 - 1 x 3.4 / 2.5
        {"below the table: line 0.5..0.75 HP extended", 0.25, false, 460, 0.6}, // 1.1 - 0.25 x 0.5 / 0.25
        // 12 HP lies between 10 and 15 HP; the line used starts at 15 HP (15..20), giving 17.4 A, not
        // the 16.8 A of the 10..15 segment.
        {"segment starts at the row found", 12, false, 460, 17.4},     // 21 - 3 x 6 / 5
        {"segment 450..500 HP extended back", 440, false, 460, 500.0}, // 515 - 10 x 75 / 50
        {"last row is flat", 480, false, 460, 590.0},
        {"500 HP at 460 V", 500, false, 460, 590.0},
        {"208 V factor", 100, false, 208, 272.8}, // 124 x 2.2
        {"230 V factor", 10, false, 230, 28.0},   // 14 x 2.0
        {"240 V factor", 10, false, 240, 26.88},  // 14 x 1.92
        {"480 V factor", 10, false, 480, 13.44},  // 14 x 0.96
        {"575 V factor", 500, false, 575, 472.0}, // 590 x 0.8
        {"voltage without factor", 10, false, 400, 14.0},
        {"largest row at 208 V", 500, false, 208, 1298.0}, // 590 x 2.2
        {"whole volts decide the factor", 100, false, 208.9, 272.8},
        {"kW converted to HP", 74.6, true, 460, 124.0}, // 74.6 kW = 100 HP
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returns no value above the table, so every case here must lie at or below 500 HP.
        const std::optional<double> amps = EstimateMotorFLA(c.power, c.kw, c.v2);
        ASSERT_TRUE(amps.has_value());
        EXPECT_NEAR(*amps, c.amps, 1e-9);
    }
}

// The limit is 500 HP after any kW conversion: 400 kW is about 536 HP and gets no estimate, while
// 370 kW is about 496 HP and does.
TEST(MotorData, NoEstimateAboveTheTable) {
    EXPECT_FALSE(EstimateMotorFLA(501, false, 460).has_value());
    EXPECT_FALSE(EstimateMotorFLA(500.01, false, 575).has_value());
    EXPECT_FALSE(EstimateMotorFLA(400, true, 460).has_value()); // 400 kW = 536 HP
    EXPECT_TRUE(EstimateMotorFLA(370, true, 460).has_value());  // 370 kW = 496 HP
}

// Each efficiency step includes its upper bound: 5 HP still gets 0.879 and 5.01 HP already gets
// 0.915.
TEST(MotorData, EfficiencyStepsIncludeUpperBound) {
    const std::pair<double, double> cases[] = {
        {0.5, 0.879},   {5, 0.879},   {5.01, 0.915},   {15, 0.915},  {15.01, 0.936},  {40, 0.936},
        {40.01, 0.945}, {100, 0.945}, {100.01, 0.952}, {200, 0.952}, {200.01, 0.958}, {1000, 0.958},
    };
    for (const auto& [hp, efficiency] : cases)
        EXPECT_EQ(MotorEfficiency(hp), efficiency) << hp << " HP";
}

// Below 5 HP and at 5 HP itself the value is 0.84; above that, each step starts at its lower
// bound, so 20 HP gets 0.89 while 19.99 HP gets 0.86.
TEST(MotorData, PowerFactorStepsAbove5HpIncludeLowerBound) {
    const std::pair<double, double> cases[] = {
        {1, 0.84},  {5, 0.84},     {5.01, 0.86}, {19.99, 0.86},
        {20, 0.89}, {99.99, 0.89}, {100, 0.91},  {1000, 0.91},
    };
    for (const auto& [hp, powerFactor] : cases)
        EXPECT_EQ(MotorPowerFactor(hp), powerFactor) << hp << " HP";
    EXPECT_EQ(MotorPowerFactor(20), 0.89);
    EXPECT_EQ(MotorEfficiency(15), 0.915);
}

} // namespace
