/*
 * Builds step 3's project overview (the systems tree with its context menu, the description tabs,
 * the export and command buttons) and the system editor that takes its place, and carries out
 * adding, editing and removing systems. Systems sit in project.Systems at indices 1..NumSystems;
 * project.CurrentSystem is rebuilt from the tree's highlighted node by syncSelection and is what
 * every command acts on. The context's editingSystem flag and BackupSystem tell whether the editor
 * changes a stored system and what a cancel puts back. Results come back through the context's
 * resultsChanged and systemEstimated signals and the editor's previewCalculated, which fill the
 * tabs and graphs.
 */
#include "wizard/SystemsStepPage.h"

#include "charts/HarmonicGraphs.h"
#include "charts/SystemGraphsTab.h"
#include "core/Ieee519OrderCheck.h"
#include "present/ResultLabels.h"
#include "ui/QtText.h"
#include "ui/WidgetHelpers.h"
#include "wizard/Ieee519OrderView.h"
#include "wizard/OverviewTabs.h"
#include "wizard/SpectraCsvExport.h"
#include "wizard/SystemEditorPage.h"
#include "wizard/WorkbookExport.h"
#include "wizard/tree/SystemsTree.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quellix {

namespace {

// Shown when the project has no systems; only a Yes answer opens the editor, while No and Cancel
// both leave things as they are.
constexpr const char* kAddSystemQuestion =
    "This project does not contain any systems, would you like to add a system to the active project?";
constexpr const char* kSelectSystem = "Please select a system by clicking on the \"System Name\".";

} // namespace

