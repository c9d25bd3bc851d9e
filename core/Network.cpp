/*
 * Reduces the supply to a rated current, a short-circuit current and a source inductance for each
 * transformer, and turns a harmonic current into the voltage it drops across such an inductance.
 */
#include "core/Network.h"

#include "core/CalculationFault.h"

namespace quellix {

namespace {

float inductanceMicroH(double volts, float shortCircuitAmps, double frequency) {
    // L = V / (√3 · Isc · 2πf), scaled to µH: the line-to-neutral voltage over the short-circuit
    // current over ω.
    return Single(CheckedDiv(volts * 1.0e6L, kSqrt3 * shortCircuitAmps * 2.0L * kPi * frequency));
}

} // namespace

void DeriveNetwork(SupplyInputs& supply, NetworkQuantities& network) {
    const double f = supply.LineFrequency;
    if (supply.kvaMode()) {
        // kVA mode: rated amps come from kVA and voltage, and short-circuit amps are rated amps
        // over the per-unit impedance; 1000 kVA at 480 V gives 1202.8 A, and Z = 5 % then gives
        // 24056 A.
        network.UtilityRatedAmps = Single(CheckedDiv(supply.KVA1 * 1000.0L, kSqrt3 * supply.V1));
        network.UtilityShortCircuitAmps = Single(CheckedDiv(network.UtilityRatedAmps, 0.01L * supply.Z1));
        network.UtilityInductanceMicroH = inductanceMicroH(supply.V1, network.UtilityShortCircuitAmps, f);
        network.CustomerRatedAmps = Single(CheckedDiv(supply.KVA2 * 1000.0L, kSqrt3 * supply.V2));
        network.CustomerShortCircuitAmps = Single(CheckedDiv(network.CustomerRatedAmps, 0.01L * supply.Z2));
        network.CustomerInductanceMicroH = inductanceMicroH(supply.V2, network.CustomerShortCircuitAmps, f);
        network.Pcc3InductanceMicroH = network.CustomerInductanceMicroH;
        return;
    }
    // Isc mode runs the other way: rated amps are Z % of the short-circuit amps, and the kVA
    // ratings follow from those.
    network.UtilityShortCircuitAmps = Single(supply.ISC1);
    network.UtilityRatedAmps = Single(0.01L * supply.Z1 * supply.ISC1);
    network.UtilityInductanceMicroH = inductanceMicroH(supply.V1, network.UtilityShortCircuitAmps, f);
    network.CustomerShortCircuitAmps = Single(supply.ISC2);
    network.CustomerRatedAmps = Single(0.01L * supply.Z2 * supply.ISC2);
    network.CustomerInductanceMicroH = inductanceMicroH(supply.V2, network.CustomerShortCircuitAmps, f);
    network.Pcc3InductanceMicroH = network.CustomerInductanceMicroH;
    supply.KVA1 = static_cast<double>(kSqrt3 * supply.V1 * (0.01L * supply.Z1 * supply.ISC1) / 1000.0L);
    supply.KVA2 = static_cast<double>(kSqrt3 * supply.V2 * (0.01L * supply.Z2 * supply.ISC2) / 1000.0L);
}

long double HarmonicVoltage(long double amps, double frequency, int order, long double inductanceMicroH) {
    // ω·h·L·I, with the µH inductance scaled back to henries.
    return amps * 2.0L * kPi * frequency * order * inductanceMicroH * 1.0e-6L;
}

} // namespace quellix
