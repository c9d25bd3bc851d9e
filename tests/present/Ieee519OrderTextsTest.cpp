/*
 * Tests the texts built from a CheckIeee519Orders result: ordinal suffixes, the verdict, the
 * worst-order, current, voltage and load lines, and the per-order rows with limits, margins and
 * over flags. Each check is built from a Spectra spectrum, through pointCheck or directly, and is
 * then passed to Ieee519OrderViewTexts with a NumberFormat, so one check can be rendered in either
 * decimal style. The cases cover a failing point, background voltage distortion, values just over
 * a limit, even-order limits with three decimals, a system's contribution, class-boundary notes
 * and an Isc/IL that is not a number.
 */
#include "present/Ieee519OrderTexts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quellix;

namespace {

TEST(Ieee519OrderTexts, Ordinals) {
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3; 21, 22, 23 and 41 go back to "st",
    // "nd" and "rd".
    const std::pair<int, const char*> cases[] = {{2, "2nd"},   {3, "3rd"},   {4, "4th"},   {5, "5th"},
                                                 {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                 {22, "22nd"}, {23, "23rd"}, {41, "41st"}, {50, "50th"}};
    for (auto [order, text] : cases)
        EXPECT_EQ(OrdinalText(order), text);
}

// Orders 1..50 with the 5th of the current and the voltage set.
struct Spectra {
    // The index is the order minus one, so current[4] is the 5th, while the text rows are indexed
    // from kFirstCheckedOrder instead.
    std::array<float, kHarmonicOrders> current{}, voltage{};
    Spectra(float fifthCurrent, float fifthVoltage) {
        // The fundamental sits at 100 %, and every entry not set here stays zero.
        current[0] = voltage[0] = 100;
        current[4] = fifthCurrent;
        voltage[4] = fifthVoltage;
    }
};

// Fixes the load at 101.43 A and the bus at 480 V, so only Isc/IL, the spectrum and the three
// distortion figures vary between tests.
Ieee519OrderCheck pointCheck(const Spectra& s, float iscToLoad, float tdd, float vthd, float vthdOfSystems) {
    return CheckIeee519Orders({.scope = CheckScope::Point,
                               .iscToLoad = iscToLoad,
                               .loadAmps = 101.43f,
                               .currentThd = tdd,
                               .voltageThd = vthd,
                               .voltageThdOfSystems = vthdOfSystems,
                               .busVolts = 480,
                               .currentPercent = s.current,
                               .voltagePercent = s.voltage});
}

// The six-pulse example's 5th at PCC2: 70.73 % against 12 % at Isc/IL 309, on a 480 V bus.
TEST(Ieee519OrderTexts, FailingPointInBothNumberFormats) {
    const Spectra spectra(70.73f, 1.25f);
    const Ieee519OrderCheck check = pointCheck(spectra, 309.35f, 94.33f, 2.14f, 2.14f);

    const Ieee519OrderTexts point = Ieee519OrderViewTexts(check, NumberFormat{".", ","});
    EXPECT_EQ(point.verdict, "IEEE 519-2014: No");
    // The margin is the limit minus the value: 12.00 - 70.73 = -58.73, and a negative margin marks
    // the order as over.
    EXPECT_EQ(point.worst, "Worst order: 5th harmonic current, 70.73 % against 12.00 % (margin -58.73 %)");
    // Isc/IL 309.35 lies in the 100 to 1000 class, whose TDD limit is 15.00 %, and it is printed
    // with one decimal as 309.4.
    EXPECT_EQ(point.currentLine, "I (TDD): 94.33 % against 15.00 % (Isc/IL 309.4, class 100 to 1000)");
    EXPECT_EQ(
        point.voltageLine,
        "V (THD): 2.14 % against 8.00 % (of which these systems: 2.14 %), each order 5.00 % (bus 480 V)");
    EXPECT_EQ(point.loadLine, "IL at this point: 101.4 A, the estimated full-load fundamental current of the "
                              "project (a design-stage stand-in for the maximum demand current).");
    const OrderRowTexts& fifth = point.rows[5 - kFirstCheckedOrder];
    EXPECT_EQ(fifth.order, "5");
    EXPECT_EQ(fifth.current, "70.73");
    EXPECT_EQ(fifth.currentLimit, "12.00");
    EXPECT_EQ(fifth.currentMargin, "-58.73");
    EXPECT_TRUE(fifth.currentOver);
    // A 5th-order voltage of 1.25 % against the 5.00 % per-order limit leaves 3.75, so this order
    // is not over.
    EXPECT_EQ(fifth.voltageMargin, "3.75");
    EXPECT_FALSE(fifth.voltageOver);
    // The 7th is zero in Spectra, so it stays within its limit.
    EXPECT_FALSE(point.rows[7 - kFirstCheckedOrder].currentOver);

    // Swapping the separators changes only the decimal mark in these texts; the words stay the
    // same.
    const Ieee519OrderTexts comma = Ieee519OrderViewTexts(check, NumberFormat{",", "."});
    EXPECT_EQ(comma.rows[5 - kFirstCheckedOrder].current, "70,73");
    EXPECT_EQ(
        comma.voltageLine,
        "V (THD): 2,14 % against 8,00 % (of which these systems: 2,14 %), each order 5,00 % (bus 480 V)");
}

// 8.0 % before the drives, which add 1.26 %: the point is judged on the 8.10 % it shows, the drives' part
// beside it.
TEST(Ieee519OrderTexts, BackgroundVoltageDistortion) {
    const Spectra spectra(1, 0.5f);
    // The point shows 8.10 % against 8.00 % and fails, although the drives' own share is only 1.26
    // %; at 7.61 % with the same share it passes.
    const Ieee519OrderTexts over = Ieee519OrderViewTexts(pointCheck(spectra, 309.35f, 2, 8.10f, 1.26f), {});
    EXPECT_EQ(over.verdict, "IEEE 519-2014: No");
    EXPECT_EQ(
        over.voltageLine,
        "V (THD): 8.10 % against 8.00 % (of which these systems: 1.26 %), each order 5.00 % (bus 480 V)");
    const Ieee519OrderTexts within = Ieee519OrderViewTexts(pointCheck(spectra, 309.35f, 2, 7.61f, 1.26f), {});
    EXPECT_EQ(within.verdict, "IEEE 519-2014: Yes");
}

// A TDD or THD is judged unrounded: one just over its limit never reads equal to it.
TEST(Ieee519OrderTexts, AValueJustOverItsLimitNeverReadsEqualToIt) {
    const Spectra spectra(1, 0.5f);
    struct Case {
        const char* name;
        float tdd, vthd;
        const char* currentStart;
        const char* voltageStart;
    };
    const Case cases[] = {
        {"both well within", 4.5f, 7.5f, "I (TDD): 4.50 % against 5.00 %", "V (THD): 7.50 % against 8.00 %"},
        {"equal complies", 5.0f, 8.0f, "I (TDD): 5.00 % against 5.00 %", "V (THD): 8.00 % against 8.00 %"},
        {"just over", 5.004f, 8.0014f, "I (TDD): 5.004 % against 5.00 %", "V (THD): 8.001 % against 8.00 %"},
        {"barely over", 5.0001f, 8.00002f, "I (TDD): 5.0001 % against 5.00 %",
         "V (THD): 8.00002 % against 8.00 %"},
    };
    for (const Case& c : cases) {
        // Isc/IL 10 puts the point in the class below 20, whose TDD limit is 5.00 %; the 480 V bus
        // gives the 8.00 % THD limit.
        const Ieee519OrderCheck check = pointCheck(spectra, 10, c.tdd, c.vthd, 1);
        const Ieee519OrderTexts texts = Ieee519OrderViewTexts(check, {});
        // The value gains decimals until it differs from the limit: 5.004 shows three, 5.0001 four
        // and 8.00002 five, while the limit keeps two.
        EXPECT_TRUE(texts.currentLine.starts_with(c.currentStart)) << c.name << ": " << texts.currentLine;
        EXPECT_TRUE(texts.voltageLine.starts_with(c.voltageStart)) << c.name << ": " << texts.voltageLine;
        // The over flags use a strict comparison, so a value equal to its limit complies and
        // anything above it is flagged.
        EXPECT_EQ(check.tddOver, c.tdd > 5.0f) << c.name;
        EXPECT_EQ(check.voltageThdOver, c.vthd > 8.0f) << c.name;
    }
}

// Even orders hold three-decimal limits: the row shows the value, the limit and the margin with three.
TEST(Ieee519OrderTexts, ExactQuarterLimitsShowThreeDecimals) {
    Spectra spectra(0, 0);
    spectra.current[11] = 0.9f;  // the 12th, against 0.875 in the 20 to 50 class
    spectra.current[35] = 0.07f; // the 36th, against 0.125
    // Isc/IL 30 selects the 20 to 50 class, where the 5th-order limit is 7.00.
    const Ieee519OrderTexts texts = Ieee519OrderViewTexts(pointCheck(spectra, 30, 1, 1, 1), {});
    const OrderRowTexts& twelfth = texts.rows[12 - kFirstCheckedOrder];
    EXPECT_EQ(twelfth.current, "0.900");
    EXPECT_EQ(twelfth.currentLimit, "0.875");
    // 0.875 - 0.900 = -0.025, so the 12th is over and, being the only order over, becomes the
    // worst order.
    EXPECT_EQ(twelfth.currentMargin, "-0.025");
    EXPECT_TRUE(twelfth.currentOver);
    const OrderRowTexts& thirtySixth = texts.rows[36 - kFirstCheckedOrder];
    EXPECT_EQ(thirtySixth.currentLimit, "0.125");
    // 0.125 - 0.070 = 0.055, a positive margin, so the 36th is within.
    EXPECT_EQ(thirtySixth.currentMargin, "0.055");
    EXPECT_FALSE(thirtySixth.currentOver);
    EXPECT_EQ(texts.rows[5 - kFirstCheckedOrder].currentLimit, "7.00");
    EXPECT_EQ(texts.worst, "Worst order: 12th harmonic current, 0.900 % against 0.875 % (margin -0.025 %)");
}

// A system's sheet shows its own figures against the limits of the point, titled as a contribution.
TEST(Ieee519OrderTexts, SystemContributionHasNoVerdict) {
    const Spectra spectra(70.73f, 1.25f);
    // No voltageThdOfSystems is given here, and the voltage line carries no "of which" part.
    const Ieee519OrderCheck check = CheckIeee519Orders({.scope = CheckScope::SystemContribution,
                                                        .iscToLoad = 30.26f,
                                                        .loadAmps = 1728.0f,
                                                        .currentThd = 94.33f,
                                                        .voltageThd = 2.14f,
                                                        .busVolts = 480,
                                                        .currentPercent = spectra.current,
                                                        .voltagePercent = spectra.voltage});
    const Ieee519OrderTexts texts = Ieee519OrderViewTexts(check, {});
    EXPECT_EQ(texts.verdict, "Contribution of this system (no verdict of its own)");
    // A contribution compares its own THD with the TDD limit of the point's class: Isc/IL 30.26
    // falls in 20 to 50, whose limit is 8.00 %.
    EXPECT_EQ(texts.currentLine,
              "I (THD) of this system: 94.33 % against the point's TDD limit 8.00 % (Isc/IL of "
              "the point 30.3, class 20 to 50)");
    EXPECT_EQ(texts.voltageLine,
              "V (THD) of this system: 2.14 % against 8.00 %, each order 5.00 % (bus 480 V)");
    // The 5th is the same 70.73 % as in the failing point, but the 20 to 50 class limits it to
    // 7.00, so the margin is 7.00 - 70.73 = -63.73.
    EXPECT_EQ(texts.worst, "Worst order: 5th harmonic current, 70.73 % against 7.00 % (margin -63.73 %)");
    // The default NumberFormat groups thousands with a comma, so 1728 A reads 1,728.0.
    EXPECT_EQ(texts.loadLine.rfind("IL at this point: 1,728.0 A, the estimated full-load", 0), 0u);
}

TEST(Ieee519OrderTexts, NearClassBoundaryIsSaid) {
    const Spectra spectra(1, 0.5f);
    struct Case {
        float iscToLoad;
        const char* note;
    };
    // Each note names the class that a 10 % change of IL would reach. For example, 105 / 1.1 ≈
    // 95.5 drops below 100 and 19 / 0.9 ≈ 21.1 rises above 20. 309.35 stays inside 100 to 1000
    // either way, so it gets no note.
    const Case cases[] = {
        {105, "A 10 % larger load current would put this point in the 50 to 100 class."},
        {52, "A 10 % larger load current would put this point in the 20 to 50 class."},
        {19, "A 10 % smaller load current would put this point in the 20 to 50 class."},
        {1000, "A 10 % smaller load current would put this point in the class above 1000."},
        {21, "A 10 % larger load current would put this point in the class below 20."},
        {309.35f, ""},
    };
    for (const Case& c : cases) {
        const Ieee519OrderCheck check = pointCheck(spectra, c.iscToLoad, 1, 1, 1);
        EXPECT_EQ(ClassBoundaryText(check), c.note) << c.iscToLoad;
        const std::string load = Ieee519OrderViewTexts(check, {}).loadLine;
        // The note must close the load line; an empty note always matches.
        EXPECT_EQ(load.size() >= std::string(c.note).size() &&
                      load.compare(load.size() - std::string(c.note).size(), std::string::npos, c.note) == 0,
                  true)
            << load;
    }
    // 1000 itself still belongs to the 100 to 1000 class; only a 10 % smaller load current would
    // move it out.
    EXPECT_EQ(Ieee519OrderViewTexts(pointCheck(spectra, 1000, 1, 1, 1), {}).currentLine,
              "I (TDD): 1.00 % against 15.00 % (Isc/IL 1,000.0, class 100 to 1000)");
}

TEST(Ieee519OrderTexts, IscToLoadWithoutClassIsAnError) {
    const Spectra spectra(1, 0.5f);
    // A NaN Isc/IL yields an error verdict and no current limits, while the voltage limits still
    // apply.
    const Ieee519OrderTexts texts = Ieee519OrderViewTexts(pointCheck(spectra, std::nanf(""), 3, 1, 1), {});
    EXPECT_EQ(texts.verdict, "IEEE 519-2014: Error (Isc/IL is not a positive finite number)");
    EXPECT_EQ(texts.currentLine,
              "I (TDD): 3.00 %, no limits: the Isc/IL of the point is not a positive finite number");
    const OrderRowTexts& fifth = texts.rows[5 - kFirstCheckedOrder];
    EXPECT_EQ(fifth.current, "1.00");
    // Current limits need a class, so this cell is empty, while the voltage limit of 5.00 stays.
    EXPECT_EQ(fifth.currentLimit, "");
    EXPECT_EQ(fifth.voltageLimit, "5.00");
}

} // namespace
