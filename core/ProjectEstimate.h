#pragma once

#include "core/HarmonicEngine.h"
#include "core/Ieee519OrderCheck.h"
#include "core/Messages.h"
#include "core/ProjectModel.h"
#include "core/Results.h"

#include <array>
#include <string>
#include <vector>

namespace quellix {

// Figures of one point of common coupling, orders 1..50 in the arrays (index 0 is order 1).
struct PccFigures {
    float fundamentalAmps = 0;
    float harmonicAmps = 0;
    float rmsAmps = 0;
    float currentThd = 0;
    float voltageThd = 0;
    float voltageThdShown = 0; // totals only: with the pre-existing voltage distortion
    float iscToLoad = 0;
    float kFactor = 1;                // totals only
    float transformerLoadPercent = 0; // totals only
    bool ieee519Special = false;
    bool ieee519General = false;
    bool ieee519Dedicated = false;
    bool iec = false;
    int ieee519IndividualViolations = 0;
    std::array<float, kHarmonicOrders> harmonicAmps_{};
    std::array<float, kHarmonicOrders> harmonicPercent{};
    std::array<float, kHarmonicOrders> harmonicVolts{};
    std::array<float, kHarmonicOrders> harmonicVoltPercent{};
};

struct SystemEstimate {
    int index = 0;
    DriveSystem system;
    std::string description;
    bool completed = false; // false when the estimation stopped on a fault
    float inputKw = 0;
    float rsc = 0;
    std::array<PccFigures, 2> pcc; // PCC1, PCC2 (PCC3 always equals PCC2)
};

struct ProjectEstimate {
    TotalsOutcome outcome = TotalsOutcome::NoSystems;
    NetworkQuantities network;
    SupplyInputs supply; // after the derivation (Isc mode fills in the kVA ratings)
    std::vector<SystemEstimate> systems;
    double totalLoad = 0;
    std::array<PccFigures, 2> totals;
    std::string message;             // the supply consistency message, "" when none
    std::vector<std::string> errors; // messages the calculation showed
};

// The IEEE 519-2014 check of one point's figures on the bus of that point.
Ieee519OrderCheck CheckIeee519Orders(const PccFigures& figures, const SupplyInputs& supply, int pcc);

// Estimates the project as the wizard's refresh does (network, then the totals over every system),
// then each system on its own for its figures. Messages of the calculation go to `messages` once.
ProjectEstimate EstimateProject(const Project& project, InputSource& inputs, SupplyInputs& supply,
                                const VoltageLimits& limits, Results& results, Messages& messages);

} // namespace quellix
