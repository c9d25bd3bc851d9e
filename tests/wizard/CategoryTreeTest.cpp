#include "wizard/tree/CategoryTree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace quellix;

namespace {

const QColor ImageColors[] = {Qt::red,  Qt::green,   Qt::blue, Qt::yellow,
                              Qt::cyan, Qt::magenta, Qt::gray, Qt::black};

QList<QIcon> SolidImages() {
    QList<QIcon> images;
    for (const QColor& color : ImageColors) {
        QPixmap pixmap(16, 16);
        pixmap.fill(color);
        images.append(QIcon(pixmap));
    }
    return images;
}

QColor IconColor(const QTreeWidgetItem* node, QIcon::Mode mode) {
    return node->icon(0).pixmap(QSize(16, 16), mode).toImage().pixelColor(8, 8);
}

CategoryTreeSettings Settings(int categories) {
    CategoryTreeSettings settings;
    settings.title = "Project: Harbour Pumps";
    settings.ImageIndex = 0;
    settings.SelectedIndex = 0;
    for (int i = 0; i < categories; ++i)
        settings.Categories.push_back({i + 1, i + 1, QString("Category %1").arg(i)});
    return settings;
}

CategoryTreeNode Item(int category, const QString& title, const void* data, bool selected = false) {
    CategoryTreeNode node;
    node.Category = category;
    node.Data = data;
    node.ImageIndex = 7;
    node.SelectedIndex = 7;
    node.Selected = selected;
    node.title = title;
    return node;
}

QStringList TitlesUnder(const QTreeWidgetItem* node) {
    QStringList titles;
    for (int i = 0; node && i < node->childCount(); ++i)
        titles << node->child(i)->text(0);
    return titles;
}

void ExpectCleared(const CategoryTreeNode& node) {
    EXPECT_EQ(node.Category, -1);
    EXPECT_EQ(node.Data, nullptr);
    EXPECT_EQ(node.ImageIndex, -1);
    EXPECT_FALSE(node.Selected);
    EXPECT_EQ(node.SelectedIndex, -1);
    EXPECT_TRUE(node.title.isEmpty());
}

class WixTreeFixture : public ::testing::Test {
protected:
    QTreeWidget tree;
    std::unique_ptr<CategoryTree> view;
    int payload[16]{}; // the user's data: &payload[i] stands for entry i

    void Build(int categories = 5) {
        bool ok = false;
        view = std::make_unique<CategoryTree>(ok, &tree, Settings(categories), SolidImages());
        ASSERT_TRUE(ok);
    }

    QTreeWidgetItem* Add(int category, const QString& title, int entry, bool selected = false) {
        bool ok = false;
        QTreeWidgetItem* node = view->AddChild(ok, Item(category, title, &payload[entry], selected));
        EXPECT_TRUE(ok) << title.toStdString();
        return node;
    }

    QTreeWidgetItem* Category(int i) const { return tree.topLevelItem(0)->child(i); }

