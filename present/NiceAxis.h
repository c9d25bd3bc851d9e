#pragma once

namespace quellix {

// The rounded maximum of a chart's value axis for the largest plotted value x: 100 for x = 0;
// otherwise the smallest of 1, 2, ..., 10 tenths of the first decade 10^-6 .. 10^7 that is not
// below x (37.2 → 40, 101 → 200, 0.034 → 0.04). Above 10^7 (or for NaN) the maximum is x itself.
double NiceAxisMaximum(double x);

} // namespace quellix
