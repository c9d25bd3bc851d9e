// The wizard window's report commands on step 5: preview, print, export and e-mail of the report
// built from the project as it stands.
#include "wizard/WizardWindow.h"

#include "report/ProjectReport.h"
#include "ui/QtText.h"
#include "wizard/ReportStepPage.h"
#include "wizard/SystemsStepPage.h"
#include "wizard/tree/SystemsTree.h"

#include <QDate>
#include <QLabel>
#include <QLocale>

namespace quellix {

// Only a pointer is kept, so the mail program must outlive the window; connectReportCommands
// dereferences it when it builds the report actions.
void WizardWindow::setMailProgram(MailProgram& mail) {
    m_mail = &mail;
}

// Collects what the report actions check before they build anything. That is the active flag and
// the system count. It also takes the consistency message as the error label currently shows it,
// the project file name, and the customer's e-mail as the recipient.
ReportProjectState WizardWindow::reportProjectState() const {
    const Project& project = m_context.state.project;
    ReportProjectState state;
    state.active = project.ProjectActive;
    state.systemCount = project.NumSystems;
    state.consistencyMessage = m_errorMessage->text();
    state.projectFileName = toQ(project.ProjectFileName);
    state.recipient = toQ(project.customer.email);
    return state;
}

// The progress callback goes to MakeProjectReport unchanged. The date is today in the current
// locale's short format. Systems are listed in the order the step 3 tree shows them, not the
// project's storage order.
ReportDocument WizardWindow::buildReport(const std::function<bool(int, int)>& progress) {
    const Project& project = m_context.state.project;
    ProjectReportRequest request;
    request.project = &project;
    request.options = m_context.state.options;
    request.reportOptions = m_step5->reportOptions();
    // The edition chosen on the step 5 page is replaced by the context's current edition.
    request.reportOptions.ieee519Edition = m_context.ieee519Edition();
    request.format = m_context.format();
    request.date = fromQ(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    request.systemOrder = m_step3->tree().SystemsInTreeOrder();
    // The report's one estimate, of the project as the command line estimates it.
    const ProjectEstimate estimate = m_context.estimateProjectAside();
    return MakeProjectReport(request, estimate, progress);
}

void WizardWindow::connectReportCommands() {
    // Each window gets one ReportActions, and it reuses one build closure for all four commands.
    m_reportActions = std::make_unique<ReportActions>(m_context.services, *m_mail, this);
    using Command = ReportStepPage::Command;
    const ReportActions::Build build = [this](const std::function<bool(int, int)>& progress) {
        return buildReport(progress);
    };
    // Before each command, `busy` is re-pointed at that command's waiting indicator on step 5. The
    // indicator that turns on therefore matches the button that was pressed.
    auto waiting = [this](Command command) {
        m_reportActions->busy = [this, command](bool on) { m_step5->showWaiting(command, on); };
    };
    connect(m_step5, &ReportStepPage::previewRequested, this, [=, this] {
        waiting(Command::Preview);
        m_reportActions->preview(reportProjectState(), build);
    });
    connect(m_step5, &ReportStepPage::printRequested, this, [=, this] {
        waiting(Command::Print);
        m_reportActions->print(reportProjectState(), build);
    });
    connect(m_step5, &ReportStepPage::exportRequested, this, [=, this] {
        waiting(Command::Export);
        m_reportActions->exportReport(reportProjectState(),
                                      static_cast<ReportFormat>(m_step5->exportFormatIndex()), build);
    });
    connect(m_step5, &ReportStepPage::emailRequested, this, [=, this] {
        waiting(Command::Email);
        m_reportActions->email(reportProjectState(), build);
    });
    connect(m_step5, &ReportStepPage::editReportRequested, this, [this] {
        // Opens Program Setup on page 0 ("Preferences"). Once the modal dialog returns, the step
        // display is refreshed and the options are reapplied, because the setup may have changed
        // them.
        m_context.host.showProgramSetup(0);
        afterStepChange();
        applyOptions();
    });
}

} // namespace quellix
