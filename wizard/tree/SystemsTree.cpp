/*
 * Shows the project's systems in a QTreeWidget through a CategoryTree wrapper, with one node per
 * system under the node of its category. Each system node's data is the address of its entry in
 * m_project.Systems, so nodes are found and identified by pointer identity, and systems are
 * numbered from 1. CreateSystemsTree (or RebuildSystemsTree) must run first, because every other
 * method does nothing or returns false while there is no wrapper. When entries move in the array,
 * the nodes must be pointed at their new entries, which RetargetSystemNode and AdoptTreeOrder do.
 * Mutating methods block the widget's signals, so selection changes reach no one until the caller
 * syncs them.
 */
#include "wizard/tree/SystemsTree.h"

#include "ui/QtText.h"

#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

namespace quellix {

namespace {

// Maps a category index to its image role, for example 3 to ImagePfe. Any index outside 0..4,
// including the extra category, falls back to ImageLinear.
int categoryImage(int category) {
    static constexpr int images[] = {SystemsTree::ImageLinear, SystemsTree::ImageSixPulse,
                                     SystemsTree::ImageEighteenPulse, SystemsTree::ImagePfe,
                                     SystemsTree::ImageAfe};
    return category >= 0 && category < 5 ? images[category] : SystemsTree::ImageLinear;
}

// Systems of a configuration that has no category of its own (read from a file; the editor offers
// none of them) are listed under one more category, so that every system the totals count can be
// seen, edited and removed.
constexpr int kOtherCategory = kCategoryCount;
constexpr const char* kOtherCategoryTitle = "Other Systems";

// A negative category from GetSystemCategory means the configuration has none, so the node goes
// under the extra category placed just after the regular ones.
int treeCategoryOf(const DriveSystem& system) {
    const int category = GetSystemCategory(system.configurationCode);
    return category >= 0 ? category : kOtherCategory;
}

} // namespace

// A non-empty name becomes the root title unchanged, with no prefix.
QString ProjectRootTitle(const QString& projectName) {
    return projectName.isEmpty() ? QStringLiteral("Project: <No Name>") : projectName;
}

SystemsTree::SystemsTree(QTreeWidget* tree, Project& project) : m_tree(tree), m_project(project) {}

// The root uses ImageRoot both when it is unselected and when it is selected.
CategoryTreeLabel SystemsTree::rootLabel(const QString& rootTitle) {
    return {ProjectRootTitle(rootTitle), ImageRoot, ImageRoot};
}

// Builds a tree with no system nodes. With systems, it has every regular category, plus the extra
// one only if some scanned system lacks a category. Without systems, it has one placeholder
// category titled kNoSystemsDefined.
void SystemsTree::CreateSystemsTree(const QString& rootTitle) {
    const QSignalBlocker quiet(m_tree); // the caller syncs the selection afterwards
    std::vector<CategoryTreeLabel> categories;
    if (m_project.NumSystems > 0) {
        for (int category = 0; category < kCategoryCount; ++category)
            categories.push_back(
                {toQ(CategoryTitle(category)), categoryImage(category), categoryImage(category)});
        // Entry 0 is skipped because systems are numbered from 1. At most kMaxSystems entries are
        // scanned, so entries beyond that never add the extra category.
        const auto first = m_project.Systems.begin() + 1;
        const auto last = first + std::min(m_project.NumSystems, kMaxSystems);
        if (std::any_of(first, last,
                        [](const DriveSystem& s) { return treeCategoryOf(s) == kOtherCategory; }))
            categories.push_back({kOtherCategoryTitle, ImageLinear, ImageLinear});
    } else {
        categories.push_back({toQ(kNoSystemsDefined), ImageLinear, ImageLinear});
    }
    m_categoryTree.reset(); // the old wrapper lets go of the tree before the new one empties it
    m_categoryTree = CategoryTree::create(m_tree, rootLabel(rootTitle), categories, m_images);
    // create may give no wrapper, and then the later methods all bail out. The wrapper is the
    // connection's context, so the forwarding to `dropped` ends when the wrapper is destroyed.
    if (m_categoryTree)
        QObject::connect(m_categoryTree.get(), &CategoryTree::itemDropped, m_categoryTree.get(),
                         [this] { dropped(); });
}

void SystemsTree::RebuildSystemsTree(const QString& rootTitle) {
    CreateSystemsTree(rootTitle);
    // Making the last system current causes its node to be marked selected and made current when
    // AddSystemNode adds it. With no systems, CurrentSystem is left unchanged.
    if (m_project.NumSystems > 0)
        m_project.CurrentSystem = m_project.NumSystems;
    for (int i = 1; i <= m_project.NumSystems && i <= kMaxSystems; ++i)
        AddSystemNode(i);
    m_tree->expandAll();
}

// Does not check the index, so callers must validate it. The data pointer set here is what
// findNode and SystemIndexOf later match against.
CategoryTreeNode SystemsTree::nodeOf(int index) const {
    const DriveSystem& system = m_project.Systems[static_cast<size_t>(index)];
    return {.category = treeCategoryOf(system),
            .data = &system,
            .title = toQ(SystemDisplayName(m_project, index)),
            .image = ImageSystem,
            .selectedImage = ImageSystem,
            .selected = index == m_project.CurrentSystem};
}

// Fails when no wrapper exists or the index is invalid. If no system is current yet, the last one
// is made current first. For example, adding system 3 of 3 while CurrentSystem is 0 selects the
// new node.
bool SystemsTree::AddSystemNode(int index) {
    const QSignalBlocker quiet(m_tree); // the caller syncs the selection afterwards
    if (!m_categoryTree || !IsValidSystemIndex(m_project, index))
        return false;
    if (m_project.CurrentSystem <= 0)
        m_project.CurrentSystem = m_project.NumSystems;
    const CategoryTreeNode node = nodeOf(index);
    QTreeWidgetItem* item = m_categoryTree->addItem(node);
    if (item && node.selected)
        m_tree->setCurrentItem(item);
    return item != nullptr;
}

// The match is by entry address. A node still pointing at an entry that was moved away is
// therefore not found until it is retargeted.
QTreeWidgetItem* SystemsTree::findNode(int index) const {
    if (!m_categoryTree || !IsValidSystemIndex(m_project, index))
        return nullptr;
    return m_categoryTree->find(&m_project.Systems[static_cast<size_t>(index)]);
}

bool SystemsTree::DeleteSystemNode(int index) {
    const QSignalBlocker quiet(m_tree); // the caller syncs the selection afterwards
    // Returns false when there is no wrapper.
    return m_categoryTree && m_categoryTree->remove(findNode(index));
}

bool SystemsTree::SelectSystemNode(int index) {
    const QSignalBlocker quiet(m_tree); // the caller syncs the selection afterwards
    QTreeWidgetItem* item = findNode(index);
    if (!item || !m_categoryTree->select(item))
        return false;
    // Signals are blocked, so both the wrapper's selection and the widget's current item are set
    // here explicitly.
    m_tree->setCurrentItem(item);
    return true;
}

// Renames the node and moves it when the system changed category; it keeps its selected state.
bool SystemsTree::UpdateSystemNode(int index) {
    const QSignalBlocker quiet(m_tree); // the caller syncs the selection afterwards
    QTreeWidgetItem* item = findNode(index);
    if (!item)
        return false;
    // Only the category and title are taken from the fresh description. Data, images and the
    // selected flag come from the existing node, which is how the selection survives a move.
    const CategoryTreeNode wanted = nodeOf(index);
    if (wanted.category == kOtherCategory && !m_hasOtherCategory)
        return false; // a category the tree does not have: the node stays where it is
    CategoryTreeNode node = *m_categoryTree->describe(item);
    node.category = wanted.category;
    node.title = wanted.title;
    // update can hand back another item when the node changes category, so the returned item is
    // the one made current.
    item = m_categoryTree->update(item, node);
    if (item && node.selected)
        m_tree->setCurrentItem(item);
    return item != nullptr;
}

bool SystemsTree::RetargetSystemNode(int from, int to) {
    const QSignalBlocker quiet(m_tree); // the caller syncs the selection afterwards
    if (!m_categoryTree)
        return false;
    // `from` and `to` are used as indices without any range check. Only the data pointer changes;
    // the title stays as it was.
    QTreeWidgetItem* item = m_categoryTree->find(&m_project.Systems[static_cast<size_t>(from)]);
    if (!item)
        return false;
    CategoryTreeNode node = *m_categoryTree->describe(item);
    node.data = &m_project.Systems[static_cast<size_t>(to)];
    return m_categoryTree->update(item, node) != nullptr;
}

void SystemsTree::UpdateProjectRoot(const QString& rootTitle) {
    if (m_categoryTree)
        m_categoryTree->updateRoot(rootLabel(rootTitle));
}

// Walks the wrapper's items in display order. Root and category nodes do not point at a system
// entry, so they give -1 and are dropped. For example, a tree showing systems 2, 1 and 3 gives {2,
// 1, 3}.
std::vector<int> SystemsTree::SystemsInTreeOrder() {
    std::vector<int> order;
    if (!m_categoryTree)
        return order;
    for (const QTreeWidgetItem* item : m_categoryTree->items()) {
        const int index = SystemIndexOf(m_categoryTree->describe(item)->data);
        if (index > 0)
            order.push_back(index);
    }
    return order;
}

void SystemsTree::AdoptTreeOrder() {
    const QSignalBlocker quiet(m_tree); // the caller syncs the selection afterwards
    if (!m_categoryTree)
        return;
    std::vector<QTreeWidgetItem*> nodes;
    std::vector<int> order;
    // Nodes and indices are collected in step, so position p in both vectors refers to the same
    // node.
    for (QTreeWidgetItem* item : m_categoryTree->items()) {
        const int index = SystemIndexOf(m_categoryTree->describe(item)->data);
        if (index > 0) {
            nodes.push_back(item);
            order.push_back(index);
        }
    }
    ReorderSystems(m_project, order);
    // The systems moved to the entries in tree order: each node points at its system's new entry.
    for (size_t position = 0; position < nodes.size(); ++position) {
        // Position 0 maps to entry 1 because entries start at 1. The title is rebuilt too, since
        // SystemDisplayName is computed from the index.
        const int index = static_cast<int>(position) + 1;
        CategoryTreeNode node = *m_categoryTree->describe(nodes[position]);
        node.data = &m_project.Systems[static_cast<size_t>(index)];
        node.title = toQ(SystemDisplayName(m_project, index));
        m_categoryTree->update(nodes[position], node);
    }
}

// Clears ReportOrder, then copies the tree order into it, cut to the array's size. Unused slots
// stay 0. For example, order {2, 1, 3} fills 2, 1, 3, 0, 0, and so on.
void SystemsTree::BuildReportOrder() {
    m_project.ReportOrder.fill(0);
    if (m_project.NumSystems <= 0)
        return;
    const std::vector<int> order = SystemsInTreeOrder();
    for (size_t i = 0; i < order.size() && i < m_project.ReportOrder.size(); ++i)
        m_project.ReportOrder[i] = order[i];
}

SystemsTree::Selection SystemsTree::selection() const {
    // With no wrapper or no selected node, the default Selection is returned: any false, category
    // -1, system 0.
    const std::optional<CategoryTreeNode> node = m_categoryTree ? m_categoryTree->selected() : std::nullopt;
    if (!node)
        return {};
    const int system = node->data ? SystemIndexOf(node->data) : 0;
    // A root or category node yields -1 or no data, and std::max turns that into system 0.
    return {.any = true, .category = node->category, .system = std::max(system, 0)};
}

// Searches entries 1 through min(NumSystems, kMaxSystems) linearly. It returns -1 when nothing
// matches, including for a null address.
int SystemsTree::SystemIndexOf(const void* address) const {
    for (int i = 1; i <= m_project.NumSystems && i <= kMaxSystems; ++i)
        if (address == &m_project.Systems[static_cast<size_t>(i)])
            return i;
    return -1;
}

} // namespace quellix
