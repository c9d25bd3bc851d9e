/*
 * Builds and runs the project wizard dialog. It holds an intro panel, a tab widget of step pages
 * that share one WizardContext, a graph panel that can replace the tabs, and a bottom bar that
 * swaps between the standard, add-system and update-system button sets. Programmatic tab moves
 * block signals and run afterStepChange themselves, while user tab clicks reach stepTabChanged
 * only once `ready` is set. Every input change runs refreshProject, which recalculates through the
 * context and emits the result signals the pages listen to. A non-spontaneous show runs
 * prepareToOpen, which loads fields from parameters; done runs finishClosing, which stores them
 * back and writes settings.
 */
#include "wizard/WizardWindow.h"

#include "charts/GraphPanel.h"
#include "charts/HarmonicGraphs.h"
#include "charts/SystemGraphsTab.h"
#include "persistence/ProjectFile.h"
#include "report/ProjectReport.h"
#include "ui/QtText.h"
#include "ui/WidgetHelpers.h"
#include "wizard/CustomerStepPage.h"
#include "wizard/MitigationAdvisorDialog.h"
#include "wizard/OverviewTabs.h"
#include "wizard/ReportStepPage.h"
#include "wizard/ResultsStepPage.h"
#include "wizard/SpectraCsvExport.h"
#include "wizard/SystemEditorPage.h"
#include "wizard/SystemsStepPage.h"
#include "wizard/UtilityStepPage.h"
#include "wizard/WizardIntroPanel.h"
#include "wizard/WorkbookExport.h"
#include "wizard/tree/SystemsTree.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace quellix {

namespace {

// Default motor power: 75 when power is in kW, 100 otherwise. Both resetSystemEditor and
// applyUnitDefaults use it.
double defaultMotorPower(bool kw) {
    return kw ? 75 : 100;
}

} // namespace

