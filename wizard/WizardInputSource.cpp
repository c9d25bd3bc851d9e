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
    texts.A101 = fieldText(m_root, "A101");
    texts.A102 = fieldText(m_root, "A102");
    texts.A103 = fieldText(m_root, "A103");
    texts.A104 = fieldText(m_root, "A104");
    texts.A105 = fieldText(m_root, "A105");
    texts.A106 = fieldText(m_root, "A106");
    texts.A107 = fieldText(m_root, "A107");
    texts.A108 = fieldText(m_root, "A108");
    texts.A111D = fieldText(m_root, "A111D");
    const auto* mode = m_root->findChild<QComboBox*>("KVA_ISC");
    texts.KVA_ISC = mode ? mode->currentIndex() : kNoModeSelected;
    quellix::ReadSupplyInputs(texts, m_format, supply);
}

PreExistingInputs WizardInputSource::ReadPreExistingInputs() {
    SupplyFieldTexts texts;
    texts.A114 = fieldText(m_root, "A114");
    texts.A115 = fieldText(m_root, "A115");
    texts.A116 = fieldText(m_root, "A116");
    return quellix::ReadPreExistingInputs(texts, m_format);
}

} // namespace quellix