    // "category:title" of every item as the enumeration reports it.
    QStringList Enumerate() {
        QStringList seen;
        bool ok = false;
        for (CategoryTreeNode node = view->GetFirst(ok); ok; node = view->GetNext(ok))
            seen << QString("%1:%2").arg(node.Category).arg(node.title);
        return seen;
    }
};

// ---------------------------------------------------------------------------------------------
// Create

using WixTreeCreate = WixTreeFixture;

TEST_F(WixTreeCreate, BuildsTheRootAndTheCategoriesOnAnEmptiedTree) {
    new QTreeWidgetItem(&tree, QStringList{"left over"});
    Build(3);

    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "Project: Harbour Pumps");
    EXPECT_EQ(view->classState(), CategoryTreeState::Initialized);
    EXPECT_EQ(TitlesUnder(root), QStringList({"Category 0", "Category 1", "Category 2"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view->categoryNode(i), root->child(i));
        EXPECT_EQ(root->child(i)->data(0, CategoryTree::ImageIndexRole).toInt(), i + 1);
        EXPECT_EQ(IconColor(root->child(i), QIcon::Normal), ImageColors[i + 1]);
        EXPECT_FALSE(root->child(i)->flags() & Qt::ItemIsDragEnabled);
    }
    EXPECT_EQ(IconColor(root, QIcon::Normal), ImageColors[0]);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(root->isSelected());
    // The last node added is the last category, so a child added beneath it is an item of it.
    EXPECT_EQ(view->lastAddedChild(), root->child(2));
}

TEST_F(WixTreeCreate, WithoutTreeOrTitleStaysUninitializedAndRefusesEverything) {
    struct Case {
        const char* name;
        bool withTree;
        QString title;
    };
    const Case cases[] = {{"no tree", false, "Project"}, {"empty title", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTreeWidget target;
        auto* before = new QTreeWidgetItem(&target, QStringList{"untouched"});
        CategoryTreeSettings settings = Settings(2);
        settings.title = c.title;
        bool ok = true;
        CategoryTree refused(ok, c.withTree ? &target : nullptr, settings);
        EXPECT_FALSE(ok);
        EXPECT_EQ(refused.classState(), CategoryTreeState::Uninitialized);
        ASSERT_EQ(target.topLevelItemCount(), 1);
        EXPECT_EQ(target.topLevelItem(0), before);

        const std::function<bool()> operations[] = {
            [&] {
                bool s = true;
                refused.AddChild(s, Item(0, "a", nullptr));
                return s;
            },
            [&] {
                bool s = true;
                refused.AddChild(s, Item(0, "a", nullptr), before);
                return s;
            },
            [&] {
                bool s = true;
                refused.AddChildBeneathLastAdded(s, Item(0, "a", nullptr));
                return s;
            },
            [&] {
                bool s = true;
                refused.GetFirst(s);
                return s;
            },
            [&] {
                bool s = true;
                refused.GetNext(s);
                return s;
            },
            [&] {
                bool s = true;
                refused.FindFirst(s, nullptr);
                return s;
            },
            [&] {
                bool s = true;
                refused.Selected(s);
                return s;
            },
            [&] {
                bool s = true;
                refused.GetCategory(s, before, false);
                return s;
            },
            [&] {
                bool s = true;
                refused.UpdateCurrent(s, Item(0, "a", nullptr));
                return s;
            },
            [&] {
                bool s = true;
                refused.UpdateRoot(s, Settings(1));
                return s;
            },
            [&] {
                bool s = true;
                refused.DeleteCurrent(s);
                return s;
            },
            [&] {
                bool s = true, allow = true;
                refused.Collapsing(s, &target, before, allow);
                return s;
            },
            [&] {
                bool s = true;
                refused.MouseDown(s, &target, Qt::LeftButton, {}, 1, 1);
                return s;
            },
            [&] {
                bool s = true, a = true;
                refused.DragOver(s, &target, &target, 1, 1, QEvent::DragMove, a);
                return s || a;
            },
            [&] {
                bool s = true;
                refused.DragDrop(s, &target, &target, 1, 1);
                return s;
            },
        };
        for (std::size_t i = 0; i < std::size(operations); ++i)
            EXPECT_FALSE(operations[i]()) << "operation " << i;
        EXPECT_EQ(target.topLevelItemCount(), 1);
        EXPECT_EQ(target.topLevelItem(0)->childCount(), 0);
    }
}

TEST_F(WixTreeCreate, WithoutCategoriesTheTreeHoldsOnlyTheRoot) {
    Build(0);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(view->classState(), CategoryTreeState::Initialized);

    bool ok = true;
    ExpectCleared(view->GetFirst(ok));
    EXPECT_FALSE(ok);
    view->AddChild(ok, Item(0, "System", &payload[0]));
    EXPECT_FALSE(ok);
    EXPECT_EQ(view->GetCategory(ok, tree.topLevelItem(0), false), -1);
    EXPECT_TRUE(ok);
    view->GetCategory(ok, tree.topLevelItem(0), true);
    EXPECT_FALSE(ok);
}

TEST_F(WixTreeCreate, ACategoryWithoutTitleFailsAndKeepsTheNodesAddedSoFar) {
    CategoryTreeSettings settings = Settings(3);
    settings.Categories[1].title.clear();
    bool ok = true;
    CategoryTree broken(ok, &tree, settings);
    EXPECT_FALSE(ok);
    EXPECT_EQ(broken.classState(), CategoryTreeState::Uninitialized);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(TitlesUnder(tree.topLevelItem(0)), QStringList({"Category 0"}));
    broken.GetFirst(ok);
    EXPECT_FALSE(ok);
}

TEST_F(WixTreeCreate, ANewInstanceOnTheSameTreeStartsAfreshAndTheOldOneForgetsItsNodes) {
    Build(2);
    Add(0, "Old", 0);
    bool ok = false;
    view->FindFirst(ok, &payload[0]);
    ASSERT_TRUE(ok);

    CategoryTree rebuilt(ok, &tree, Settings(1));
    ASSERT_TRUE(ok);
    EXPECT_EQ(TitlesUnder(tree.topLevelItem(0)), QStringList({"Category 0"}));
    EXPECT_EQ(view->currentChild(), nullptr);
    EXPECT_EQ(view->categoryNode(0), nullptr);
    view->DeleteCurrent(ok);
    EXPECT_FALSE(ok);
    view->AddChild(ok, Item(0, "Lost", &payload[1]));
    EXPECT_FALSE(ok);
    EXPECT_EQ(TitlesUnder(tree.topLevelItem(0)->child(0)), QStringList());
}

// ---------------------------------------------------------------------------------------------
// Adding, clearing and copying

using WixTreeAdd = WixTreeFixture;

TEST_F(WixTreeAdd, AppendsToTheCategoryWithTheRecordsProperties) {
    Build();
    Add(1, "Chiller 1", 0);
    QTreeWidgetItem* node = Add(1, "Chiller 2", 1, true);

    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"Chiller 1", "Chiller 2"}));
    EXPECT_EQ(node->parent(), Category(1));
    EXPECT_EQ(view->lastAddedChild(), node);
    bool ok = false;
    CategoryTreeNode read;
    CategoryTree::Clone(ok, read, node);
    EXPECT_EQ(read.Data, &payload[1]);
    EXPECT_EQ(read.ImageIndex, 7);
    EXPECT_EQ(read.SelectedIndex, 7);
    EXPECT_TRUE(read.Selected);
    EXPECT_EQ(read.Category, -1); // not looked up
    EXPECT_EQ(IconColor(node, QIcon::Normal), ImageColors[7]);
    // Selecting reveals the node and leaves it the only selected one.
    EXPECT_TRUE(Category(1)->isExpanded());
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>({node}));
}

