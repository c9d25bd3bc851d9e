#pragma once

#include "core/Compliance.h"
#include "core/Spectra.h"
#include "core/SupplyInputs.h"

#include <array>
#include <span>

namespace quellix {

// The IEEE 519 check by order at one point of common coupling: every harmonic order of the current
// against the individual limit of the point's Isc/IL class, the TDD against its class limit, and
// every order of the voltage and the voltage THD against the limits of the bus voltage. It stands
// beside the Special/General/Dedicated verdicts and changes none of them; it has its own table of
// limits, exact where the engine's count of individual violations keeps two decimals.
//
// The standard's limits apply at the point of common coupling to the whole installation. A system
// on its own is therefore never judged: its check shows its own distortion against the limits of
// the point (the class of the totals' Isc/IL) as a contribution, without a verdict.

// The edition whose limits are used. The editions share the voltage limits, the odd-order limits and
// the TDD limits; they differ in how even orders are held (see Ieee519CurrentLimit).
enum class Ieee519Edition { Y2014, Y2022 };
inline constexpr Ieee519Edition kIeee519Editions[] = {Ieee519Edition::Y2014, Ieee519Edition::Y2022};

// A limit in thousandths of a percent, so that 0.875 % or 0.075 % is held exactly.
struct OrderLimit {
    int thousandths = 0;

    double percent() const { return thousandths / 1000.0; }
    // The decimals the limit is stated in: two, or three for limits such as 0.875 %.
    int decimals() const { return thousandths % 10 == 0 ? 2 : 3; }
};

// Voltage distortion limits of a bus, percent of the nominal voltage.
struct BusVoltageLimits {
    float individualPercent = 0;
    float thdPercent = 0;
};
// By the bus voltage in volts: up to 1 kV 5.0/8.0, up to 69 kV 3.0/5.0, up to 161 kV 1.5/2.5, above 1.0/1.5.
BusVoltageLimits BusVoltageLimitsFor(double busVolts);

// The Isc/IL class 2..6 of a point: below 20, 20 up to 50, 50 up to 100, 100 up to and including
// 1000 (a ratio of exactly 1000 is read the conservative way, in the stricter class), above 1000.
// A ratio that is not a positive finite number has no class: 0.
int Ieee519IscToLoadClass(double iscToLoad);
constexpr int kNoIscToLoadClass = 0;
// The TDD limit of a class 2..6, percent: 5, 8, 12, 15, 20.
float Ieee519TddLimit(int isclClass);
// The individual current limit of an order 2..50 in a class 2..6: the odd-order limit of the
// order's range (3..9, 11..15, 17..21, 23..33, 35..49), and for an even order a share of the odd
// limit of its range: a quarter in 2014; in 2022 a half for orders 2, 4 and 6 and the whole limit
// above the 6th.
OrderLimit Ieee519CurrentLimit(int order, int isclClass, Ieee519Edition edition);

// A load current this much larger or smaller moves a point near a boundary into the next class.
constexpr int kClassBoundaryLoadPercent = 10;

constexpr int kFirstCheckedOrder = 2;
constexpr int kCheckedOrders = kHarmonicOrders - 1; // orders 2..50

// One harmonic order against its limit. The margin is limit − value in percentage points; it is
// negative for an order above its limit.
struct OrderCheck {
    int order = 0;
    float value = 0; // percent of the load's fundamental (current) or of the nominal voltage
    float limit = 0;
    float margin = 0;
    int decimals = 2; // those of the limit: the value is judged, and shown, with as many
    bool over = false;
};

enum class CheckedQuantity { None, Current, Voltage };

// The order that comes closest to its limit, or goes furthest over it, relative to the limit.
struct WorstOrder {
    CheckedQuantity quantity = CheckedQuantity::None;
    OrderCheck check;
};

// What is checked: a point of common coupling (the totals), judged; or one system's contribution,
// its own figures against the limits of the point, not judged.
enum class CheckScope { Point, SystemContribution };

struct Ieee519OrderCheckInput {
    CheckScope scope = CheckScope::Point;
    float iscToLoad = 0;  // of the point: its short-circuit current over IL
    float loadAmps = 0;   // IL: the point's estimated full-load fundamental current
    float currentThd = 0; // the point's TDD, or the system's own current THD
    // The voltage THD judged: at a point the total the program shows, with any pre-existing
    // distortion; for a system its own.
    float voltageThd = 0;
    float voltageThdOfSystems = 0; // at a point, the systems' own part of voltageThd
    double busVolts = 0;
    std::span<const float, kHarmonicOrders> currentPercent; // orders 1..50
    std::span<const float, kHarmonicOrders> voltagePercent; // orders 1..50, the systems' own
    Ieee519Edition edition = Ieee519Edition::Y2014;
};

struct Ieee519OrderCheck {
    CheckScope scope = CheckScope::Point;
    Ieee519Edition edition = Ieee519Edition::Y2014;
    float iscToLoad = 0;
    float loadAmps = 0;
    int isclClass = kNoIscToLoadClass; // kNoIscToLoadClass: the current cannot be judged
    // The classes a kClassBoundaryLoadPercent larger or smaller load current would give; a point
    // whose class either differs from isclClass lies near a class boundary.
    int classWithMoreLoad = kNoIscToLoadClass;
    int classWithLessLoad = kNoIscToLoadClass;
    float tdd = 0;
    float tddLimit = 0;
    bool tddOver = false;
    std::array<OrderCheck, kCheckedOrders> current{}; // orders 2..50
    int currentOrdersOver = 0;
    WorstOrder worstCurrent;

    double busVolts = 0;
    BusVoltageLimits voltageLimits;
    float voltageThd = 0;
    float voltageThdOfSystems = 0;
    bool voltageThdOver = false;
    std::array<OrderCheck, kCheckedOrders> voltage{}; // orders 2..50
    int voltageOrdersOver = 0;
    WorstOrder worstVoltage;

    WorstOrder worst; // the worse of the two
    // Everything within its limits. A verdict only where `judged`: at a point with an Isc/IL class.
    bool complies = false;
    bool judged = false;

    bool hasIscToLoadClass() const { return isclClass != kNoIscToLoadClass; }
    bool nearClassBoundary() const {
        return hasIscToLoadClass() && (classWithMoreLoad != isclClass || classWithLessLoad != isclClass);
    }
};

// An order is above its limit when its value, rounded half up to the decimals of the limit, exceeds
// the limit: a value shown equal to its limit complies. TDD and THD are compared unrounded, as the
// other verdicts compare them.
Ieee519OrderCheck CheckIeee519Orders(const Ieee519OrderCheckInput& input);

// The bus voltage of a point: the utility transformer's secondary at PCC1, the customer
// transformer's at PCC2.
double BusVoltsAt(const SupplyInputs& supply, int pcc);

} // namespace quellix
