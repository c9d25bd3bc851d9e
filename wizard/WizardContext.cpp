/*
 * Holds what the wizard pages share and carries their edits into the project's history and
 * estimates. projectEdited records a step and emits projectChanged unless a ShowingProject guard
 * is active, so filling inputs from the record never counts as an edit. linkSupplyField and
 * showSupplyField move supply values between controls and the record in both directions. attach
 * creates the session that recalculate and estimates use, so it must run before them.
 */
#include "wizard/WizardContext.h"

#include "core/SupplyFields.h"
#include "ui/QtText.h"

#include <QComboBox>
#include <QLineEdit>

namespace quellix {

WizardContext::WizardContext(AppState& appState, AppServices& appServices, WizardHost& wizardHost,
                             QObject* parent)
    : QObject(parent), state(appState), services(appServices), host(wizardHost),
      m_binding(appState.fields, appServices.format) {}

WizardContext::~WizardContext() = default;

// Choosing the edition already in use does nothing: it is not saved and no signal is sent.
void WizardContext::chooseIeee519Edition(Ieee519Edition edition) {
    if (edition == state.options.ieee519Edition)
        return;
    state.options.ieee519Edition = edition;
    SaveIeee519Edition(state.settings, edition);
    emit ieee519EditionChanged(edition);
}

void WizardContext::attach() {
    m_session = std::make_unique<EstimateSession>(state.project, state.limits, services.messages);
}

std::optional<SystemEstimate> WizardContext::recalculate(int currentSystem) {
    EstimateSession::Recalculation recalculation = m_session->recalculate(currentSystem);
    m_estimate = std::move(recalculation.project);
    return std::move(recalculation.current);
}

ProjectEstimate WizardContext::estimateProjectAside() {
    SilentMessages silent;
    return estimator(state.project, state.limits, silent);
}

void WizardContext::projectEdited(const QString& text, const QString& field) {
    if (showingProject())
        return;
    state.history.record(text, field);
    emit projectChanged();
}

// The field indexes m_supplyControls through at, which throws for a field above
// FieldExistingRmsAmps. A control that is neither an edit nor a list is stored for showSupplyField
// but gets no text handler.
void WizardContext::linkSupplyField(int field, QWidget* control, const QString& caption) {
    m_supplyControls.at(static_cast<size_t>(field)) = control;
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    if (auto* list = qobject_cast<QComboBox*>(control))
        edit = list->lineEdit();
    if (!edit)
        return;
    const QString name = control->objectName();
    connect(edit, &QLineEdit::textChanged, this, [this, field, name, caption](const QString& text) {
        if (showingProject())
            return;
        const ParsedNumber parsed = ParseLocalizedNumber(fromQ(text), format());
        double& value = *SupplyValue(project().customer, field);
        // A supply value keeps its last number while the text is none; the pre-existing load is
        // what the text's number part gives (nothing: none).
        const bool preExisting = field >= FieldExistingVoltageThd;
        if (!preExisting && (!parsed.ok() || text.trimmed().isEmpty()))
            return;
        // An equal value records nothing; for example, retyping "60" as "60.0" adds no history
        // step.
        if (parsed.value == value)
            return;
        value = parsed.value;
        projectEdited("Edit " + caption, name);
    });
    // Queued: a correction made on leaving the field still joins the visit's step.
    connect(
        edit, &QLineEdit::editingFinished, this, [this] { state.history.endFieldVisit(); },
        Qt::QueuedConnection);
}

// Controls that were never linked are skipped. The text is set only when it differs from what is
// shown, so an unchanged input emits no textChanged.
void WizardContext::showSupplyField(int field) {
    QWidget* control = m_supplyControls.at(static_cast<size_t>(field));
    if (!control)
        return;
    const ShowingProject showing(*this);
    const double value = *SupplyValue(project().customer, field);
    const QString text = toQ(FormatNumber(value, state.fields.decimals(field), format()));
    if (FieldBinding::text(control) != text)
        FieldBinding::setText(control, text);
}

} // namespace quellix
