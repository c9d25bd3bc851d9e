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
    std::array<float, kHarmonicOrders> harmonicAmpsByOrder{};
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

// The IEEE 519 check by order of the totals at one point, on the bus of that point: the voltage
// THD judged is the one shown, with the pre-existing distortion.
Ieee519OrderCheck CheckPointIeee519Orders(const PccFigures& totals, const SupplyInputs& supply, int pcc);
// One system's figures at a point against the limits of that point (the class of the totals'
// Isc/IL): a contribution, not judged.
Ieee519OrderCheck CheckContributionIeee519Orders(const PccFigures& system, const PccFigures& totals,
                                                 const SupplyInputs& supply, int pcc);

// Estimates the project as the wizard's refresh does (network, then the totals over every system),
// then each system on its own for its figures. Messages of the calculation go to `messages` once.
ProjectEstimate EstimateProject(const Project& project, InputSource& inputs, SupplyInputs& supply,
                                const VoltageLimits& limits, Results& results, Messages& messages);

} // namespace quellix