// Builds every widget, then shows the project, then connects signals. The main page stays hidden
// until Start is pressed or prepareToOpen shows it.
WizardWindow::WizardWindow(AppState& state, AppServices& services, WizardHost& host, QWidget* parent)
    : QDialog(parent), m_context(state, services, host) {
    m_context.ready = false; // until the window has opened
    setObjectName("TFANFORM");
    setWindowTitle("Quellix");
    resize(1010, 710);
    QFont windowFont("Arial");
    windowFont.setPixelSize(13);
    setFont(windowFont);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName("WizardMenu");
    QMenu* editMenu = menuBar->addMenu("&Edit");
    editMenu->setObjectName("WizardEditMenu");
    editMenu->addAction(state.history.createUndoAction(this));
    editMenu->addAction(state.history.createRedoAction(this));
    // Adding the menu's actions to the dialog itself makes the undo and redo shortcuts work
    // anywhere in the window, not only while the menu is open.
    addActions(editMenu->actions());
    layout->setMenuBar(menuBar);
    QPushButton *start, *introHelp, *mainMenu;
    m_projectPanel = BuildWizardIntroPanel(this, start, introHelp, mainMenu, m_introScreen);
    layout->addWidget(m_projectPanel);

    m_mainPage = new QWidget(this);
    m_mainPage->setObjectName("MainPage");
    layout->addWidget(m_mainPage);
    auto* mainLayout = new QVBoxLayout(m_mainPage);
    mainLayout->setContentsMargins(4, 4, 4, 0);
    m_pages = new QTabWidget(m_mainPage);
    m_pages->setObjectName("PageControl1");
    mainLayout->addWidget(m_pages, 1);

    m_step1 = new CustomerStepPage(m_context, m_pages);
    m_step1->setObjectName("Step1");
    m_step2 = new UtilityStepPage(m_context, m_pages);
    m_step2->setObjectName("Step2");
    m_step3 = new SystemsStepPage(m_context, m_pages);
    m_step3->setObjectName("Step3");
    // The placeholder tab holds a position between steps 3 and 4 and is hidden at once. Later
    // pages therefore keep the indexes the Sheet constants and the help topic table use.
    auto* unused = new QWidget(m_pages);
    unused->setObjectName("Step4");
    m_step4 = new ResultsStepPage(m_context, m_pages);
    // From here the object names run one ahead of the step numbers, following tab position:
    // m_step4 is "Step5" and m_step5 is "Step6".
    m_step4->setObjectName("Step5");
    m_step5 = new ReportStepPage(services.messages, m_pages);
    m_step5->setObjectName("Step6");
    m_step5->showIeee519Edition(m_context.ieee519Edition());
    // The edition shown on step 5 follows the context for as long as the window lives.
    connect(&m_context, &WizardContext::ieee519EditionChanged, m_step5, &ReportStepPage::showIeee519Edition);
    m_pages->addTab(m_step1, "Step 1. Project and Customer Information");
    m_pages->addTab(m_step2, "Step 2. Utility Information");
    m_pages->addTab(m_step3, "Step 3. Define System(s) / Project Overview");
    m_pages->addTab(unused, "System Overview");
    m_pages->addTab(m_step4, "Step 4. Harmonics Estimation");
    m_pages->addTab(m_step5, "Step 5. Final Report");
    m_pages->setTabVisible(SheetUnused, false);
    // The five step captions are long: keep every tab in view without scroll arrows.
    m_pages->setUsesScrollButtons(false);
    m_pages->setStyleSheet("QTabBar::tab { padding: 5px 7px; }");

    // The graph panel shares the main page layout with the tabs and starts hidden; showTotalGraphs
    // and hideTotalGraphs swap which of them is visible.
    m_graphPanel = new GraphPanel(state.options.charts, services.format, services.printerDialogs, m_mainPage);
    m_graphPanel->setObjectName("GraphPanel2");
    m_graphPanel->hide();
    mainLayout->addWidget(m_graphPanel, 1);

    auto* buttonPanel = new QWidget(m_mainPage);
    m_buttonPanel = buttonPanel;
    buttonPanel->setObjectName("ButtonPanel");
    buttonPanel->setFixedHeight(50);
    auto* bar = new QHBoxLayout(buttonPanel);
    auto* leftBar = new QWidget(buttonPanel);
    leftBar->setObjectName("ButtonPanel2");
    auto* left = new QHBoxLayout(leftBar);
    left->setContentsMargins(0, 0, 0, 0);
    auto* calculator = MakeButton(leftBar, "Calc&ulator", "btnCalculator", "Use calculator");
    auto* help = MakeButton(leftBar, "&Help", "HelpButton", "Get Help!");
    left->addWidget(calculator);
    left->addWidget(help);
    bar->addWidget(leftBar);
    // "-" stays until afterStepChange or refreshProject writes a message. Plain text format keeps
    // any message text from being read as markup.
    m_errorMessage = new QLabel("-", buttonPanel);
    m_errorMessage->setObjectName("ErrorMessage");
    m_errorMessage->setTextFormat(Qt::PlainText);
    m_errorMessage->setStyleSheet("color: red; font-weight: bold;");
    m_errorMessage->setAlignment(Qt::AlignCenter);
    m_errorMessage->setWordWrap(true);
    bar->addWidget(m_errorMessage, 1);

    auto* standard = new QWidget(buttonPanel);
    m_standardBar = standard;
    standard->setObjectName("StandardButtonBar");
    auto* standardLayout = new QHBoxLayout(standard);
    standardLayout->setContentsMargins(0, 0, 0, 0);
    auto* goBack = MakeButton(standard, "&Go Back", "GoBack", "Go back one step");
    m_continue = MakeButton(standard, "&Continue", "Continue", "Continue to next step!");
    m_closeButton = MakeButton(standard, "&Close", "CloseButton", "Close active project");
    standardLayout->addWidget(goBack);
    standardLayout->addWidget(m_continue);
    standardLayout->addWidget(m_closeButton);
    bar->addWidget(standard);
    auto* adding = new QWidget(buttonPanel);
    m_addBar = adding;
    adding->setObjectName("pnlAddSystemButtons");
    auto* addingLayout = new QHBoxLayout(adding);
    addingLayout->setContentsMargins(0, 0, 0, 0);
    m_addCancel = MakeButton(adding, "&Cancel", "AddSystemGoBack", "Go back to the previous screen");
    m_addSystem = MakeButton(adding, "&Add System", "bibAddSystem", "Add this system to the active project");
    addingLayout->addWidget(m_addCancel);
    addingLayout->addWidget(m_addSystem);
    // The add and update bars start hidden. connectSteps' setBar later shows exactly one of the
    // three bars at a time.
    adding->hide();
    bar->addWidget(adding);
    auto* updating = new QWidget(buttonPanel);
    m_updateBar = updating;
    updating->setObjectName("UpdateSystemPanel");
    auto* updatingLayout = new QHBoxLayout(updating);
    updatingLayout->setContentsMargins(0, 0, 0, 0);
    m_updateCancel =
        MakeButton(updating, "&Cancel", "BitBtn11", "Go back to the previous screen / Cancel changes");
    m_updateSystem = MakeButton(updating, "&Update System", "btnUpdate", "Apply changes to system");
    updatingLayout->addWidget(m_updateCancel);
    updatingLayout->addWidget(m_updateSystem);
    updating->hide();
    bar->addWidget(updating);
    mainLayout->addWidget(buttonPanel);
    m_mainPage->hide();

    // These run after every step page exists, so the pages' fields and lists are already in place
    // when the context attaches and the binding is checked.
    m_context.attach();
    // Step 3 is given step 4's defined-systems list to show.
    m_step3->setDefinedSystemsList(m_step4->definedSystems());
    m_context.binding().requireEveryFieldBound();

    // Fills the pages with the project as it stands, before any signal below is connected.
    showProject();

    // Any input change recalculates. An undo or redo that restores content repaints the whole
    // project rather than a single page.
    connect(&m_context, &WizardContext::inputsChanged, this, &WizardWindow::refreshProject);
    connect(&state.history, &ProjectHistory::contentRestored, this, &WizardWindow::showRestoredProject);
    connect(start, &QPushButton::clicked, this, &WizardWindow::showMainPage);
    connect(introHelp, &QPushButton::clicked, this, [this] { m_context.services.help("HLP_CONTENTS"); });
    connect(mainMenu, &QPushButton::clicked, this, &WizardWindow::closeWizard);
    connect(goBack, &QPushButton::clicked, this, &WizardWindow::goBackOneStep);
    connect(m_continue, &QPushButton::clicked, this, &WizardWindow::continueToNextStep);
    connect(m_closeButton, &QPushButton::clicked, this, &WizardWindow::closeWizard);
    connect(help, &QPushButton::clicked, this, &WizardWindow::showHelpForStep);
    connect(calculator, &QPushButton::clicked, this, [this] { m_context.host.showCalculator(); });
    // Only user tab clicks reach stepTabChanged, because goToStep, prepareToOpen and finishClosing
    // block the tab widget's signals while they move it.
    connect(m_pages, &QTabWidget::currentChanged, this, &WizardWindow::stepTabChanged);
    connect(m_step1, &CustomerStepPage::projectNameChanged, m_step3, &SystemsStepPage::setProjectName);
    connect(m_step1, &CustomerStepPage::projectNameChanged, this,
            [this] { m_context.host.updateStatusPanels(); });
    connect(m_step1, &CustomerStepPage::editContactInformation, this, &WizardWindow::editContactInformation);
    connectSteps();
    connectReportCommands();
    // The designed size, grown whenever a figure needs more room than its label has: no number is
    // ever shown cut.
    QDialog::layout()->setSizeConstraint(QLayout::SetMinimumSize);
    // Enter finishes a field; it never presses a button of the window (a dialog's buttons would
    // otherwise take Enter as their own).
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

// Wires the pages, the system editor, the bottom buttons and the graph panel together. setBar
// shows the one bar passed to it and hides the other two.
void WizardWindow::connectSteps() {
    SystemEditorPage* editor = m_step3->editor();
    auto setBar = [this](QWidget* bar) {
        for (QWidget* b : {m_standardBar, m_addBar, m_updateBar})
            b->setVisible(b == bar);
    };
    // While the system editor is open its preview is in the project: undo waits until it closes.
    connect(m_step3, &SystemsStepPage::editorOpened, this, [this, setBar](bool editing) {
        setBar(editing ? m_updateBar : m_addBar);
        m_context.state.history.setEnabled(false);
    });
    connect(m_step3, &SystemsStepPage::editorClosed, this, [this, setBar] {
        setBar(m_standardBar);
        m_context.state.history.setEnabled(true);
    });
    connect(m_step3, &SystemsStepPage::stepRequested, this, [this](int sheet) {
        // Moves only when the sheet differs, so a request for the current tab neither resets step
        // 3's view nor reruns afterStepChange.
        if (m_pages->currentIndex() != sheet)
            goToStep(sheet);
    });
    connect(m_step3, &SystemsStepPage::viewLimits, this, [this] { m_context.host.showLimits(); });
    connect(m_step3, &SystemsStepPage::whatItTakesToPass, this, &WizardWindow::showMitigationAdvisor);
    connect(m_step3, &SystemsStepPage::printProject, this, [this] {
        goToStep(SheetStep5);
        // Moves to step 5 first and then raises that page's own print signal, so printing takes
        // the same path as the step 5 Print button.
        emit m_step5->printRequested();
    });
    connect(editor, &SystemEditorPage::systemButtonsEnabledChanged, this, [this](bool enabled) {
        // One editor flag drives both Add and Update; only one of the two bars is visible at a
        // time.
        m_addSystem->setEnabled(enabled);
        m_updateSystem->setEnabled(enabled);
    });
    connect(m_addSystem, &QPushButton::clicked, m_step3, &SystemsStepPage::addEditedSystem);
    connect(m_addCancel, &QPushButton::clicked, m_step3, &SystemsStepPage::cancelAdding);
    connect(m_updateSystem, &QPushButton::clicked, m_step3, &SystemsStepPage::applyEditedSystem);
    connect(m_updateCancel, &QPushButton::clicked, m_step3, &SystemsStepPage::cancelEditing);
    connect(m_step2, &UtilityStepPage::supplyVoltageLeft, this, [editor] {
        // Leaving the supply voltage field re-selects the linear-load series in the system editor
        // and applies it again.
        editor->selectSeries(SeriesLinearLoad);
        editor->applySeries();
    });
    connect(m_step1, &CustomerStepPage::projectNameLeft, m_step3, &SystemsStepPage::updateProjectRoot);

    connect(m_step4, &ResultsStepPage::viewLimits, this, [this] { m_context.host.showLimits(); });
    connect(m_step4, &ResultsStepPage::harmonicGraphs, this, &WizardWindow::showTotalGraphs);
    connect(m_step4, &ResultsStepPage::whatItTakesToPass, this, &WizardWindow::showMitigationAdvisor);
    connect(m_step4, &ResultsStepPage::editSystem, this, [this] {
        // returnToResults is set only if the editor actually opened, marking that this edit
        // started from step 4; prepareToOpen clears it.
        m_step3->editSelectedSystem(false);
        if (m_step3->editorOpen())
            m_context.returnToResults = true;
    });
    connect(m_step4, &ResultsStepPage::systemCalculation, this, &WizardWindow::showSelectedSystemCalculation);
    connect(m_step4, &ResultsStepPage::definedSystemChosen, m_step3, &SystemsStepPage::selectSystemNode);
    connect(m_graphPanel, &GraphPanel::goBackRequested, this, &WizardWindow::hideTotalGraphs);
    connect(m_graphPanel, &GraphPanel::exportCsvRequested, this,
            [this] { ExportSpectraCsv(m_context, this); });
    connect(m_graphPanel, &GraphPanel::exportExcelRequested, this,
            [this] { ExportEstimateWorkbook(m_context, this); });
}

void WizardWindow::showTotalGraphs() {
    // A count of zero or less means no systems. The user is offered the editor instead of graphs,
    // and nothing is shown whatever the answer.
    if (m_context.project().NumSystems <= 0) {
        if (m_context.services.messages.show(
                MessageIcon::Question,
                "This project does not contain any systems, would you like to add a "
                "system to the active project?",
                ButtonYes | ButtonNo) == ButtonYes)
            m_step3->openEditor();
        return;
    }
    fillTotalGraphs();
    // The graph panel takes the place of both the tabs and the button bar; its Go Back signal runs
    // hideTotalGraphs to reverse this.
    m_buttonPanel->hide();
    m_pages->hide();
    // PCC1 visibility is read from the options on each show, because the option can change between
    // shows.
    m_graphPanel->setPcc1Visible(m_context.state.options.specifyPcc1);
    m_graphPanel->show();
    m_graphPanel->selectFirstVisibleSheet();
}

// finishClosing also calls this, so the window always reopens on the tabs rather than the graphs.
void WizardWindow::hideTotalGraphs() {
    m_graphPanel->hide();
    m_pages->show();
    m_buttonPanel->show();
}

void WizardWindow::fillTotalGraphs() {
    StepFourFundamentals fundamentals;
    // Both totals come as text from step 4's display, and both are labelled in amps.
    fundamentals.pcc1Amps = m_step4->totalFundamentalAmpsText(PCC1);
    fundamentals.pcc2Amps = m_step4->totalFundamentalAmpsText(PCC2);
    fundamentals.pcc1Unit = "A";
    fundamentals.pcc2Unit = "A";
    FillTotalGraphs(m_graphPanel->charts(), m_context.estimate(), m_context.state.options.charts,
                    fundamentals, m_context.format());
}

// Needs systems (requireSystems may offer to add one) and a selected one; a CurrentSystem below 0
// means none is selected. The system is loaded into the editor, the fields are refreshed from the
// parameters, and its data is shown on step 3.
void WizardWindow::showSelectedSystemCalculation() {
    Project& project = m_context.project();
    if (!m_step3->requireSystems(SystemsStepPage::IfNoSystems::OfferToAdd))
        return;
    if (project.CurrentSystem < 0) {
        m_context.services.messages.information("Please select a system by clicking on the \"System Title\"");
        return;
    }
    m_step3->editor()->loadSystem(project.CurrentSystem);
    m_context.binding().loadFieldsFromParameters();
    m_step3->showSystemData(project.CurrentSystem);
    goToStep(SheetStep3);
}

void WizardWindow::updateSystemCounter() {
    m_step3->updateSystemCounter();
}

void WizardWindow::loadFirstSystemIntoEditor() {
    // Loads system 1 only when at least one system exists, so an empty project leaves the editor
    // untouched.
    if (m_context.project().NumSystems > 0)
        m_step3->editor()->loadSystem(1);
}

void WizardWindow::openEditorForAdding() {
    // Clearing editingSystem before opening makes the editor open for adding rather than updating.
    m_context.editingSystem = false;
    m_step3->openEditor();
}

WizardWindow::~WizardWindow() = default;

void WizardWindow::showMainPage() {
    m_projectPanel->hide();
    m_mainPage->show();
}

void WizardWindow::keyPressEvent(QKeyEvent* event) {
    // Esc in a field must not throw the whole wizard away; it closes it from anywhere else.
    if (event->key() == Qt::Key_Escape && qobject_cast<QLineEdit*>(focusWidget())) {
        event->accept();
        return;
    }
    // Every other key, and Esc outside a line edit, goes to QDialog, where Esc rejects the dialog.
    QDialog::keyPressEvent(event);
}

void WizardWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is
    // restored. Only a show requested by the program resets the wizard, so restoring keeps the
    // step and the fields as they were.
    if (!event->spontaneous())
        prepareToOpen();
}

