#pragma once

#include "app/AppState.h"
#include "core/ProjectEstimate.h"
#include "ui/AppServices.h"
#include "wizard/FieldBinding.h"
#include "wizard/WizardHost.h"

#include <QObject>
#include <QStringList>

#include <array>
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
    // Creates the project's estimates once every page has bound its fields.
    void attach();
    // The user changed the project's content: one step of its history named `text` ("Remove System
    // ..."); typing in one field (`field`, its object name) is one step per visit.
    void projectEdited(const QString& text, const QString& field = {});
    // Keeps input `control` and the supply value of `field` in the project's live record the same:
    // what the user types goes into the record (one step per visit, named "Edit <caption>"), and the
    // control shows the record whenever the project's content is shown again (showSupplyField).
    void linkSupplyField(int field, QWidget* control, const QString& caption);
    // Shows the record's value of `field` in its control, with the input's decimals.
    void showSupplyField(int field);
    // While the inputs are filled from the project, what they show is no edit.
    bool showingProject() const { return m_showingProject > 0; }
    class ShowingProject {
    public:
        explicit ShowingProject(WizardContext& context) : m_context(context) { ++m_context.m_showingProject; }
        ~ShowingProject() { --m_context.m_showingProject; }
        ShowingProject(const ShowingProject&) = delete;
        ShowingProject& operator=(const ShowingProject&) = delete;

    private:
        WizardContext& m_context;
    };
    // The estimates of the project as it is edited: its recalculation and single systems.
    EstimateSession& estimates() { return *m_session; }
    // The recalculation of the project (EstimateSession::recalculate); its estimate is kept as the
    // project's estimate until the next one.
    std::optional<SystemEstimate> recalculate(int currentSystem);
    // The estimate of the last recalculation.
    const ProjectEstimate& estimate() const { return m_estimate; }
    // The project estimated once more on its own (with `estimator`), every system included, as the
    // command line estimates it; the project's estimates and the messages are left alone.
    ProjectEstimate estimateProjectAside();
    // Makes the estimates of estimateProjectAside: EstimateProject, or a test's counting wrapper.
    ProjectEstimator estimator = EstimateProject;

    // Step changes and editor previews are handled only once the wizard has opened. A context
    // without a window (a page on its own) is ready at once; the window clears it until it opens.
    bool ready = true;

    // The system editor is changing an existing system (false: adding, or the editor is closed).
    bool editingSystem = false;
    // The editor was opened from step 4; its Cancel returns there.
    bool returnToResults = false;

    // The edition of the IEEE 519 check by order the sheets and the report follow: the program's
    // choice, kept in the settings. Choosing another one tells every sheet.
    Ieee519Edition ieee519Edition() const { return state.options.ieee519Edition; }
    void chooseIeee519Edition(Ieee519Edition edition);

    // The customer address lines of the report, rebuilt by every refresh.
    QStringList customerAddressLines;

signals:
    // A page changed an input of the calculation: the window recalculates the project.
    void inputsChanged();
    // The project's content changed: an edit was recorded, or Undo, Redo, New or Open replaced it.
    void projectChanged();
    // The project was recalculated: the pages show the total figures, the supply summary and the
    // PCC1 covers.
    void resultsChanged(const ProjectEstimate& estimate);
    // A system of the project was estimated on its own: the overview shows its figures.
    void systemEstimated(const SystemEstimate& system);
    // The user chose another edition of the IEEE 519 check by order.
    void ieee519EditionChanged(Ieee519Edition edition);
    // The transformer loading of the recalculation is final (a project without systems loads nothing).
    void transformerLoadingChanged(const ProjectEstimate& estimate);

private:
    FieldBinding m_binding;
    std::unique_ptr<EstimateSession> m_session;
    ProjectEstimate m_estimate;
    std::array<QWidget*, FieldExistingRmsAmps + 1> m_supplyControls{};
    int m_showingProject = 0;
};

} // namespace quellix
