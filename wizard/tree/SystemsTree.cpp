#include "wizard/tree/SystemsTree.h"

#include "ui/QtText.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace quellix {

namespace {

int categoryImage(int category) {
    static constexpr int images[] = {SystemsTree::ImageLinear, SystemsTree::ImageSixPulse,
                                     SystemsTree::ImageEighteenPulse, SystemsTree::ImagePfe,
                                     SystemsTree::ImageAfe};
    return category >= 0 && category < 5 ? images[category] : SystemsTree::ImageLinear;
}

} // namespace

QString ProjectRootTitle(const QString& projectName) {
    return projectName.isEmpty() ? QStringLiteral("Project: <No Name>") : projectName;
}

SystemsTree::SystemsTree(QTreeWidget* tree, Project& project) : m_tree(tree), m_project(project) {}

void SystemsTree::CreateSystemsTree(const QString& rootTitle) {
    const QSignalBlocker quiet(m_tree); // the caller syncs the selection afterwards
    CategoryTreeSettings settings;
    settings.ImageIndex = ImageRoot;
    settings.SelectedIndex = ImageRoot;
    settings.title = ProjectRootTitle(rootTitle);
    if (m_project.NumSystems > 0) {
        for (int category = 0; category < kCategoryCount; ++category)
            settings.Categories.push_back(
                {categoryImage(category), categoryImage(category), toQ(CategoryTitle(category))});
    } else {
        settings.Categories.push_back({ImageLinear, ImageLinear, toQ(kNoSystemsDefined)});
    }
    bool success = false;
    m_btvSystems.reset(); // the old wrapper lets go of the tree before the new one empties it
    m_btvSystems = std::make_unique<CategoryTree>(success, m_tree, settings, m_images);
    QObject::connect(m_btvSystems.get(), &CategoryTree::itemDropped, m_btvSystems.get(),
                     [this] { dropped(); });
}

void SystemsTree::RebuildSystemsTree(const QString& rootTitle) {
    CreateSystemsTree(rootTitle);
    if (m_project.NumSystems > 0)
        m_project.CurrentSystem = m_project.NumSystems;
    for (int i = 1; i <= m_project.NumSystems && i <= kMaxSystems; ++i)
        AddSystemNode(i);
    m_tree->expandAll();
}

CategoryTreeNode SystemsTree::nodeOf(int index) const {
    CategoryTreeNode node;
    const DriveSystem& system = m_project.Systems[static_cast<size_t>(index)];
    node.Category = GetSystemCategory(system.configurationCode);
    node.Data = &system;
    node.ImageIndex = ImageSystem;
    node.SelectedIndex = ImageSystem;
    node.Selected = index == m_project.CurrentSystem;
    node.title = toQ(SystemDisplayName(m_project, index));
    return node;
}

bool SystemsTree::AddSystemNode(int index) {
    const QSignalBlocker quiet(m_tree); // the caller syncs the selection afterwards
    if (!m_btvSystems || !IsValidSystemIndex(m_project, index))
        return false;
    if (m_project.CurrentSystem <= 0)
        m_project.CurrentSystem = m_project.NumSystems;
    const CategoryTreeNode node = nodeOf(index);
    if (node.Category < 0)
        return false;
    bool success = false;
    QTreeWidgetItem* item = m_btvSystems->AddChild(success, node);
    if (success && node.Selected)
        m_tree->setCurrentItem(item);
    return success;
}

bool SystemsTree::findNode(int index, CategoryTreeNode& node) {
    if (!m_btvSystems || !IsValidSystemIndex(m_project, index))
        return false;
    bool success = false;
    node = m_btvSystems->FindFirst(success, &m_project.Systems[static_cast<size_t>(index)]);
    return success;
}

bool SystemsTree::DeleteSystemNode(int index) {
    const QSignalBlocker quiet(m_tree); // the caller syncs the selection afterwards
    CategoryTreeNode node;
    if (!findNode(index, node))
        return false;
    bool success = false;
    m_btvSystems->DeleteCurrent(success);
    return success;
}

bool SystemsTree::SelectSystemNode(int index) {
    const QSignalBlocker quiet(m_tree); // the caller syncs the selection afterwards
    CategoryTreeNode node;
    if (!findNode(index, node))
        return false;
    bool success = false;
    node.Selected = true;
    m_btvSystems->UpdateCurrent(success, node);
    if (success && m_btvSystems->currentChild())
        m_tree->setCurrentItem(m_btvSystems->currentChild());
    return success;
}

bool SystemsTree::UpdateSystemNode(int index) {
    const QSignalBlocker quiet(m_tree); // the caller syncs the selection afterwards
    CategoryTreeNode node;
    if (!findNode(index, node))
        return false;
    bool success = false;
    const CategoryTreeNode wanted = nodeOf(index);
    if (wanted.Category < 0)
        return false;
    node.Category = wanted.Category;
    node.title = wanted.title;
    m_btvSystems->UpdateCurrent(success, node);
    if (success && node.Selected && m_btvSystems->currentChild())
        m_tree->setCurrentItem(m_btvSystems->currentChild());
    return success;
}

bool SystemsTree::RetargetSystemNode(int from, int to) {
    const QSignalBlocker quiet(m_tree); // the caller syncs the selection afterwards
    if (!m_btvSystems)
        return false;
    bool success = false;
    CategoryTreeNode node = m_btvSystems->FindFirst(success, &m_project.Systems[static_cast<size_t>(from)]);
    if (!success)
        return false;
    node.Data = &m_project.Systems[static_cast<size_t>(to)];
    m_btvSystems->UpdateCurrent(success, node);
    return success;
}

void SystemsTree::UpdateProjectRoot(const QString& rootTitle) {
    if (!m_btvSystems)
        return;
    CategoryTreeSettings settings;
    settings.ImageIndex = ImageRoot;
    settings.SelectedIndex = ImageRoot;
    settings.title = ProjectRootTitle(rootTitle);
    bool success = false;
    m_btvSystems->UpdateRoot(success, settings);
}

std::vector<int> SystemsTree::SystemsInTreeOrder() {
    std::vector<int> order;
    if (!m_btvSystems)
        return order;
    bool success = false;
    for (CategoryTreeNode node = m_btvSystems->GetFirst(success); success;
         node = m_btvSystems->GetNext(success)) {
        const int index = SystemIndexOf(node.Data);
        if (index > 0)
            order.push_back(index);
    }
    return order;
}

void SystemsTree::BuildReportOrder() {
    m_project.ReportOrder.fill(0);
    if (m_project.NumSystems <= 0)
        return;
    const std::vector<int> order = SystemsInTreeOrder();
    for (size_t i = 0; i < order.size() && i < m_project.ReportOrder.size(); ++i)
        m_project.ReportOrder[i] = order[i];
}

SystemsTree::Selection SystemsTree::selection() const {
    Selection s;
    if (!m_btvSystems)
        return s;
    bool success = false;
    const CategoryTreeNode node = m_btvSystems->Selected(success);
    if (!success)
        return s;
    s.any = true;
    s.category = node.Category;
    s.system = node.Data ? SystemIndexOf(node.Data) : 0;
    if (s.system < 0)
        s.system = 0;
    return s;
}

int SystemsTree::SystemIndexOf(const void* address) const {
    for (int i = 1; i <= m_project.NumSystems && i <= kMaxSystems; ++i)
        if (address == &m_project.Systems[static_cast<size_t>(i)])
            return i;
    return -1;
}

} // namespace quellix
