/*
 * Wraps a QTreeWidget as a root, one node per category and items beneath the categories. Each
 * node's caller pointer and image indices are stored in item data roles, and only properties that
 * differ are written. After the tree is built, m_categoryNodes follows the model's row signals,
 * and icons are redrawn from the image indices whenever those change; m_decorating keeps the
 * wrapper's own icon writes from setting off further redraws. Item reordering replaces the view's
 * drag handling: a viewport filter arms the pressed item and accepts drags only over its siblings.
 * On drop, a copy is placed beside the target and the original is deleted.
 */
#include "wizard/tree/CategoryTree.h"

#include <QAbstractItemModel>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace quellix {

namespace {

// Setting the current item with these flags also makes it the only selected row.
constexpr auto SelectOnly = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;

// One batch of node changes: the tree does not repaint until the outermost batch ends.
class BatchUpdate {
public:
    explicit BatchUpdate(QTreeWidget* tree) : m_tree(tree), m_wasEnabled(tree->updatesEnabled()) {
        m_tree->setUpdatesEnabled(false);
    }
    // The earlier state is restored rather than forced on, so nested batches keep repainting off
    // until the outermost one ends.
    ~BatchUpdate() { m_tree->setUpdatesEnabled(m_wasEnabled); }
    BatchUpdate(const BatchUpdate&) = delete;
    BatchUpdate& operator=(const BatchUpdate&) = delete;

private:
    QTreeWidget* m_tree;
    bool m_wasEnabled;
};

const void* dataOf(const QTreeWidgetItem* node) {
    // An unset role reads back as a null pointer, because an invalid QVariant converts to 0.
    return reinterpret_cast<const void*>(node->data(0, CategoryTree::DataRole).value<quintptr>());
}

int imageOf(const QTreeWidgetItem* node, int role) {
    const QVariant value = node->data(0, role);
    // -1 means no image, both when the role is unset and when the caller wrote -1.
    return value.isValid() ? value.toInt() : -1;
}

void writeData(QTreeWidgetItem* node, const void* data) {
    // Comparing first means an unchanged property is not set again.
    if (dataOf(node) != data)
        node->setData(0, CategoryTree::DataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
}

void writeImage(QTreeWidgetItem* node, int role, int image) {
    if (imageOf(node, role) != image)
        node->setData(0, role, image);
}

// Selecting a node makes it the only selected node and reveals it, as a native tree control does.
void writeSelected(QTreeWidgetItem* node, bool selected) {
    // An unchanged selection writes nothing, so reselecting does not expand the ancestors again.
    if (node->isSelected() == selected)
        return;
    QTreeWidget* tree = node->treeWidget();
    // Deselecting, or a node not yet in a tree, only changes the node's own flag and leaves the
    // current item alone.
    if (selected && tree) {
        for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        tree->setCurrentItem(node, 0, SelectOnly);
    } else {
        node->setSelected(selected);
    }
}

void writeTitle(QTreeWidgetItem* node, const QString& title) {
    if (node->text(0) != title)
        node->setText(0, title);
}

// Writes each property that differs, in the order data, image, selected state, selected image, text.
void write(QTreeWidgetItem* node, const CategoryTreeNode& description) {
    writeData(node, description.data);
    // Once the node is in the tree, each image role that changes reaches onDataChanged, which
    // redraws the icon from both indices.
    writeImage(node, CategoryTree::ImageIndexRole, description.image);
    writeSelected(node, description.selected);
    writeImage(node, CategoryTree::SelectedIndexRole, description.selectedImage);
    writeTitle(node, description.title);
}

// Root and category labels carry no pointer and no selection state, so only the images and the
// text are written.
void write(QTreeWidgetItem* node, const CategoryTreeLabel& label) {
    writeImage(node, CategoryTree::ImageIndexRole, label.image);
    writeImage(node, CategoryTree::SelectedIndexRole, label.selectedImage);
    writeTitle(node, label.title);
}

// Everything a node holds; its category is the wrapper's to tell.
CategoryTreeNode read(const QTreeWidgetItem* node) {
    // category stays -1 here; describe fills it in.
    CategoryTreeNode description;
    description.data = dataOf(node);
    description.title = node->text(0);
    description.image = imageOf(node, CategoryTree::ImageIndexRole);
    description.selectedImage = imageOf(node, CategoryTree::SelectedIndexRole);
    description.selected = node->isSelected();
    return description;
}

// Depth counted from the top: root 0, categories 1, items 2, nodes under items 3 or more.
int levelOf(const QTreeWidgetItem* node) {
    int level = 0;
    for (const QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        ++level;
    return level;
}

// Also true when node is the ancestor itself.
bool isSameOrBeneath(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor) {
    for (const QTreeWidgetItem* n = node; n; n = n->parent())
        if (n == ancestor)
            return true;
    return false;
}

// The node that holds `node` in its child list (the invisible root for top-level nodes).
QTreeWidgetItem* holderOf(QTreeWidgetItem* node) {
    if (QTreeWidgetItem* parent = node->parent())
        return parent;
    QTreeWidget* tree = node->treeWidget();
    // Null for a parentless node that is not in a tree.
    return tree ? tree->invisibleRootItem() : nullptr;
}

// Pre-order successor: the first child, otherwise the next sibling of the node or of its nearest
// ancestor that has one, and null after the last node. For example, the last item of category 0
// yields category 1's node, and the last item of the last category yields null.
QTreeWidgetItem* nextInTreeOrder(QTreeWidgetItem* node) {
    if (node->childCount() > 0)
        return node->child(0);
    for (; node; node = node->parent()) {
        QTreeWidgetItem* holder = holderOf(node);
        const int next = holder->indexOfChild(node) + 1;
        if (next < holder->childCount())
            return holder->child(next);
    }
    return nullptr;
}

// Position in a pre-order walk of the whole tree, or -1 when not found. The cost is linear in the
// number of nodes; moveItem uses it to tell which way a drag went.
int absoluteIndexOf(QTreeWidget* tree, const QTreeWidgetItem* node) {
    int index = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++index)
        if (*it == node)
            return index;
    return -1;
}

} // namespace

std::unique_ptr<CategoryTree> CategoryTree::create(QTreeWidget* tree, const CategoryTreeLabel& root,
                                                   const std::vector<CategoryTreeLabel>& categories,
                                                   const QList<QIcon>& images) {
    if (!tree || root.title.isEmpty())
        return nullptr;
    // The constructor attaches the filter and the model connections before build runs, so every
    // node build inserts gets its icon.
    std::unique_ptr<CategoryTree> wrapper(new CategoryTree(tree, images));
    // On failure the wrapper is destroyed here, which takes its filter off the viewport; the nodes
    // already built stay in the tree.
    if (!wrapper->build(root, categories))
        return nullptr;
    return wrapper;
}

CategoryTree::CategoryTree(QTreeWidget* tree, const QList<QIcon>& images) : m_tree(tree), m_images(images) {
    attach();
}

CategoryTree::~CategoryTree() {
    detach();
}

bool CategoryTree::build(const CategoryTreeLabel& root, const std::vector<CategoryTreeLabel>& categories) {
    BatchUpdate batch(m_tree);
    m_tree->clear();

    auto* rootNode = new QTreeWidgetItem(QStringList{root.title});
    // Root and category nodes cannot be dragged; only items keep the default drag flag.
    rootNode->setFlags(rootNode->flags() & ~Qt::ItemIsDragEnabled);
    m_tree->addTopLevelItem(rootNode);
    // The label is written after insertion, so its image roles reach onDataChanged and the icon is
    // drawn.
    write(rootNode, root);
    m_tree->setCurrentItem(rootNode, 0, SelectOnly);

    // The slots start out null and are filled in order, so category indices match the vector's
    // positions.
    m_categoryNodes.assign(categories.size(), nullptr);
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const CategoryTreeLabel& label = categories[i];
        // Here addChild can refuse only an empty title, since the root belongs to this tree.
        QTreeWidgetItem* category = addChild(
            rootNode, {.title = label.title, .image = label.image, .selectedImage = label.selectedImage});
        if (!category)
            return false;
        category->setFlags(category->flags() & ~Qt::ItemIsDragEnabled);
        m_categoryNodes[i] = category;
    }
    // The root is expanded after the categories exist, and onItemCollapsed keeps it open.
    rootNode->setExpanded(true);
    return true;
}

