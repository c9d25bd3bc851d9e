/*
 * Evaluates IEEE 519 and IEC harmonic limits at each point of common coupling. The Isc/IL ratio
 * picks an IEEE class from 2 to 6, and the class gives the TDD limit and the per-order limits; the
 * same ratio, taken as Rsce, gives the IEC limits. EvaluateCompliance fills a ComplianceSet in
 * stages: the TDD counters, the voltage counters of each level, the three IEEE verdicts built from
 * those, then the IEC count and verdict and the individual-order count.
 */
#include "core/Compliance.h"

#include <cmath>

namespace quellix {

// The bands are half-open: [0,20) is class 2, [20,50) class 3, [50,100) class 4 and [100,1000)
// class 5. A value of 1000 or more, a negative value and NaN all fall through to class 6; for
// example, 50 is class 4.
int IscToLoadClass(float iscToLoad) {
    static constexpr float bounds[] = {0, 20, 50, 100, 1000};
    for (int k = 0; k < 4; ++k)
        if (bounds[k] <= iscToLoad && iscToLoad < bounds[k + 1])
            return k + 2;
    return 6;
}

// Every class outside 2..5, including 6, gets the 20 % limit.
float TddLimitOfClass(int isclClass) {
    switch (isclClass) {
    case 2:
        return 5.0f;
    case 3:
        return 8.0f;
    case 4:
        return 12.0f;
    case 5:
        return 15.0f;
    default:
        return 20.0f;
    }
}

float Ieee519IndividualLimit(int order, int isclClass) {
    // Rows: odd 3..9, even 2..10, odd 11..15, even 12..16, odd 17..21, even 18..22, odd 23..33,
    // even 24..34, odd 35..49, even 36..50; columns: classes 2..6.
    static constexpr float table[10][5] = {
        {4, 7, 10, 12, 15},          {1, 1.75f, 2.5f, 3, 3.75f},
        {2, 3.5f, 4.5f, 5.5f, 7},    {0.5f, 0.88f, 1.13f, 1.38f, 1.75f},
        {1.5f, 2.5f, 4, 5, 6},       {0.38f, 0.63f, 1, 1.25f, 1.5f},
        {0.6f, 1, 1.5f, 2, 2.5f},    {0.15f, 0.25f, 0.38f, 0.5f, 0.63f},
        {0.3f, 0.5f, 0.7f, 1, 1.4f}, {0.08f, 0.13f, 0.18f, 0.25f, 0.35f},
    };
    // The fundamental's limit is 100 %, so order 1 counts as a violation only when its percentage
    // rounds above 100.
    if (order == 1)
        return 100.0f;
    // A class outside 2..6 is treated as class 6.
    const int column = (isclClass < 2 || isclClass > 6 ? 6 : isclClass) - 2;
    const bool odd = order % 2 == 1;
    // Each band ends at 10, 16, 22 or 34, and orders above 34 share the last band. For example,
    // order 13 is odd in band 1, so it uses row 2; class 4 is column 2, which gives a limit of
    // 4.5.
    int band;
    if (order <= 10)
        band = 0;
    else if (order <= 16)
        band = 1;
    else if (order <= 22)
        band = 2;
    else if (order <= 34)
        band = 3;
    else
        band = 4;
    return table[band * 2 + (odd ? 0 : 1)][column];
}

double AboveLimitThreshold(float limit) {
    // Rounding 100·limit absorbs float error in limits such as 0.38f, which becomes exactly 38.
    // For example, the limit 4.5 gives 450.5, so 4.505 % counts as above the limit and 4.504 %
    // does not.
    return std::round(static_cast<double>(limit) * 100.0) + 0.5;
}

namespace {

// AboveLimitThreshold of every class and order, worked out once.
struct IndividualThresholds {
    // Rows 0 and 1 and index 0 of each row stay zero and are never read.
    std::array<std::array<double, kHarmonicOrders + 1>, 7> scaled{};
    IndividualThresholds() {
        for (int cls = 2; cls <= 6; ++cls)
            for (int h = 1; h <= kHarmonicOrders; ++h)
                scaled[static_cast<size_t>(cls)][static_cast<size_t>(h)] =
                    AboveLimitThreshold(Ieee519IndividualLimit(h, cls));
    }
};

} // namespace

int CountIndividualHarmonicViolations(const OrderArray& percent, int isclClass) {
    static const IndividualThresholds thresholds;
    const auto& row = thresholds.scaled[static_cast<size_t>(isclClass < 2 || isclClass > 6 ? 6 : isclClass)];
    int count = 0;
    for (size_t h = 1; h <= kHarmonicOrders; ++h)
        count += static_cast<double>(percent[h]) * 100.0 >= row[h];
    return count;
}

IecLimits IecLimitsFor(float rsce) {
    IecLimits limits;
    if (rsce < 0) {
        limits = {13.0f, 22.0f, 10.7f, 7.2f, 3.1f, 2.0f};
    } else if (rsce >= 350) {
        limits = {48.0f, 45.0f, 40.0f, 25.0f, 15.0f, 10.0f};
    } else {
        const long double r = rsce;
        limits.IecLimitThc = static_cast<float>(0.11L * r + 9.0L);
        limits.IecLimitPwhc = static_cast<float>(0.07L * r + 20.0L);
        limits.IecLimitI5 = static_cast<float>(0.09L * r + 8.0L);
        limits.IecLimitI7 = static_cast<float>(0.06L * r + 5.0L);
        limits.IecLimitI11 = static_cast<float>(0.04L * r + 2.0L);
        limits.IecLimitI13 = static_cast<float>(0.025L * r + 1.2L);
    }
    return limits;
}

void EvaluateCompliance(const std::array<PccComplianceInput, kPccCount>& input, const VoltageLimits& limits,
                        ComplianceSet& set) {
    for (int pcc : {PCC1, PCC2}) {
        const int cls = IscToLoadClass(input[pcc].iscToLoad);
        // Only PCC1 and PCC2 are tested against their TDD limit; PCC3 copies the PCC2 result, so
        // its own current THD is not used here.
        set.TddViolations[pcc] = input[pcc].currentThd > TddLimitOfClass(cls) ? 1 : 0;
    }
    set.TddViolations[PCC3] = set.TddViolations[PCC2];

    const float levelLimits[3] = {limits.specialThdPercent, limits.generalThdPercent,
                                  limits.dedicatedThdPercent};
    // Counters are incremented, not assigned, which is why the set must start cleared.
    for (int level = 0; level < 3; ++level)
        for (int pcc = 0; pcc < kPccCount; ++pcc)
            if (input[pcc].voltageThd > levelLimits[level])
                ++set.VoltageViolations[level][pcc];

    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        auto pass = [&](int level) {
            // A level passes only with no voltage violation at that level and no TDD violation at
            // the point.
            return set.VoltageViolations[level][pcc] == 0 && set.TddViolations[pcc] == 0 ? 1 : 0;
        };
        set.Ieee519SpecialPass[pcc] = static_cast<std::uint8_t>(pass(LevelSpecial));
        set.Ieee519GeneralPass[pcc] = static_cast<std::uint8_t>(pass(LevelGeneral));
        set.Ieee519DedicatedPass[pcc] = static_cast<std::uint8_t>(pass(LevelDedicated));
    }

    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        const PccComplianceInput& in = input[pcc];
        const OrderArray& percent = *in.percent;
        const OrderArray& weighted = *in.weighted;
        const IecLimits iec = IecLimitsFor(in.iscToLoad);
        long double weightedSum = 0;
        // The partial weighted harmonic current is the square root of the sum of weighted orders
        // 14 through 40.
        for (int h = 14; h <= 40; ++h)
            weightedSum += weighted[static_cast<size_t>(h)];
        const long double pwhc = std::sqrt(weightedSum);
        int violations = 0;
        // Each of the six IEC tests adds at most one. The verdict counts whatever the set already
        // held, so it passes only when the total stays zero.
        violations += in.iecThdMetric > iec.IecLimitThc;
        violations += pwhc > iec.IecLimitPwhc;
        violations += percent[5] > iec.IecLimitI5;
        violations += percent[7] > iec.IecLimitI7;
        violations += percent[11] > iec.IecLimitI11;
        violations += percent[13] > iec.IecLimitI13;
        set.IecViolations[pcc] += violations;
        set.IecPass[pcc] = set.IecViolations[pcc] == 0 ? 1 : 0;
        set.IndividualHarmonicViolations[pcc] =
            CountIndividualHarmonicViolations(percent, IscToLoadClass(in.iscToLoad));
    }
}

} // namespace quellix