// The tree wrapper and the signal connections come after every widget is built, because the
// selection handler and the drop callback call syncSelection, which uses m_tabs, m_editor and
// m_tree.
SystemsStepPage::SystemsStepPage(WizardContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_overview = new QWidget(this);
    m_overview->setObjectName("ProjectOverview");
    auto* overviewLayout = new QVBoxLayout(m_overview);
    auto* split = new QHBoxLayout;
    m_treeWidget = new QTreeWidget(m_overview);
    m_treeWidget->setObjectName("tvwSystems");
    m_treeWidget->setHeaderHidden(true);
    m_treeWidget->setIndentation(27);
    m_treeWidget->setIconSize(QSize(24, 24));
    m_treeWidget->setRootIsDecorated(false);
    m_treeWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treeWidget->setFixedWidth(300);
    // With a custom policy the tree emits customContextMenuRequested, handled by openContextMenu,
    // instead of showing no menu.
    m_treeWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    m_contextMenu = new QMenu(m_treeWidget);
    m_contextMenu->setObjectName("pmnSystems");
    auto* menuAdd = m_contextMenu->addAction("&Add System");
    menuAdd->setObjectName("mnuAddSystem");
    auto* menuEdit = m_contextMenu->addAction("&Edit System");
    menuEdit->setObjectName("mnuEditSystem");
    m_contextMenu->addSeparator();
    auto* menuRemove = m_contextMenu->addAction("Remove System");
    menuRemove->setObjectName("mnuRemoveSystem");
    split->addWidget(m_treeWidget);
    m_tabs = new OverviewTabs(m_overview);
    m_graphs = new SystemGraphsTab(context.state.options.charts, context.format(), m_tabs);
    m_tabs->setHarmonicDataWidget(m_graphs);
    auto* exportRow = new QWidget(m_tabs);
    auto* exportLayout = new QHBoxLayout(exportRow);
    exportLayout->setContentsMargins(0, 0, 0, 0);
    exportLayout->addStretch();
    auto* exportCsv =
        MakeButton(exportRow, kExportCsvCaption, "btnHarmonicDataExportCsv",
                   "Save the harmonic spectra of the total system and of every system as a CSV file");
    exportLayout->addWidget(exportCsv);
    auto* exportExcel =
        MakeButton(exportRow, kExportExcelCaption, "btnHarmonicDataExportExcel", kExportExcelToolTip);
    exportLayout->addWidget(exportExcel);
    m_tabs->setHarmonicDataWidget(exportRow);
    m_byOrder = new Ieee519OrderView("", "", context.format(), m_tabs);
    // The view starts with the context's edition; the two connections then keep the view and the
    // context in step whichever side changes it.
    m_byOrder->setEdition(context.ieee519Edition());
    connect(m_byOrder, &Ieee519OrderView::editionChosen, &context, &WizardContext::chooseIeee519Edition);
    connect(&context, &WizardContext::ieee519EditionChanged, m_byOrder, &Ieee519OrderView::setEdition);
    m_tabs->setIeee519ByOrderWidget(m_byOrder);
    split->addWidget(m_tabs, 1);
    overviewLayout->addLayout(split, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel("Number of systems currently defined in this project:", m_overview));
    m_counter = new QLabel("0", m_overview);
    m_counter->setObjectName("lblStep3NumberOfSystemsValue");
    bottom->addWidget(m_counter);
    bottom->addStretch();
    auto* add =
        MakeButton(m_overview, "&Add System", "btnAddSystem", "Add a new system to the active project");
    auto* edit = MakeButton(m_overview, "&Edit System", "btnEditSystem", "Edit system");
    auto* remove = MakeButton(m_overview, "&Remove System", "btnRemoveSystem",
                              "Remove a system from the active project");
    auto* print = MakeButton(m_overview, "Print Project", "btnPrintProject", "Print Project Report");
    auto* advisor = MakeButton(m_overview, "What it takes to pass...", "btnWhatItTakesToPass",
                               "Find the cheapest front ends the catalog offers that make the project pass");
    for (QPushButton* b : {add, edit, remove, print, advisor})
        bottom->addWidget(b);
    overviewLayout->addLayout(bottom);
    layout->addWidget(m_overview);

    // Hidden at start: editorOpen() reports this visibility, and the open and close methods swap
    // the editor with m_overview.
    m_editor = new SystemEditorPage(context, this);
    m_editor->hide();
    layout->addWidget(m_editor);

    m_tree = std::make_unique<SystemsTree>(m_treeWidget, context.project());
    // After a drag-and-drop the tree's order is adopted and recorded as an edit, then the
    // selection is re-read so that CurrentSystem follows the highlighted node.
    m_tree->dropped = [this] {
        m_tree->AdoptTreeOrder();
        m_context.projectEdited("Reorder Systems"); // the order of the systems is the order in the file
        syncSelection();
        emit m_context.inputsChanged();
    };

    // The button clears the editor's name before adding; the context-menu entry keeps whatever
    // name the editor holds.
    connect(add, &QPushButton::clicked, this, [this] { startAddingSystem(true); });
    connect(menuAdd, &QAction::triggered, this, [this] { startAddingSystem(false); });
    // Both pass false, so an empty selection gets the "select a system" message; only a double
    // click passes true and stays silent.
    connect(edit, &QPushButton::clicked, this, [this] { editSelectedSystem(false); });
    connect(menuEdit, &QAction::triggered, this, [this] { editSelectedSystem(false); });
    connect(remove, &QPushButton::clicked, this, [this] {
        removeSelectedSystem();
        emit m_context.inputsChanged();
    });
    // The menu entry clicks the button, so the inputsChanged emission in the button's handler runs
    // for both.
    connect(menuRemove, &QAction::triggered, remove, &QPushButton::click);
    connect(print, &QPushButton::clicked, this, &SystemsStepPage::printProject);
    connect(advisor, &QPushButton::clicked, this, &SystemsStepPage::whatItTakesToPass);
    connect(exportCsv, &QPushButton::clicked, this, [this] { ExportSpectraCsv(m_context, this); });
    connect(exportExcel, &QPushButton::clicked, this, [this] { ExportEstimateWorkbook(m_context, this); });
    connect(m_treeWidget, &QTreeWidget::customContextMenuRequested, this, &SystemsStepPage::openContextMenu);
    // The panels follow the highlighted node, however it was chosen (mouse, keyboard, right button).
    connect(m_treeWidget, &QTreeWidget::itemSelectionChanged, this, [this] { syncSelection(); });
    connect(m_treeWidget, &QTreeWidget::itemDoubleClicked, this, [this] { editSelectedSystem(true); });
    connect(m_tabs, &OverviewTabs::customerInformation, this, [this] { emit stepRequested(SheetStep1); });
    connect(m_tabs, &OverviewTabs::viewLimits, this, &SystemsStepPage::viewLimits);
    connect(m_tabs->tabs(), &QTabWidget::currentChanged, this, [this](int index) {
        if (index == OverviewTabs::HarmonicData)
            m_graphs->selectIrmsSheet();
    });
    // The editor's preview is drawn with the same routine as the overview; the system index is not
    // needed for it.
    connect(m_editor, &SystemEditorPage::previewCalculated, this,
            [this](int, const SystemEstimate& estimate) { fillSystemGraphs(estimate); });
    connect(&m_context, &WizardContext::resultsChanged, this, &SystemsStepPage::showResults);
    connect(&m_context, &WizardContext::systemEstimated, this, &SystemsStepPage::showSystemFigures);
}

