#include "wizard/tree/CategoryTree.h"

#include <QAbstractItemModel>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace quellix {

namespace {

constexpr auto SelectOnly = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;

// One batch of node changes: the tree does not repaint until the outermost batch ends.
class BatchUpdate {
public:
    explicit BatchUpdate(QTreeWidget* tree) : m_tree(tree), m_wasEnabled(tree->updatesEnabled()) {
        m_tree->setUpdatesEnabled(false);
    }
    ~BatchUpdate() { m_tree->setUpdatesEnabled(m_wasEnabled); }
    BatchUpdate(const BatchUpdate&) = delete;
    BatchUpdate& operator=(const BatchUpdate&) = delete;

private:
    QTreeWidget* m_tree;
    bool m_wasEnabled;
};

const void* dataOf(const QTreeWidgetItem* node) {
    return reinterpret_cast<const void*>(node->data(0, CategoryTree::DataRole).value<quintptr>());
}

int imageOf(const QTreeWidgetItem* node, int role) {
    const QVariant value = node->data(0, role);
    return value.isValid() ? value.toInt() : -1;
}

void writeData(QTreeWidgetItem* node, const void* data) {
    if (dataOf(node) != data)
        node->setData(0, CategoryTree::DataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
}

void writeImage(QTreeWidgetItem* node, int role, int image) {
    if (imageOf(node, role) != image)
        node->setData(0, role, image);
}

// Selecting a node makes it the only selected node and reveals it, as a native tree control does.
void writeSelected(QTreeWidgetItem* node, bool selected) {
    if (node->isSelected() == selected)
        return;
    QTreeWidget* tree = node->treeWidget();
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

int levelOf(const QTreeWidgetItem* node) {
    int level = 0;
    for (const QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        ++level;
    return level;
}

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
    return tree ? tree->invisibleRootItem() : nullptr;
}

int absoluteIndexOf(QTreeWidget* tree, const QTreeWidgetItem* node) {
    int index = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++index)
        if (*it == node)
            return index;
    return -1;
}

} // namespace

CategoryTree::CategoryTree(bool& Success, QTreeWidget* Tree, const CategoryTreeSettings& Settings,
                           const QList<QIcon>& Images, QObject* Parent)
    : QObject(Parent), m_icoImages(Images) {
    Success = false;
    if (!Tree || Settings.title.isEmpty())
        return;

    m_bcsClassState = CategoryTreeState::Initializing;
    m_tvwTree = Tree;
    attach();
    m_nodCategories.assign(Settings.Categories.size(), nullptr);

    bool ok = false;
    {
        BatchUpdate batch(Tree);
        Tree->clear();

        auto* root = new QTreeWidgetItem(QStringList{Settings.title});
        root->setFlags(root->flags() & ~Qt::ItemIsDragEnabled);
        Tree->addTopLevelItem(root);
        Clone(ok, root, Settings);
        if (!ok) {
            m_bcsClassState = CategoryTreeState::Uninitialized;
            return;
        }
        Tree->setCurrentItem(root, 0, SelectOnly);

        for (std::size_t i = 0; i < Settings.Categories.size(); ++i) {
            CategoryTreeNode record;
            Clear(ok, record);
            Clone(ok, record, Settings.Categories[i]);
            QTreeWidgetItem* category = AddChild(ok, record, root);
            if (!ok) {
                m_bcsClassState = CategoryTreeState::Uninitialized;
                return;
            }
            category->setFlags(category->flags() & ~Qt::ItemIsDragEnabled);
            m_nodCategories[i] = category;
        }
        root->setExpanded(true);
    }
    m_bcsClassState = CategoryTreeState::Initialized;
    Success = true;
}

CategoryTree::~CategoryTree() {
    detach();
}

QTreeWidgetItem* CategoryTree::categoryNode(int Category) const {
    if (Category < 0 || static_cast<std::size_t>(Category) >= m_nodCategories.size())
        return nullptr;
    return m_nodCategories[static_cast<std::size_t>(Category)];
}

void CategoryTree::setImages(const QList<QIcon>& Images) {
    m_icoImages = Images;
    if (!m_tvwTree)
        return;
    m_bDecorating = true;
    decorateBeneath(m_tvwTree->invisibleRootItem());
    m_bDecorating = false;
}

QTreeWidgetItem* CategoryTree::AddChild(bool& Success, const CategoryTreeNode& Child) {
    Success = false;
    if (m_bcsClassState != CategoryTreeState::Initialized)
        return nullptr;
    QTreeWidgetItem* category = categoryNode(Child.Category);
    if (!category)
        return nullptr;
    return AddChild(Success, Child, category);
}

QTreeWidgetItem* CategoryTree::AddChild(bool& Success, const CategoryTreeNode& Child,
                                        QTreeWidgetItem* Parent) {
    Success = false;
    if (m_bcsClassState == CategoryTreeState::Uninitialized || !m_tvwTree || Child.title.isEmpty() ||
        !Parent || Parent->treeWidget() != m_tvwTree)
        return nullptr;

    auto* node = new QTreeWidgetItem(QStringList{Child.title});
    Parent->addChild(node);
    bool ok = false;
    Clone(ok, node, Child);
    if (!ok)
        return nullptr;
    m_nodLastAddedChild = node;
    Success = true;
    return node;
}

QTreeWidgetItem* CategoryTree::AddChildBeneathLastAdded(bool& Success, const CategoryTreeNode& Child) {
    Success = false;
    if (!m_nodLastAddedChild)
        return nullptr;
    return AddChild(Success, Child, m_nodLastAddedChild);
}

void CategoryTree::Clear(bool& Success, CategoryTreeNode& Node) {
    Node = CategoryTreeNode{};
    Success = true;
}

void CategoryTree::Clear(bool& Success, CategoryTreeSettings& Settings) {
    Settings = CategoryTreeSettings{};
    Success = true;
}

void CategoryTree::Clone(bool& Success, CategoryTreeNode& Destination, const CategoryTreeCategory& Source) {
    Destination.ImageIndex = Source.ImageIndex;
    Destination.SelectedIndex = Source.SelectedIndex;
    Destination.title = Source.title;
    Success = true;
}

void CategoryTree::Clone(bool& Success, CategoryTreeNode& Destination, const QTreeWidgetItem* Source) {
    Success = false;
    if (!Source)
        return;
    Destination.Data = dataOf(Source);
    Destination.ImageIndex = imageOf(Source, ImageIndexRole);
    Destination.Selected = Source->isSelected();
    Destination.SelectedIndex = imageOf(Source, SelectedIndexRole);
    Destination.title = Source->text(0);
    Success = true;
}

void CategoryTree::Clone(bool& Success, QTreeWidgetItem* Destination, const CategoryTreeNode& Source) {
    Success = false;
    if (!Destination)
        return;
    writeData(Destination, Source.Data);
    writeImage(Destination, ImageIndexRole, Source.ImageIndex);
    writeSelected(Destination, Source.Selected);
    writeImage(Destination, SelectedIndexRole, Source.SelectedIndex);
    writeTitle(Destination, Source.title);
    Success = true;
}

void CategoryTree::Clone(bool& Success, QTreeWidgetItem* Destination, const CategoryTreeSettings& Source) {
    Success = false;
    if (!Destination)
        return;
    writeImage(Destination, ImageIndexRole, Source.ImageIndex);
    writeImage(Destination, SelectedIndexRole, Source.SelectedIndex);
    writeTitle(Destination, Source.title);
    Success = true;
}

void CategoryTree::Clone(bool& Success, QTreeWidgetItem* Destination, const QTreeWidgetItem* Source) {
    Success = false;
    if (!Destination || !Source)
        return;
    writeData(Destination, dataOf(Source));
    writeImage(Destination, ImageIndexRole, imageOf(Source, ImageIndexRole));
    writeSelected(Destination, Source->isSelected());
    writeImage(Destination, SelectedIndexRole, imageOf(Source, SelectedIndexRole));
    writeTitle(Destination, Source->text(0));
    Success = true;
}

void CategoryTree::Collapsing(bool& Success, QObject* Sender, QTreeWidgetItem* Node, bool& AllowCollapse) {
    Success = false;
    if (m_bcsClassState != CategoryTreeState::Initialized || !isTree(Sender) || !Node)
        return;
    AllowCollapse = Node->parent() != nullptr;
    Success = true;
}

void CategoryTree::DeleteCurrent(bool& Success) {
    Success = false;
    if (m_bcsClassState != CategoryTreeState::Initialized || !m_tvwTree || !m_nodCurrentChild)
        return;
    QTreeWidgetItem* node = m_nodCurrentChild;
    if (m_nodLastAddedChild == node)
        m_nodLastAddedChild = nullptr;
    m_nodCurrentChild = nullptr;
    delete node;
    Success = true;
}

CategoryTreeNode CategoryTree::FindFirst(bool& Success, const void* Data) {
    CategoryTreeNode result;
    Clear(Success, result);
    Success = false;
    if (m_bcsClassState != CategoryTreeState::Initialized)
        return result;
    bool found = false;
    for (CategoryTreeNode node = GetFirst(found); found; node = GetNext(found)) {
        if (node.Data == Data) {
            Success = true;
            return node;
        }
    }
    m_nodCurrentChild = nullptr;
    return result;
}

int CategoryTree::GetCategory(bool& Success, const QTreeWidgetItem* Node, bool MustBeChild) const {
    Success = false;
    if (m_bcsClassState != CategoryTreeState::Initialized || !Node)
        return -1;
    if (m_nodCategories.empty()) {
        Success = !MustBeChild;
        return -1;
    }
    for (std::size_t i = 0; i < m_nodCategories.size(); ++i) {
        const QTreeWidgetItem* category = m_nodCategories[i];
        if (category && (Node->parent() == category || (!MustBeChild && Node == category))) {
            Success = true;
            return static_cast<int>(i);
        }
    }
    return -1;
}

CategoryTreeNode CategoryTree::GetFirst(bool& Success) {
    CategoryTreeNode result;
    Clear(Success, result);
    Success = false;
    if (m_bcsClassState != CategoryTreeState::Initialized || !m_tvwTree || m_nodCategories.empty())
        return result;
    m_nodCurrentChild = nullptr;
    for (std::size_t i = 0; i < m_nodCategories.size(); ++i) {
        QTreeWidgetItem* category = m_nodCategories[i];
        if (!category)
            continue;
        QTreeWidgetItem* next = nextInTreeOrder(category);
        if (next && next->parent() == category) {
            bool ok = false;
            Clone(ok, result, next);
            result.Category = static_cast<int>(i);
            m_nodCurrentChild = next;
            Success = true;
            return result;
        }
    }
    return result;
}

CategoryTreeNode CategoryTree::GetNext(bool& Success) {
    CategoryTreeNode result;
    Clear(Success, result);
    Success = false;
    if (m_bcsClassState != CategoryTreeState::Initialized || !m_tvwTree || !m_nodCurrentChild)
        return result;
    QTreeWidgetItem* node = nextInTreeOrder(m_nodCurrentChild);
    m_nodCurrentChild = nullptr;
    for (; node; node = nextInTreeOrder(node)) {
        bool isItem = false;
        const int category = GetCategory(isItem, node, true);
        if (isItem) {
            bool ok = false;
            Clone(ok, result, node);
            result.Category = category;
            m_nodCurrentChild = node;
            Success = true;
            return result;
        }
    }
    return result;
}

CategoryTreeNode CategoryTree::Selected(bool& Success) const {
    CategoryTreeNode result;
    Clear(Success, result);
    Success = false;
    if (m_bcsClassState != CategoryTreeState::Initialized || !m_tvwTree)
        return result;
    const QList<QTreeWidgetItem*> selected = m_tvwTree->selectedItems();
    if (selected.isEmpty())
        return result;
    bool ok = false;
    Clone(ok, result, selected.first());
    const int category = GetCategory(ok, selected.first(), false);
    result.Category = ok ? category : -1;
    Success = true;
    return result;
}

void CategoryTree::UpdateCurrent(bool& Success, const CategoryTreeNode& Changes) {
    Success = false;
    if (m_bcsClassState != CategoryTreeState::Initialized || !m_tvwTree || !m_nodCurrentChild)
        return;
    bool ok = false;
    const int category = GetCategory(ok, m_nodCurrentChild, true);
    if (!ok)
        return;
    if (category == Changes.Category) {
        Clone(ok, m_nodCurrentChild, Changes);
        if (!ok)
            return;
    } else {
        DeleteCurrent(ok);
        if (!ok)
            return;
        QTreeWidgetItem* moved = AddChild(ok, Changes);
        if (!ok)
            return;
        m_nodCurrentChild = moved;
    }
    Success = true;
}

void CategoryTree::UpdateRoot(bool& Success, const CategoryTreeSettings& Changes) {
    Success = false;
    if (m_bcsClassState != CategoryTreeState::Initialized || !m_tvwTree ||
        m_tvwTree->topLevelItemCount() == 0)
        return;
    Clone(Success, m_tvwTree->topLevelItem(0), Changes);
}

void CategoryTree::MouseDown(bool& Success, QObject* Sender, Qt::MouseButton Button,
                             [[maybe_unused]] Qt::KeyboardModifiers Shift, int X, int Y) {
    Success = false;
    if (m_bcsClassState != CategoryTreeState::Initialized || !isTree(Sender))
        return;
    if (Button == Qt::LeftButton) {
        const QTreeWidgetItem* node = m_tvwTree->itemAt(X, Y);
        // The view itself starts the drag once the pointer moves with the button held.
        if (node && levelOf(node) >= 2)
            m_nDragTag = absoluteIndexOf(m_tvwTree, node);
    }
    Success = true;
}

void CategoryTree::DragOver(bool& Success, QObject* Sender, QObject* Source, int X, int Y,
                            [[maybe_unused]] QEvent::Type State, bool& Accept) {
    Success = false;
    Accept = false;
    if (m_bcsClassState != CategoryTreeState::Initialized || !isTree(Sender) || !isTree(Source))
        return;
    if (m_nDragTag != 0)
        Accept = canDrop(nodeAtAbsoluteIndex(m_nDragTag), m_tvwTree->itemAt(X, Y));
    Success = true;
}

void CategoryTree::DragDrop(bool& Success, QObject* Sender, [[maybe_unused]] QObject* Source, int X, int Y) {
    Success = false;
    if (m_bcsClassState != CategoryTreeState::Initialized || !isTree(Sender))
        return;
    const int tag = m_nDragTag;
    m_nDragTag = 0;
    if (tag == 0)
        return;
    QTreeWidgetItem* dragged = nodeAtAbsoluteIndex(tag);
    QTreeWidgetItem* target = m_tvwTree->itemAt(X, Y);
    if (!dragged || !target || dragged == target)
        return;
    Success = moveItem(dragged, target) != nullptr;
}

bool CategoryTree::canDrop(const QTreeWidgetItem* Dragged, const QTreeWidgetItem* Target) const {
    if (m_bcsClassState != CategoryTreeState::Initialized || !m_tvwTree || !Dragged || !Target)
        return false;
    if (Dragged->treeWidget() != m_tvwTree || Target->treeWidget() != m_tvwTree || levelOf(Dragged) < 2)
        return false;
    return Target->parent() && Target->parent() == Dragged->parent();
}

void CategoryTree::DragDrop(bool& Success, QTreeWidgetItem* Dragged, QTreeWidgetItem* Target) {
    Success = false;
    if (!canDrop(Dragged, Target) || Dragged == Target)
        return;
    Success = moveItem(Dragged, Target) != nullptr;
}

bool CategoryTree::isTree(const QObject* Sender) const {
    return m_tvwTree && Sender == m_tvwTree.data();
}

QTreeWidgetItem* CategoryTree::nodeAtAbsoluteIndex(int Index) const {
    if (!m_tvwTree || Index < 0)
        return nullptr;
    QTreeWidgetItemIterator it(m_tvwTree);
    for (int i = 0; *it && i < Index; ++i)
        ++it;
    return *it;
}

QTreeWidgetItem* CategoryTree::nextInTreeOrder(const QTreeWidgetItem* Node) const {
    if (Node->childCount() > 0)
        return Node->child(0);
    for (auto* node = const_cast<QTreeWidgetItem*>(Node); node; node = node->parent()) {
        QTreeWidgetItem* holder = node->parent() ? node->parent() : m_tvwTree->invisibleRootItem();
        const int next = holder->indexOfChild(node) + 1;
        if (next < holder->childCount())
            return holder->child(next);
    }
    return nullptr;
}

// Puts a copy of `Dragged` just after `Target` when the drag went down the tree, just before it when
// it went up, selects the copy and deletes `Dragged`.
QTreeWidgetItem* CategoryTree::moveItem(QTreeWidgetItem* Dragged, QTreeWidgetItem* Target) {
    QTreeWidgetItem* moved = nullptr;
    {
        BatchUpdate batch(m_tvwTree);
        auto* node = new QTreeWidgetItem(QStringList{Dragged->text(0)});
        node->setFlags(Dragged->flags());
        if (absoluteIndexOf(m_tvwTree, Dragged) < absoluteIndexOf(m_tvwTree, Target)) {
            QTreeWidgetItem* following = nextInTreeOrder(Target);
            if (!following || levelOf(following) != levelOf(Dragged)) {
                holderOf(Dragged)->addChild(node);
            } else {
                QTreeWidgetItem* holder = holderOf(following);
                holder->insertChild(holder->indexOfChild(following), node);
            }
        } else {
            QTreeWidgetItem* holder = holderOf(Target);
            holder->insertChild(holder->indexOfChild(Target), node);
        }
        if (node->treeWidget() != m_tvwTree) {
            delete node;
            return nullptr;
        }
        bool ok = false;
        Clone(ok, node, Dragged);
        m_tvwTree->setCurrentItem(node, 0, SelectOnly);
        delete Dragged;
        moved = node;
    }
    emit itemDropped(moved);
    return moved;
}

void CategoryTree::attach() {
    QTreeWidget* tree = m_tvwTree;
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setDragDropMode(QAbstractItemView::InternalMove);
    tree->setDefaultDropAction(Qt::MoveAction);
    m_wdgViewport = tree->viewport();
    m_wdgViewport->installEventFilter(this);

    const QAbstractItemModel* model = tree->model();
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CategoryTree::onRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CategoryTree::onRowsInserted);
    connect(model, &QAbstractItemModel::dataChanged, this, &CategoryTree::onDataChanged);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        std::fill(m_nodCategories.begin(), m_nodCategories.end(), nullptr);
        m_nodCurrentChild = nullptr;
        m_nodLastAddedChild = nullptr;
        m_nDragTag = 0;
    });
    connect(tree, &QTreeWidget::itemCollapsed, this, &CategoryTree::onItemCollapsed);
    connect(tree, &QObject::destroyed, this, [this] {
        std::fill(m_nodCategories.begin(), m_nodCategories.end(), nullptr);
        m_nodCurrentChild = nullptr;
        m_nodLastAddedChild = nullptr;
        m_nDragTag = 0;
    });
}

