#pragma once

#include "core/NumberFormat.h"

#include <array>
#include <optional>
#include <string>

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

// The same, as the editor shows it (one decimal).
std::optional<std::string> EstimateMotorFLAText(double motorPower, bool powerUnitsKW, double v2,
                                                const NumberFormat& format);

// Efficiency the editor proposes for a motor power (HP, or kW when powerUnitsKW), two decimals.
std::string DefaultMotorEfficiency(double motorPower, bool powerUnitsKW, const NumberFormat& format);

} // namespace quellix
