#include "persistence/ProgramOptions.h"

#include "core/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quellix {

namespace {

// The seven options in the order of kValueOptions, of a ProgramOptions or a const ProgramOptions.
template <typename Options> auto optionFlags(Options& o) {
    return std::array{&o.showCustomerBlock,     &o.showIntroScreen,
                      &o.charts.inAmpsAndVolts, &o.charts.scaleIncludesFundamental,
                      &o.specifyPcc1,           &o.summaryReportOnly,
                      &o.showTransformerLoad};
}

struct VoltageLimit {
    const char* valueName;
    const char* defaultText;
    float defaultValue;
    float ProgramOptions::*member;
};

constexpr std::array<VoltageLimit, 3> kVoltageLimits = {{
    {kValueLimitSpecial, kDefaultLimitSpecialText, kDefaultLimitSpecial,
     &ProgramOptions::voltageLimitSpecial},
    {kValueLimitGeneral, kDefaultLimitGeneralText, kDefaultLimitGeneral,
     &ProgramOptions::voltageLimitGeneral},
    {kValueLimitDedicated, kDefaultLimitDedicatedText, kDefaultLimitDedicated,
     &ProgramOptions::voltageLimitDedicated},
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
int readResolution(const Settings& settings, const char* valueName) {
    const int resolution = settings.ReadInteger(kSectionGraphs, valueName, 0);
    return resolution < 0 || resolution > kMaxGraphResolution ? 0 : resolution;
}

} // namespace

std::string ConfigurationCostValueName(int applicationType) {
    return kValueCostPrefix + std::to_string(applicationType);
}

ConfigurationCosts ReadConfigurationCosts(const Settings& settings) {
    ConfigurationCosts costs = DefaultConfigurationCosts();
    for (int code = 0; code < kApplicationTypeCount; ++code) {
        const std::string name = ConfigurationCostValueName(code);
        const ParsedNumber parsed = ParseNumber(settings.ReadString(kSectionAdvisor, name, ""));
        if (parsed.ok() && parsed.value >= 0 && parsed.value <= kMaxCostPerKw)
            costs.perKw[static_cast<size_t>(code)] = parsed.value;
    }
    return costs;
}

void ReadVoltageLimits(Settings& settings, ProgramOptions& options) {
    for (const VoltageLimit& limit : kVoltageLimits)
        options.*limit.member = parseLimit(
            settings.ReadString(kSectionLimits, limit.valueName, limit.defaultText), limit.defaultValue);
}

namespace {

int editionYear(Ieee519Edition edition) {
    return edition == Ieee519Edition::Y2022 ? 2022 : 2014;
}

} // namespace

void SaveIeee519Edition(Settings& settings, Ieee519Edition edition) {
    settings.WriteInteger(kSectionProgram, kValueIeee519Edition, editionYear(edition));
    settings.Sync();
}

ProgramOptions LoadProgramOptions(Settings& settings) {
    ProgramOptions options;
    settings.Open();

    options.preparedBy = settings.ReadString(kSectionCustomReport, kValuePreparedBy, "");
    options.companyInfo = settings.ReadString(kSectionCustomReport, kValueCompanyInfo, "");
    options.logoFileName = settings.ReadString(kSectionCustomReport, kValueLogoFileName, "");

    const ProgramOptions defaults;
    const auto defaultFlags = optionFlags(defaults);
    const auto flags = optionFlags(options);
    for (size_t i = 0; i < flags.size(); ++i)
        *flags[i] = settings.ReadBoolean(kSectionProgram, kValueOptions[i], *defaultFlags[i]);

    // The report texts moved to "USER"; its values win, even when they are missing.
    options.preparedBy = settings.ReadString(kSectionUser, kValuePreparedBy, "");
    options.companyInfo = settings.ReadString(kSectionUser, kValueCompanyInfo, "");

    options.powerUnitsKw = settings.ReadBoolean(kSectionProgram, kValuePowerUnitsKW, false);

    ReadVoltageLimits(settings, options);

    options.charts.pcc1Resolution = readResolution(settings, kValuePcc1Resolution);
    options.charts.pcc2Resolution = readResolution(settings, kValuePcc2Resolution);

    // Any year but 2022 (a missing or damaged value) is the 2014 edition.
    options.ieee519Edition = settings.ReadInteger(kSectionProgram, kValueIeee519Edition, 2014) == 2022
                                 ? Ieee519Edition::Y2022
                                 : Ieee519Edition::Y2014;

    options.advisorCosts = ReadConfigurationCosts(settings);

    settings.Close();
    return options;
}

ProgramOptions SaveProgramOptions(Settings& settings, const ProgramOptions& options) {
    ProgramOptions result = options;

    settings.WriteString(kSectionCustomReport, kValueLogoFileName, options.logoFileName);

    settings.WriteString(kSectionUser, kValuePreparedBy, options.preparedBy);
    settings.WriteString(kSectionUser, kValueCompanyInfo, options.companyInfo);

    const auto flags = optionFlags(options);
    for (size_t i = 0; i < flags.size(); ++i)
        settings.WriteBoolean(kSectionProgram, kValueOptions[i], *flags[i]);

    for (const VoltageLimit& limit : kVoltageLimits)
        settings.WriteString(kSectionLimits, limit.valueName, FormatFixed(options.*limit.member, 1));

    settings.WriteInteger(kSectionGraphs, kValuePcc1Resolution, options.charts.pcc1Resolution);
    settings.WriteInteger(kSectionGraphs, kValuePcc2Resolution, options.charts.pcc2Resolution);

    // The program works with the limits as the store now holds them, read the same way as at start-up.
    ReadVoltageLimits(settings, result);

    settings.WriteBoolean(kSectionProgram, kValuePowerUnitsKW, options.powerUnitsKw);
    settings.WriteInteger(kSectionProgram, kValueIeee519Edition, editionYear(options.ieee519Edition));
    for (int code = 0; code < kApplicationTypeCount; ++code)
        settings.WriteString(kSectionAdvisor, ConfigurationCostValueName(code),
                             FormatFixed(options.advisorCosts.of(code), 3));
    result.advisorCosts = ReadConfigurationCosts(settings);
    // The options are saved in one go, and are on disk for whatever reads them next (another start of
    // the program, quellix-cli).
    settings.Sync();

    return result;
}

} // namespace quellix
