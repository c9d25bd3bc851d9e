#pragma once

#include "core/Compliance.h"
#include "core/Network.h"
#include "core/ProjectEstimate.h"
#include "core/Spectra.h"

#include <array>
#include <string>

namespace quellix {

constexpr int kSlotCount = 15;
constexpr int kSystemSlots = 14; // slots 0..13 hold single-system results
constexpr int TotalSlot = 14;

// Result slot of an application type; -1 for a code outside 0..13.
int ConfigSlot(int applicationType);

using SlotArray = std::array<std::array<OrderArray, kSlotCount>, kPccCount>; // [pcc][slot][h]
template <typename T> using PerPcc = std::array<T, kPccCount>;
template <typename T> using PerSystemSlot = std::array<T, kSystemSlots>;

// Results of the system estimated last.
struct SystemSummary {
    PerPcc<float> SystemFundamentalAmps{};
    PerPcc<float> SystemHarmonicAmps{};
    PerPcc<float> SystemCurrentThd{};
    PerPcc<float> SystemRmsAmps{};
    PerPcc<float> SystemPhaseVolts{};
    PerPcc<float> SystemHarmonicVolts{};
    PerPcc<float> SystemVoltageThd{};
    PerPcc<float> SystemIscToLoad{};
};

struct ProjectTotals {
    PerPcc<float> TotalFundamentalAmps{};
    PerPcc<float> TotalHarmonicAmps{};
    PerPcc<float> TotalRmsAmps{};
    PerPcc<float> TotalCurrentThd{};
    PerPcc<float> TotalVoltageThd{};
    PerPcc<float> TotalVoltageThdShown{}; // with the pre-existing voltage distortion added
    PerPcc<float> TotalIscToLoad{};
    std::array<float, 2> TotalKFactor{}; // PCC1, PCC2
    double ExistingFundamentalAmps = 0;
    double ExistingHarmonicAmps = 0;
    double ExistingKva = 0;
    double TotalLoad = 0; // kW or HP by the project's units
};

struct TransformerLoading {
    std::array<float, 2> TransformerEddyLossFactor{};
    std::array<float, 2> TransformerKFactor{};
    std::array<float, 2> TransformerDerating{};
    std::array<float, 2> TransformerCapacityAmps{};
    std::array<float, 2> TransformerLoadAmps{};
    std::array<float, 2> TransformerLoadPercent{};
    bool completed = false; // the last run ended without a fault
    bool overloaded(int transformer) const {
        return TransformerLoadPercent[static_cast<size_t>(transformer)] > 100.0f;
    }
};

// Every result of the engine: its working arrays, private to the core. EstimateSession owns one;
// the windows, the report and the command line read a ProjectEstimate.
struct Results {
    SlotArray HarmonicAmps{};
    SlotArray HarmonicPercent{};
    SlotArray WeightedHarmonic{};
    SlotArray HarmonicVolts{};
    SlotArray HarmonicVoltPercent{};

    PerSystemSlot<float> SlotInputKw{};
    PerSystemSlot<float> SlotFundamentalAmps{};
    PerSystemSlot<float> SlotShortCircuitRatio{};
    PerPcc<PerSystemSlot<float>> SlotHarmonicAmps{};
    PerPcc<PerSystemSlot<float>> SlotRmsAmps{};
    PerPcc<PerSystemSlot<float>> SlotSpectrumThd{};
    PerPcc<PerSystemSlot<float>> SlotCurrentThd{};
    PerPcc<PerSystemSlot<float>> SlotHarmonicVolts{};
    PerPcc<PerSystemSlot<float>> SlotVoltageThd{};
    PerPcc<PerSystemSlot<float>> SlotIscToLoad{};

    SystemSummary system;
    ComplianceSet systemCompliance;
    ProjectTotals totals;
    ComplianceSet totalCompliance;
    NetworkQuantities network;
    TransformerLoading loading;
    std::string consistencyMessage; // the wizard's message line; empty when there is nothing to say

    // Slots 0..13 written since they were last cleared (bit s for slot s), so that clearing touches
    // only those.
    unsigned writtenSlots = 0;
};

} // namespace quellix
