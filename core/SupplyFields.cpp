/*
 * Maps a customer record's supply and pre-existing-load values to the input fields that show them.
 * It also sets project defaults and copies the record into the calculation's SupplyInputs and
 * PreExistingInputs. TakeSupplyAsShown rounds a freshly read record to what each input displays,
 * before the record is used as the live one.
 */
#include "core/SupplyFields.h"

#include "core/NumberFormat.h"

#include <algorithm>

namespace quellix {

double* SupplyValue(CustomerInfo& info, int field) {
    switch (field) {
    case FieldUtilityKva:
        return &info.KVA1;
    case FieldUtilityVolts:
        return &info.V1;
    case FieldUtilityImpedance:
        return &info.Z1;
    case FieldUtilityIsc:
        return &info.ISC1;
    case FieldUserKva:
        return &info.KVA2;
    case FieldUserVolts:
        return &info.V2;
    case FieldUserImpedance:
        return &info.Z2;
    case FieldUserIsc:
        return &info.ISC2;
    case FieldFrequency:
        return &info.LineFrequency;
    case FieldExistingVoltageThd:
        return &info.existingVoltageThd;
    case FieldExistingCurrentThd:
        return &info.existingCurrentThd;
    case FieldExistingRmsAmps:
        return &info.existingRmsAmps;
    default:
        return nullptr;
    }
}

// The const_cast only serves the shared switch, which returns an address and writes nothing.
const double* SupplyValue(const CustomerInfo& info, int field) {
    return SupplyValue(const_cast<CustomerInfo&>(info), field);
}

bool IsSupplyField(int field) {
    return std::find(kSupplyFields.begin(), kSupplyFields.end(), field) != kSupplyFields.end();
}

void SetDefaultUtilityTransformer(CustomerInfo& info) {
    // Defaults come from SupplyInputs' member initializers, so both setters stay in step with that
    // struct.
    const SupplyInputs defaults;
    info.KVA1 = defaults.KVA1;
    info.V1 = defaults.V1;
    info.Z1 = defaults.Z1;
    info.ISC1 = defaults.ISC1;
}

void SetDefaultSupply(CustomerInfo& info, bool powerUnitsKW) {
    const SupplyInputs defaults;
    SetDefaultUtilityTransformer(info);
    info.KVA2 = defaults.KVA2;
    // Only the secondary voltage depends on the units; the rest of the defaults take SupplyInputs'
    // values.
    info.V2 = powerUnitsKW ? 400 : 480;
    info.Z2 = defaults.Z2;
    info.ISC2 = defaults.ISC2;
    info.LineFrequency = defaults.LineFrequency;
    info.transformerMode = kKvaMode;
    info.existingVoltageThd = 0;
    info.existingCurrentThd = 0;
    info.existingRmsAmps = 0;
}

void TakeSupplyAsShown(CustomerInfo& info, const FieldParameterTable& fields) {
    for (const int field : kSupplyFields) {
        // Each entry of kSupplyFields has a case in SupplyValue, so the pointer is never null
        // here.
        double& value = *SupplyValue(info, field);
        // Formatting with the field's decimals and parsing back stores exactly the shown number.
        // For example, with 2 decimals 5.754 becomes "5.75" and then 5.75.
        value = ParseNumber(FormatFixed(value, fields.decimals(field))).value;
    }
    info.transformerMode = ModeIndexForStoredMode(info.transformerMode);
}

SupplyInputs SupplyInputsOf(const CustomerInfo& info) {
    SupplyInputs supply;
    supply.KVA1 = info.KVA1;
    supply.V1 = info.V1;
    supply.Z1 = info.Z1;
    supply.ISC1 = info.ISC1;
    supply.KVA2 = info.KVA2;
    supply.V2 = info.V2;
    supply.Z2 = info.Z2;
    supply.ISC2 = info.ISC2;
    // Frequency is rounded half up to a whole number; every other value is copied unchanged.
    supply.LineFrequency = RoundHalfUp(info.LineFrequency);
    supply.modeIndex = info.transformerMode;
    return supply;
}

PreExistingInputs PreExistingInputsOf(const CustomerInfo& info) {
    return {info.existingRmsAmps, info.existingCurrentThd, info.existingVoltageThd};
}

// Examples: -1 gives no mode, 0 gives kVA mode, and 1 or 7 give Isc mode.
int ModeIndexForStoredMode(int storedMode) {
    if (storedMode < 0)
        return kNoModeSelected;
    return storedMode >= 1 ? kIscMode : kKvaMode;
}

// Rounding means small values do not count. For example, 0.5 A rounds to 0 (halves go to even) and
// counts as none, while 0.6 A rounds to 1 and counts.
bool HasPreExistingSystem(double rmsAmps, double voltageThd, double currentThd) {
    return RoundHalfEven(rmsAmps) != 0 || RoundHalfEven(voltageThd) != 0 || RoundHalfEven(currentThd) != 0;
}

} // namespace quellix
