#pragma once

// The worked examples: the reference figures of a few example systems, kept in one place for every test
// that checks them (engine, labels, command line). Each figure says where it comes from:
//
//   Hand    a hand calculation from the formulas, written beside the figure; it can be redone on a
//           calculator.
//   Script  a sum over the fifty harmonic orders, too long to do by hand, recomputed outside the engine by
//           tests/support/worked_examples.py (the formulas written out again in Python, on the stored
//           spectrum tables); a figure worked out from a Script figure counts as Script.
//
// No figure is merely the engine's own output kept as a regression reference: each one was worked out one
// of these two ways, and the engine agrees with it within the stated tolerance. Tolerances are the ones the
// tests have always used.

#include <gtest/gtest.h>

namespace quellix::testing {

enum class FigureSource { Hand, Script };

struct Figure {
    double value;
    double tolerance;
    FigureSource source;
};

// Expects a value within the figure's tolerance.
#define EXPECT_FIGURE(actual, figure) EXPECT_NEAR((actual), (figure).value, (figure).tolerance)

// ---------------------------------------------------------------------------------------------------
// The default supply (EstimateFixture, the SupplyInputs defaults, tests/fixtures/cli/six-pulse-example):
// a 50 000 kVA 13 800 V 8 %Z utility transformer and a 1 500 kVA 480 V 5.75 %Z customer transformer at
// 60 Hz, entered in kVA mode.
struct DefaultSupplyFigures {
    Figure customerRatedAmps;
    Figure customerShortCircuitAmps;
    Figure customerInductanceMicroH;
    Figure utilityRatedAmps;
    Figure utilityShortCircuitAmps;
    Figure utilityInductanceMicroH;
};

inline constexpr DefaultSupplyFigures kDefaultSupply{
    // 1 500 kVA / (√3 × 480 V)
    .customerRatedAmps = {1804.22, 0.01, FigureSource::Hand},
    // 1 804.22 A / 5.75 %
    .customerShortCircuitAmps = {31377.7, 0.1, FigureSource::Hand},
    // 480 V / (√3 × 31 377.7 A × 2π × 60 Hz)
    .customerInductanceMicroH = {23.428, 0.001, FigureSource::Hand},
    // 50 000 kVA / (√3 × 13 800 V)
    .utilityRatedAmps = {2091.85, 0.01, FigureSource::Hand},
    // 2 091.85 A / 8 %
    .utilityShortCircuitAmps = {26148.1, 0.1, FigureSource::Hand},
    // 13 800 V / (√3 × 26 148.1 A × 2π × 60 Hz)
    .utilityInductanceMicroH = {808.25, 0.01, FigureSource::Hand},
};

// The supply entered in Isc mode (tests/fixtures/cli/isc-mode-kw-preexisting): 30 000 A at 8 %Z and
// 13 800 V, 10 000 A at 5.75 %Z and 480 V. The ratings are derived back from the currents.
struct IscModeSupplyFigures {
    Figure customerKva;
    Figure utilityKva;
};

inline constexpr IscModeSupplyFigures kIscModeSupply{
    // √3 × 480 V × (5.75 % × 10 000 A) / 1 000
    .customerKva = {478.04, 0.01, FigureSource::Hand},
    // √3 × 13 800 V × (8 % × 30 000 A) / 1 000
    .utilityKva = {57365.5, 0.1, FigureSource::Hand},
};

// ---------------------------------------------------------------------------------------------------
// The six-pulse example: one drive with a plain 6-pulse front end (application type 1) for a 100 HP
// (74.6 kW) motor at 95 % efficiency on the default supply; six-pulse-example.QLXProj holds the same
// system. As a project of this one system it is also the example of the totals and the transformer
// loading. Figures at PCC2 unless named otherwise.
struct SixPulseExample {
    int applicationType;
    double motorKw;
    double efficiency;