TEST_F(WixTreeAdd, RefusesBadCategoriesTitlesAndParents) {
    Build(3);
    QTreeWidget other;
    auto* foreign = new QTreeWidgetItem(&other, QStringList{"foreign"});
    struct Case {
        const char* name;
        std::function<QTreeWidgetItem*(bool&)> add;
    };
    const Case cases[] = {
        {"category -1", [&](bool& s) { return view->AddChild(s, Item(-1, "x", nullptr)); }},
        {"category past the last", [&](bool& s) { return view->AddChild(s, Item(3, "x", nullptr)); }},
        {"empty title", [&](bool& s) { return view->AddChild(s, Item(0, "", nullptr)); }},
        {"no parent", [&](bool& s) { return view->AddChild(s, Item(0, "x", nullptr), nullptr); }},
        {"parent of another tree",
         [&](bool& s) { return view->AddChild(s, Item(0, "x", nullptr), foreign); }},
        {"beneath, empty title",
         [&](bool& s) { return view->AddChildBeneathLastAdded(s, Item(0, "", nullptr)); }},
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(c.add(ok), nullptr) << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Category(i)->childCount(), 0);
    EXPECT_EQ(foreign->childCount(), 0);
}

TEST_F(WixTreeAdd, BeneathLastAddedNestsAndNeedsALastAddedNode) {
    Build();
    QTreeWidgetItem* drive = Add(2, "Drive", 0);
    bool ok = false;
    QTreeWidgetItem* nested = view->AddChildBeneathLastAdded(ok, Item(2, "Bypass", &payload[1]));
    ASSERT_TRUE(ok);
    EXPECT_EQ(nested->parent(), drive);
    EXPECT_EQ(view->lastAddedChild(), nested);

    view->FindFirst(ok, &payload[0]);
    ASSERT_TRUE(ok);
    view->DeleteCurrent(ok); // takes the nested node with it
    ASSERT_TRUE(ok);
    EXPECT_EQ(view->lastAddedChild(), nullptr);
    view->AddChildBeneathLastAdded(ok, Item(2, "Orphan", &payload[2]));
    EXPECT_FALSE(ok);
}

TEST(WixTreeRecords, ClearGivesTheEmptyRecords) {
    bool ok = false;
    CategoryTreeNode node = Item(3, "System", &ok, true);
    CategoryTree::Clear(ok, node);
    EXPECT_TRUE(ok);
    ExpectCleared(node);

    ok = false;
    CategoryTreeSettings settings = Settings(4);
    CategoryTree::Clear(ok, settings);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(settings.Categories.empty());
    EXPECT_EQ(settings.ImageIndex, -1);
    EXPECT_EQ(settings.SelectedIndex, -1);
    EXPECT_TRUE(settings.title.isEmpty());
}