QTreeWidgetItem* CategoryTree::categoryNode(int category) const {
    if (category < 0 || static_cast<std::size_t>(category) >= m_categoryNodes.size())
        return nullptr;
    // Null as well for a category node that the tree has since lost.
    return m_categoryNodes[static_cast<std::size_t>(category)];
}

std::optional<int> CategoryTree::categoryOf(const QTreeWidgetItem* node) const {
    if (!node)
        return std::nullopt;
    for (std::size_t i = 0; i < m_categoryNodes.size(); ++i) {
        const QTreeWidgetItem* category = m_categoryNodes[i];
        // Without the null check, the root, whose parent is null, would match a forgotten category
        // slot.
        if (category && (node == category || node->parent() == category))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

bool CategoryTree::isItem(const QTreeWidgetItem* node) const {
    // The parent is checked for null first, so a forgotten (null) slot cannot make a top-level
    // node count as an item.
    return node && node->parent() &&
           std::find(m_categoryNodes.begin(), m_categoryNodes.end(), node->parent()) != m_categoryNodes.end();
}

void CategoryTree::setImages(const QList<QIcon>& images) {
    m_images = images;
    if (!m_tree)
        return;
    // The flag keeps the icon changes made during the redraw from re-entering onDataChanged or
    // onRowsInserted.
    m_decorating = true;
    decorateBeneath(m_tree->invisibleRootItem());
    m_decorating = false;
}

QTreeWidgetItem* CategoryTree::addItem(const CategoryTreeNode& item) {
    QTreeWidgetItem* category = categoryNode(item.category);
    return category ? addChild(category, item) : nullptr;
}

QTreeWidgetItem* CategoryTree::addChild(QTreeWidgetItem* parent, const CategoryTreeNode& node) {
    // A parent from another tree is refused, so the child always lands in this wrapper's tree,
    // where its insertion reaches this wrapper's handlers.
    if (!m_tree || node.title.isEmpty() || !parent || parent->treeWidget() != m_tree)
        return nullptr;
    auto* child = new QTreeWidgetItem(QStringList{node.title});
    // The node is inserted before write, as in build, so its image writes reach onDataChanged.
    parent->addChild(child);
    write(child, node);
    return child;
}

QTreeWidgetItem* CategoryTree::update(QTreeWidgetItem* item, const CategoryTreeNode& changes) {
    if (!isItem(item) || !m_tree)
        return nullptr;
    // In the same category the item is rewritten in place. For any other index, including an
    // unknown one, the item is deleted, and addItem then returns null if the index is unknown.
    if (categoryOf(item) == changes.category) {
        write(item, changes);
        return item;
    }
    remove(item);
    return addItem(changes);
}

bool CategoryTree::remove(QTreeWidgetItem* item) {
    if (!isItem(item) || !m_tree)
        return false;
    // Deleting the item detaches it from its parent and deletes its children. The model's removal
    // signal reaches onRowsAboutToBeRemoved, which disarms any armed drag.
    delete item;
    return true;
}

bool CategoryTree::select(QTreeWidgetItem* node) {
    if (!m_tree || !node || node->treeWidget() != m_tree)
        return false;
    // Unlike update and remove, select accepts any node of this tree, including the root and the
    // categories.
    writeSelected(node, true);
    return true;
}

bool CategoryTree::updateRoot(const CategoryTreeLabel& root) {
    if (!m_tree || m_tree->topLevelItemCount() == 0)
        return false;
    // The first top-level node is taken to be the root that build created.
    write(m_tree->topLevelItem(0), root);
    return true;
}

std::optional<CategoryTreeNode> CategoryTree::describe(const QTreeWidgetItem* node) const {
    if (!m_tree || !node || node->treeWidget() != m_tree)
        return std::nullopt;
    CategoryTreeNode description = read(node);
    // The root and the nodes nested under items have no category.
    description.category = categoryOf(node).value_or(-1);
    return description;
}

std::optional<CategoryTreeNode> CategoryTree::selected() const {
    if (!m_tree)
        return std::nullopt;
    const QList<QTreeWidgetItem*> selection = m_tree->selectedItems();
    // Single selection allows at most one selected node; the first is taken.
    return selection.isEmpty() ? std::nullopt : describe(selection.first());
}

std::vector<QTreeWidgetItem*> CategoryTree::items() const {
    std::vector<QTreeWidgetItem*> found;
    if (!m_tree)
        return found;
    // Walks the whole tree in pre-order and keeps only the direct children of category nodes.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (isItem(*it))
            found.push_back(*it);
    return found;
}

QTreeWidgetItem* CategoryTree::find(const void* data) const {
    // A linear search; a null data pointer matches the first item that was written without one.
    for (QTreeWidgetItem* item : items())
        if (dataOf(item) == data)
            return item;
    return nullptr;
}

bool CategoryTree::canDrop(const QTreeWidgetItem* dragged, const QTreeWidgetItem* target) const {
    if (!m_tree || !dragged || !target)
        return false;
    // Level 2 or deeper means items and the nodes beneath them, never the root or a category.
    if (dragged->treeWidget() != m_tree || target->treeWidget() != m_tree || levelOf(dragged) < 2)
        return false;
    // A top-level target has no parent and is refused.
    return target->parent() && target->parent() == dragged->parent();
}

bool CategoryTree::drop(QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
    // Dropping onto itself is refused, so a node is never copied and deleted in its own place.
    if (!canDrop(dragged, target) || dragged == target)
        return false;
    return moveItem(dragged, target) != nullptr;
}

QTreeWidgetItem* CategoryTree::press(Qt::MouseButton button, const QPoint& at) {
    // Disarmed first, so a right press or a press on empty space also clears an earlier arm.
    m_armedItem = nullptr;
    if (!m_tree || button != Qt::LeftButton)
        return nullptr;
    // The view itself starts the drag once the pointer moves with the button held.
    QTreeWidgetItem* node = m_tree->itemAt(at);
    // A press on the root or a category arms nothing.
    if (node && levelOf(node) >= 2)
        m_armedItem = node;
    return m_armedItem;
}

bool CategoryTree::acceptsDrag(const QObject* source, const QPoint& at) const {
    // itemAt may return null over empty space, and canDrop rejects it.
    return isTree(source) && m_armedItem && canDrop(m_armedItem, m_tree->itemAt(at));
}

bool CategoryTree::dropArmed(const QPoint& at) {
    QTreeWidgetItem* dragged = m_armedItem;
    // Disarmed before dropping, so the stored pointer never outlives the node that moveItem
    // deletes.
    m_armedItem = nullptr;
    return dragged && m_tree && drop(dragged, m_tree->itemAt(at));
}

bool CategoryTree::isTree(const QObject* object) const {
    // The QPointer comparison turns false once the tree is gone.
    return m_tree && object == m_tree.data();
}

// Puts a copy of `dragged` just after `target` when the drag went down the tree, just before it when
// it went up, selects the copy and deletes `dragged`.
QTreeWidgetItem* CategoryTree::moveItem(QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
    QTreeWidgetItem* moved = nullptr;
    {
        BatchUpdate batch(m_tree);
        auto* node = new QTreeWidgetItem(QStringList{dragged->text(0)});
        node->setFlags(dragged->flags());
        // Pre-order positions tell the direction. Downward, the copy goes before the node that
        // follows target in tree order when that node is at dragged's level; otherwise it is
        // appended to dragged's holder. Example: items A, B, C; dragging A onto B finds C as the
        // follower, inserts the copy before C (A, B, A', C), and deleting A leaves B, A', C.
        if (absoluteIndexOf(m_tree, dragged) < absoluteIndexOf(m_tree, target)) {
            QTreeWidgetItem* following = nextInTreeOrder(target);
            if (!following || levelOf(following) != levelOf(dragged)) {
                holderOf(dragged)->addChild(node);
            } else {
                QTreeWidgetItem* holder = holderOf(following);
                holder->insertChild(holder->indexOfChild(following), node);
            }
        } else {
            // Upward, the copy takes target's index and pushes target down, so it sits just before
            // it.
            QTreeWidgetItem* holder = holderOf(target);
            holder->insertChild(holder->indexOfChild(target), node);
        }
        // A copy that did not land in this tree is discarded, and dragged stays where it was.
        if (node->treeWidget() != m_tree) {
            delete node;
            return nullptr;
        }
        // The copy takes the original's pointer, images, selection and text; its flags were copied
        // when it was created.
        write(node, read(dragged));
        m_tree->setCurrentItem(node, 0, SelectOnly);
        // The copy is selected before the original is deleted, so the selection stays on the moved
        // node.
        delete dragged;
        moved = node;
    }
    // Emitted after the batch ends, so repainting is back on when listeners react.
    emit itemDropped(moved);
    return moved;
}

void CategoryTree::attach() {
    QTreeWidget* tree = m_tree;
    // Single selection supports the only-selected-node rule, and InternalMove lets the view start
    // drags from its own items, which the viewport filter then handles.
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setDragDropMode(QAbstractItemView::InternalMove);
    tree->setDefaultDropAction(Qt::MoveAction);
    m_viewport = tree->viewport();
    // Mouse and drag events arrive at the viewport, not at the tree widget itself.
    m_viewport->installEventFilter(this);

    const QAbstractItemModel* model = tree->model();
    // The model's signals cover every way nodes are added or removed, not only this wrapper's
    // calls.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CategoryTree::onRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CategoryTree::onRowsInserted);
    connect(model, &QAbstractItemModel::dataChanged, this, &CategoryTree::onDataChanged);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &CategoryTree::forgetAllNodes);
    connect(tree, &QTreeWidget::itemCollapsed, this, &CategoryTree::onItemCollapsed);
    // The nodes die with the tree, so the stored pointers are cleared.
    connect(tree, &QObject::destroyed, this, &CategoryTree::forgetAllNodes);
}

// Connections to this object end with it; only the filter is taken off the viewport.
void CategoryTree::detach() {
    if (!m_viewport.isNull())
        m_viewport->removeEventFilter(this);
}

void CategoryTree::forgetAllNodes() {
    // The vector keeps its size, so category indices stay in range but resolve to null.
    std::fill(m_categoryNodes.begin(), m_categoryNodes.end(), nullptr);
    m_armedItem = nullptr;
}

void CategoryTree::decorate(QTreeWidgetItem* node) const {
    const int normal = imageOf(node, ImageIndexRole);
    const int selected = imageOf(node, SelectedIndexRole);
    const auto image = [this](int index) -> const QIcon* {
        return index >= 0 && index < m_images.size() ? &m_images[index] : nullptr;
    };
    QIcon icon;
    // A single icon is used when both indices match or the selected one is missing. Otherwise a
    // combined icon gets the normal image for QIcon::Normal and the selected image for
    // QIcon::Selected, at every size that either image offers.
    if (normal == selected || !image(selected)) {
        if (const QIcon* only = image(normal))
            icon = *only;
    } else {
        QList<QSize> sizes;
        for (const QIcon* source : {image(normal), image(selected)})
            if (source)
                for (const QSize& size : source->availableSizes())
                    if (!sizes.contains(size))
                        sizes.append(size);
        // When neither image reports fixed sizes, the tree's icon size is used, or 16×16 if that
        // is invalid.
        if (sizes.isEmpty())
            sizes.append(m_tree && m_tree->iconSize().isValid() ? m_tree->iconSize() : QSize(16, 16));
        for (const QSize& size : sizes) {
            if (const QIcon* source = image(normal))
                icon.addPixmap(source->pixmap(size), QIcon::Normal);
            // On this branch image(selected) is non-null, as checked above.
            icon.addPixmap(image(selected)->pixmap(size), QIcon::Selected);
        }
    }
    node->setIcon(0, icon);
}

void CategoryTree::decorateBeneath(QTreeWidgetItem* node) const {
    // The invisible root has no icon; only its descendants are decorated.
    if (node != (m_tree ? m_tree->invisibleRootItem() : nullptr))
        decorate(node);
    for (int i = 0; i < node->childCount(); ++i)
        decorateBeneath(node->child(i));
}

// Node positions shift, so an armed drag is disarmed; removed category nodes are forgotten.
void CategoryTree::onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
    m_armedItem = nullptr;
    // The rows are still present at this point, so each can be checked for a category node at or
    // beneath it. Removing the root forgets every category.
    QTreeWidgetItem* holder = parent.isValid() ? m_tree->itemFromIndex(parent) : m_tree->invisibleRootItem();
    if (!holder)
        return;
    for (int row = first; row <= last; ++row)
        if (const QTreeWidgetItem* removed = holder->child(row))
            for (QTreeWidgetItem*& category : m_categoryNodes)
                if (category && isSameOrBeneath(category, removed))
                    category = nullptr;
}

