#pragma once

#include "report/ReportActions.h"
#include "report/ReportDocument.h"
#include "report/ReportMail.h"
#include "wizard/WizardContext.h"

#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace quellix {

class CustomerStepPage;
class UtilityStepPage;
class SystemsStepPage;
class ResultsStepPage;
class ReportStepPage;
class GraphPanel;

// The wizard window: the introduction panel, the five step pages with the button bars, and the
// recalculation that follows every change of an input. The window composes the pages, routes the
// navigation between them and runs the recalculation; each page shows its own part of the results
// when the shared context reports them.
class WizardWindow : public QDialog {
    Q_OBJECT
public:
    WizardWindow(AppState& state, AppServices& services, WizardHost& host, QWidget* parent = nullptr);
    ~WizardWindow() override;

    // Recalculates the project from the inputs; the pages show the results as the context reports
    // each stage.
    void refreshProject();
    // "Continue" and "Go Back" of the button bar; "Go Back" on step 1 closes the wizard.
    void continueToNextStep();
    void goBackOneStep();
    void closeWizard();
    void showHelpForStep();
    // A step tab was clicked.
    void stepTabChanged(int index);
    // Step 1's "Edit contact information": Program Setup on its report layout.
    void editContactInformation();

    // The inputs show the project's content: texts, supply, pre-existing load, the systems counter.
    void showProject();
    QString projectName() const;
    // A new project: the system editor starts from the defaults, nothing of the last project kept.
    void resetSystemEditor();
    // Default secondary voltage and motor power of the power units, while no project is active.
    void applyUnitDefaults(bool kw);
    // Re-applies the options that Program Setup may have changed.
    void applyOptions();
    void goToStep(int sheet);
    void updateSystemCounter();
    void loadFirstSystemIntoEditor();
    void openEditorForAdding();
    // "&Harmonic Graphs Total System" and the graph panel's "&Go Back".
    void showTotalGraphs();
    void hideTotalGraphs();
    SystemsStepPage* systemsPage() const { return m_step3; }
    ResultsStepPage* resultsPage() const { return m_step4; }
    int currentSheet() const;

    QString helpTopic() const;
    WizardContext& context() { return m_context; }

    // The report of the project as it stands, in the final-report page's options.
    ReportDocument buildReport(const std::function<bool(int, int)>& progress = {});
    // The mail program the e-mail command hands the report to (xdg-email unless replaced).
    void setMailProgram(MailProgram& mail);
    ReportActions& reportActions() { return *m_reportActions; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    // Undo or Redo replaced the project's content: every page shows it and the figures follow.
    void showRestoredProject();
    // The mitigation advisor; a proposal the user applies changes the project in one undoable step.
    void showMitigationAdvisor();
    void prepareToOpen();
    void finishClosing();
    void afterStepChange();
    void updateButtonBar();
    void showMainPage();
    void connectSteps();
    void showSelectedSystemCalculation();
    void fillTotalGraphs();
    ReportProjectState reportProjectState() const;
    void connectReportCommands();

    WizardContext m_context;
    QWidget* m_projectPanel;
    QWidget* m_mainPage;
    QTabWidget* m_pages;
    CustomerStepPage* m_step1;
    UtilityStepPage* m_step2;
    SystemsStepPage* m_step3;
    ResultsStepPage* m_step4;
    ReportStepPage* m_step5;
    QLabel* m_errorMessage;
    QPushButton* m_continue;
    QPushButton* m_closeButton;
    QCheckBox* m_introScreen;
    GraphPanel* m_graphPanel;
    QWidget* m_buttonPanel;
    QWidget* m_standardBar;
    QWidget* m_addBar;
    QWidget* m_updateBar;
    QPushButton* m_addSystem;
    QPushButton* m_addCancel;
    QPushButton* m_updateSystem;
    QPushButton* m_updateCancel;
    XdgEmailProgram m_xdgEmail;
    MailProgram* m_mail = &m_xdgEmail;
    std::unique_ptr<ReportActions> m_reportActions;
};

} // namespace quellix
