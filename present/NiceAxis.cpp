#include "present/NiceAxis.h"

namespace quellix {

double NiceAxisMaximum(double x) {
    if (x == 0.0)
        return 100.0;
    // Decades 10^e for e = -6 .. 7. Candidates are built as k·10^(e-1) by multiplying or dividing
    // exact powers of ten, so each equals the decimal number it stands for (0.04, not 0.4·0.1).
    constexpr int kFirstExponent = -6;
    constexpr int kLastExponent = 7;
    auto tenths = [](int k, int exponent) {
        double power = 1.0;
        for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i)
            power *= 10.0;
        return exponent < 0 ? k / power : k * power;
    };
    for (int e = kFirstExponent; e <= kLastExponent; ++e) {
        const double decade = tenths(1, e);
        if (decade >= x) {
            for (int k = 1; k <= 9; ++k) {
                const double candidate = tenths(k, e - 1);
                if (candidate >= x)
                    return candidate;
            }
            return decade;
        }
    }
    return x;
}

} // namespace quellix
