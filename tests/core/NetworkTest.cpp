/*
 * Checks DeriveNetwork, which turns the supply inputs into rated currents, short-circuit currents
 * and inductances for the customer and utility transformers. Results are compared with the worked
 * default supply, with the supply at 50 Hz, with a supply entered as a short-circuit current, and
 * with a zero voltage, which faults.
 */
#include "core/Network.h"

#include "core/CalculationFault.h"
#include "tests/support/WorkedExamples.h"

#include <gtest/gtest.h>

using namespace quellix;
using namespace quellix::testing;

namespace {

TEST(Network, KvaModeDerivesRatedAndShortCircuitCurrents) {
    SupplyInputs supply; // 50 000 kVA 13 800 V 8 %Z, 1 500 kVA 480 V 5.75 %Z, 60 Hz
    NetworkQuantities n;
    DeriveNetwork(supply, n);
    EXPECT_FIGURE(n.CustomerRatedAmps, kDefaultSupply.customerRatedAmps);
    EXPECT_FIGURE(n.CustomerShortCircuitAmps, kDefaultSupply.customerShortCircuitAmps);
    EXPECT_FIGURE(n.CustomerInductanceMicroH, kDefaultSupply.customerInductanceMicroH);
    EXPECT_FIGURE(n.UtilityRatedAmps, kDefaultSupply.utilityRatedAmps);
    EXPECT_FIGURE(n.UtilityShortCircuitAmps, kDefaultSupply.utilityShortCircuitAmps);
    EXPECT_FIGURE(n.UtilityInductanceMicroH, kDefaultSupply.utilityInductanceMicroH);
    // The PCC3 inductance is taken to be the customer transformer's.
    EXPECT_EQ(n.Pcc3InductanceMicroH, n.CustomerInductanceMicroH);
}

TEST(Network, FiftyHertzRaisesTheInductanceOnly) {
    SupplyInputs at60, at50;
    at50.LineFrequency = 50;
    NetworkQuantities n60, n50;
    DeriveNetwork(at60, n60);
    DeriveNetwork(at50, n50);
    // The inductance scales by 60/50 = 1.2 while the short-circuit current stays the same.
    EXPECT_NEAR(n50.CustomerInductanceMicroH / n60.CustomerInductanceMicroH, 1.2, 1e-6);
    EXPECT_EQ(n50.CustomerShortCircuitAmps, n60.CustomerShortCircuitAmps);
}

TEST(Network, IscModeDerivesTheRatingsBack) {
    // A supply with no mode selected is derived as if it were entered by short-circuit current.
    for (int mode : {kIscMode, kNoModeSelected}) {
        SupplyInputs supply;
        supply.modeIndex = mode;
        supply.ISC2 = 10000;
        NetworkQuantities n;
        DeriveNetwork(supply, n);
        EXPECT_FLOAT_EQ(n.CustomerRatedAmps, 575.0f);
        EXPECT_EQ(n.CustomerShortCircuitAmps, 10000.0f);
        // DeriveNetwork writes the derived transformer rating back into supply.KVA2.
        EXPECT_FIGURE(supply.KVA2, kIscModeSupply.customerKva);
    }
}

TEST(Network, ZeroVoltageFaults) {
    SupplyInputs supply;
    supply.V2 = 0;
    NetworkQuantities n;
    // A zero secondary voltage throws CalculationFault.
    EXPECT_THROW(DeriveNetwork(supply, n), CalculationFault);
}

} // namespace