// Connections to this object end with it; only the filter is taken off the viewport.
void CategoryTree::detach() {
    if (!m_wdgViewport.isNull())
        m_wdgViewport->removeEventFilter(this);
}

// Forgets every remembered node that is `Removed` or lies beneath it. Node positions shift, so an
// armed drag is disarmed too.
void CategoryTree::forgetNodesBeneath(const QTreeWidgetItem* Removed) {
    for (QTreeWidgetItem*& category : m_nodCategories)
        if (category && isSameOrBeneath(category, Removed))
            category = nullptr;
    if (m_nodCurrentChild && isSameOrBeneath(m_nodCurrentChild, Removed))
        m_nodCurrentChild = nullptr;
    if (m_nodLastAddedChild && isSameOrBeneath(m_nodLastAddedChild, Removed))
        m_nodLastAddedChild = nullptr;
}

void CategoryTree::decorate(QTreeWidgetItem* Node) const {
    const int normal = imageOf(Node, ImageIndexRole);
    const int selected = imageOf(Node, SelectedIndexRole);
    const auto image = [this](int index) -> const QIcon* {
        return index >= 0 && index < m_icoImages.size() ? &m_icoImages[index] : nullptr;
    };
    QIcon icon;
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
        if (sizes.isEmpty())
            sizes.append(m_tvwTree && m_tvwTree->iconSize().isValid() ? m_tvwTree->iconSize()
                                                                      : QSize(16, 16));
        for (const QSize& size : sizes) {
            if (const QIcon* source = image(normal))
                icon.addPixmap(source->pixmap(size), QIcon::Normal);
            icon.addPixmap(image(selected)->pixmap(size), QIcon::Selected);
        }
    }
    Node->setIcon(0, icon);
}

