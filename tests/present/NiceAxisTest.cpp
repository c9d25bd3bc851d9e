#include "present/NiceAxis.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace quellix {
namespace {

struct NiceAxisCase {
    const char* name;
    double largestValue;
    double expectedMaximum;
};

// Expected values follow the rounding rule: the first tenth of the first decade not below x.
const NiceAxisCase kCases[] = {
    {"worked example 37.2", 37.2, 40},
    {"exact decade 100", 100, 100},
    {"just above a decade", 101, 200},
    {"small percentage 0.034", 0.034, 0.04},
    {"2.5 rounds up to 3", 2.5, 3},
    {"empty spectrum", 0, 100},
    {"exact tenth stays", 40, 40},
    {"above nine tenths goes to the decade", 9.01, 10},
    {"one is its own decade", 1, 1},
    {"smallest decade", 0.0000005, 0.0000005},
    {"below the smallest decade", 1e-9, 1e-7},
    {"real amperes", 71.7, 80},
    {"largest decade", 10000000, 10000000},
    {"nine tenths of the largest decade", 8500000, 9000000},
    {"above the largest decade is kept", 12345678.5, 12345678.5},
};

class NiceAxisTable : public ::testing::TestWithParam<NiceAxisCase> {};

TEST_P(NiceAxisTable, RoundsToTheFirstTenthOfTheDecade) {
    EXPECT_DOUBLE_EQ(NiceAxisMaximum(GetParam().largestValue), GetParam().expectedMaximum);
}

INSTANTIATE_TEST_SUITE_P(NiceAxis, NiceAxisTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NiceAxisCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(NiceAxis, SmallMaximaAreTheDecimalNumbersTheyStandFor) {
    // A chart's axis labels and its step (maximum / 10) print these; 0.4 · 0.1 would not be 0.04.
    EXPECT_EQ(NiceAxisMaximum(0.034), 0.04);
    EXPECT_EQ(NiceAxisMaximum(0.25), 0.3);
    EXPECT_EQ(NiceAxisMaximum(0.00061), 0.0007);
}

TEST(NiceAxis, NotANumberIsReturnedSoThatTheChartScalesItself) {
    // No decade is >= NaN, so the rule "above 10^7 the maximum is x" applies; callers then see a
    // maximum that is not > 0 and switch to automatic scaling.
    EXPECT_TRUE(std::isnan(NiceAxisMaximum(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
} // namespace quellix
