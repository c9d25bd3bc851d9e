#pragma once

#include "core/ConfigurationCosts.h"
#include "core/Ieee519OrderCheck.h"
#include "persistence/Settings.h"
#include "present/ChartOptions.h"

#include <array>
#include <string>

namespace quellix {

// Sections below kSettingsPath and the names of the values kept in them.
inline constexpr const char* kSectionProgram = "PROGRAM";
inline constexpr const char* kSectionLimits = "LIMITS";
inline constexpr const char* kSectionGraphs = "GRAPHS";
inline constexpr const char* kSectionUser = "USER";
inline constexpr const char* kSectionCustomReport = "CUSTOMREP"; // older home of the two report texts
inline constexpr const char* kSectionReportChoices = "PRG";
inline constexpr const char* kSectionHistory = "QHIS";
inline constexpr const char* kSectionAdvisor = "ADVISOR";

// "PROGRAM": the seven options in the order L1 .. L7 (L5 lives under "L51"), power units and the rest.
inline constexpr std::array<const char*, 7> kValueOptions = {"L1", "L2", "L3", "L4", "L51", "L6", "L7"};
inline constexpr const char* kValuePowerUnitsKW = "PS";
inline constexpr const char* kValueTransformerMode = "T2";
inline constexpr const char* kValueFirstRun = "QHX_32";
inline constexpr const char* kValueProgramPath = "PROGRAMPATH";
inline constexpr const char* kValueProgramVersion = "PROGRAMVERSION";
// The edition of the IEEE 519 check by order the sheets and the report follow: 2014 or 2022.
inline constexpr const char* kValueIeee519Edition = "IEEE519EDITION";
// "LIMITS": number text with "." as decimal point.
inline constexpr const char* kValueLimitSpecial = "VL_SPECIAL";
inline constexpr const char* kValueLimitGeneral = "VL_GENERAL";
inline constexpr const char* kValueLimitDedicated = "VL_DEDICATED";
// "GRAPHS"
inline constexpr const char* kValuePcc1Resolution = "PCC1RES";
inline constexpr const char* kValuePcc2Resolution = "PCC2RES";
// "USER" and "CUSTOMREP"
inline constexpr const char* kValuePreparedBy = "PREP";
inline constexpr const char* kValueCompanyInfo = "CPINFO";
inline constexpr const char* kValueLogoFileName = "LOGOFN";
// "PRG": report graph selections G1 .. G6, the summary choice, the full-report choice and its options.
inline constexpr std::array<const char*, 6> kValueReportGraphs = {"G1", "G2", "G3", "G4", "G5", "G6"};
inline constexpr const char* kValueSummaryReport = "PR1";
inline constexpr const char* kValueFullReport = "PR2";
inline constexpr const char* kValueFullReportOptionB = "PR2B";
inline constexpr const char* kValueFullReportOptionC = "PR2C";
// The IEEE 519-2014 by-order page of the total system (off unless chosen).
inline constexpr const char* kValueIeee519ByOrderPage = "PR3";
// The mitigation proposal page (off unless chosen).
inline constexpr const char* kValueMitigationPage = "PR4";
// "ADVISOR": the mitigation advisor's cost per kW of each configuration, "COST0" .. "COST13" by
// application type code, number text with "." as decimal point.
inline constexpr const char* kValueCostPrefix = "COST";
std::string ConfigurationCostValueName(int applicationType);

// "QHIS": the recent projects, newest first.
inline constexpr std::array<const char*, 4> kValueHistory = {"H1", "H2", "H3", "H4"};

// Stored limit texts used when a value is missing, and the values used when the text does not parse.
inline constexpr const char* kDefaultLimitSpecialText = "3.0";
inline constexpr const char* kDefaultLimitGeneralText = "5.0";
inline constexpr const char* kDefaultLimitDedicatedText = "10.0";
inline constexpr float kDefaultLimitSpecial = 3.0f;
inline constexpr float kDefaultLimitGeneral = 5.0f;
inline constexpr float kDefaultLimitDedicated = 10.0f;
// The range Program Setup allows a voltage limit; a stored value outside it is brought into it.
inline constexpr float kLimitMaximum = 50.0f;

// The user's preferences, loaded once at start-up and stored again by the Program Setup dialog.
struct ProgramOptions {
    bool showCustomerBlock = true;   // report shows the "To:" line and the customer block
    bool showIntroScreen = true;     // project introduction screen
    bool specifyPcc1 = false;        // utility transformer (PCC1) specified; stored as "L51"
    bool summaryReportOnly = false;  // "Show summary report only" (L6), a hidden box: stored, read by nothing
    bool showTransformerLoad = true; // report shows the estimated transformer load
    bool powerUnitsKw = false;
    float voltageLimitSpecial = kDefaultLimitSpecial;
    float voltageLimitGeneral = kDefaultLimitGeneral;
    float voltageLimitDedicated = kDefaultLimitDedicated;
    ChartOptions charts;     // options L3 and L4, and the two graph resolutions
    std::string preparedBy;  // lines joined by CR LF
    std::string companyInfo; // lines joined by CR LF
    std::string logoFileName;
    Ieee519Edition ieee519Edition = Ieee519Edition::Y2014;
    ConfigurationCosts advisorCosts = DefaultConfigurationCosts();

    bool operator==(const ProgramOptions&) const = default;
};

// Reads every option from the settings store, with its default where a value is missing or bad.
ProgramOptions LoadProgramOptions(Settings& settings);
// Stores the options, then reads the three limits back the way LoadProgramOptions does; returns what
// the program then works with. Ends with the store's sync point.
ProgramOptions SaveProgramOptions(Settings& settings, const ProgramOptions& options);

// Stores the edition of the check by order the user chose on a by-order sheet, at once.
void SaveIeee519Edition(Settings& settings, Ieee519Edition edition);

// The advisor's cost table as the settings store holds them: a missing value, text that is not a
// number, or a cost outside 0 .. kMaxCostPerKw gives the default of that configuration.
ConfigurationCosts ReadConfigurationCosts(const Settings& settings);

// The voltage limits as the settings store holds them, with their defaults for missing or bad text.
void ReadVoltageLimits(Settings& settings, ProgramOptions& options);

} // namespace quellix
