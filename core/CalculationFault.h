#pragma once

#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace quellix {

// A floating-point fault inside the estimation (division by zero, overflow of a stored result, an
// invalid operation). It ends the calculation at the point reached; each calculation catches it
// where its results must stay consistent.
class CalculationFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Intermediate arithmetic is done in extended precision; these helpers fault where the hardware
// would trap with floating-point exceptions enabled.
inline long double CheckedDiv(long double numerator, long double denominator) {
    if (denominator == 0.0L)
        throw CalculationFault("division by zero");
    return numerator / denominator;
}

inline long double CheckedSqrt(long double x) {
    if (std::isnan(x) || x < 0.0L)
        throw CalculationFault("square root of a negative number");
    return std::sqrt(x);
}

// Stores an intermediate result as single precision; a value a float cannot hold faults.
// Every result passes through here, so a NaN or infinity from an earlier step faults as well.
inline float Single(long double x) {
    const float f = static_cast<float>(x);
    if (!std::isfinite(f))
        throw CalculationFault("overflow or invalid operation");
    return f;
}

// The same for a value computed in double where that gives the same float (see the callers).
inline float SingleOf(double x) {
    const float f = static_cast<float>(x);
    if (!std::isfinite(f))
        throw CalculationFault("overflow or invalid operation");
    return f;
}

constexpr long double kSqrt3 = 1.732050807568877293527446341505872367L;
constexpr long double kPi = 3.141592653589793238462643383279502884L;

} // namespace quellix
