#pragma once

namespace quellix {

// Transformer data entry mode: index 0 of the mode list is kVA mode; any other index, or none, is
// Isc mode.
constexpr int kKvaMode = 0;
constexpr int kIscMode = 1;
constexpr int kNoModeSelected = -1;

// The calculation's copy of the supply inputs of the utility step.
struct SupplyInputs {
    double KVA1 = 50000;
    double V1 = 13800;
    double Z1 = 8;
    double ISC1 = 10000;
    double KVA2 = 1500;
    double V2 = 480;
    double Z2 = 5.75;
    double ISC2 = 10000;
    double LineFrequency = 60;
    int modeIndex = kKvaMode; // selected index of the mode list, kNoModeSelected for none

    bool kvaMode() const { return modeIndex == kKvaMode; }
};

// A non-linear load already on the customer transformer, described only by its current.
struct PreExistingInputs {
    double ExistingRmsAmps = 0;
    double ExistingCurrentThd = 0;
    double ExistingVoltageThd = 0;
};

} // namespace quellix