SystemsStepPage::~SystemsStepPage() = default;

// Runs syncSelection even when the click hit no node, so the menu then acts on whatever selection
// is left.
void SystemsStepPage::openContextMenu(const QPoint& position) {
    // The menu acts on the node it was opened on: that node becomes the selection first.
    if (QTreeWidgetItem* item = m_treeWidget->itemAt(position)) {
        m_treeWidget->setCurrentItem(item);
        item->setSelected(true);
    }
    syncSelection();
    m_contextMenu->popup(m_treeWidget->viewport()->mapToGlobal(position));
}

bool SystemsStepPage::editorOpen() const {
    return !m_editor->isHidden();
}

void SystemsStepPage::showPowerUnits(bool kw) {
    m_editor->showPowerUnits(kw);
}

void SystemsStepPage::setProjectName(const QString& name) {
    m_projectName = name;
}

// Rebuilding replaces the nodes, so the selection and the counter are refreshed after it.
void SystemsStepPage::rebuildSystemsTree() {
    m_tree->RebuildSystemsTree(m_projectName);
    syncSelection();
    updateSystemCounter();
}

void SystemsStepPage::updateProjectRoot() {
    m_tree->UpdateProjectRoot(m_projectName);
}

void SystemsStepPage::updateSystemCounter() {
    m_counter->setText(QString::number(m_context.project().NumSystems));
}

// Applied on each recalculation: the PCC1 option shows or hides PCC1 on the tabs, the graphs and
// the by-order view together.
void SystemsStepPage::showResults(const ProjectEstimate& estimate) {
    const bool pcc1 = m_context.state.options.specifyPcc1;
    m_tabs->applyPcc1Cover(pcc1);
    m_graphs->setPcc1Visible(pcc1);
    m_byOrder->setPcc1Visible(pcc1);
    m_tabs->showContributionLoadUnits(m_context.project().PowerUnitsKW);
    if (estimate.outcome == TotalsOutcome::NoSystems)
        m_tabs->showNoSystemsLoad();
}

void SystemsStepPage::showSystemFigures(const SystemEstimate& system) {
    m_tabs->showSystemFigures(SingleSystemFigures(system, m_context.format()));
    const SupplyInputs& supply = m_context.estimates().supply();
    m_tabs->showContribution(
        SystemContribution(m_context.project(), system.index, supply, system.network, m_context.format()));
    // Without figures the by-order checks are emptied rather than left from a previous system.
    if (!system.hasFigures()) {
        m_byOrder->showChecks({});
        return;
    }
    // Against the class of the point the last recalculation found.
    const std::array<PccFigures, 2>& totals = m_context.estimate().totals;
    // The checks are handed over as a function of the edition, so the view can re-run them for
    // another edition; the lambda holds copies of the system's own PCC figures, the totals and the
    // supply.
    m_byOrder->showChecks([own = system.pcc, totals, supply](Ieee519Edition edition) {
        return std::array{CheckContributionIeee519Orders(own[PCC1], totals[PCC1], supply, PCC1, edition),
                          CheckContributionIeee519Orders(own[PCC2], totals[PCC2], supply, PCC2, edition)};
    });
}

