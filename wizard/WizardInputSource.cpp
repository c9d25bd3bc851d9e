/*
 * Reads the text of the bound supply and pre-existing-load fields into a SupplyFieldTexts and
 * hands it, with the number format, to the core parsers of the same names. Two helpers each fill
 * only their own group of members. Each of the engine's two reads therefore touches just the
 * fields it parses. BoundSupplyFieldTexts runs both helpers to give everything the fields show.
 */
#include "wizard/WizardInputSource.h"

#include "ui/QtText.h"
#include "wizard/FieldBinding.h"

#include <QComboBox>

namespace quellix {

namespace {

std::string fieldText(const FieldBinding& binding, int field) {
    return fromQ(binding.text(field));
}

// Fills only the utility, user-transformer and frequency members; the pre-existing members and the
// mode index keep whatever the caller's struct already holds.
void readSupply(const FieldBinding& binding, SupplyFieldTexts& texts) {
    texts.utilityKva = fieldText(binding, FieldUtilityKva);
    texts.utilityVolts = fieldText(binding, FieldUtilityVolts);
    texts.utilityImpedance = fieldText(binding, FieldUtilityImpedance);
    texts.utilityIsc = fieldText(binding, FieldUtilityIsc);
    texts.userKva = fieldText(binding, FieldUserKva);
    texts.userVolts = fieldText(binding, FieldUserVolts);
    texts.userImpedance = fieldText(binding, FieldUserImpedance);
    texts.userIsc = fieldText(binding, FieldUserIsc);
    texts.frequency = fieldText(binding, FieldFrequency);
}

void readPreExisting(const FieldBinding& binding, SupplyFieldTexts& texts) {
    texts.existingVoltageThd = fieldText(binding, FieldExistingVoltageThd);
    texts.existingCurrentThd = fieldText(binding, FieldExistingCurrentThd);
    texts.existingRmsAmps = fieldText(binding, FieldExistingRmsAmps);
}

} // namespace

// Both groups are read, but modeIndex stays at its default because no mode list is passed in.
SupplyFieldTexts BoundSupplyFieldTexts(const FieldBinding& binding) {
    SupplyFieldTexts texts;
    readSupply(binding, texts);
    readPreExisting(binding, texts);
    return texts;
}

void WizardInputSource::ReadSupplyInputs(SupplyInputs& supply) {
    SupplyFieldTexts texts;
    readSupply(m_binding, texts);
    // With no mode list the index becomes kNoModeSelected, so parsing still runs instead of
    // dereferencing a null combo box.
    texts.modeIndex = m_mode ? m_mode->currentIndex() : kNoModeSelected;
    quellix::ReadSupplyInputs(texts, m_format, supply);
}

PreExistingInputs WizardInputSource::ReadPreExistingInputs() {
    SupplyFieldTexts texts;
    readPreExisting(m_binding, texts);
    // The returned value comes straight from the core parser; only the three pre-existing members
    // are filled before the call.
    return quellix::ReadPreExistingInputs(texts, m_format);
}

} // namespace quellix
