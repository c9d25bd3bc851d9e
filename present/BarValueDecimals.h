#pragma once

#include <array>

namespace quellix {

// Decimals of the values printed above a chart's bars: the resolution the user chose, but never so
// few that the harmonic bars (orders 2..50) read as 0 or 1: enough for two significant digits of the
// largest of them (>= 10: 0, >= 1: 1, >= 0.1: 2, else 3), at most 3.
int BarValueDecimals(const std::array<float, 50>& barsByOrder, int barCount, int chosenDecimals);

} // namespace quellix
