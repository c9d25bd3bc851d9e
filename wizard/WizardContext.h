#pragma once

#include "app/AppState.h"
#include "core/ProjectEstimate.h"
#include "ui/AppServices.h"
#include "wizard/FieldBinding.h"
#include "wizard/WizardHost.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quellix {

// Indices of the step sheets in PageControl1; sheet 3 belongs to no step and its tab is hidden.
enum WizardSheet : int {
    SheetStep1 = 0,
    SheetStep2 = 1,
    SheetStep3 = 2,
    SheetUnused = 3,
    SheetStep4 = 4,
    SheetStep5 = 5,
};

// What the wizard's pages share: the program state, the outside world, the field binding, the
// project's estimates and the window that owns the project commands; and the signals by which the
// pages hear of a recalculation and ask for one.
//
// A recalculation (the window's refreshProject) makes one ProjectEstimate, which the signals carry:
// resultsChanged, then systemEstimated (when the current system was estimated), then
// transformerLoadingChanged. The pages show figures only from what the signals carry.
class WizardContext : public QObject {
    Q_OBJECT
public:
    WizardContext(AppState& state, AppServices& services, WizardHost& host, QObject* parent = nullptr);
    ~WizardContext() override;

    AppState& state;
    AppServices& services;
    WizardHost& host;

    Project& project() { return state.project; }
    const NumberFormat& format() const { return services.format; }

    // The pages bind their numeric inputs while they are built.
    FieldBinding& binding() { return m_binding; }
    const FieldBinding& binding() const { return m_binding; }
    // Creates the project's estimates over the inputs once every page has bound its fields.
    void attach(InputSource& inputs);
    // Whatever the user types or picks in `control` may change what the project file stores: the
    // project is checked for a change (markModified).
    void markModifiedOnEdit(QWidget* control);
    // The user changed the project. Once a clean state is known (markClean), the project is modified
    // exactly when what the file would store differs from that state, so an edit taken back again is
    // no change; before that any edit counts.
    void markModified();
    // Checks the project against its clean state again after something was taken back (an editor
    // cancelled); nothing while no clean state is known.
    void recheckModified();
    // What the project holds now is its unchanged state (new, opened or saved): not modified.
    void markClean();
    // Gives the project as its file would store it; set by the window that owns the inputs.
    void setContentProbe(std::function<std::string()> probe) { m_contentProbe = std::move(probe); }
    // The estimates of the project as it is edited: its recalculation and single systems.
    EstimateSession& estimates() { return *m_session; }
    // The recalculation of the project (EstimateSession::recalculate); its estimate is kept as the
    // project's estimate until the next one.
    std::optional<SystemEstimate> recalculate(int currentSystem);
    // The estimate of the last recalculation.
    const ProjectEstimate& estimate() const { return m_estimate; }
    // The project estimated once more on its own (with `estimator`), every system included, as the
    // command line estimates it; the project's estimates and the messages are left alone. The supply
    // inputs that do not parse keep their value in `supply`.
    ProjectEstimate estimateProjectAside(SupplyInputs supply);
    // Makes the estimates of estimateProjectAside: EstimateProject, or a test's counting wrapper.
    ProjectEstimator estimator = EstimateProject;

    // Step changes and editor previews are handled only once the wizard has opened. A context
    // without a window (a page on its own) is ready at once; the window clears it until it opens.
    bool ready = true;

    // The system editor is changing an existing system (false: adding, or the editor is closed).
    bool editingSystem = false;
    // The editor was opened from step 4; its Cancel returns there.
    bool returnToResults = false;

    // The customer address lines of the report, rebuilt by every refresh.
    QStringList customerAddressLines;

signals:
    // A page changed an input of the calculation: the window recalculates the project.
    void inputsChanged();
    // The project was recalculated: the pages show the total figures, the supply summary and the
    // PCC1 covers.
    void resultsChanged(const ProjectEstimate& estimate);
    // A system of the project was estimated on its own: the overview shows its figures.
    void systemEstimated(const SystemEstimate& system);
    // The transformer loading of the recalculation is final (a project without systems loads nothing).
    void transformerLoadingChanged(const ProjectEstimate& estimate);

private:
    FieldBinding m_binding;
    std::unique_ptr<EstimateSession> m_session;
    ProjectEstimate m_estimate;
    InputSource* m_inputs = nullptr;
    std::function<std::string()> m_contentProbe;
    std::optional<std::string> m_cleanContent;
};

} // namespace quellix
