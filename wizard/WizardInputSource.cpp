#include "wizard/WizardInputSource.h"

#include "core/SupplyFields.h"
#include "ui/QtText.h"
#include "wizard/FieldBinding.h"

#include <QComboBox>
#include <QWidget>

namespace quellix {

namespace {

std::string fieldText(QWidget* root, const char* name) {
    QWidget* control = root->findChild<QWidget*>(name);
    return control ? fromQ(FieldBinding::text(control)) : std::string();
}

} // namespace

void WizardInputSource::ReadSupplyInputs(SupplyInputs& supply) {
    SupplyFieldTexts texts;
    texts.utilityKva = fieldText(m_root, "A101");
    texts.utilityVolts = fieldText(m_root, "A102");
    texts.utilityImpedance = fieldText(m_root, "A103");
    texts.utilityIsc = fieldText(m_root, "A104");
    texts.userKva = fieldText(m_root, "A105");
    texts.userVolts = fieldText(m_root, "A106");
    texts.userImpedance = fieldText(m_root, "A107");
    texts.userIsc = fieldText(m_root, "A108");
    texts.frequency = fieldText(m_root, "A111D");
    const auto* mode = m_root->findChild<QComboBox*>("KVA_ISC");
    texts.modeIndex = mode ? mode->currentIndex() : kNoModeSelected;
    quellix::ReadSupplyInputs(texts, m_format, supply);
}

PreExistingInputs WizardInputSource::ReadPreExistingInputs() {
    SupplyFieldTexts texts;
    texts.existingVoltageThd = fieldText(m_root, "A114");
    texts.existingCurrentThd = fieldText(m_root, "A115");
    texts.existingRmsAmps = fieldText(m_root, "A116");
    return quellix::ReadPreExistingInputs(texts, m_format);
}

} // namespace quellix
