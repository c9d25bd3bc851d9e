/*
 * Formats the motor values the system editor proposes: the full-load current with one decimal, or
 * nothing when EstimateMotorFLA gives no value, and the efficiency with two decimals.
 */
#include "present/MotorFieldTexts.h"

#include "core/MotorData.h"

namespace quellix {

std::optional<std::string> EstimateMotorFLAText(double motorPower, bool powerUnitsKW, double v2,
                                                const NumberFormat& format) {
    const std::optional<double> amps = EstimateMotorFLA(motorPower, powerUnitsKW, v2);
    if (!amps)
        return std::nullopt;
    return FormatNumber(*amps, 1, format);
}

std::string DefaultMotorEfficiencyText(double motorPower, bool powerUnitsKW, const NumberFormat& format) {
    // MotorEfficiency takes horsepower, so a kW power is converted first.
    const double hp = powerUnitsKW ? KWtoHP(motorPower) : motorPower;
    return FormatNumber(MotorEfficiency(hp), 2, format);
}

} // namespace quellix