// `ready` is cleared first, so tab and page changes made while loading are ignored. Fields are
// loaded from parameters before showProject reads them. `ready` is set again only at the end.
void WizardWindow::prepareToOpen() {
    AppState& state = m_context.state;
    m_step2->setPcc1Checked(state.options.specifyPcc1);
    m_step5->loadOptions(state.settings);
    m_context.returnToResults = false;
    m_context.ready = false;
    m_context.editingSystem = false;
    m_continue->show();
    m_closeButton->hide();
    m_step3->showPowerUnits(state.project.PowerUnitsKW);
    {
        // The blocker keeps this reset to step 1 from reaching stepTabChanged.
        const QSignalBlocker block(m_pages);
        m_pages->setCurrentIndex(SheetStep1);
    }
    m_step3->returnToProjectOverview();
    if (QGuiApplication::platformName() != "offscreen")
        raise();
    m_context.binding().loadFieldsFromParameters();
    showProject();
    m_step3->rebuildSystemsTree();

    m_introScreen->setChecked(state.options.showIntroScreen);
    // A resumed project skips the intro even when the intro option is on. Focus then goes to the
    // project name on step 1.
    if (!state.options.showIntroScreen || state.project.ResumeProject) {
        showMainPage();
        m_step1->focusProjectName();
    } else {
        m_mainPage->hide();
        m_projectPanel->show();
    }
    m_step4->showResultsPanel(projectName());
    refreshProject();
    m_step2->applyTransformerMode();
    m_step3->editor()->applySeries();
    m_step2->applyPcc1Option();
    m_step2->lockSupplyInputs();
    const Project& project = m_context.project();
    // System data is shown only for a valid current index; a missing selection, such as a negative
    // index, shows nothing.
    if (IsValidSystemIndex(project, project.CurrentSystem))
        m_step3->showSystemData(project.CurrentSystem);
    m_step3->treeWidget()->expandAll();
    // From here, user tab clicks recalculate through stepTabChanged.
    m_context.ready = true;
}

void WizardWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Leaving the window keeps what the fields show in their parameters.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_context.binding().storeFieldsToParameters();
}

// accept and reject both end here. Fields are therefore stored and settings written however the
// wizard closes, before QDialog finishes closing.
void WizardWindow::done(int result) {
    finishClosing();
    QDialog::done(result);
}

// The edited system is restored before the fields are stored to parameters. The intro option, the
// transformer mode and step 5's options are then written to settings. `ready` is cleared before
// the views are reset to step 1 and the graphs are hidden.
void WizardWindow::finishClosing() {
    AppState& state = m_context.state;
    m_step3->restoreEditedSystem();
    m_context.binding().storeFieldsToParameters();
    state.options.showIntroScreen = m_introScreen->isChecked();
    state.settings.WriteBoolean(kSectionProgram, "L2", state.options.showIntroScreen);
    state.settings.WriteInteger(kSectionProgram, kValueTransformerMode, m_step2->transformerMode());
    m_step5->saveOptions(state.settings);
    m_context.ready = false;
    m_step3->returnToProjectOverview();
    hideTotalGraphs();
    {
        const QSignalBlocker block(m_pages);
        m_pages->setCurrentIndex(SheetStep1);
    }
    m_step2->stopBlinking();
}

int WizardWindow::currentSheet() const {
    return m_pages->currentIndex();
}