TEST(WixTreeRecords, CloneCopiesOnlyItsFieldsAndNeedsItsNodes) {
    bool ok = false;
    int data = 0;
    CategoryTreeNode node = Item(4, "Before", &data);
    CategoryTree::Clone(ok, node, CategoryTreeCategory{2, 3, "AFE Systems"});
    EXPECT_TRUE(ok);
    EXPECT_EQ(node.Category, 4);
    EXPECT_EQ(node.Data, &data);
    EXPECT_EQ(node.ImageIndex, 2);
    EXPECT_EQ(node.SelectedIndex, 3);
    EXPECT_EQ(node.title, "AFE Systems");

    QTreeWidgetItem item(QStringList{"Item"});
    CategoryTree::Clone(ok, &item, Item(1, "Pump", &data));
    CategoryTree::Clone(ok, &item, Settings(0)); // images and text only: the data stays
    EXPECT_TRUE(ok);
    EXPECT_EQ(item.text(0), "Project: Harbour Pumps");
    EXPECT_EQ(item.data(0, CategoryTree::ImageIndexRole).toInt(), 0);
    CategoryTreeNode read;
    CategoryTree::Clone(ok, read, &item);
    EXPECT_EQ(read.Data, &data);

    const std::function<void(bool&)> missing[] = {
        [](bool& s) {
            CategoryTreeNode n;
            CategoryTree::Clone(s, n, static_cast<const QTreeWidgetItem*>(nullptr));
        },
        [](bool& s) { CategoryTree::Clone(s, nullptr, CategoryTreeNode{}); },
        [](bool& s) { CategoryTree::Clone(s, nullptr, CategoryTreeSettings{}); },
        [&](bool& s) { CategoryTree::Clone(s, nullptr, &item); },
        [&](bool& s) { CategoryTree::Clone(s, &item, static_cast<const QTreeWidgetItem*>(nullptr)); },
    };
    for (std::size_t i = 0; i < std::size(missing); ++i) {
        bool s = true;
        missing[i](s);
        EXPECT_FALSE(s) << "overload " << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Enumeration, search, categories and the selection

using WixTreeEnumeration = WixTreeFixture;

TEST_F(WixTreeEnumeration, SkipsEmptyCategoriesAndNestedNodes) {
    Build();
    Add(2, "B1", 0);
    bool ok = false;
    view->AddChildBeneathLastAdded(ok, Item(2, "B1 nested", &payload[9]));
    ASSERT_TRUE(ok);
    Add(2, "B2", 1);
    Add(4, "D1", 2);

    EXPECT_EQ(Enumerate(), QStringList({"2:B1", "2:B2", "4:D1"}));
    EXPECT_EQ(view->currentChild(), nullptr); // the enumeration ran off the end
    ExpectCleared(view->GetNext(ok));
    EXPECT_FALSE(ok);
}

TEST_F(WixTreeEnumeration, GetFirstFailsWithoutItems) {
    Build();
    bool ok = true;
    ExpectCleared(view->GetFirst(ok));
    EXPECT_FALSE(ok);
}

TEST_F(WixTreeEnumeration, FindFirstMakesTheMatchCurrent) {
    Build();
    Add(0, "A", 0);
    QTreeWidgetItem* wanted = Add(3, "C", 1);
    bool ok = false;
    const CategoryTreeNode found = view->FindFirst(ok, &payload[1]);
    EXPECT_TRUE(ok);
    EXPECT_EQ(found.title, "C");
    EXPECT_EQ(found.Category, 3);
    EXPECT_EQ(view->currentChild(), wanted);
}

TEST_F(WixTreeEnumeration, AnUnknownPointerFailsAndLeavesNothingToUpdateOrDelete) {
    Build();
    Add(0, "A", 0);
    Add(1, "B", 1);
    bool ok = true;
    ExpectCleared(view->FindFirst(ok, &payload[5]));
    EXPECT_FALSE(ok);
    EXPECT_EQ(view->currentChild(), nullptr);

    view->UpdateCurrent(ok, Item(1, "Renamed", &payload[5]));
    EXPECT_FALSE(ok);
    view->DeleteCurrent(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Enumerate(), QStringList({"0:A", "1:B"}));
}

TEST_F(WixTreeEnumeration, GetCategoryOfEachKindOfNode) {
    Build();
    QTreeWidgetItem* item = Add(1, "Item", 0);
    bool ok = false;
    QTreeWidgetItem* nested = view->AddChildBeneathLastAdded(ok, Item(1, "Nested", &payload[1]));
    struct Case {
        const char* name;
        const QTreeWidgetItem* node;
        bool mustBeChild;
        int category;
        bool success;
    };
    const Case cases[] = {
        {"root", tree.topLevelItem(0), false, -1, false},
        {"category, must be child", Category(3), true, -1, false},
        {"category", Category(3), false, 3, true},
        {"item, must be child", item, true, 1, true},
        {"item", item, false, 1, true},
        {"nested item", nested, true, -1, false},
        {"no node", nullptr, false, -1, false},
    };
    for (const Case& c : cases) {
        bool s = !c.success;
        EXPECT_EQ(view->GetCategory(s, c.node, c.mustBeChild), c.category) << c.name;
        EXPECT_EQ(s, c.success) << c.name;
    }
}

TEST_F(WixTreeEnumeration, SelectedReportsTheSelectedNodeWithItsCategory) {
    Build();
    QTreeWidgetItem* item = Add(1, "Item", 0);
    struct Case {
        const char* name;
        QTreeWidgetItem* node;
        int category;
        const void* data;
    };
    const Case cases[] = {
        {"root", tree.topLevelItem(0), -1, nullptr},
        {"category", Category(2), 2, nullptr},
        {"item", item, 1, &payload[0]},
    };
    for (const Case& c : cases) {
        tree.setCurrentItem(c.node);
        bool ok = false;
        const CategoryTreeNode selected = view->Selected(ok);
        EXPECT_TRUE(ok) << c.name;
        EXPECT_EQ(selected.Category, c.category) << c.name;
        EXPECT_EQ(selected.Data, c.data) << c.name;
        EXPECT_EQ(selected.title, c.node->text(0)) << c.name;
        EXPECT_TRUE(selected.Selected) << c.name;
    }
    tree.clearSelection();
    bool ok = true;
    ExpectCleared(view->Selected(ok));
    EXPECT_FALSE(ok);
}

// ---------------------------------------------------------------------------------------------
// Changing nodes

using WixTreeChange = WixTreeFixture;

TEST_F(WixTreeChange, UpdateInTheSameCategoryRewritesOnlyWhatChanged) {
    Build();
    Add(1, "A", 0);
    QTreeWidgetItem* b = Add(1, "B", 1);
    Add(1, "C", 2);
    bool ok = false;
    CategoryTreeNode record = view->FindFirst(ok, &payload[1]);
    ASSERT_TRUE(ok);

    QSignalSpy changes(tree.model(), &QAbstractItemModel::dataChanged);
    view->UpdateCurrent(ok, record);
    EXPECT_TRUE(ok);
    EXPECT_EQ(changes.count(), 0) << "an unchanged record writes nothing";

    record.title = "B renamed";
    record.ImageIndex = 5;
    view->UpdateCurrent(ok, record);
    EXPECT_TRUE(ok);
    QList<int> written;
    for (const QList<QVariant>& change : changes)
        written += change.at(2).value<QList<int>>();
    EXPECT_TRUE(written.contains(CategoryTree::ImageIndexRole));
    EXPECT_TRUE(written.contains(Qt::DisplayRole));
    EXPECT_FALSE(written.contains(CategoryTree::DataRole));
    EXPECT_FALSE(written.contains(CategoryTree::SelectedIndexRole));

    EXPECT_EQ(view->currentChild(), b);
    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"A", "B renamed", "C"}));
    EXPECT_EQ(IconColor(b, QIcon::Normal), ImageColors[5]);
    EXPECT_EQ(IconColor(b, QIcon::Selected), ImageColors[7]);
}

