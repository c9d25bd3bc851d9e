#pragma once

#include <array>
#include <optional>

namespace quellix {

// One row of the motor full-load current table: NEC three-phase induction motor currents at 460 V.
struct MotorFlaRow {
    double hp;
    double amps;
};
constexpr int kMotorFlaRows = 27;
const std::array<MotorFlaRow, kMotorFlaRows>& MotorFullLoadCurrentTable();

// Factor applied to the 460 V full-load current for a supply voltage (its whole-volt value);
// voltages without their own factor use 1.0.
double MotorVoltageFactor(int volts);

// Typical motor efficiency by size; each step includes its upper bound.
double MotorEfficiency(double hp);

// Typical motor power factor by size; above 5 HP each step includes its lower bound.
double MotorPowerFactor(double hp);

// Estimated motor full-load current in A for a motor power (HP, or kW when powerUnitsKW) at the
// supply voltage v2. Nothing for motors above 500 HP, where the table ends: the caller keeps what
// it showed before.
std::optional<double> EstimateMotorFLA(double motorPower, bool powerUnitsKW, double v2);

} // namespace quellix