// CurrentSystem is reset to -1 first, so a missing selection or a non-system node leaves no
// current system and requireSelectedSystem fails. A system node has system > 0; a category node
// shows the aggregates for categories 0..4 (for example category 2 shows that category's totals)
// and the navigation tab for higher codes. With nothing selected the tabs stay as they were.
void SystemsStepPage::syncSelection() {
    Project& project = m_context.project();
    project.CurrentSystem = -1;
    const SystemsTree::Selection selected = m_tree->selection();
    if (selected.any) {
        if (selected.system > 0) {
            m_tabs->showTabs(OverviewTabs::MainSystemData,
                             {OverviewTabs::HarmonicsContribution, OverviewTabs::HarmonicData,
                              OverviewTabs::Ieee519ByOrder});
            project.CurrentSystem = selected.system;
            showSystemData(selected.system);
            // Keeps the editor's hidden configuration list on the selected system's code;
            // selectConfiguration raises no change events.
            m_editor->selectConfiguration(
                project.Systems[static_cast<size_t>(selected.system)].configurationCode);
        } else if (selected.category >= 0 && project.NumSystems > 0) {
            if (selected.category > 4) {
                m_tabs->showTabs(OverviewTabs::Navigation, {});
            } else {
                m_tabs->showTabs(OverviewTabs::CategoryAggregates, {});
                m_tabs->showCategoryTotals(project, selected.category, m_context.format());
            }
        } else {
            m_tabs->showTabs(OverviewTabs::Navigation, {});
        }
    }
    fillDefinedSystemsList();
}

// The list is optional and set from outside; without one this does nothing.
void SystemsStepPage::fillDefinedSystemsList() {
    if (!m_definedSystems)
        return;
    // Blocked so that listeners do not see the clearing and the intermediate selections of the
    // refill.
    const QSignalBlocker block(m_definedSystems);
    m_definedSystems->clear();
    m_definedSystems->hide();
    const Project& project = m_context.project();
    if (project.NumSystems <= 0)
        return;
    // Items come in tree order and carry the system index as their code; the item for
    // CurrentSystem becomes current, otherwise the first one.
    for (int index : m_tree->SystemsInTreeOrder()) {
        AddCodedItem(m_definedSystems, toQ(SystemDisplayName(project, index)), index);
        if (index == project.CurrentSystem)
            m_definedSystems->setCurrentIndex(m_definedSystems->count() - 1);
    }
    if (m_definedSystems->count() > 0) {
        if (m_definedSystems->currentIndex() < 0)
            m_definedSystems->setCurrentIndex(0);
        m_definedSystems->show();
    }
}

void SystemsStepPage::selectSystemNode(int index) {
    // Re-reads the selection only when the tree reports the node was found and selected.
    if (m_tree->SelectSystemNode(index))
        syncSelection();
}

// Returns early when the tabs refuse the index. Only a completed estimate is broadcast, which
// reaches showSystemFigures through the systemEstimated connection; the graphs are filled either
// way.
void SystemsStepPage::showSystemData(int index) {
    if (!m_tabs->showSystemData(m_context.project(), index, m_context.format()))
        return;
    const SystemEstimate system = m_context.estimates().estimateSystem(index);
    if (system.completed)
        emit m_context.systemEstimated(system);
    fillSystemGraphs(system);
}

void SystemsStepPage::fillSystemGraphs(const SystemEstimate& system) {
    SystemGraphCharts charts = m_graphs->charts();
    // The editor's small preview charts are drawn from the same estimate as the overview's charts.
    charts.miniCurrent = m_editor->currentChart();
    charts.miniVoltage = m_editor->voltageChart();
    quellix::FillSystemGraphs(charts, &system, m_context.state.options.charts,
                              {m_editor->voltageGraphSelected(), m_editor->orderCodeIsRed()});
}

// Returns true only when at least one system exists; it returns false even when the user accepts
// and the editor is opened.
bool SystemsStepPage::requireSystems(IfNoSystems ifNone) {
    if (m_context.project().NumSystems > 0)
        return true;
    if (ifNone == IfNoSystems::Say) {
        m_context.services.messages.information("No systems have been defined.");
    } else {
        if (m_context.services.messages.show(MessageIcon::Question, kAddSystemQuestion,
                                             ButtonYes | ButtonNo | ButtonCancel) == ButtonYes)
            openEditor();
    }
    return false;
}

