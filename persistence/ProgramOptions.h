#pragma once

#include "TReg.h"

#include <string>

namespace quellix {

// The user's preferences, loaded once at start-up and stored again by the Program Setup dialog.
struct ProgramOptions {
    bool L1 = true;  // report shows the "To:" line and the customer block
    bool L2 = true;  // project introduction screen
    bool L3 = false; // harmonic charts in A/V instead of percent
    bool L4 = false; // automatic graph scaling includes the fundamental
    bool L5 = false; // utility transformer (PCC1) specified; stored as "L51"
    bool L6 = false; // stored only
    bool L7 = true;  // report shows the estimated transformer load
    bool PowerUnitsKW = false;
    float VL_SPECIAL = 3.0f;
    float VL_GENERAL = 5.0f;
    float VL_DEDICATED = 10.0f;
    int Pcc1Resolution = 0; // 0 "None", 1 "0.1", 2 "0.01", 3 "0.001"
    int Pcc2Resolution = 0;
    std::string PreparedBy;  // lines joined by CR LF
    std::string CompanyInfo; // lines joined by CR LF
    std::string LogoFileName;
};

ProgramOptions Load_OPT(TReg& reg);
// Stores the options, then reads the three limits back the way Load_OPT does; returns what the
// program then works with.
ProgramOptions Save_Opt(TReg& reg, const ProgramOptions& options);

// The voltage limits as the settings store holds them, with their defaults for missing or bad text.
void ReadVoltageLimits(TReg& reg, ProgramOptions& options);

} // namespace quellix
