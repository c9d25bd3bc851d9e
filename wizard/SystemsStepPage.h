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
class Ieee519OrderView;
class SystemsTree;

// Step 3: the project overview (systems tree, the tabs describing the selection, the buttons) and
// the system editor that takes its place while a system is added or changed.
class SystemsStepPage : public QWidget {
    Q_OBJECT
public:
    // What requireSystems does when the project has none.
    enum class IfNoSystems { Say, OfferToAdd };

    SystemsStepPage(WizardContext& context, QWidget* parent);
    ~SystemsStepPage() override;

    SystemEditorPage* editor() const { return m_editor; }
    OverviewTabs* overviewTabs() const { return m_tabs; }
    SystemGraphsTab* systemGraphs() const { return m_graphs; }
    Ieee519OrderView* byOrderView() const { return m_byOrder; }
    SystemsTree& tree() { return *m_tree; }
    QTreeWidget* treeWidget() const { return m_treeWidget; }
    void setDefinedSystemsList(QComboBox* list) { m_definedSystems = list; }
    bool editorOpen() const;

    void showPowerUnits(bool kw);
    // The project's name heads the tree (kept in step with step 1's project name).
    void setProjectName(const QString& name);
    void rebuildSystemsTree();
    void updateProjectRoot();
    // The tabs and the current system follow the node the tree highlights.
    void syncSelection();
    void fillDefinedSystemsList();
    void selectSystemNode(int index);
    // The data, figures and graphs of system `index` on the overview's tabs.
    void showSystemData(int index);
    // Draws a system's estimate into the overview's and the editor's graphs.
    void fillSystemGraphs(const SystemEstimate& system);
    void updateSystemCounter();

    // "Add System": opens the editor on the scratch record (clearing its name on request).
    void startAddingSystem(bool clearName);
    // Opens the editor as it stands.
    void openEditor();
    void editSelectedSystem(bool fromDoubleClick);
    // Appends the editor's record as a new system.
    void addSystemFromEditor();
    void removeSelectedSystem();
    void updateSystemFromEditor(int index);
    void returnToProjectOverview();
    // A system being edited takes back what it had before the editor opened.
    void restoreEditedSystem();
    bool requireSystems(IfNoSystems ifNone);
    bool requireSelectedSystem(bool showMessage);

    // The editor's buttons, which live in the wizard's button bar: "Add System" and its "Cancel",
    // "Update System" and its "Cancel".
    void addEditedSystem();
    void cancelAdding();
    void applyEditedSystem();
    void cancelEditing();

signals:
    // The editor opened (editing: changing an existing system) or closed: the bars follow.
    void editorOpened(bool editing);
    void editorClosed();
    void stepRequested(int sheet);
    void printProject();
    void viewLimits();
    // "What it takes to pass...": the mitigation advisor.
    void whatItTakesToPass();

private:
    void openContextMenu(const QPoint& position);
    // Opens the editor on the record it changes: the current system while editing, the scratch
    // record (no current system) while adding.
    void openEditorOnRecord();
    void showResults(const ProjectEstimate& estimate);
    void showSystemFigures(const SystemEstimate& system);

    WizardContext& m_context;
    QWidget* m_overview;
    QTreeWidget* m_treeWidget;
    OverviewTabs* m_tabs;
    SystemGraphsTab* m_graphs;
    Ieee519OrderView* m_byOrder;
    SystemEditorPage* m_editor;
    QLabel* m_counter;
    QComboBox* m_definedSystems = nullptr;
    QMenu* m_contextMenu;
    QString m_projectName;
    std::unique_ptr<SystemsTree> m_tree;
};

} // namespace quellix
