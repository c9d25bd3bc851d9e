#pragma once

#include <QEvent>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTreeWidget>

#include <memory>
#include <optional>
#include <vector>

namespace quellix {

// How the root or a category looks: its text and its images (indices into the wrapper's images, -1
// for none).
struct CategoryTreeLabel {
    QString title;
    int image = -1;         // shown normally
    int selectedImage = -1; // shown while the node is selected
};

// A node as the caller describes an item to add or change, and as the wrapper reports any node.
struct CategoryTreeNode {
    int category = -1;          // the category it is (or sits) in; -1 for the root and nested nodes
    const void* data = nullptr; // the caller's pointer; null for the root and category nodes
    QString title;
    int image = -1;
    int selectedImage = -1;
    bool selected = false; // the node is (to be) the only selected node
};

// Drives one QTreeWidget as a three-level tree: a root, one node per category under it and item
// nodes under the categories. Functions that can be refused say so by their result (null, an empty
// optional or false); nothing throws.
//
// The wrapper does not own the tree and leaves its nodes alone when destroyed. While attached it
// - keeps the root expanded (a collapse of the root is undone at once);
// - lets the user reorder items by dragging, but only onto a sibling in the same category: it
//   filters the viewport's mouse presses and drag events and emits `itemDropped` after every drop
//   that moved an item;
// - draws every node's icon from its image indices and the images given to the wrapper.
// It forgets the category nodes the tree loses, however they are removed.
// A node keeps its user pointer and image indices in the item data roles below (column 0).
class CategoryTree : public QObject {
    Q_OBJECT

public:
    static constexpr int DataRole = Qt::UserRole + 0x5710;
    static constexpr int ImageIndexRole = DataRole + 1;
    static constexpr int SelectedIndexRole = DataRole + 2;

    // Empties `tree` and builds the root (selected and expanded) and the category nodes on it; the
    // tree is switched to single selection and internal dragging. Null without a tree or a root
    // title, and for a category without a title, which leaves the nodes built before it.
    static std::unique_ptr<CategoryTree> create(QTreeWidget* tree, const CategoryTreeLabel& root,
                                                const std::vector<CategoryTreeLabel>& categories,
                                                const QList<QIcon>& images = {});
    ~CategoryTree() override;

    CategoryTree(const CategoryTree&) = delete;
    CategoryTree& operator=(const CategoryTree&) = delete;

    QTreeWidget* tree() const { return m_tree; }                      // null once the tree is gone
    QTreeWidgetItem* categoryNode(int category) const;                // null outside the categories
    std::optional<int> categoryOf(const QTreeWidgetItem* node) const; // of a category node or an item
    bool isItem(const QTreeWidgetItem* node) const;                   // a node directly under a category node

    // The images the node image indices refer to; setting them redraws every node's icon.
    QList<QIcon> images() const { return m_images; }
    void setImages(const QList<QIcon>& images);

    // Appends an item to the category `item.category`; null for an unknown category or no title.
    QTreeWidgetItem* addItem(const CategoryTreeNode& item);
    // Appends a node under any node of this tree (`node.category` is not used).
    QTreeWidgetItem* addChild(QTreeWidgetItem* parent, const CategoryTreeNode& node);
    // Rewrites an item in place, writing only what differs, or, when `changes.category` is another
    // category, deletes it and appends a new item there. Returns the item, or null when refused (not
    // an item of this tree) or when the new category cannot take it (the old item is gone then).
    QTreeWidgetItem* update(QTreeWidgetItem* item, const CategoryTreeNode& changes);
    bool remove(QTreeWidgetItem* item); // deletes an item with the nodes beneath it
    // Makes a node of this tree the only selected one and reveals it.
    bool select(QTreeWidgetItem* node);
    bool updateRoot(const CategoryTreeLabel& root);

    // Any node of this tree as a description; its category as `categoryOf`, or -1.
    std::optional<CategoryTreeNode> describe(const QTreeWidgetItem* node) const;
    std::optional<CategoryTreeNode> selected() const;
    // The items in tree order: category by category, nodes nested beneath items left out.
    std::vector<QTreeWidgetItem*> items() const;
    QTreeWidgetItem* find(const void* data) const; // the first item in tree order with that pointer

    // Dragging inside a category. `canDrop`: `dragged` is an item (level 2 or deeper) of this tree
    // and `target` has the same parent (or is `dragged`). `drop` moves `dragged` just after `target`
    // when it lies before it in tree order, just before it otherwise, and selects it.
    bool canDrop(const QTreeWidgetItem* dragged, const QTreeWidgetItem* target) const;
    bool drop(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

    // The same by pointer position (viewport coordinates), as the viewport's events use it. A press
    // disarms any earlier drag and arms the item under a left press; returns the armed item.
    QTreeWidgetItem* press(Qt::MouseButton button, const QPoint& at);
    QTreeWidgetItem* armedItem() const { return m_armedItem; }
    // A drag from this tree may drop its armed item at `at`.
    bool acceptsDrag(const QObject* source, const QPoint& at) const;
    // Disarms, then drops the armed item onto the node at `at`.
    bool dropArmed(const QPoint& at);

signals:
    // A drop moved an item; `item` is its new node, now selected.
    void itemDropped(QTreeWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CategoryTree(QTreeWidget* tree, const QList<QIcon>& images);
    bool build(const CategoryTreeLabel& root, const std::vector<CategoryTreeLabel>& categories);
    bool isTree(const QObject* object) const;
    QTreeWidgetItem* moveItem(QTreeWidgetItem* dragged, QTreeWidgetItem* target);
    bool handleDragEvent(QEvent* event);
    void attach();
    void detach();
    void forgetAllNodes();
    void decorate(QTreeWidgetItem* node) const;
    void decorateBeneath(QTreeWidgetItem* node) const;
    void onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void onItemCollapsed(QTreeWidgetItem* item);

    QPointer<QTreeWidget> m_tree;
    QPointer<QWidget> m_viewport;                  // where the event filter sits
    std::vector<QTreeWidgetItem*> m_categoryNodes; // in category order; null once removed
    QTreeWidgetItem* m_armedItem = nullptr;        // the item a left press armed for dragging
    QList<QIcon> m_images;
    bool m_decorating = false; // setting icons, whose changes must not decorate again
};

} // namespace quellix