void CategoryTree::decorateBeneath(QTreeWidgetItem* Node) const {
    if (Node != (m_tvwTree ? m_tvwTree->invisibleRootItem() : nullptr))
        decorate(Node);
    for (int i = 0; i < Node->childCount(); ++i)
        decorateBeneath(Node->child(i));
}

void CategoryTree::onRowsAboutToBeRemoved(const QModelIndex& Parent, int First, int Last) {
    m_nDragTag = 0;
    QTreeWidgetItem* holder =
        Parent.isValid() ? m_tvwTree->itemFromIndex(Parent) : m_tvwTree->invisibleRootItem();
    if (!holder)
        return;
    for (int row = First; row <= Last; ++row)
        if (const QTreeWidgetItem* removed = holder->child(row))
            forgetNodesBeneath(removed);
}

void CategoryTree::onRowsInserted(const QModelIndex& Parent, int First, int Last) {
    m_nDragTag = 0;
    QTreeWidgetItem* holder =
        Parent.isValid() ? m_tvwTree->itemFromIndex(Parent) : m_tvwTree->invisibleRootItem();
    if (!holder || m_bDecorating)
        return;
    m_bDecorating = true;
    for (int row = First; row <= Last; ++row)
        if (QTreeWidgetItem* inserted = holder->child(row))
            decorateBeneath(inserted);
    m_bDecorating = false;
}

