#pragma once

#include "core/FieldParameters.h"
#include "core/NumberFormat.h"
#include "core/ProjectModel.h"
#include "core/SupplyInputs.h"

#include <array>

namespace quellix {

// The supply and pre-existing-load value of a customer record that input `field` shows; nullptr for
// an input that shows none (the system editor's).
double* SupplyValue(CustomerInfo& info, int field);
const double* SupplyValue(const CustomerInfo& info, int field);
// The inputs that show the supply and the pre-existing load.
inline constexpr std::array<int, 12> kSupplyFields = {
    FieldUtilityKva, FieldUtilityVolts,       FieldUtilityImpedance,   FieldUtilityIsc,
    FieldUserKva,    FieldUserVolts,          FieldUserImpedance,      FieldUserIsc,
    FieldFrequency,  FieldExistingVoltageThd, FieldExistingCurrentThd, FieldExistingRmsAmps};
bool IsSupplyField(int field);

// The default supply of a new project, without a pre-existing load, in kVA mode (units pick the
// customer transformer's secondary voltage: 400 V in kW, else 480 V).
void SetDefaultSupply(CustomerInfo& info, bool powerUnitsKW);
// The utility transformer's defaults (kVA, volts, %Z and Isc), used while PCC1 is not specified.
void SetDefaultUtilityTransformer(CustomerInfo& info);
// A record just read becomes the live one: every supply value as its input shows it (rounded to the
// input's decimals) and the stored mode as the mode list's index.
void TakeSupplyAsShown(CustomerInfo& info, const FieldParameterTable& fields);

// The calculation's supply inputs and pre-existing load from the live record.
SupplyInputs SupplyInputsOf(const CustomerInfo& info);
PreExistingInputs PreExistingInputsOf(const CustomerInfo& info);

// The mode-list entry a stored mode selects: 0 and 1 themselves, 2 and more the second entry, a
// negative value none.
int ModeIndexForStoredMode(int storedMode);

// True when one of the three pre-existing inputs rounds (halves to even) to a non-zero integer.
bool HasPreExistingSystem(double rmsAmps, double voltageThd, double currentThd);

} // namespace quellix
