#include "wizard/WizardContext.h"

namespace quellix {

WizardContext::WizardContext(AppState& appState, AppServices& appServices, WizardHost& wizardHost,
                             QObject* parent)
    : QObject(parent), state(appState), services(appServices), host(wizardHost),
      m_binding(appState.fields, appServices.format) {}

WizardContext::~WizardContext() = default;

void WizardContext::attach(InputSource& inputs) {
    m_engine = std::make_unique<HarmonicEngine>(state.project, inputs, state.supply, state.limits,
                                                *state.results, services.messages);
}

} // namespace quellix
