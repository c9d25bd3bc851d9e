#pragma once

#include "core/ProjectModel.h"

#include <array>

namespace quellix {

// What each front-end configuration costs, relative, per kW of motor power, indexed by application
// type code. Only the ranking and the ratios matter: a design is judged against other designs.
struct ConfigurationCosts {
    std::array<double, kApplicationTypeCount> perKw{};

    double of(int applicationType) const {
        return IsValidApplicationType(applicationType) ? perKw[static_cast<size_t>(applicationType)] : 0.0;
    }
    bool operator==(const ConfigurationCosts&) const = default;
};

// The defaults rank the front ends as a drive buyer pays for them: the plain 6-pulse drive 1.00, the
// line reactors and DC-link chokes a few percent more each, the 12-, 18- and 24-pulse front ends with
// their phase-shifting transformers well above, the passive filter above those and the active filter
// the most. A linear load costs nothing: it is never changed.
ConfigurationCosts DefaultConfigurationCosts();

// The largest cost per kW a table takes; a negative or larger value is not a cost.
inline constexpr double kMaxCostPerKw = 1000.0;

// The cost of one system: its configuration's cost per kW × motor kW × number of identical units.
double SystemCost(const DriveSystem& system, const ConfigurationCosts& costs);
// The cost of the project's design: the sum over its systems.
double DesignCost(const Project& project, const ConfigurationCosts& costs);

} // namespace quellix
