#pragma once

#include <QEvent>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTreeWidget>

#include <vector>

namespace quellix {

enum class CategoryTreeState { Uninitialized, Initializing, Initialized };

// The description of one node, passed by value in both directions.
struct CategoryTreeNode {
    int Category = -1;          // the item's category (a category node: its own index); -1 for the root
    const void* Data = nullptr; // the user's pointer; null for root and category nodes
    int ImageIndex = -1;        // image of the node (index into the wrapper's images)
    bool Selected = false;      // the node is (to be) the selected node
    int SelectedIndex = -1;     // image of the node while selected
    QString title;              // node text
};

struct CategoryTreeCategory {
    int ImageIndex = -1;
    int SelectedIndex = -1;
    QString title;
};

struct CategoryTreeSettings {
    std::vector<CategoryTreeCategory> Categories; // in category order
    int ImageIndex = -1;                          // the root's images
    int SelectedIndex = -1;
    QString title; // the root's text
};

// Drives one QTreeWidget as a fixed three-level tree: a root, one node per category under it and
// item nodes under the categories. Every operation reports through its first argument, which is set
// false on entry and true only at the end of a successful run; nothing throws. Operations that
// return a node record clear it first, so a failed call returns a cleared record.
//
// The wrapper does not own the tree and leaves its nodes alone when destroyed. While attached it
// - keeps the root expanded (a collapse of the root is undone at once, see `Collapsing`);
// - lets the user reorder items by dragging, but only onto a sibling in the same category: it
//   filters the viewport's mouse-press and drag events (`MouseDown`, `DragOver`, `DragDrop`) and
//   emits `itemDropped` after every drop that moved an item;
// - draws every node's icon from its image indices and the images given to the wrapper.
// A node keeps its user pointer and image indices in the item data roles below (column 0).
class CategoryTree : public QObject {
    Q_OBJECT

public:
    static constexpr int DataRole = Qt::UserRole + 0x5710;
    static constexpr int ImageIndexRole = DataRole + 1;
    static constexpr int SelectedIndexRole = DataRole + 2;

    // Create: empties the tree and builds the root and the category nodes. Needs a tree and a
    // non-empty `Settings.title`. The tree is switched to single selection and internal dragging.
    CategoryTree(bool& Success, QTreeWidget* Tree, const CategoryTreeSettings& Settings,
                 const QList<QIcon>& Images = {}, QObject* Parent = nullptr);
    ~CategoryTree() override;

    CategoryTree(const CategoryTree&) = delete;
    CategoryTree& operator=(const CategoryTree&) = delete;

    CategoryTreeState classState() const { return m_bcsClassState; }
    QTreeWidget* tree() const { return m_tvwTree; }
    QTreeWidgetItem* categoryNode(int Category) const; // null outside the categories
    QTreeWidgetItem* currentChild() const { return m_nodCurrentChild; }
    QTreeWidgetItem* lastAddedChild() const { return m_nodLastAddedChild; }
    int dragTag() const { return m_nDragTag; } // absolute index of the armed drag node, 0 for none

    // The images the node image indices refer to; setting them redraws every node's icon.
    QList<QIcon> images() const { return m_icoImages; }
    void setImages(const QList<QIcon>& Images);

    // Adds an item under the category `Child.Category`, under `Parent`, or under the node added last.
    QTreeWidgetItem* AddChild(bool& Success, const CategoryTreeNode& Child);
    QTreeWidgetItem* AddChild(bool& Success, const CategoryTreeNode& Child, QTreeWidgetItem* Parent);
    QTreeWidgetItem* AddChildBeneathLastAdded(bool& Success, const CategoryTreeNode& Child);

    static void Clear(bool& Success, CategoryTreeNode& Node);
    static void Clear(bool& Success, CategoryTreeSettings& Settings);

