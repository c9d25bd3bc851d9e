#include "wizard/WizardContext.h"

#include <QComboBox>
#include <QLineEdit>

namespace quellix {

WizardContext::WizardContext(AppState& appState, AppServices& appServices, WizardHost& wizardHost,
                             QObject* parent)
    : QObject(parent), state(appState), services(appServices), host(wizardHost),
      m_binding(appState.fields, appServices.format) {}

WizardContext::~WizardContext() = default;

void WizardContext::attach(InputSource& inputs) {
    m_inputs = &inputs;
    m_engine = std::make_unique<HarmonicEngine>(state.project, inputs, state.supply, state.limits,
                                                *state.results, services.messages);
}

ProjectEstimate WizardContext::estimateProjectAside() {
    auto results = std::make_unique<Results>();
    SupplyInputs supply = state.supply;
    SilentMessages silent;
    return EstimateProject(state.project, *m_inputs, supply, state.limits, *results, silent);
}

void WizardContext::markModified() {
    if (m_cleanContent && m_contentProbe)
        project().ProjectModified = m_contentProbe() != *m_cleanContent;
    else
        project().ProjectModified = true;
}

void WizardContext::recheckModified() {
    if (m_cleanContent && m_contentProbe)
        project().ProjectModified = m_contentProbe() != *m_cleanContent;
}

void WizardContext::markClean() {
    project().ProjectModified = false;
    if (m_contentProbe)
        m_cleanContent = m_contentProbe();
}

void WizardContext::markModifiedOnEdit(QWidget* control) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        edit = list->lineEdit();
        connect(list, &QComboBox::activated, this, &WizardContext::markModified);
    }
    if (edit)
        connect(edit, &QLineEdit::textEdited, this, &WizardContext::markModified);
}

} // namespace quellix