// Blocks the tab signal so stepTabChanged does not run, then does its own follow-up. Leaving step
// 3 returns that page to the overview. There is no recalculation here; continueToNextStep and
// goBackOneStep refresh before calling.
void WizardWindow::goToStep(int sheet) {
    {
        const QSignalBlocker block(m_pages);
        m_pages->setCurrentIndex(sheet);
    }
    if (sheet != SheetStep3)
        m_step3->returnToProjectOverview();
    afterStepChange();
}

void WizardWindow::updateButtonBar() {
    // Step 5 is the last step, so Continue gives way to Close there.
    const bool last = m_pages->currentIndex() == SheetStep5;
    m_continue->setVisible(!last);
    m_closeButton->setVisible(last);
}

void WizardWindow::afterStepChange() {
    // The supply update's message replaces whatever estimate message the label held.
    m_errorMessage->setText(toQ(m_context.estimates().updateSupply()));
    updateButtonBar();
    m_step4->showResultsPanel(projectName());
}

void WizardWindow::continueToNextStep() {
    refreshProject();
    int index = m_pages->currentIndex();
    // From step 3 the move skips the hidden placeholder to step 4; other steps advance by one, for
    // example step 1 to step 2. On step 5 nothing moves and only the display refreshes.
    if (index < SheetStep5)
        goToStep(index == SheetStep3 ? SheetStep4 : index + 1);
    else
        afterStepChange();
}