void CategoryTree::onDataChanged(const QModelIndex& TopLeft, const QModelIndex& BottomRight,
                                 const QList<int>& Roles) {
    if (m_bDecorating || !m_tvwTree)
        return;
    if (!Roles.isEmpty() && !Roles.contains(ImageIndexRole) && !Roles.contains(SelectedIndexRole))
        return;
    m_bDecorating = true;
    for (int row = TopLeft.row(); row <= BottomRight.row(); ++row)
        if (QTreeWidgetItem* node = m_tvwTree->itemFromIndex(TopLeft.sibling(row, 0)))
            decorate(node);
    m_bDecorating = false;
}

void CategoryTree::onItemCollapsed(QTreeWidgetItem* Item) {
    bool ok = false;
    bool allow = true;
    Collapsing(ok, m_tvwTree, Item, allow);
    if (ok && !allow)
        Item->setExpanded(true);
}

bool CategoryTree::eventFilter(QObject* Watched, QEvent* Event) {
    // Only the events handled here may touch the tree: others also arrive while it is being destroyed.
    const QEvent::Type type = Event->type();
    const bool handled = type == QEvent::MouseButtonPress || type == QEvent::DragEnter ||
                         type == QEvent::DragMove || type == QEvent::Drop;
    if (!handled || Watched != m_wdgViewport.data() || m_tvwTree.isNull())
        return QObject::eventFilter(Watched, Event);
    if (type != QEvent::MouseButtonPress)
        return handleDragEvent(Event);

    // Every press starts afresh, so that a drag the view starts never moves a node armed by an
    // earlier press.
    m_nDragTag = 0;
    const auto* press = static_cast<QMouseEvent*>(Event);
    const QPoint at = press->position().toPoint();
    bool ok = false;
    MouseDown(ok, m_tvwTree, press->button(), press->modifiers(), at.x(), at.y());
    return false;
}

