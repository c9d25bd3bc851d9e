#pragma once

#include "core/FieldParameters.h"
#include "core/NumberFormat.h"
#include "core/ProjectModel.h"
#include "core/SupplyInputs.h"

#include <string>

namespace quellix {

// The texts of the supply and pre-existing-load inputs as the wizard shows them, with the selected
// transformer data mode. The project file is written from these and the calculation reads them.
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