    // Category -> record: images and title only; the rest of the record stays as it was.
    static void Clone(bool& Success, CategoryTreeNode& Destination, const CategoryTreeCategory& Source);
    // Item -> record: data, images, selected state and text; `Category` is not written (callers
    // start from a cleared record, so it stays -1).
    static void Clone(bool& Success, CategoryTreeNode& Destination, const QTreeWidgetItem* Source);
    // Record, settings or item -> item: writes each property only when it differs, in the order
    // data, image, selected state, selected image, text (settings: the two images and the text).
    static void Clone(bool& Success, QTreeWidgetItem* Destination, const CategoryTreeNode& Source);
    static void Clone(bool& Success, QTreeWidgetItem* Destination, const CategoryTreeSettings& Source);
    static void Clone(bool& Success, QTreeWidgetItem* Destination, const QTreeWidgetItem* Source);

    // Sets `AllowCollapse` false for the root and true for every node with a parent.
    void Collapsing(bool& Success, QObject* Sender, QTreeWidgetItem* Node, bool& AllowCollapse);

    void DeleteCurrent(bool& Success);
    CategoryTreeNode FindFirst(bool& Success, const void* Data);
    int GetCategory(bool& Success, const QTreeWidgetItem* Node, bool MustBeChild) const;
    CategoryTreeNode GetFirst(bool& Success);
    CategoryTreeNode GetNext(bool& Success);
    CategoryTreeNode Selected(bool& Success) const;
    // Rewrites the current item in place, or moves it to the end of the category `Changes.Category`.
    void UpdateCurrent(bool& Success, const CategoryTreeNode& Changes);
    void UpdateRoot(bool& Success, const CategoryTreeSettings& Changes);

    // Drag and drop inside a category. X and Y are viewport coordinates.
    // MouseDown arms a drag: a left press on an item stores its absolute index as the drag tag.
    void MouseDown(bool& Success, QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                   int Y);
    // Accept: the armed node and the node under the pointer are siblings (or the same node).
    void DragOver(bool& Success, QObject* Sender, QObject* Source, int X, int Y, QEvent::Type State,
                  bool& Accept);
    // Moves the armed node to the node under the pointer and disarms the drag.
    void DragDrop(bool& Success, QObject* Sender, QObject* Source, int X, int Y);

    // The same rules on items: `canDrop` is true when `Dragged` is an item (level 2 or deeper) of
    // this tree and `Target` has the same parent (or is `Dragged`); `DragDrop` moves `Dragged` just
    // after `Target` when it lies before it in tree order, and just before it otherwise.
    bool canDrop(const QTreeWidgetItem* Dragged, const QTreeWidgetItem* Target) const;
    void DragDrop(bool& Success, QTreeWidgetItem* Dragged, QTreeWidgetItem* Target);

signals:
    // A drop moved an item; `item` is its new node, now selected.
    void itemDropped(QTreeWidgetItem* item);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool isTree(const QObject* Sender) const;
    QTreeWidgetItem* nodeAtAbsoluteIndex(int Index) const;
    QTreeWidgetItem* nextInTreeOrder(const QTreeWidgetItem* Node) const;
    QTreeWidgetItem* moveItem(QTreeWidgetItem* Dragged, QTreeWidgetItem* Target);
    bool handleDragEvent(QEvent* Event);
    void attach();
    void detach();
    void forgetNodesBeneath(const QTreeWidgetItem* Removed);
    void decorate(QTreeWidgetItem* Node) const;
    void decorateBeneath(QTreeWidgetItem* Node) const;
    void onRowsAboutToBeRemoved(const QModelIndex& Parent, int First, int Last);
    void onRowsInserted(const QModelIndex& Parent, int First, int Last);
    void onDataChanged(const QModelIndex& TopLeft, const QModelIndex& BottomRight, const QList<int>& Roles);
    void onItemCollapsed(QTreeWidgetItem* Item);

    CategoryTreeState m_bcsClassState = CategoryTreeState::Uninitialized;
    std::vector<QTreeWidgetItem*> m_nodCategories;
    QTreeWidgetItem* m_nodCurrentChild = nullptr;
    QTreeWidgetItem* m_nodLastAddedChild = nullptr;
    QPointer<QTreeWidget> m_tvwTree;
    QPointer<QWidget> m_wdgViewport; // where the event filter sits
    int m_nDragTag = 0;              // the tree control's Tag of the original
    QList<QIcon> m_icoImages;
    bool m_bDecorating = false;
};

} // namespace quellix
