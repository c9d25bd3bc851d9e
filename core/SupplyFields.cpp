#include "core/SupplyFields.h"

namespace quellix {

int ModeIndexForStoredMode(int KVAISC) {
    if (KVAISC < 0)
        return kNoModeSelected;
    return KVAISC >= 1 ? kIscMode : kKvaMode;
}

SupplyFieldTexts SupplyFieldTextsFromCustomerInfo(const CustomerInfo_Rec& info,
                                                  const FieldParameterTable& fields,
                                                  const NumberFormat& format) {
    auto show = [&](int field, double value) { return FormatNumber(value, fields.decimals(field), format); };
    SupplyFieldTexts texts;
    texts.A101 = show(FieldUtilityKva, info.KVA1);
    texts.A102 = show(FieldUtilityVolts, info.V1);
    texts.A103 = show(FieldUtilityImpedance, info.Z1);
    texts.A104 = show(FieldUtilityIsc, info.ISC1);
    texts.A105 = show(FieldUserKva, info.KVA2);
    texts.A106 = show(FieldUserVolts, info.V2);
    texts.A107 = show(FieldUserImpedance, info.Z2);
    texts.A108 = show(FieldUserIsc, info.ISC2);
    texts.A111D = show(FieldFrequency, info.LineFrequency);
    texts.A114 = show(FieldExistingVoltageThd, info.VTHD_START);
    texts.A115 = show(FieldExistingCurrentThd, info.ITHD_START);
    texts.A116 = show(FieldExistingRmsAmps, info.IRMS_START);
    texts.KVA_ISC = ModeIndexForStoredMode(info.KVAISC);
    return texts;
}

SupplyFieldTexts DefaultSupplyFieldTexts(const FieldParameterTable& fields, bool powerUnitsKW,
                                         const NumberFormat& format) {
    CustomerInfo_Rec info;
    info.KVA1 = 50000;
    info.V1 = 13800;
    info.Z1 = 8;
    info.ISC1 = 10000;
    info.KVA2 = 1500;
    info.V2 = powerUnitsKW ? 400 : 480;
    info.Z2 = 5.75;
    info.ISC2 = 10000;
    info.LineFrequency = 60;
    info.KVAISC = 0;
    return SupplyFieldTextsFromCustomerInfo(info, fields, format);
}

void ReadSupplyInputs(const SupplyFieldTexts& texts, const NumberFormat& format, SupplyInputs& supply) {
    auto take = [&format](const std::string& text, double& target) {
        const ParsedNumber parsed = ParseLocalizedNumber(text, format);
        if (parsed.ok())
            target = parsed.value;
    };
    take(texts.A101, supply.KVA1);
    take(texts.A102, supply.V1);
    take(texts.A103, supply.Z1);
    take(texts.A104, supply.ISC1);
    take(texts.A105, supply.KVA2);
    take(texts.A106, supply.V2);
    take(texts.A107, supply.Z2);
    take(texts.A108, supply.ISC2);
    const ParsedNumber frequency = ParseLocalizedNumber(texts.A111D, format);
    if (frequency.ok())
        supply.LineFrequency = RoundHalfUp(frequency.value);
    supply.modeIndex = texts.KVA_ISC;
}

PreExistingInputs ReadPreExistingInputs(const SupplyFieldTexts& texts, const NumberFormat& format) {
    PreExistingInputs existing;
    existing.ExistingRmsAmps = ParseLocalizedNumber(texts.A116, format).value;
    existing.ExistingCurrentThd = ParseLocalizedNumber(texts.A115, format).value;
    existing.ExistingVoltageThd = ParseLocalizedNumber(texts.A114, format).value;
    return existing;
}

bool HasPreExistingSystem(double rmsAmps, double voltageThd, double currentThd) {
    return RoundHalfEven(rmsAmps) != 0 || RoundHalfEven(voltageThd) != 0 || RoundHalfEven(currentThd) != 0;
}

} // namespace quellix