TEST_F(WixTreeChange, UpdateToAnotherCategoryMovesTheItemToItsEnd) {
    Build();
    Add(1, "A", 0);
    Add(1, "B", 1);
    Add(1, "C", 2);
    Add(4, "X", 3);
    bool ok = false;
    CategoryTreeNode record = view->FindFirst(ok, &payload[1]);
    record.Category = 4;
    view->UpdateCurrent(ok, record);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"A", "C"}));
    EXPECT_EQ(TitlesUnder(Category(4)), QStringList({"X", "B"}));
    ASSERT_NE(view->currentChild(), nullptr);
    EXPECT_EQ(view->currentChild()->parent(), Category(4));
    EXPECT_EQ(view->currentChild()->text(0), "B");
    EXPECT_EQ(view->FindFirst(ok, &payload[1]).Category, 4);
}

TEST_F(WixTreeChange, UpdateToAnUnknownCategoryLeavesTheItemDeleted) {
    Build();
    Add(1, "A", 0);
    Add(1, "B", 1);
    bool ok = false;
    CategoryTreeNode record = view->FindFirst(ok, &payload[1]);
    record.Category = 7;
    view->UpdateCurrent(ok, record);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"A"}));
    EXPECT_EQ(view->currentChild(), nullptr);
}

TEST_F(WixTreeChange, DeleteCurrentRemovesTheNodeAndForgetsIt) {
    Build();
    Add(0, "A", 0);
    Add(0, "B", 1);
    bool ok = false;
    view->FindFirst(ok, &payload[1]);
    view->DeleteCurrent(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TitlesUnder(Category(0)), QStringList({"A"}));
    EXPECT_EQ(view->currentChild(), nullptr);
    EXPECT_EQ(view->lastAddedChild(), nullptr);
    view->DeleteCurrent(ok);
    EXPECT_FALSE(ok);
}

TEST_F(WixTreeChange, NodesDeletedBehindTheWrappersBackAreForgotten) {
    Build();
    Add(0, "A", 0);
    bool ok = false;
    view->FindFirst(ok, &payload[0]);
    delete Category(0); // with its item, the current and last-added node
    EXPECT_EQ(view->currentChild(), nullptr);
    EXPECT_EQ(view->lastAddedChild(), nullptr);
    EXPECT_EQ(view->categoryNode(0), nullptr);
    view->DeleteCurrent(ok);
    EXPECT_FALSE(ok);
    view->AddChild(ok, Item(0, "B", &payload[1]));
    EXPECT_FALSE(ok);
}