// The view's own drag handling is replaced: a move is accepted only over a sibling of the dragged
// node, and the drop moves the node here. A drag counts as coming from the tree when its source is
// the tree; a drag event synthesised inside the program has no source and counts when it carries
// the tree's own item data.
bool CategoryTree::handleDragEvent(QEvent* Event) {
    auto* drag = static_cast<QDropEvent*>(Event);
    QObject* source = drag->source();
    if (!source && !Event->spontaneous() && drag->mimeData()) {
        const QStringList formats = m_tvwTree->model()->mimeTypes();
        if (!formats.isEmpty() && drag->mimeData()->hasFormat(formats.first()))
            source = m_tvwTree;
    }
    const QPoint at = drag->position().toPoint();
    bool ok = false;
    bool accept = false;
    DragOver(ok, m_tvwTree, source, at.x(), at.y(), Event->type(), accept);

    switch (Event->type()) {
    case QEvent::DragEnter:
        // Take the tree's own drags in, so that the moves that follow decide position by position.
        drag->setDropAction(accept ? Qt::MoveAction : Qt::IgnoreAction);
        drag->setAccepted(isTree(source));
        break;
    case QEvent::DragMove:
        drag->setDropAction(accept ? Qt::MoveAction : Qt::IgnoreAction);
        drag->setAccepted(accept);
        break;
    default: // Drop
        if (accept)
            DragDrop(ok, m_tvwTree, source, at.x(), at.y());
        m_nDragTag = 0;
        // The node was moved here; the view must not remove anything when its drag returns.
        drag->setDropAction(Qt::IgnoreAction);
        drag->setAccepted(accept && ok);
        break;
    }
    return true;
}

} // namespace quellix
