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
    m_session = std::make_unique<EstimateSession>(state.project, inputs, state.supply, state.limits,
                                                  services.messages);
}

std::optional<SystemEstimate> WizardContext::recalculate(int currentSystem) {
    EstimateSession::Recalculation recalculation = m_session->recalculate(currentSystem);
    m_estimate = std::move(recalculation.project);
    return std::move(recalculation.current);
}

ProjectEstimate WizardContext::estimateProjectAside(SupplyInputs supply) {
    SilentMessages silent;
    return estimator(state.project, *m_inputs, supply, state.limits, silent);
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