TEST_F(WixTreeChange, UpdateRootRewritesTitleAndImagesAndNeedsANode) {
    Build();
    CategoryTreeSettings changes = Settings(0);
    changes.title = "Project: Harbour Pumps II";
    changes.ImageIndex = 3;
    changes.SelectedIndex = 4;
    bool ok = false;
    view->UpdateRoot(ok, changes);
    EXPECT_TRUE(ok);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "Project: Harbour Pumps II");
    EXPECT_EQ(IconColor(root, QIcon::Normal), ImageColors[3]);
    EXPECT_EQ(IconColor(root, QIcon::Selected), ImageColors[4]);
    EXPECT_EQ(root->childCount(), 5);

    tree.clear();
    view->UpdateRoot(ok, changes);
    EXPECT_FALSE(ok);
}

TEST_F(WixTreeChange, NewImagesRedrawEveryNode) {
    Build(1);
    QTreeWidgetItem* node = Add(0, "A", 0);
    QList<QIcon> images = SolidImages();
    std::reverse(images.begin(), images.end());
    view->setImages(images);
    EXPECT_EQ(IconColor(node, QIcon::Normal), ImageColors[0]);
    EXPECT_EQ(IconColor(tree.topLevelItem(0), QIcon::Normal), ImageColors[7]);
}

// ---------------------------------------------------------------------------------------------
// Collapsing

using WixTreeCollapse = WixTreeFixture;

TEST_F(WixTreeCollapse, TheRootRefusesAndOtherNodesAllow) {
    Build();
    QTreeWidgetItem* item = Add(0, "A", 0);
    struct Case {
        const char* name;
        QTreeWidgetItem* node;
        bool allow;
    };
    const Case cases[] = {
        {"root", tree.topLevelItem(0), false}, {"category", Category(0), true}, {"item", item, true}};
    for (const Case& c : cases) {
        bool ok = false;
        bool allow = !c.allow;
        view->Collapsing(ok, &tree, c.node, allow);
        EXPECT_TRUE(ok) << c.name;
        EXPECT_EQ(allow, c.allow) << c.name;
    }
    QTreeWidget other;
    bool ok = true;
    bool allow = true;
    view->Collapsing(ok, &other, tree.topLevelItem(0), allow);
    EXPECT_FALSE(ok);
    view->Collapsing(ok, &tree, nullptr, allow);
    EXPECT_FALSE(ok);
}

TEST_F(WixTreeCollapse, TheWidgetKeepsTheRootOpenButFoldsCategories) {
    Build();
    Add(0, "A", 0);
    tree.expandAll();
    tree.collapseItem(tree.topLevelItem(0));
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    tree.collapseItem(Category(0));
    EXPECT_FALSE(Category(0)->isExpanded());
}

// ---------------------------------------------------------------------------------------------
// Dragging inside a category

class WixTreeDrag : public WixTreeFixture {
protected:
    QTreeWidgetItem* a = nullptr;
    QTreeWidgetItem* b = nullptr;
    QTreeWidgetItem* c = nullptr;
    QTreeWidgetItem* d = nullptr;
    QTreeWidgetItem* other = nullptr;

    void SetUp() override {
        Build();
        a = Add(1, "A", 0);
        b = Add(1, "B", 1);
        c = Add(1, "C", 2);
        d = Add(1, "D", 3);
        other = Add(2, "Other", 4);
        tree.expandAll();
        tree.resize(320, 400);
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    QTreeWidgetItem* Find(const QString& title) const {
        const QList<QTreeWidgetItem*> found = tree.findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    QPoint CenterOf(const QTreeWidgetItem* node) const { return tree.visualItemRect(node).center(); }
    int AbsoluteIndex(const QTreeWidgetItem* node) const {
        int index = 0;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it, ++index)
            if (*it == node)
                return index;
        return -1;
    }
};

TEST_F(WixTreeDrag, DropsAfterTheTargetGoingDownAndBeforeItGoingUp) {
    struct Case {
        const char* dragged;
        const char* target;
        QStringList order;
    };
    const Case cases[] = {
        {"C", "A", {"C", "A", "B", "D"}}, // third onto first: first
        {"A", "D", {"B", "C", "D", "A"}}, // first onto last: last
        {"A", "B", {"B", "A", "C", "D"}}, {"D", "B", {"A", "D", "B", "C"}}, {"B", "C", {"A", "C", "B", "D"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.dragged) + " onto " + k.target);
        SetUp();
        QSignalSpy dropped(view.get(), &CategoryTree::itemDropped);
        bool ok = false;
        view->DragDrop(ok, Find(k.dragged), Find(k.target));
        EXPECT_TRUE(ok);
        EXPECT_EQ(TitlesUnder(Category(1)), k.order);
        QTreeWidgetItem* moved = Find(k.dragged);
        ASSERT_EQ(dropped.count(), 1);
        EXPECT_EQ(dropped.at(0).at(0).value<QTreeWidgetItem*>(), moved);
        EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>({moved}));
        CategoryTreeNode record;
        CategoryTree::Clone(ok, record, moved);
        EXPECT_EQ(record.Data, &payload[QString("ABCD").indexOf(k.dragged)]);
        EXPECT_EQ(record.ImageIndex, 7);
        EXPECT_EQ(record.SelectedIndex, 7);
        EXPECT_EQ(IconColor(moved, QIcon::Normal), ImageColors[7]);
        EXPECT_EQ(TitlesUnder(Category(2)), QStringList({"Other"}));
    }
}

