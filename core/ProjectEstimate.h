#pragma once

#include "core/Compliance.h"
#include "core/Ieee519OrderCheck.h"
#include "core/Messages.h"
#include "core/Network.h"
#include "core/ProjectModel.h"
#include "core/SupplyInputs.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quellix {

inline constexpr const char* kCalculationError0001 = "Calculation Error Code: 0001";
inline constexpr const char* kCalculationError0002 = "Calculation Error Code: 0002";
inline constexpr const char* kUserTransformerSizing =
    "The user transformer is sized incorrectly compared to the utility transformer!";
inline constexpr const char* kUtilityOverloaded =
    "Utility transformer is overloaded to support defined systems.";
inline constexpr const char* kUserOverloaded = "User transformer is overloaded to support defined systems.";

enum class TotalsOutcome { NoSystems, Completed, Failed };

enum Transformer : int { UtilityTransformer = 0, UserTransformer = 1 };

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

// One drive system estimated on its own on the project's supply.
struct SystemEstimate {
    int index = 0; // in the project; 0 for a record that is not part of it
    DriveSystem system;
    std::string description;
    bool completed = false; // false when the estimation stopped on a fault
    float inputKw = 0;
    float rsc = 0;
    std::array<PccFigures, 2> pcc; // PCC1, PCC2 (PCC3 always equals PCC2)
    NetworkQuantities network;     // the network the system was estimated on

    // A configuration the engine has no spectrum for gives no figures at all.
    bool hasFigures() const { return IsValidApplicationType(system.configurationCode); }
};

// A transformer's load, derated for the K-factor of the totals at its secondary.
struct TransformerLoad {
    float eddyLossFactor = 0;
    float kFactor = 0;
    float derating = 0;
    float capacityAmps = 0;
    float loadAmps = 0;
    float loadPercent = 0;

    bool overloaded() const { return loadPercent > 100.0f; }
};

struct ProjectEstimate {
    TotalsOutcome outcome = TotalsOutcome::NoSystems;
    NetworkQuantities network;
    SupplyInputs supply;                 // after the derivation (Isc mode fills in the kVA ratings)
    std::vector<SystemEstimate> systems; // every system in project order; the wizard's recalculation has none
    double totalLoad = 0;
    std::array<PccFigures, 2> totals;
    std::array<TransformerLoad, 2> transformers; // [UtilityTransformer], [UserTransformer]
    bool transformerLoadCompleted = false;       // the loading ran to its end without a fault
    std::string message;                         // the supply consistency message, "" when none
    std::vector<std::string> errors;             // messages the calculation showed

    // The estimate of system `index`, nullptr when there is none.
    const SystemEstimate* system(int index) const;
};

// Whether the supply consistency message flags the supply (a user transformer larger than the
// utility transformer, or an overloaded transformer): such an estimate is not reported, and a design
// that gives it does not pass.
bool SupplyFlagged(std::string_view consistencyMessage);

// The IEEE 519 check by order of the totals at one point, on the bus of that point: the voltage
// THD judged is the one shown, with the pre-existing distortion.
Ieee519OrderCheck CheckPointIeee519Orders(const PccFigures& totals, const SupplyInputs& supply, int pcc,
                                          Ieee519Edition edition);
// One system's figures at a point against the limits of that point (the class of the totals'
// Isc/IL): a contribution, not judged.
Ieee519OrderCheck CheckContributionIeee519Orders(const PccFigures& system, const PccFigures& totals,
                                                 const SupplyInputs& supply, int pcc, Ieee519Edition edition);

// Estimates the project as the wizard's refresh does (network, then the totals over every system),
// then each system on its own for its figures. Messages of the calculation go to `messages` once.
// The supply and the pre-existing load are the project's own.
ProjectEstimate EstimateProject(const Project& project, const VoltageLimits& limits, Messages& messages);

// How a front end makes the one estimate a command or a report reads: EstimateProject, or in a test a
// wrapper that counts the estimates.
using ProjectEstimator = std::function<ProjectEstimate(const Project&, const VoltageLimits&, Messages&)>;

// The estimates of a project that stays open and changes between them (the wizard's). The engine
// keeps what one calculation leaves for the next, as the windows have always seen it: the network
// of the last supply read when a new one cannot be derived, the transformer loading of the last
// totals, the messages each step shows. Its result arrays stay inside.
class EstimateSession {
public:
    EstimateSession(const Project& project, const VoltageLimits& limits, Messages& messages);
    ~EstimateSession();
    EstimateSession(const EstimateSession&) = delete;
    EstimateSession& operator=(const EstimateSession&) = delete;

    // Reads the project's supply and derives the network; returns the supply consistency message.
    std::string updateSupply();
    // The supply the last calculation read, as the network derivation left it (Isc mode fills in
    // the kVA ratings).
    const SupplyInputs& supply() const;

    // The recalculation after an input changed: the supply, the totals over every system, then
    // system `currentSystem` on its own when it is one of the project's (`current`). The estimate's
    // loading and message are those after both.
    struct Recalculation {
        ProjectEstimate project;
        std::optional<SystemEstimate> current;
    };
    Recalculation recalculate(int currentSystem);

    // Every system and the totals, each system's figures from an estimation of its own, whose
    // messages are not shown again: what EstimateProject gives.
    ProjectEstimate estimateAll();

    // One system of the project, or a record that is not (yet) part of it (the system editor's), on
    // the supply as entered now.
    SystemEstimate estimateSystem(int systemIndex);
    SystemEstimate estimateRecord(const DriveSystem& system);

    // The totals, loading and message of the project when its systems' currents add up to `pcc1` and
    // `pcc2` (orders 1..50): what estimateAll gives for a design whose systems' currents were
    // estimated one by one and summed, without the per-system figures. Shows no message.
    ProjectEstimate totalsFromCurrents(const OrderArray& pcc1, const OrderArray& pcc2);

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
};

} // namespace quellix
