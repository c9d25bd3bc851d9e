/*
 * Tests BarValueDecimals, which picks how many decimals the harmonic bar labels get so that the
 * harmonic values can be told apart, never fewer than the user's chosen count.
 */
#include "present/BarValueDecimals.h"

#include <gtest/gtest.h>

using namespace quellix;

namespace {

// Fifty bars with the fundamental at index 0, the largest harmonic at index 4 and half of it at
// index 6. With 2.4 the labels 2.4 and 1.2 need one decimal.
std::array<float, 50> bars(float fundamental, float largestHarmonic) {
    std::array<float, 50> values{};
    values[0] = fundamental;
    values[4] = largestHarmonic; // order 5
    values[6] = largestHarmonic / 2;
    return values;
}

TEST(BarValueDecimals, EnoughToTellTheHarmonicsApart) {
    const struct {
        const char* name;
        float harmonic;
        int chosen;
        int expected;
    } cases[] = {
        {"current in percent: whole numbers tell them apart", 32.5f, 0, 0},
        {"voltage in percent: one decimal", 2.4f, 0, 1},
        {"small voltage: two decimals", 0.34f, 0, 2},
        {"tiny: three decimals", 0.04f, 0, 3},
        {"the user's finer choice stays", 32.5f, 2, 2},
        {"no harmonics: the user's choice", 0.0f, 1, 1},
    };
    // For 0.34 the pair 0.34 and 0.17 needs two decimals, and the 100 at index 0 does not change
    // that.
    for (const auto& c : cases)
        EXPECT_EQ(BarValueDecimals(bars(100.0f, c.harmonic), 50, c.chosen), c.expected) << c.name;
    // the fundamental never decides
    EXPECT_EQ(BarValueDecimals(bars(100.0f, 0.34f), 50, 0), 2);
}

} // namespace
