#pragma once

#include "core/NumberFormat.h"

#include <optional>
#include <string>

namespace quellix {

// The motor full-load current the system editor shows for a motor power (HP, or kW when powerUnitsKW)
// at the supply voltage v2, one decimal. Nothing above the motor table (500 HP): the editor keeps
// what it showed before.
std::optional<std::string> EstimateMotorFLAText(double motorPower, bool powerUnitsKW, double v2,
                                                const NumberFormat& format);

// The efficiency the system editor proposes for a motor power (HP, or kW when powerUnitsKW), two
// decimals.
std::string DefaultMotorEfficiencyText(double motorPower, bool powerUnitsKW, const NumberFormat& format);

} // namespace quellix
