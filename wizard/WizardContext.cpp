#include "wizard/WizardContext.h"

namespace quellix {

WizardContext::WizardContext(AppState& appState, AppServices& appServices, WizardHost& wizardHost)
    : state(appState), services(appServices), host(wizardHost) {}

void WizardContext::attach(QWidget* root, InputSource& inputs) {
    m_binding = std::make_unique<FieldBinding>(root, state.fields, services.format);
    m_engine = std::make_unique<HarmonicEngine>(state.project, inputs, state.supply, state.limits,
                                                *state.results, services.messages);
}

} // namespace quellix
