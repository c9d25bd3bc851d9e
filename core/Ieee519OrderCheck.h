#pragma once

#include "core/Results.h"
#include "core/Spectra.h"
#include "core/SupplyInputs.h"

#include <array>
#include <span>

namespace quellix {

// The IEEE 519-2014 check of one point of common coupling: every harmonic order of the current
// against the individual limit of the point's Isc/IL class, the TDD against its class limit, and
// every order of the voltage and the voltage THD against the limits of the bus voltage. It stands
// beside the Special/General/Dedicated verdicts and changes none of them.

// Voltage distortion limits of a bus, percent of the nominal voltage.
struct BusVoltageLimits {
    float individualPercent = 0;
    float thdPercent = 0;
};
// By the bus voltage in volts: up to 1 kV 5.0/8.0, up to 69 kV 3.0/5.0, up to 161 kV 1.5/2.5, above 1.0/1.5.
BusVoltageLimits BusVoltageLimitsFor(double busVolts);

constexpr int kFirstCheckedOrder = 2;
constexpr int kCheckedOrders = kHarmonicOrders - 1; // orders 2..50

// One harmonic order against its limit. The margin is limit − value in percentage points; it is
// negative for an order above its limit.
struct OrderCheck {
    int order = 0;
    float value = 0; // percent of the load's fundamental (current) or of the nominal voltage
    float limit = 0;
    float margin = 0;
    bool over = false;
};

enum class CheckedQuantity { None, Current, Voltage };

// The order that comes closest to its limit, or goes furthest over it, relative to the limit.
struct WorstOrder {
    CheckedQuantity quantity = CheckedQuantity::None;
    OrderCheck check;
};

struct Ieee519OrderCheckInput {
    float iscToLoad = 0;
    float currentThd = 0; // the TDD: harmonic current in percent of the load's fundamental
    float voltageThd = 0;
    double busVolts = 0;
    std::span<const float, kHarmonicOrders> currentPercent; // orders 1..50
    std::span<const float, kHarmonicOrders> voltagePercent; // orders 1..50
};

struct Ieee519OrderCheck {
    int isclClass = 0;
    float tdd = 0;
    float tddLimit = 0;
    bool tddOver = false;
    std::array<OrderCheck, kCheckedOrders> current{}; // orders 2..50
    int currentOrdersOver = 0;
    WorstOrder worstCurrent;

    double busVolts = 0;
    BusVoltageLimits voltageLimits;
    float voltageThd = 0;
    bool voltageThdOver = false;
    std::array<OrderCheck, kCheckedOrders> voltage{}; // orders 2..50
    int voltageOrdersOver = 0;
    WorstOrder worstVoltage;

    WorstOrder worst; // the worse of the two
    bool complies = false;
};

// An order is above its limit by the engine's rule for individual harmonics (AboveIndividualLimit:
// rounded to two decimals as the tables show it); TDD and THD are compared unrounded, as the other
// verdicts compare them.
Ieee519OrderCheck CheckIeee519Orders(const Ieee519OrderCheckInput& input);

// The bus voltage of a point: the utility transformer's secondary at PCC1, the customer
// transformer's at PCC2.
double BusVoltsAt(const SupplyInputs& supply, int pcc);

// The check of the project totals, or of the system estimated last (in `slot`), at one point.
Ieee519OrderCheck CheckTotalsIeee519Orders(const Results& results, const SupplyInputs& supply, int pcc);
Ieee519OrderCheck CheckSystemIeee519Orders(const Results& results, int slot, const SupplyInputs& supply,
                                           int pcc);

} // namespace quellix
