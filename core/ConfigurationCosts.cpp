/*
 * Gives the default relative cost per kW of each front-end configuration and prices a design as
 * the sum, over its systems, of cost per kW × motor kW × unit count.
 */
#include "core/ConfigurationCosts.h"

#include <algorithm>

namespace quellix {

ConfigurationCosts DefaultConfigurationCosts() {
    ConfigurationCosts costs;
    // Any code not set here keeps the zero of the value-initialized array.
    auto set = [&costs](int code, double perKw) { costs.perKw[static_cast<size_t>(code)] = perKw; };
    set(AppLinearLoad, 0.0);
    set(AppSixPulse, 1.00);
    set(AppSixPulseDcLink3, 1.04);
    set(AppSixPulseLineReactor3, 1.06);
    set(AppSixPulseLineReactor5, 1.08);
    set(AppSixPulseLineReactor3DcLink3, 1.10);
    set(AppSixPulseLineReactor5DcLink3, 1.12);
    set(AppSixPulseLineReactor8, 1.15);
    set(AppTwelvePulseAuto, 1.45);
    set(AppTwelvePulseIsolation, 1.60);
    set(AppEighteenPulse, 1.75);
    set(AppTwentyFourPulse, 2.00);
    set(AppPassiveFilter, 2.20);
    set(AppActiveFilter, 2.60);
    return costs;
}

double SystemCost(const DriveSystem& system, const ConfigurationCosts& costs) {
    // The per-kW cost goes through `of`, so an invalid configuration code costs 0.
    return costs.of(system.configurationCode) * system.motorKw * system.unitCount;
}

double DesignCost(const Project& project, const ConfigurationCosts& costs) {
    double cost = 0;
    // Systems are indexed from 1, and the count is capped at kMaxSystems; a zero or negative
    // NumSystems gives a cost of 0.
    const int count = std::min(project.NumSystems, kMaxSystems);
    for (int i = 1; i <= count; ++i)
        cost += SystemCost(project.Systems[static_cast<size_t>(i)], costs);
    return cost;
}

} // namespace quellix
