#pragma once

#include "core/Spectra.h"

#include <array>
#include <cstdint>

namespace quellix {

enum Pcc : int { PCC1 = 0, PCC2 = 1, PCC3 = 2 };
constexpr int kPccCount = 3;

// The IEEE 519 voltage THD limits of the three levels, in percent: special applications, general
// systems and dedicated systems. The settings keep them under "VL_SPECIAL", "VL_GENERAL" and
// "VL_DEDICATED".
struct VoltageLimits {
    float specialThdPercent = 3.0f;
    float generalThdPercent = 5.0f;
    float dedicatedThdPercent = 10.0f;
};

enum VoltageLevel : int { LevelSpecial = 0, LevelGeneral = 1, LevelDedicated = 2 };

// Isc/IL class 2..6 of IEEE 519.
int IscToLoadClass(float iscToLoad);
float TddLimitOfClass(int isclClass);

// IEEE 519 limit of one harmonic order (1..50), percent of the fundamental, for an Isc/IL class.
float Ieee519IndividualLimit(int order, int isclClass);
// The value 100 × percent must reach to lie above `limit` once rounded to two decimals (halves up):
// 100·limit + 0.5. A value equal to its limit complies.
double AboveLimitThreshold(float limit);
inline bool AboveIndividualLimit(float percent, float limit) {
    return static_cast<double>(percent) * 100.0 >= AboveLimitThreshold(limit);
}
// Orders whose percentage, rounded to two decimals, lies above its individual limit.
int CountIndividualHarmonicViolations(const OrderArray& percent, int isclClass);

struct IecLimits {
    float IecLimitThc = 0;
    float IecLimitPwhc = 0;
    float IecLimitI5 = 0;
    float IecLimitI7 = 0;
    float IecLimitI11 = 0;
    float IecLimitI13 = 0;
};
IecLimits IecLimitsFor(float rsce);

// What one point of common coupling contributes to a compliance check.
struct PccComplianceInput {
    float iscToLoad = 0;
    float currentThd = 0;
    float voltageThd = 0;
    float iecThdMetric = 0;
    const OrderArray* percent = nullptr;
    const OrderArray* weighted = nullptr;
};

// Counters and Yes/No verdicts of one result set (a system, or the project totals).
struct ComplianceSet {
    std::array<int, kPccCount> TddViolations{};
    std::array<std::array<int, kPccCount>, 3> VoltageViolations{}; // [level][pcc]
    std::array<int, kPccCount> IecViolations{};
    std::array<std::uint8_t, kPccCount> Ieee519SpecialPass{};
    std::array<std::uint8_t, kPccCount> Ieee519GeneralPass{};
    std::array<std::uint8_t, kPccCount> Ieee519DedicatedPass{};
    std::array<std::uint8_t, kPccCount> IecPass{};
    // Reported beside the verdicts; the IEEE verdicts rest on the distortion test alone.
    std::array<int, kPccCount> IndividualHarmonicViolations{};
};

// Runs every test on a cleared set. Comparisons are strict: a value equal to its limit complies.
void EvaluateCompliance(const std::array<PccComplianceInput, kPccCount>& input, const VoltageLimits& limits,
                        ComplianceSet& set);

} // namespace quellix