TEST_F(WixTreeDrag, RefusesEverythingButSiblingsOfAnItem) {
    struct Case {
        const char* name;
        std::function<QTreeWidgetItem*()> dragged;
        std::function<QTreeWidgetItem*()> target;
    };
    const Case cases[] = {
        {"onto an item of another category", [&] { return a; }, [&] { return other; }},
        {"onto its category", [&] { return a; }, [&] { return Category(1); }},
        {"onto another category", [&] { return a; }, [&] { return Category(2); }},
        {"onto the root", [&] { return a; }, [&] { return tree.topLevelItem(0); }},
        {"a category onto a category", [&] { return Category(1); }, [&] { return Category(2); }},
        {"onto itself", [&] { return a; }, [&] { return a; }},
        {"onto nothing", [&] { return a; }, [] { return nullptr; }},
    };
    QSignalSpy dropped(view.get(), &CategoryTree::itemDropped);
    for (const Case& k : cases) {
        bool ok = true;
        view->DragDrop(ok, k.dragged(), k.target());
        EXPECT_FALSE(ok) << k.name;
    }
    EXPECT_TRUE(view->canDrop(a, a)); // hovering over the dragged node itself is allowed
    EXPECT_EQ(dropped.count(), 0);
    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(TitlesUnder(Category(2)), QStringList({"Other"}));
}

TEST_F(WixTreeDrag, MouseDownArmsOnlyALeftPressOnAnItem) {
    struct Case {
        const char* name;
        std::function<QTreeWidgetItem*()> node;
        Qt::MouseButton button;
        bool armed;
    };
    const Case cases[] = {
        {"left on an item", [&] { return c; }, Qt::LeftButton, true},
        {"right on an item", [&] { return c; }, Qt::RightButton, false},
        {"left on a category", [&] { return Category(1); }, Qt::LeftButton, false},
        {"left on the root", [&] { return tree.topLevelItem(0); }, Qt::LeftButton, false},
    };
    for (const Case& k : cases) {
        SetUp(); // a fresh wrapper, nothing armed
        const QPoint at = CenterOf(k.node());
        bool ok = false;
        view->MouseDown(ok, &tree, k.button, {}, at.x(), at.y());
        EXPECT_TRUE(ok) << k.name;
        EXPECT_EQ(view->dragTag(), k.armed ? AbsoluteIndex(c) : 0) << k.name;
    }
    QTreeWidget stranger;
    bool ok = true;
    view->MouseDown(ok, &stranger, Qt::LeftButton, {}, 1, 1);
    EXPECT_FALSE(ok);
}

TEST_F(WixTreeDrag, DragOverAcceptsSiblingsFromTheTreeOnly) {
    const QPoint start = CenterOf(c);
    bool ok = false;
    view->MouseDown(ok, &tree, Qt::LeftButton, {}, start.x(), start.y());
    struct Case {
        const char* name;
        QObject* source;
        QPoint at;
        bool success;
        bool accept;
    };
    QTreeWidget stranger;
    const Case cases[] = {
        {"a sibling", &tree, CenterOf(a), true, true},
        {"itself", &tree, CenterOf(c), true, true},
        {"another category's item", &tree, CenterOf(other), true, false},
        {"its category", &tree, CenterOf(Category(1)), true, false},
        {"the root", &tree, CenterOf(tree.topLevelItem(0)), true, false},
        {"below every node", &tree, QPoint(10, 390), true, false},
        {"a drag from elsewhere", &stranger, CenterOf(a), false, false},
    };
    for (const Case& k : cases) {
        bool success = !k.success;
        bool accept = !k.accept;
        view->DragOver(success, &tree, k.source, k.at.x(), k.at.y(), QEvent::DragMove, accept);
        EXPECT_EQ(success, k.success) << k.name;
        EXPECT_EQ(accept, k.accept) << k.name;
    }
}

TEST_F(WixTreeDrag, DragDropMovesTheArmedNodeAndDisarms) {
    const QPoint start = CenterOf(c);
    const QPoint onto = CenterOf(a);
    bool ok = false;
    view->DragDrop(ok, &tree, &tree, onto.x(), onto.y());
    EXPECT_FALSE(ok) << "nothing armed";

    view->MouseDown(ok, &tree, Qt::LeftButton, {}, start.x(), start.y());
    view->DragDrop(ok, &tree, &tree, onto.x(), onto.y());
    EXPECT_TRUE(ok);
    EXPECT_EQ(view->dragTag(), 0);
    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"C", "A", "B", "D"}));
    EXPECT_EQ(Enumerate(), QStringList({"1:C", "1:A", "1:B", "1:D", "2:Other"}));

    view->DragDrop(ok, &tree, &tree, onto.x(), onto.y());
    EXPECT_FALSE(ok) << "disarmed by the drop";
}

