#pragma once

#include "core/FieldParameters.h"
#include "core/NumberFormat.h"
#include "core/ProjectModel.h"
#include "core/SupplyInputs.h"

#include <array>
#include <string>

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

// The texts of the supply and pre-existing-load inputs, with the selected transformer data mode: a
// supply given as text (tests and benchmarks estimate from these).
struct SupplyFieldTexts {
    std::string utilityKva, utilityVolts, utilityImpedance, utilityIsc;  // A101 .. A104
    std::string userKva, userVolts, userImpedance, userIsc;              // A105 .. A108
    std::string frequency;                                               // A111D
    std::string existingVoltageThd, existingCurrentThd, existingRmsAmps; // A114 .. A116
    int modeIndex = kKvaMode; // selected index, kNoModeSelected for none
};

// The mode-list entry a stored mode selects: 0 and 1 themselves, 2 and more the second entry, a
// negative value none.
int ModeIndexForStoredMode(int KVAISC);

// What the inputs show after a project file has been read into `info`.
SupplyFieldTexts SupplyFieldTextsFromCustomerInfo(const CustomerInfo& info, const FieldParameterTable& fields,
                                                  const NumberFormat& format);

// The inputs' defaults (units pick the customer transformer's secondary voltage: 400 V in kW, else 480 V).
SupplyFieldTexts DefaultSupplyFieldTexts(const FieldParameterTable& fields, bool powerUnitsKW,
                                         const NumberFormat& format);

// Copies every input that parses into the calculation's supply inputs; the others keep their value.
void ReadSupplyInputs(const SupplyFieldTexts& texts, const NumberFormat& format, SupplyInputs& supply);

// The pre-existing load as the totals read it.
PreExistingInputs ReadPreExistingInputs(const SupplyFieldTexts& texts, const NumberFormat& format);

// True when one of the three pre-existing inputs rounds (halves to even) to a non-zero integer.
bool HasPreExistingSystem(double rmsAmps, double voltageThd, double currentThd);

} // namespace quellix

#include "core/InputSource.h"

namespace quellix {

// Input source over stored field texts: what the command line and tests estimate from.
class FieldTextInputSource : public InputSource {
public:
    FieldTextInputSource(SupplyFieldTexts texts, NumberFormat format)
        : texts(std::move(texts)), format(std::move(format)) {}
    void ReadSupplyInputs(SupplyInputs& supply) override { quellix::ReadSupplyInputs(texts, format, supply); }
    PreExistingInputs ReadPreExistingInputs() override {
        return quellix::ReadPreExistingInputs(texts, format);
    }

    SupplyFieldTexts texts;
    NumberFormat format;
};

} // namespace quellix