void WizardWindow::goBackOneStep() {
    refreshProject();
    const int index = m_pages->currentIndex();
    // Go Back on step 1 closes the wizard, and done runs finishClosing.
    if (index == SheetStep1) {
        reject();
        return;
    }
    // From step 4 the move goes back to step 3 past the hidden placeholder; other steps go back by
    // one.
    goToStep(index == SheetStep4 ? SheetStep3 : index - 1);
}

void WizardWindow::closeWizard() {
    reject();
}

void WizardWindow::stepTabChanged(int) {
    // While `ready` is false (during construction, prepareToOpen and finishClosing) tab changes do
    // nothing.
    if (!m_context.ready)
        return;
    refreshProject();
    if (m_pages->currentIndex() != SheetStep3)
        m_step3->returnToProjectOverview();
    afterStepChange();
    // The edited system is restored after the display update. Switching tabs never leaves it in
    // the edited state.
    m_step3->restoreEditedSystem();
}

QString WizardWindow::helpTopic() const {
    // Indexed by tab position, with the hidden placeholder at index 3 mapped to the contents, so
    // the table must follow the tab order. While the intro panel is showing, or for an index
    // outside 0..SheetStep5, the contents topic is used.
    static const char* topics[] = {"Step_1", "Step_2", "Step_3", "HLP_CONTENTS", "Step_4", "Step_5"};
    const int index = m_pages->currentIndex();
    if (!m_mainPage->isVisible() || index < 0 || index > SheetStep5)
        return "HLP_CONTENTS";
    return topics[index];
}

void WizardWindow::showHelpForStep() {
    m_context.services.help(fromQ(helpTopic()));
}

