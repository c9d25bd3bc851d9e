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
    const long double q = numerator / denominator;
    if (std::isnan(q) || std::isinf(q))
        throw CalculationFault("invalid division");
    return q;
}

inline long double CheckedSqrt(long double x) {
    if (std::isnan(x) || x < 0.0L)
        throw CalculationFault("square root of a negative number");
    return std::sqrt(x);
}

// Stores an intermediate result as single precision; a value a float cannot hold faults.
inline float Single(long double x) {
    if (std::isnan(x))
        throw CalculationFault("invalid operation");
    if (std::fabs(x) > static_cast<long double>(FLT_MAX))
        throw CalculationFault("overflow");
    return static_cast<float>(x);
}

constexpr long double kSqrt3 = 1.732050807568877293527446341505872367L;
constexpr long double kPi = 3.141592653589793238462643383279502884L;

} // namespace quellix
