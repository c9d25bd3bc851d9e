/*
 * Checks the spectrum tables: which pair of columns on a code's rsc axis brackets a given rsc, and
 * the per-order values interpolated linearly between those columns. One default-built
 * SpectrumTables is shared by every test and is only queried. InterpolateSpectrum returns an
 * OrderArray indexed directly by harmonic order.
 */
#include "core/Spectra.h"

#include <gtest/gtest.h>

using namespace quellix;

namespace {

const SpectrumTables tables;

// The first matching pair wins. For code 4 at 99.4, that point ends bracket 5–6 and also starts
// 6–7, and 5–6 is returned. Below the first point (0.0, 10.0) the bracket is 1–2. Above the last
// point lo and hi are both the last column: 8 for code 1 and, by these expectations, 6 for code
// 10.
TEST(Spectra, BracketSearchTakesTheFirstMatchingColumnPair) {
    struct Case {
        int code;
        double rsc;
        int lo, hi;
    };
    const Case cases[] = {
        {1, 50.0, 5, 6}, // between 49.7 and 99.4
        {4, 99.4, 5, 6}, // an inner point takes the bracket that ends there
        {1, 10.0, 1, 2},    {1, 0.0, 1, 2},   {1, 600.0, 8, 8}, // above the last point
        {10, 1000.0, 6, 6}, {10, 47.0, 2, 3},
    };
    for (const Case& c : cases) {
        const auto [lo, hi] = tables.FindRscBracket(c.code, c.rsc);
        EXPECT_EQ(lo, c.lo) << c.code << " at " << c.rsc;
        EXPECT_EQ(hi, c.hi) << c.code << " at " << c.rsc;
    }
}

// Trace of the 50.0 case: t = 0.3 / 49.7 ≈ 0.006036, so 42.38883 + 17.21637 × 0.006036 ≈ 42.4928.
TEST(Spectra, InterpolatesBetweenTheEnclosingColumns) {
    // 0.9 × 47.0987 + (0.9 × 66.228 − 0.9 × 47.0987) × t with t = 0.3 / 49.7
    EXPECT_NEAR(tables.InterpolateSpectrum(1, 50.0)[5], 42.4928, 5e-4);
    // at and below the first point the first column holds, scaled by 0.9
    EXPECT_NEAR(tables.InterpolateSpectrum(1, 10.0)[5], 27.04959, 1e-4);
    // 17.9 sits on the first point of code 1's axis, so it must give the same 27.04959 as 10.0
    // below it.
    EXPECT_NEAR(tables.InterpolateSpectrum(1, 17.9)[5], 27.04959, 1e-4);
    // a point on the axis gives exactly that column
    EXPECT_FLOAT_EQ(tables.InterpolateSpectrum(4, 99.4)[5], static_cast<float>(25.63712f * 0.9L));
}

// Above its axis code 10 takes its last column, where only orders 17 and 19 are non-zero; every
// other order from 2 up must be exactly zero, not merely small.
TEST(Spectra, EighteenPulseAboveTheAxisTakesTheLastColumn) {
    const OrderArray p = tables.InterpolateSpectrum(10, 1000.0);
    for (int h = 2; h <= kHarmonicOrders; ++h) {
        if (h == 17)
            EXPECT_FLOAT_EQ(p[17], 5.741f);
        else if (h == 19)
            EXPECT_FLOAT_EQ(p[19], 4.1f);
        else
            EXPECT_EQ(p[static_cast<size_t>(h)], 0.0f) << h;
    }
}

// Code 0 gives zero at every order from 2 for any rsc, including 0 and values far past any axis
// point.
TEST(Spectra, LinearLoadHasNoHarmonics) {
    for (double rsc : {0.0, 50.0, 10000.0}) {
        const OrderArray p = tables.InterpolateSpectrum(0, rsc);
        for (int h = 2; h <= kHarmonicOrders; ++h)
            EXPECT_EQ(p[static_cast<size_t>(h)], 0.0f);
    }
}

// Codes 2 and 3 must give identical arrays at every rsc tried. Code 9's 11th order must be code
// 8's times 1.3 / 1.15 at each rsc, so both come from one table with two factors. At 17.5: 4.92 ×
// 1.3 = 6.396 and 4.92 × 1.15 = 5.658.
TEST(Spectra, SharedAndScaledTables) {
    for (double rsc : {15.0, 33.3, 250.0, 900.0}) {
        const OrderArray three = tables.InterpolateSpectrum(3, rsc);
        EXPECT_EQ(tables.InterpolateSpectrum(2, rsc), three);
        const OrderArray twelveIso = tables.InterpolateSpectrum(8, rsc);
        const OrderArray twelveAuto = tables.InterpolateSpectrum(9, rsc);
        EXPECT_NEAR(twelveAuto[11] / twelveIso[11], 1.3 / 1.15, 1e-5) << rsc;
    }
    EXPECT_NEAR(tables.InterpolateSpectrum(9, 17.5)[11], 6.396, 1e-4);
    EXPECT_NEAR(tables.InterpolateSpectrum(8, 17.5)[11], 5.658, 1e-4);
}

TEST(Spectra, EightPercentReactorHasItsOwnSpectrum) {
    // An 8 % line reactor filters more than 5 % + 3 %: its 5th harmonic must be lower.
    const OrderArray eight = tables.InterpolateSpectrum(7, 17.9);
    const OrderArray fivePlusThree = tables.InterpolateSpectrum(6, 17.9);
    // Code 7's value at order 5 is its own column scaled by 0.9 like every other: 0.9 × 18.980244
    // ≈ 17.08222.
    EXPECT_NEAR(eight[5], 0.9 * 18.980244, 1e-4);
    EXPECT_LT(eight[5], fivePlusThree[5]);
}

} // namespace