void WizardWindow::editContactInformation() {
    // Opens Program Setup on page 2 ("Report Layout"), then refreshes the step and reapplies
    // options the setup may have changed.
    m_context.host.showProgramSetup(2);
    afterStepChange();
    applyOptions();
}

// Reapplies the two displays that follow options: step 2's PCC1 fields and step 3's power units.
void WizardWindow::applyOptions() {
    m_step2->applyPcc1Option();
    m_step3->showPowerUnits(m_context.project().PowerUnitsKW);
}

void WizardWindow::refreshProject() {
    // The address lines are copied into the context before recalculating. Only the current system
    // is recalculated, and the call returns its estimate when there is one.
    m_context.customerAddressLines = m_step1->addressLines();
    m_graphPanel->setPcc1Visible(m_context.state.options.specifyPcc1);
    const std::optional<SystemEstimate> current = m_context.recalculate(m_context.project().CurrentSystem);
    const ProjectEstimate& estimate = m_context.estimate();
    emit m_context.resultsChanged(estimate);
    fillTotalGraphs();
    // systemEstimated is emitted only when the current system has an estimate and that estimate
    // completed. Results, graphs, transformer loading and the message are updated every time.
    if (current && current->completed)
        emit m_context.systemEstimated(*current);
    emit m_context.transformerLoadingChanged(estimate);
    m_errorMessage->setText(toQ(estimate.message));
}

// Repaints step 1's texts, step 2's supply and step 3's counter, then tells listeners the project
// changed. It does not recalculate.
void WizardWindow::showProject() {
    m_step1->showTexts();
    m_step2->showSupply();
    m_step3->updateSystemCounter();
    emit m_context.projectChanged();
}

// Used after undo/redo and after a mitigation proposal. The tree is rebuilt and expanded, the
// transformer mode and the current system's data are shown again, and refreshProject recalculates
// last.
void WizardWindow::showRestoredProject() {
    showProject();
    m_step3->rebuildSystemsTree();
    m_step3->treeWidget()->expandAll();
    m_step2->applyTransformerMode();
    const Project& project = m_context.project();
    if (IsValidSystemIndex(project, project.CurrentSystem))
        m_step3->showSystemData(project.CurrentSystem);
    refreshProject();
}

void WizardWindow::showMitigationAdvisor() {
    Project& project = m_context.project();
    if (project.NumSystems == 0) {
        m_context.services.messages.information("There are no systems in this project to change.");
        return;
    }
    AdviceRequest request;
    request.costs = m_context.state.options.advisorCosts;
    request.limits = m_context.state.limits;
    MitigationAdvisorDialog dialog(project, request, m_context.state.options.specifyPcc1, m_context.format(),
                                   this);
    // A cancelled dialog, or one closed with nothing chosen, leaves the project unchanged.
    if (m_context.services.runModal(dialog) != QDialog::Accepted || !dialog.chosen())
        return;
    ApplyConfigurationChanges(project, dialog.chosen()->changes);
    // The changes are recorded as one history entry labelled with the number of changes; three
    // changes give "Apply Mitigation Proposal (3 systems changed)".
    m_context.projectEdited(
        QString("Apply Mitigation Proposal (%1 systems changed)").arg(dialog.chosen()->changes.size()));
    showRestoredProject();
}

QString WizardWindow::projectName() const {
    return m_step1->projectName();
}

void WizardWindow::resetSystemEditor() {
    // The editor is reset to defaults with a motor power of 75 in kW or 100 otherwise. The fields
    // are then reloaded from the parameters.
    m_step3->editor()->loadDefaults(defaultMotorPower(m_context.project().PowerUnitsKW));
    m_context.binding().loadFieldsFromParameters();
}

void WizardWindow::applyUnitDefaults(bool kw) {
    FieldParameterTable& fields = m_context.state.fields;
    const double power = defaultMotorPower(kw);
    fields[FieldMotorPower].value = power;
    // The parameter and the field text are set together, so the field shows the new default
    // without reloading every field.
    m_context.binding().setText(FieldMotorPower, toQ(FormatNumber(power, 1, m_context.format())));
    // No project yet: the supply a new one starts from follows the units.
    m_context.project().customer.V2 = kw ? 400 : 480;
    // For example, kw true gives a motor power of 75 and a supply of 400; kw false gives 100 and
    // 480. Only the user-volts field is redrawn.
    m_context.showSupplyField(FieldUserVolts);
}

} // namespace quellix