bool SystemsStepPage::requireSelectedSystem(bool showMessage) {
    // Both -1 and 0 count as no selection, since valid systems start at 1.
    if (m_context.project().CurrentSystem > 0)
        return true;
    if (showMessage)
        m_context.services.messages.information(kSelectSystem);
    return false;
}

// Reads editingSystem, so callers must set it first: while adding CurrentSystem becomes -1 so the
// editor previews on the scratch record; while editing it keeps the system.
void SystemsStepPage::openEditorOnRecord() {
    m_context.project().CurrentSystem = m_context.editingSystem ? m_context.project().CurrentSystem : -1;
    m_editor->setEditMode(m_context.editingSystem);
    m_overview->hide();
    m_editor->show();
    emit editorOpened(m_context.editingSystem);
    emit stepRequested(SheetStep3);
}

void SystemsStepPage::startAddingSystem(bool clearName) {
    // Cleared before opening so that openEditorOnRecord drops the current system; the preview runs
    // only once the editor is shown.
    m_context.editingSystem = false;
    if (clearName)
        m_editor->setIdentification({});
    openEditorOnRecord();
    m_editor->updatePreview();
}

// Unlike openEditorOnRecord it leaves CurrentSystem untouched, and it refreshes the supply inputs.
void SystemsStepPage::openEditor() {
    m_editor->setEditMode(m_context.editingSystem);
    m_overview->hide();
    m_editor->show();
    emit editorOpened(m_context.editingSystem);
    emit stepRequested(SheetStep3);
    m_context.estimates().updateSupply();
}

void SystemsStepPage::editSelectedSystem(bool fromDoubleClick) {
    Project& project = m_context.project();
    // With no system node selected, CurrentSystem stays at -1 and the second check below stops the
    // command.
    syncSelection(); // the command acts on the node the tree highlights
    if (project.NumSystems <= 0) {
        if (m_context.services.messages.show(MessageIcon::Question, kAddSystemQuestion,
                                             ButtonYes | ButtonNo | ButtonCancel) == ButtonYes)
            openEditor();
        return;
    }
    if (project.CurrentSystem <= 0) {
        if (!fromDoubleClick)
            m_context.services.messages.information(kSelectSystem);
        return;
    }
    // Copied before the editor loads the system, because the live preview may write into the
    // stored entry and a cancel restores this copy.
    project.BackupSystem = project.Systems[static_cast<size_t>(project.CurrentSystem)];
    m_editor->loadSystem(project.CurrentSystem);
    // The editor's load leaves the bound fields to the caller; editingSystem is set afterwards but
    // before openEditorOnRecord, which would otherwise drop CurrentSystem.
    m_context.binding().loadFieldsFromParameters();
    m_context.editingSystem = true;
    openEditorOnRecord();
    m_editor->updatePreview();
}

void SystemsStepPage::addSystemFromEditor() {
    Project& project = m_context.project();
    if (project.NumSystems >= kMaxSystems) {
        m_context.services.messages.information("Maximum number of systems reached.");
        return;
    }
    // The count grows first so the new index is valid and storeSystem writes into the entry rather
    // than the scratch record; with 3 systems the new one is stored at 4.
    ++project.NumSystems;
    project.CurrentSystem = project.NumSystems;
    m_editor->storeSystem(project.CurrentSystem);
    m_context.projectEdited(
        QString("Add System \"%1\"").arg(toQ(SystemDisplayName(project, project.CurrentSystem))));
    // The first system replaces the empty tree with a new one before its node is added.
    if (project.NumSystems == 1)
        m_tree->CreateSystemsTree(m_projectName);
    if (m_tree->AddSystemNode(project.CurrentSystem)) {
        syncSelection();
        m_context.estimates().estimateSystem(project.CurrentSystem);
    }
    updateSystemCounter();
}