void CategoryTree::onRowsInserted(const QModelIndex& parent, int first, int last) {
    // Any insertion also disarms a pending drag.
    m_armedItem = nullptr;
    QTreeWidgetItem* holder = parent.isValid() ? m_tree->itemFromIndex(parent) : m_tree->invisibleRootItem();
    // Insertions made while decorating are skipped. Other inserted subtrees get icons from the
    // image roles they already carry, as a node inserted with its roles set gets no dataChanged
    // for them.
    if (!holder || m_decorating)
        return;
    m_decorating = true;
    for (int row = first; row <= last; ++row)
        if (QTreeWidgetItem* inserted = holder->child(row))
            decorateBeneath(inserted);
    m_decorating = false;
}

void CategoryTree::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles) {
    if (m_decorating || !m_tree)
        return;
    // An empty roles list means any role may have changed, so those rows are redrawn too.
    if (!roles.isEmpty() && !roles.contains(ImageIndexRole) && !roles.contains(SelectedIndexRole))
        return;
    m_decorating = true;
    // Only column 0 holds the roles, so the first column of each changed row is decorated.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        if (QTreeWidgetItem* node = m_tree->itemFromIndex(topLeft.sibling(row, 0)))
            decorate(node);
    m_decorating = false;
}

// The root stays open.
void CategoryTree::onItemCollapsed(QTreeWidgetItem* item) {
    // Only a collapse of a top-level node is undone; categories can still be collapsed.
    if (item && !item->parent())
        item->setExpanded(true);
}

