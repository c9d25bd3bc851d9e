#pragma once

#include "core/ProjectModel.h"
#include "wizard/tree/CategoryTree.h"

#include <QIcon>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace quellix {

// The project's systems in the tree: a root titled after the project, the five categories, and one
// node per system whose data is the address of its entry in the project's systems.
class SystemsTree {
public:
    SystemsTree(QTreeWidget* tree, Project& project);

    // Image roles of the tree's nodes.
    enum Image {
        ImageRoot = 0,
        ImageLinear = 1,
        ImageSixPulse = 2,
        ImageEighteenPulse = 4,
        ImageAfe = 5,
        ImagePfe = 6,
        ImageSystem = 7
    };
    void setImages(const QList<QIcon>& images) { m_images = images; }

    void CreateSystemsTree(const QString& rootTitle);
    // A new tree with a node for every system, the last one selected.
    void RebuildSystemsTree(const QString& rootTitle);
    bool AddSystemNode(int index);
    bool DeleteSystemNode(int index);
    bool SelectSystemNode(int index);
    bool UpdateSystemNode(int index);
    // Points the node of entry `from` at entry `to` (after the entries moved down by one).
    bool RetargetSystemNode(int from, int to);
    void UpdateProjectRoot(const QString& rootTitle);

    // The system indices in tree order.
    std::vector<int> SystemsInTreeOrder();
    void BuildReportOrder();
    // The project's systems take the order of their nodes (after the user dragged one), so that the
    // tree shows them in the project's own order, now and whenever it is built again.
    void AdoptTreeOrder();

    // The selected node: the root (category −1, system 0), a category (its index, system 0) or a
    // system (its category and index).
    struct Selection {
        bool any = false;
        int category = -1;
        int system = 0;
    };
    Selection selection() const;

    int SystemIndexOf(const void* address) const;
    CategoryTree* wrapper() const { return m_categoryTree.get(); }
    QTreeWidget* tree() const { return m_tree; }

    // Called after the user moved a node by dragging.
    std::function<void()> dropped = [] {};

private:
    static CategoryTreeLabel rootLabel(const QString& rootTitle);
    // How the node of a system looks; its category is -1 for a configuration without one.
    CategoryTreeNode nodeOf(int index) const;
    QTreeWidgetItem* findNode(int index) const; // null for an invalid index or a system without node

    QTreeWidget* m_tree;
    Project& m_project;
    QList<QIcon> m_images; // for the next tree built
    std::unique_ptr<CategoryTree> m_categoryTree;
    bool m_hasOtherCategory = false; // the tree lists systems without a category under their own
};

// "Project: <No Name>" for an empty project name.
QString ProjectRootTitle(const QString& projectName);

} // namespace quellix
