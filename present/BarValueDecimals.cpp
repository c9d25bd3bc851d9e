/*
 * Chooses the decimal count for bar labels from the largest finite harmonic bar magnitude, raised
 * to the user's choice and held within 0..3.
 */
#include "present/BarValueDecimals.h"

#include <algorithm>
#include <cmath>

namespace quellix {

int BarValueDecimals(const std::array<float, 50>& barsByOrder, int barCount, int chosenDecimals) {
    float largest = 0.0f;
    // Order n sits at index n-1, so the fundamental at index 0 is skipped; a barCount above 50 is
    // capped, and NaN or infinite bars are ignored.
    for (int order = 2; order <= std::min(barCount, 50); ++order) {
        const float value = barsByOrder[static_cast<size_t>(order - 1)];
        if (std::isfinite(value))
            largest = std::max(largest, std::fabs(value));
    }
    int needed = 0;
    if (largest <= 0.0f || largest >= 10.0f)
        needed = 0;
    else if (largest >= 1.0f)
        needed = 1;
    else if (largest >= 0.1f)
        needed = 2;
    else
        needed = 3;
    // With a largest bar of 0.35 the count is 2, so a chosen 1 gives 2 and a chosen 5 is cut to 3.
    return std::clamp(std::max(needed, chosenDecimals), 0, 3);
}

} // namespace quellix