bool CategoryTree::eventFilter(QObject* watched, QEvent* event) {
    // Only the events handled here may touch the tree: others also arrive while it is being destroyed.
    const QEvent::Type type = event->type();
    const bool handled = type == QEvent::MouseButtonPress || type == QEvent::DragEnter ||
                         type == QEvent::DragMove || type == QEvent::Drop;
    // Anything else, and any event after the tree is gone, passes through untouched.
    if (!handled || watched != m_viewport.data() || m_tree.isNull())
        return QObject::eventFilter(watched, event);
    if (type != QEvent::MouseButtonPress)
        return handleDragEvent(event);

    // Every press starts afresh, so that a drag the view starts never moves a node armed by an
    // earlier press.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The press is not consumed, so the view still selects the node and can start its own drag.
    press(mouse->button(), mouse->position().toPoint());
    return false;
}

// The view's own drag handling is replaced: a move is accepted only over a sibling of the dragged
// node, and the drop moves the node here. A drag counts as coming from the tree when its source is
// the tree; a drag event synthesised inside the program has no source and counts when it carries
// the tree's own item data.
bool CategoryTree::handleDragEvent(QEvent* event) {
    auto* drag = static_cast<QDropEvent*>(event);
    const QObject* source = drag->source();
    // Spontaneous events come from the window system. A program-made event without a source is
    // taken as the tree's own when it carries the first mime format the tree's model offers.
    if (!source && !event->spontaneous() && drag->mimeData()) {
        const QStringList formats = m_tree->model()->mimeTypes();
        if (!formats.isEmpty() && drag->mimeData()->hasFormat(formats.first()))
            source = m_tree;
    }
    const QPoint at = drag->position().toPoint();
    const bool accept = acceptsDrag(source, at);

    switch (event->type()) {
    case QEvent::DragEnter:
        // Take the tree's own drags in, so that the moves that follow decide position by position.
        drag->setDropAction(accept ? Qt::MoveAction : Qt::IgnoreAction);
        // Enter is accepted for any drag from the tree, even over a refused position, so that
        // later DragMove events still arrive and can accept.
        drag->setAccepted(isTree(source));
        break;
    case QEvent::DragMove:
        drag->setDropAction(accept ? Qt::MoveAction : Qt::IgnoreAction);
        drag->setAccepted(accept);
        break;
    default: { // Drop
        // The armed item is cleared even when the drop was refused.
        const bool moved = accept && dropArmed(at);
        m_armedItem = nullptr;
        // The node was moved here; the view must not remove anything when its drag returns.
        drag->setDropAction(Qt::IgnoreAction);
        drag->setAccepted(moved);
        break;
    }
    }
    // Every drag event is consumed here, so the view's own drop handling never runs.
    return true;
}

} // namespace quellix
