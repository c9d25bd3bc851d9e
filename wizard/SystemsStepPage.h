#pragma once

#include "wizard/WizardContext.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QPoint;
class QTreeWidget;
class QTreeWidgetItem;

namespace quellix {

class OverviewTabs;
class SystemEditorPage;
class SystemGraphsTab;
class SystemsTree;

// Step 3: the project overview (systems tree, the tabs describing the selection, the buttons) and
// the system editor that takes its place while a system is added or changed.
class SystemsStepPage : public QWidget {
    Q_OBJECT
public:
    SystemsStepPage(WizardContext& context, QWidget* parent);
    ~SystemsStepPage() override;

    SystemEditorPage* editor() const { return m_editor; }
    OverviewTabs* overviewTabs() const { return m_tabs; }
    SystemGraphsTab* systemGraphs() const { return m_graphs; }
    SystemsTree& tree() { return *m_tree; }
    QTreeWidget* treeWidget() const { return m_treeWidget; }
    void setDefinedSystemsList(QComboBox* list) { m_definedSystems = list; }
    bool editorOpen() const;

    void showPowerUnits(bool kw);
    void RebuildSystemsTree();
    void UpdateProjectRoot();
    void SyncSelection();
    void FillDefinedSystemsList();
    void SelectSystemNode(int index);
    void UpdateMainSystemData(int index);
    void FillSystemGraphs(int index);
    void Update_System_Counter();
    void BuildReportOrder();

    void AddSystemClick(bool clearName);
    void Show_System_Page();
    void EditSelectedSystem(bool fromDoubleClick);
    void AddNewSystem();
    void RemoveSelectedSystem();
    void UpdateSystemFromEditor(int index);
    void ReturnToProjectOverview();
    void restore_last_system();
    bool RequireSystems(int kind);
    bool RequireSelectedSystem(bool showMessage);

    // The editor's buttons, which live in the wizard's button bar.
    void bibAddSystemClick();
    void AddSystemGoBackClick();
    void btnUpdateClick();
    void BitBtn11Click();

signals:
    // The editor opened (editing: changing an existing system) or closed: the bars follow.
    void editorOpened(bool editing);
    void editorClosed();
    void stepRequested(int sheet);
    void printProject();
    void viewLimits();

private:
    void openContextMenu(const QPoint& position);
    void Show_Add_System_Page();
    void pcc1Sheets();

    WizardContext& m_context;
    QWidget* m_overview;
    QTreeWidget* m_treeWidget;
    OverviewTabs* m_tabs;
    SystemGraphsTab* m_graphs;
    SystemEditorPage* m_editor;
    QLabel* m_counter;
    QComboBox* m_definedSystems = nullptr;
    QMenu* m_contextMenu;
    std::unique_ptr<SystemsTree> m_tree;
};

} // namespace quellix
