#include "persistence/ProgramOptions.h"

#include "core/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quellix {

namespace {

// The seven options in the order of kValueOptions.
constexpr std::array<bool ProgramOptions::*, 7> kOptionMembers = {
    &ProgramOptions::showCustomerBlock,    &ProgramOptions::showIntroScreen,
    &ProgramOptions::chartsInAmpsAndVolts, &ProgramOptions::scaleIncludesFundamental,
    &ProgramOptions::specifyPcc1,          &ProgramOptions::storedOptionL6,
    &ProgramOptions::showTransformerLoad};

struct VoltageLimit {
    const char* valueName;
    const char* defaultText;
    float defaultValue;
    float ProgramOptions::*member;
};

constexpr std::array<VoltageLimit, 3> kVoltageLimits = {{
    {kValueLimitSpecial, kDefaultLimitSpecialText, kDefaultLimitSpecial, &ProgramOptions::VL_SPECIAL},
    {kValueLimitGeneral, kDefaultLimitGeneralText, kDefaultLimitGeneral, &ProgramOptions::VL_GENERAL},
    {kValueLimitDedicated, kDefaultLimitDedicatedText, kDefaultLimitDedicated, &ProgramOptions::VL_DEDICATED},
}};

// Text that does not parse, or a number a float cannot hold, gives the default.
float parseLimit(const std::string& text, float defaultValue) {
    const ParsedNumber parsed = ParseNumber(text);
    if (!parsed.ok() || !(std::fabs(parsed.value) <= std::numeric_limits<float>::max()))
        return defaultValue;
    // A hand-edited store must not make every distortion pass (1e30) or fail (-5).
    return std::clamp(static_cast<float>(parsed.value), 0.0f, kLimitMaximum);
}

// Resolutions outside 0 .. 3 give 0 ("None"). Negative values cannot come from the dialog's lists
// but a hand-edited store may hold them; they are treated like values above 3.
int readResolution(const Settings& reg, const char* valueName) {
    const int resolution = reg.ReadInteger(kSectionGraphs, valueName, 0);
    return resolution < 0 || resolution > kMaxGraphResolution ? 0 : resolution;
}

} // namespace

void ReadVoltageLimits(Settings& reg, ProgramOptions& options) {
    for (const VoltageLimit& limit : kVoltageLimits)
        options.*limit.member = parseLimit(reg.ReadString(kSectionLimits, limit.valueName, limit.defaultText),
                                           limit.defaultValue);
}

ProgramOptions Load_OPT(Settings& reg) {
    const ProgramOptions defaults;
    ProgramOptions options;
    reg.Open();

    options.PreparedBy = reg.ReadString(kSectionCustomReport, kValuePreparedBy, "");
    options.CompanyInfo = reg.ReadString(kSectionCustomReport, kValueCompanyInfo, "");
    options.LogoFileName = reg.ReadString(kSectionCustomReport, kValueLogoFileName, "");

    for (size_t i = 0; i < kOptionMembers.size(); ++i)
        options.*kOptionMembers[i] =
            reg.ReadBoolean(kSectionProgram, kValueOptions[i], defaults.*kOptionMembers[i]);

    // The report texts moved to "USER"; its values win, even when they are missing.
    options.PreparedBy = reg.ReadString(kSectionUser, kValuePreparedBy, "");
    options.CompanyInfo = reg.ReadString(kSectionUser, kValueCompanyInfo, "");

    options.PowerUnitsKW = reg.ReadBoolean(kSectionProgram, kValuePowerUnitsKW, false);

    ReadVoltageLimits(reg, options);

    options.Pcc1Resolution = readResolution(reg, kValuePcc1Resolution);
    options.Pcc2Resolution = readResolution(reg, kValuePcc2Resolution);

    reg.Close();
    return options;
}

ProgramOptions Save_Opt(Settings& reg, const ProgramOptions& options) {
    ProgramOptions result = options;

    reg.WriteString(kSectionCustomReport, kValueLogoFileName, options.LogoFileName);

    reg.WriteString(kSectionUser, kValuePreparedBy, options.PreparedBy);
    reg.WriteString(kSectionUser, kValueCompanyInfo, options.CompanyInfo);

    for (size_t i = 0; i < kOptionMembers.size(); ++i)
        reg.WriteBoolean(kSectionProgram, kValueOptions[i], options.*kOptionMembers[i]);

    for (const VoltageLimit& limit : kVoltageLimits)
        reg.WriteString(kSectionLimits, limit.valueName, FormatFixed(options.*limit.member, 1));

    reg.WriteInteger(kSectionGraphs, kValuePcc1Resolution, options.Pcc1Resolution);
    reg.WriteInteger(kSectionGraphs, kValuePcc2Resolution, options.Pcc2Resolution);

    // The program works with the limits as the store now holds them, read the same way as at start-up.
    ReadVoltageLimits(reg, result);

    reg.WriteBoolean(kSectionProgram, kValuePowerUnitsKW, options.PowerUnitsKW);
    // The options are saved in one go, and are on disk for whatever reads them next (another start of
    // the program, quellix-cli).
    reg.Sync();

    return result;
}

} // namespace quellix
