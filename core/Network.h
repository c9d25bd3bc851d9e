#pragma once

#include "core/SupplyInputs.h"

namespace quellix {

// The supply as two purely inductive transformers in series: the utility transformer (PCC1) and
// the customer transformer (PCC2), each reduced to a rated current, a short-circuit current and a
// source inductance.
struct NetworkQuantities {
    float UtilityRatedAmps = 0;
    float UtilityShortCircuitAmps = 0;
    float UtilityInductanceMicroH = 0;
    float CustomerRatedAmps = 0;
    float CustomerShortCircuitAmps = 0;
    float CustomerInductanceMicroH = 0;
    float Pcc3InductanceMicroH = 0;
    float VoltageRatio = 0; // V2 / V1, set by each single-system estimation
};

// Derives the network from the supply inputs. In Isc mode the kVA ratings are derived and written
// back into `supply`. Throws CalculationFault on a division by zero (a zero voltage or frequency).
void DeriveNetwork(SupplyInputs& supply, NetworkQuantities& network);

// Line-to-neutral voltage of a harmonic current of order h through a source inductance in µH.
long double HarmonicVoltage(long double amps, double frequency, int order, long double inductanceMicroH);

} // namespace quellix
