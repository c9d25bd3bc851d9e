#pragma once

namespace quellix {

// Highest graph value-label resolution (0 "None" .. 3 "0.001"); anything else reads as 0.
inline constexpr int kMaxGraphResolution = 3;

// The user's preferences that decide how the harmonic charts draw a spectrum.
struct ChartOptions {
    bool inAmpsAndVolts = false;           // harmonic charts in A/V instead of percent
    bool scaleIncludesFundamental = false; // automatic graph scaling includes the fundamental
    int pcc1Resolution = 0; // bar values of the PCC1 charts: 0 "None", 1 "0.1", 2 "0.01", 3 "0.001"
    int pcc2Resolution = 0;

    bool operator==(const ChartOptions&) const = default;
};

} // namespace quellix
