#pragma once

#include "app/AppState.h"
#include "core/HarmonicEngine.h"
#include "present/ResultLabels.h"
#include "ui/AppServices.h"
#include "wizard/FieldBinding.h"
#include "wizard/WizardHost.h"

#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace quellix {

// What the wizard's pages share: the program state, the outside world, the field binding, the
// engine and the window that owns the project commands.
class WizardContext {
public:
    WizardContext(AppState& state, AppServices& services, WizardHost& host);

    AppState& state;
    AppServices& services;
    WizardHost& host;

    Project& project() { return state.project; }
    const NumberFormat& format() const { return services.format; }

    // Set by the wizard window once its controls exist.
    void attach(QWidget* root, InputSource& inputs);
    FieldBinding& binding() { return *m_binding; }
    HarmonicEngine& engine() { return *m_engine; }

    // Recomputes everything from the inputs and refreshes every display (set by the wizard window).
    std::function<void()> RefreshProject = [] {};

    // Writes result texts into the wizard's labels by name (set by the wizard window).
    std::function<void(const LabelTexts&)> applyLabels = [](const LabelTexts&) {};

    // Step changes and editor previews are handled only once the wizard has opened.
    std::function<bool()> wizardReady = [] { return false; };

    // The system editor is changing an existing system (false: adding, or the editor is closed).
    bool EDIT_SYSTEM = false;
    // The editor was opened from step 4; its Cancel returns there.
    bool ReturnToResults = false;

    // The customer address lines of the report, rebuilt by every refresh.
    QStringList customerAddressLines;

private:
    std::unique_ptr<FieldBinding> m_binding;
    std::unique_ptr<HarmonicEngine> m_engine;
};

} // namespace quellix