    Figure inputKw;
    Figure fundamentalAmps;
    Figure shortCircuitRatio; // the spectrum's Rsc; also Isc/IL at PCC2 (the same quotient)
    Figure fifthHarmonicPercent;
    Figure currentThd; // the same at PCC1: the referral scales every order alike
    Figure harmonicAmps;
    Figure rmsAmps;
    Figure voltageThd;
    Figure voltageThdPcc1;
    Figure fundamentalAmpsPcc1;
    Figure iscToLoadPcc1;
    Figure iecFifthHarmonicLimit; // IEC limit of the 5th at this Rsce, percent
    // As a project of this one system:
    Figure kFactor;
    Figure totalLoadHp;
    Figure userTransformerDerating;
    Figure userTransformerCapacityAmps;
    Figure userTransformerLoadPercent;
};

inline constexpr SixPulseExample kSixPulse{
    .applicationType = 1,
    .motorKw = 74.6,
    .efficiency = 0.95,
    // 74.6 kW / 0.95
    .inputKw = {78.53, 0.01, FigureSource::Hand},
    // 78 526 W / (√3 × 480 V × 0.96 × 0.97)
    .fundamentalAmps = {101.43, 0.01, FigureSource::Hand},
    // 31 377.7 A / 101.43 A
    .shortCircuitRatio = {309.35, 0.01, FigureSource::Hand},
    // 0.9 × (75.4495 + (83.9233 − 75.4495) × (309.35 − 198.8) / (496.9 − 198.8)), between the six-pulse
    // table's last two columns
    .fifthHarmonicPercent = {70.73, 0.01, FigureSource::Hand},
    // √(Σ percent²), orders 2..50
    .currentThd = {94.33, 0.01, FigureSource::Script},
    // 101.43 A × 94.33 %
    .harmonicAmps = {95.68, 0.01, FigureSource::Script},
    // √(101.43² + 95.68²)
    .rmsAmps = {139.44, 0.01, FigureSource::Script},
    // 100 × √(Σ (h × Ih × 2π × 60 Hz × L)²) / (480 V / √3), orders 2..50
    .voltageThd = {2.14, 0.005, FigureSource::Script},
    // the same at 13 800 V with the utility's L
    .voltageThdPcc1 = {0.089, 0.0005, FigureSource::Script},
    // 101.43 A × 480 V / 13 800 V
    .fundamentalAmpsPcc1 = {3.528, 0.001, FigureSource::Hand},
    // 26 148.1 A / 3.528 A
    .iscToLoadPcc1 = {7411.5, 0.5, FigureSource::Hand},
    // 0.09 × 309.35 + 8
    .iecFifthHarmonicLimit = {35.8, 0.05, FigureSource::Hand},
    // Σ (h × Ih/I1)² / Σ (Ih/I1)², orders 1..50
    .kFactor = {23.66, 0.01, FigureSource::Script},
    // one 100 HP motor
    .totalLoadHp = {100.0, 1e-9, FigureSource::Hand},
    // √((1 + 0.15) / (0.15 × 23.66 + 1))
    .userTransformerDerating = {0.5028, 0.0001, FigureSource::Script},
    // 0.5028 × 1 804.22 A
    .userTransformerCapacityAmps = {907.1, 0.1, FigureSource::Script},
    // 101.43 A / 907.1 A
    .userTransformerLoadPercent = {11.2, 0.05, FigureSource::Script},
};

// Variants of the six-pulse example, each with one input changed.
struct SixPulseVariantFigures {
    // Application type 5 (3 % line reactor and 3 % DC-link reactor): the same Rsc on its own table.
    Figure reactorsFifthHarmonicPercent;
    Figure reactorsCurrentThd;
    // Application type 0 (linear load): the 100 HP motor's power factor 0.91 instead of 0.96 × 0.97.
    Figure linearLoadFundamentalAmps;
    // Two units in one system: the fundamental doubles, so Rsc halves to 154.68.
    Figure twoUnitsCurrentThd;
};

inline constexpr SixPulseVariantFigures kSixPulseVariants{
    // 0.9 × (25.512112 + (25.801405 − 25.512112) × (309.35 − 198.8) / (496.9 − 198.8))
    .reactorsFifthHarmonicPercent = {23.06, 0.01, FigureSource::Hand},
    // √(Σ percent²), orders 2..50
    .reactorsCurrentThd = {25.66, 0.01, FigureSource::Script},
    // 78 526 W / (0.91 × √3 × 480 V)
    .linearLoadFundamentalAmps = {103.79, 0.01, FigureSource::Hand},
    // √(Σ percent²) at Rsc 154.68, between the table's columns at 99.4 and 198.8
    .twoUnitsCurrentThd = {80.0, 0.05, FigureSource::Script},
};

// The six-pulse example as a project with a pre-existing load of 100 A rms at 20 % current THD.
struct PreExistingLoadFigures {
    Figure existingFundamentalAmps;
    Figure existingHarmonicAmps;
    Figure totalFundamentalAmps;
    Figure totalCurrentThd;
    Figure totalHarmonicAmps;
    Figure totalIscToLoad;
    Figure existingKva;
};

inline constexpr PreExistingLoadFigures kPreExistingLoad{
    // √(100² − 20²)
    .existingFundamentalAmps = {97.98, 0.01, FigureSource::Hand},
    // 20 % × 100 A
    .existingHarmonicAmps = {20.0, 1e-9, FigureSource::Hand},
    // 101.43 A + 97.98 A
    .totalFundamentalAmps = {199.41, 0.01, FigureSource::Hand},
    // √(Σ (100 × Ih / 199.41 A)² + 20²), orders 2..50
    .totalCurrentThd = {51.98, 0.01, FigureSource::Script},
    // √(95.68² + 20²)
    .totalHarmonicAmps = {97.75, 0.01, FigureSource::Script},
    // 31 377.7 A / 199.41 A
    .totalIscToLoad = {157.35, 0.01, FigureSource::Hand},
    // √3 × 97.98 A × 480 V / 1 000
    .existingKva = {81.46, 0.01, FigureSource::Hand},
};

// The pre-existing load project on a specified utility transformer of 5 000 kVA, 4 160 V, 6 %Z, with 3 %
// voltage THD already on the supply. PCC1 sees every current of PCC2, the existing load's as well,
// referred by the voltage ratio 480 V / 4 160 V = 0.115385.
struct SpecifiedPcc1Figures {
    double utilityKva;
    double utilityVolts;
    double utilityImpedancePercent;
    double existingVoltageThd;