// Drives the widget as a drag would: a press on the viewport, then drag events sent to it.
class WixTreeDragEvents : public WixTreeDrag {
protected:
    std::unique_ptr<QMimeData> ItemData(QTreeWidgetItem* node) {
        return std::unique_ptr<QMimeData>(tree.model()->mimeData({tree.indexFromItem(node)}));
    }
    void Press(QTreeWidgetItem* node) {
        QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, CenterOf(node));
    }
    void Release(QTreeWidgetItem* node) {
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, CenterOf(node));
    }
    bool Send(QEvent::Type type, const QMimeData* data, QTreeWidgetItem* over) {
        const QPoint at = CenterOf(over);
        if (type == QEvent::Drop) {
            QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(tree.viewport(), &drop);
            return drop.isAccepted();
        }
        QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, {}, type);
        QApplication::sendEvent(tree.viewport(), &move);
        // Entering only takes the drag in; each move then says whether a drop may follow there.
        if (type == QEvent::DragEnter)
            return move.isAccepted();
        return move.isAccepted() && move.dropAction() == Qt::MoveAction;
    }
};

TEST_F(WixTreeDragEvents, TheWidgetAcceptsAndPerformsOnlyDropsOnSiblings) {
    QSignalSpy dropped(view.get(), &CategoryTree::itemDropped);

    Press(c);
    const auto data = ItemData(c);
    EXPECT_TRUE(Send(QEvent::DragEnter, data.get(), c));
    EXPECT_TRUE(Send(QEvent::DragMove, data.get(), b));
    EXPECT_FALSE(Send(QEvent::DragMove, data.get(), other));
    EXPECT_FALSE(Send(QEvent::DragMove, data.get(), Category(1)));
    EXPECT_FALSE(Send(QEvent::Drop, data.get(), other));
    EXPECT_EQ(dropped.count(), 0);
    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(TitlesUnder(Category(2)), QStringList({"Other"}));
    Release(c);

    Press(c);
    EXPECT_TRUE(Send(QEvent::DragEnter, data.get(), c));
    EXPECT_TRUE(Send(QEvent::DragMove, data.get(), a));
    EXPECT_TRUE(Send(QEvent::Drop, data.get(), a));
    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"C", "A", "B", "D"}));
    ASSERT_EQ(dropped.count(), 1);
    QTreeWidgetItem* moved = Find("C");
    EXPECT_EQ(dropped.at(0).at(0).value<QTreeWidgetItem*>(), moved);
    EXPECT_EQ(tree.currentItem(), moved);
    EXPECT_TRUE(moved->isSelected());
}

TEST_F(WixTreeDragEvents, ForeignDataAndUnarmedDragsAreRefused) {
    QMimeData text;
    text.setText("A");
    Press(c);
    EXPECT_FALSE(Send(QEvent::DragEnter, &text, c)) << "not the tree's item data";

    Press(Category(1)); // a press off the items disarms
    const auto data = ItemData(c);
    EXPECT_TRUE(Send(QEvent::DragEnter, data.get(), Category(1))) << "the tree's own data comes in";
    EXPECT_FALSE(Send(QEvent::DragMove, data.get(), a));
    EXPECT_FALSE(Send(QEvent::Drop, data.get(), a));
    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"A", "B", "C", "D"}));
}

// ---------------------------------------------------------------------------------------------
// Lifetime

TEST(WixTreeLifetime, TheWrapperLeavesTheNodesAndTheTreeMayGoFirst) {
    QTreeWidget tree;
    int data = 0;
    {
        bool ok = false;
        CategoryTree view(ok, &tree, Settings(2));
        view.AddChild(ok, Item(1, "Kept", &data));
        ASSERT_TRUE(ok);
    }
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(TitlesUnder(tree.topLevelItem(0)->child(1)), QStringList({"Kept"}));
    tree.collapseItem(tree.topLevelItem(0)); // nobody keeps the root open any more
    EXPECT_FALSE(tree.topLevelItem(0)->isExpanded());

    auto doomed = std::make_unique<QTreeWidget>();
    bool ok = false;
    CategoryTree orphan(ok, doomed.get(), Settings(2));
    ASSERT_TRUE(ok);
    doomed.reset();
    EXPECT_EQ(orphan.tree(), nullptr);
    orphan.AddChild(ok, Item(0, "Nowhere", &data));
    EXPECT_FALSE(ok);
    orphan.GetFirst(ok);
    EXPECT_FALSE(ok);
}

} // namespace
