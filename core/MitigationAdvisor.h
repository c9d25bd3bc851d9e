#pragma once

#include "core/AdviceCriterion.h"
#include "core/ConfigurationCosts.h"
#include "core/ProjectEstimate.h"

#include <optional>
#include <string>
#include <vector>

namespace quellix {

// What the advisor is asked: the criterion a design is to pass, at which point (PCC1 or PCC2), what the
// front ends cost and the voltage limits the verdicts use.
struct AdviceRequest {
    AdviceCriterion criterion = AdviceCriterion::Ieee519General;
    int pcc = PCC2;
    ConfigurationCosts costs = DefaultConfigurationCosts();
    VoltageLimits limits;
    // Up to this many designs, the search enumerates designs in cost order and proves the cheapest.
    double exactDesignLimit = 600000;
};

// The configurations one system can take: those the catalog offers its drive (series, supply voltage,
// motor power), and always the one it has. A linear load, or a drive the catalog has no model for,
// keeps its own.
struct SystemOptions {
    int system = 0; // index in the project, from 1
    int currentCode = 0;
    std::vector<int> codes;    // ascending
    std::string catalogNumber; // of the catalog's model; "" when there is none
    bool dcLinkChokeBuiltIn = false;
    bool acReactorBuiltIn = false;
};

// One system's change of front end.
struct ConfigurationChange {
    int system = 0; // index in the project, from 1
    int fromCode = 0;
    int toCode = 0;
    std::string catalogNumber; // what the system editor stores for the new configuration
    bool dcLinkChokeBuiltIn = false;
    bool acReactorBuiltIn = false;

    bool operator==(const ConfigurationChange&) const = default;
};

// A design: the changes from the project as it stands, its cost and the program's estimate of it.
struct DesignProposal {
    std::vector<ConfigurationChange> changes; // in system order
    double cost = 0;                          // of the whole design
    bool passes = false;
    ProjectEstimate estimate; // EstimateProject of the design
};

struct MitigationAdvice {
    AdviceCriterion criterion = AdviceCriterion::Ieee519General;
    int pcc = PCC2;
    bool passesNow = false;
    double currentCost = 0;
    ProjectEstimate current;                     // the design as it stands
    std::vector<SystemOptions> options;          // every system, in project order
    std::vector<DesignProposal> proposals;       // up to three distinct passing designs, cheapest first;
                                                 // when the design passes now, only cheaper ones
    std::optional<DesignProposal> bestReachable; // nothing passes: the design that comes closest
    std::vector<std::string> stillFails;         // what the closest design still fails
    bool exact = false; // the proposals were proven the cheapest by enumerating the designs in cost order
    // Without the exact search: the cost of the design the greedy search found, which the proposals
    // improve on; 0 when it found none.
    double baselineCost = 0;
};

inline constexpr int kMaxProposals = 3;

// The configurations every system of the project can take.
std::vector<SystemOptions> ConfigurationOptions(const Project& project);

// Finds the cheapest designs that pass `request`. Small projects are searched exactly, in cost order;
// large ones start from a greedy search (cheapest front ends first, then the change that takes the
// most distortion off per cost) and improve on it. Every proposal is checked with EstimateProject.
MitigationAdvice AdviseMitigation(const Project& project, const AdviceRequest& request);

// Applies the changes to the project: each changed system takes the new configuration, the catalog
// number and the built-in reactors, and keeps its name, motor, efficiency and count.
void ApplyConfigurationChanges(Project& project, const std::vector<ConfigurationChange>& changes);

} // namespace quellix