void SystemsStepPage::removeSelectedSystem() {
    Project& project = m_context.project();
    syncSelection(); // the command acts on the node the tree highlights
    if (!requireSystems(IfNoSystems::Say) || !requireSelectedSystem(true))
        return;
    if (m_context.services.messages.show(MessageIcon::Question, "Remove System?", ButtonYes | ButtonNo) !=
        ButtonYes)
        return;
    // The name is taken before the shift so the edit label names the removed system.
    const int removed = project.CurrentSystem;
    const QString removedName = toQ(SystemDisplayName(project, removed));
    // The node is deleted before the others are retargeted, so retargeting d to d-1 never meets
    // the removed node.
    m_tree->DeleteSystemNode(removed);
    // Each later system moves down one slot: with 4 systems and system 2 removed, 3 goes to 2 and
    // 4 to 3, slot 4 is cleared and the count drops to 3; CurrentSystem stays 2, now the old third
    // system, and only when the last one was removed does it drop to the new count.
    for (int d = removed + 1; d <= project.NumSystems; ++d) {
        project.Systems[static_cast<size_t>(d - 1)] = project.Systems[static_cast<size_t>(d)];
        m_tree->RetargetSystemNode(d, d - 1);
    }
    project.Systems[static_cast<size_t>(project.NumSystems)] = DriveSystem{};
    --project.NumSystems;
    if (project.CurrentSystem > project.NumSystems)
        project.CurrentSystem = project.NumSystems;
    updateSystemCounter();
    if (IsValidSystemIndex(project, project.CurrentSystem))
        m_context.estimates().estimateSystem(project.CurrentSystem);
    // With no systems left, CurrentSystem is 0 and the tree is recreated empty.
    if (project.NumSystems == 0)
        m_tree->CreateSystemsTree(m_projectName);
    syncSelection();
    m_context.projectEdited(QString("Remove System \"%1\"").arg(removedName));
}

void SystemsStepPage::updateSystemFromEditor(int index) {
    // An invalid index is ignored, so nothing is stored for the scratch record here.
    if (!IsValidSystemIndex(m_context.project(), index))
        return;
    m_editor->storeSystem(index);
    if (m_tree->UpdateSystemNode(index))
        syncSelection();
    m_context.estimates().estimateSystem(index);
    updateSystemCounter();
}

void SystemsStepPage::returnToProjectOverview() {
    m_editor->hide();
    m_overview->show();
    emit editorClosed();
}

void SystemsStepPage::restoreEditedSystem() {
    // Only an editor opened on a stored system has a backup to put back; the flag is cleared so a
    // second call does nothing.
    if (!m_context.editingSystem)
        return;
    m_context.editingSystem = false;
    Project& project = m_context.project();
    // Bounded by the array's size; inputsChanged follows because the preview may already have
    // written changes into the entry.
    if (project.CurrentSystem > 0 && project.CurrentSystem <= kMaxSystems) {
        project.Systems[static_cast<size_t>(project.CurrentSystem)] = project.BackupSystem;
        emit m_context.inputsChanged();
    }
}

void SystemsStepPage::addEditedSystem() {
    // The system is added before the editor closes, then the selection is re-read so the tabs show
    // the new node.
    addSystemFromEditor();
    emit m_context.inputsChanged();
    returnToProjectOverview();
    syncSelection();
}

void SystemsStepPage::cancelAdding() {
    returnToProjectOverview();
    syncSelection();
}

void SystemsStepPage::applyEditedSystem() {
    // Cleared before storing, so a later restoreEditedSystem no longer puts the backup back.
    m_context.editingSystem = false;
    const Project& project = m_context.project();
    updateSystemFromEditor(project.CurrentSystem);
    // The live preview may have stored the changes already; the step runs from the project as it
    // was before the editor opened.
    if (IsValidSystemIndex(project, project.CurrentSystem))
        m_context.projectEdited(
            QString("Update System \"%1\"").arg(toQ(SystemDisplayName(project, project.CurrentSystem))));
    emit m_context.inputsChanged();
    returnToProjectOverview();
}

void SystemsStepPage::cancelEditing() {
    // When the editor was opened from the results step, cancelling goes back there.
    if (m_context.returnToResults) {
        m_context.returnToResults = false;
        returnToProjectOverview();
        emit stepRequested(SheetStep4);
    } else {
        returnToProjectOverview();
    }
    // Restored after the editor closes; syncSelection then redraws the tabs from the restored
    // system.
    restoreEditedSystem();
    syncSelection();
}

} // namespace quellix