    Figure utilityRatedAmps;
    Figure utilityShortCircuitAmps;
    Figure utilityInductanceMicroH;
    Figure totalFundamentalAmps;
    Figure totalHarmonicAmps;
    Figure totalCurrentThd; // the same as at PCC2: the referral scales the existing load alike
    Figure totalIscToLoad;
    Figure voltageThd;      // of the systems alone
    Figure voltageThdShown; // with the existing voltage distortion referred to PCC1
    Figure utilityTransformerCapacityAmps;
    Figure utilityTransformerLoadPercent;
};

inline constexpr SpecifiedPcc1Figures kSpecifiedPcc1{
    .utilityKva = 5000,
    .utilityVolts = 4160,
    .utilityImpedancePercent = 6,
    .existingVoltageThd = 3,
    // 5 000 kVA / (√3 × 4 160 V)
    .utilityRatedAmps = {693.93, 0.01, FigureSource::Hand},
    // 693.93 A / 6 %
    .utilityShortCircuitAmps = {11565.5, 0.1, FigureSource::Hand},
    // 4 160 V / (√3 × 11 565.5 A × 2π × 60 Hz)
    .utilityInductanceMicroH = {550.85, 0.01, FigureSource::Hand},
    // (101.43 A + 97.98 A) × 480 V / 4 160 V
    .totalFundamentalAmps = {23.009, 0.001, FigureSource::Hand},
    // 97.75 A × 480 V / 4 160 V
    .totalHarmonicAmps = {11.278, 0.001, FigureSource::Script},
    // √(Σ (100 × Ih × 0.115385 / 23.009 A)² + 20²), orders 2..50
    .totalCurrentThd = {51.98, 0.01, FigureSource::Script},
    // 11 565.5 A / 23.009 A
    .totalIscToLoad = {502.65, 0.01, FigureSource::Hand},
    // 100 × √(Σ (h × Ih × 0.115385 × 2π × 60 Hz × 550.85 µH)²) / (4 160 V / √3), orders 2..50
    .voltageThd = {0.6691, 0.0005, FigureSource::Script},
    // √((3 % × 0.115385)² + 0.6691²)
    .voltageThdShown = {0.7533, 0.0005, FigureSource::Script},
    // 0.5028 × 693.93 A: the K-factor leaves the existing load out, and 5 000 kVA has the eddy-loss
    // factor 0.15 of 1 500 kVA
    .utilityTransformerCapacityAmps = {348.9, 0.1, FigureSource::Script},
    // 23.009 A / 348.9 A
    .utilityTransformerLoadPercent = {6.59, 0.01, FigureSource::Script},
};

} // namespace quellix::testing
