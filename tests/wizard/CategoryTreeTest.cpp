/*
 * Exercises CategoryTree, a wrapper that builds one root node and numbered category nodes on a
 * QTreeWidget, then adds, describes, moves, removes and selects nodes that carry an opaque data
 * pointer and image indices. The fixture builds the tree through create() from a root label,
 * generated category labels and eight solid-colour icons, so the centre pixel of a node's icon
 * shows which image index it was drawn with. Items are the direct children of a category; the
 * root, categories and nodes nested under items are refused by update and remove. Drag tests show
 * the widget, arm an item with press(), then check acceptsDrag, drop and real drag events sent to
 * the viewport.
 */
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
#include <optional>

using namespace quellix;

namespace {

// Image index i is drawn in colour i, so index 7, which every item uses, shows black.
const QColor ImageColors[] = {Qt::red,  Qt::green,   Qt::blue, Qt::yellow,
                              Qt::cyan, Qt::magenta, Qt::gray, Qt::black};

// Each 16x16 pixmap is filled with one colour, so any pixel of the rendered icon identifies the
// image index.
QList<QIcon> SolidImages() {
    QList<QIcon> images;
    for (const QColor& color : ImageColors) {
        QPixmap pixmap(16, 16);
        pixmap.fill(color);
        images.append(QIcon(pixmap));
    }
    return images;
}

// Normal mode shows a node's image and Selected mode its selected image, as the update and
// updateRoot tests rely on.
QColor IconColor(const QTreeWidgetItem* node, QIcon::Mode mode) {
    return node->icon(0).pixmap(QSize(16, 16), mode).toImage().pixelColor(8, 8);
}

// The root uses image 0 for both its normal and its selected icon; the second and third fields are
// those two indices, as updateRoot's 3 and 4 show.
const CategoryTreeLabel Root{"Project: Harbour Pumps", 0, 0};

// Category i is titled "Category i" and drawn with image i + 1 in both states, so category 0 shows
// green and index 0 stays the root's.
std::vector<CategoryTreeLabel> Categories(int count) {
    std::vector<CategoryTreeLabel> categories;
    for (int i = 0; i < count; ++i)
        categories.push_back({QString("Category %1").arg(i), i + 1, i + 1});
    return categories;
}

// Every item uses image 7 in both states; selected asks the tree to select the node once it is
// added.
CategoryTreeNode Item(int category, const QString& title, const void* data, bool selected = false) {
    return {.category = category,
            .data = data,
            .title = title,
            .image = 7,
            .selectedImage = 7,
            .selected = selected};
}

// Only direct children are listed, and a null node gives an empty list rather than a crash.
QStringList TitlesUnder(const QTreeWidgetItem* node) {
    QStringList titles;
    for (int i = 0; node && i < node->childCount(); ++i)
        titles << node->child(i)->text(0);
    return titles;
}

class CategoryTreeFixture : public ::testing::Test {
protected:
    QTreeWidget tree;
    std::unique_ptr<CategoryTree> view;
    // The values are never read; only the distinct addresses matter, so find and describe can be
    // checked against &payload[i].
    int payload[16]{}; // the user's data: &payload[i] stands for entry i

    void Build(int categories = 5) {
        view = CategoryTree::create(&tree, Root, Categories(categories), SolidImages());
        ASSERT_NE(view, nullptr);
    }

    // EXPECT rather than ASSERT records a refused add and still hands back the null node, so
    // callers can go on checking.
    QTreeWidgetItem* Add(int category, const QString& title, int entry, bool selected = false) {
        QTreeWidgetItem* node = view->addItem(Item(category, title, &payload[entry], selected));
        EXPECT_NE(node, nullptr) << title.toStdString();
        return node;
    }

    // Categories are the children of the single top-level root, so Category(i) is the node at row
    // i, whatever number the wrapper gives it.
    QTreeWidgetItem* Category(int i) const { return tree.topLevelItem(0)->child(i); }

    // "category:title" of every item in the order `items` gives them.
    QStringList Enumerate() const {
        QStringList seen;
        for (const QTreeWidgetItem* item : view->items())
            seen << QString("%1:%2").arg(view->categoryOf(item).value_or(-1)).arg(item->text(0));
        return seen;
    }
};

// ---------------------------------------------------------------------------------------------
// Create

using CategoryTreeCreate = CategoryTreeFixture;

TEST_F(CategoryTreeCreate, BuildsTheRootAndTheCategoriesOnAnEmptiedTree) {
    // The tree owns this node; create() must clear it away before building the root.
    new QTreeWidgetItem(&tree, QStringList{"left over"});
    Build(3);

    EXPECT_EQ(view->tree(), &tree);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "Project: Harbour Pumps");
    EXPECT_EQ(TitlesUnder(root), QStringList({"Category 0", "Category 1", "Category 2"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view->categoryNode(i), root->child(i));
        EXPECT_EQ(root->child(i)->data(0, CategoryTree::ImageIndexRole).toInt(), i + 1);
        EXPECT_EQ(IconColor(root->child(i), QIcon::Normal), ImageColors[i + 1]);
        // Categories carry no drag flag, so only items can be picked up.
        EXPECT_FALSE(root->child(i)->flags() & Qt::ItemIsDragEnabled);
    }
    // Only three categories exist, so number 3 has no node.
    EXPECT_EQ(view->categoryNode(3), nullptr);
    EXPECT_EQ(IconColor(root, QIcon::Normal), ImageColors[0]);
    // The root starts expanded and selected, in single selection mode with internal moves, which
    // the drag tests depend on.
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(root->isSelected());
    EXPECT_EQ(tree.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(tree.dragDropMode(), QAbstractItemView::InternalMove);
}

TEST_F(CategoryTreeCreate, RefusesWithoutTreeOrTitles) {
    struct Case {
        const char* name;
        bool withTree;
        QString rootTitle;
        // The untitled category is index 1, so "Category 0" is already built when create() stops
        // and stays in the tree.
        int untitledCategory; // -1: every category has a title
        QStringList left;     // what the tree then holds: its first top-level node and the nodes under it
    };
    const Case cases[] = {
        {"no tree", false, "Project", -1, {"untouched"}},
        {"empty root title", true, "", -1, {"untouched"}},
        // The nodes built before the untitled category stay.
        {"a category without title", true, "Project", 1, {"Project", "Category 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTreeWidget target;
        new QTreeWidgetItem(&target, QStringList{"untouched"});
        std::vector<CategoryTreeLabel> categories = Categories(3);
        // Clearing one title leaves the other categories' titles in place.
        if (c.untitledCategory >= 0)
            categories[static_cast<std::size_t>(c.untitledCategory)].title.clear();
        // Each failing create() returns null; with no tree or an empty root title the leftover
        // node is left as it was.
        EXPECT_EQ(CategoryTree::create(c.withTree ? &target : nullptr, {c.rootTitle, 0, 0}, categories),
                  nullptr);
        ASSERT_EQ(target.topLevelItemCount(), 1);
        EXPECT_EQ(QStringList{target.topLevelItem(0)->text(0)} + TitlesUnder(target.topLevelItem(0)), c.left);
    }
}

TEST_F(CategoryTreeCreate, WithoutCategoriesTheTreeHoldsOnlyTheRoot) {
    Build(0);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
    EXPECT_TRUE(view->items().empty());
    // With no categories, category 0 is already past the last, so even the first addItem is
    // refused.
    EXPECT_EQ(view->addItem(Item(0, "System", &payload[0])), nullptr);
    // The root belongs to no category and is not an item.
    EXPECT_EQ(view->categoryOf(tree.topLevelItem(0)), std::nullopt);
    EXPECT_FALSE(view->isItem(tree.topLevelItem(0)));
}

TEST_F(CategoryTreeCreate, ANewInstanceOnTheSameTreeStartsAfreshAndTheOldOneForgetsItsNodes) {
    Build(2);
    Add(0, "Old", 0);

    // A second create() on the same tree clears and rebuilds it, after which the first wrapper no
    // longer owns any node: its category lookup, items, find and addItem all come back empty or
    // null.
    const std::unique_ptr<CategoryTree> rebuilt = CategoryTree::create(&tree, Root, Categories(1));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(TitlesUnder(tree.topLevelItem(0)), QStringList({"Category 0"}));
    EXPECT_EQ(view->categoryNode(0), nullptr);
    EXPECT_TRUE(view->items().empty());
    EXPECT_EQ(view->find(&payload[0]), nullptr);
    EXPECT_EQ(view->addItem(Item(0, "Lost", &payload[1])), nullptr);
    // The old wrapper's refused add did not land under the new category 0 either.
    EXPECT_EQ(TitlesUnder(tree.topLevelItem(0)->child(0)), QStringList());
    EXPECT_EQ(rebuilt->categoryNode(0), tree.topLevelItem(0)->child(0));
}

// ---------------------------------------------------------------------------------------------
// Adding and describing nodes

using CategoryTreeAdd = CategoryTreeFixture;

TEST_F(CategoryTreeAdd, AppendsToTheCategoryWithTheDescribedProperties) {
    Build();
    Add(1, "Chiller 1", 0);
    // Selecting on add expands the category and leaves the new node as the only selected one,
    // since single selection mode drops the root's selection.
    QTreeWidgetItem* node = Add(1, "Chiller 2", 1, true);

    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"Chiller 1", "Chiller 2"}));
    EXPECT_EQ(node->parent(), Category(1));
    // describe gives back every field that went into addItem, including the data pointer and both
    // image indices.
    const std::optional<CategoryTreeNode> read = view->describe(node);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->category, 1);
    EXPECT_EQ(read->data, &payload[1]);
    EXPECT_EQ(read->title, "Chiller 2");
    EXPECT_EQ(read->image, 7);
    EXPECT_EQ(read->selectedImage, 7);
    EXPECT_TRUE(read->selected);
    EXPECT_EQ(IconColor(node, QIcon::Normal), ImageColors[7]);
    // Selecting reveals the node and leaves it the only selected one.
    EXPECT_TRUE(Category(1)->isExpanded());
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>({node}));
}

// Build(3) makes categories 0 to 2 valid, so -1 and 3 are both out of range.
TEST_F(CategoryTreeAdd, RefusesBadCategoriesTitlesAndParents) {
    Build(3);
    QTreeWidget other;
    auto* foreign = new QTreeWidgetItem(&other, QStringList{"foreign"});
    struct Case {
        const char* name;
        std::function<QTreeWidgetItem*()> add;
    };
    const Case cases[] = {
        {"category -1", [&] { return view->addItem(Item(-1, "x", nullptr)); }},
        {"category past the last", [&] { return view->addItem(Item(3, "x", nullptr)); }},
        {"empty title", [&] { return view->addItem(Item(0, "", nullptr)); }},
        {"no parent", [&] { return view->addChild(nullptr, Item(0, "x", nullptr)); }},
        {"parent of another tree", [&] { return view->addChild(foreign, Item(0, "x", nullptr)); }},
        {"under a node, empty title", [&] { return view->addChild(Category(0), Item(0, "", nullptr)); }},
    };
    // Each refused add must leave every category and the foreign node without children.
    for (const Case& c : cases)
        EXPECT_EQ(c.add(), nullptr) << c.name;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Category(i)->childCount(), 0);
    EXPECT_EQ(foreign->childCount(), 0);
}

TEST_F(CategoryTreeAdd, AddChildNestsUnderAnyNodeOfTheTree) {
    Build();
    QTreeWidgetItem* drive = Add(2, "Drive", 0);
    // addChild takes any node of this tree as parent, here an item, and keeps the given data
    // pointer.
    QTreeWidgetItem* nested = view->addChild(drive, Item(2, "Bypass", &payload[1]));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->parent(), drive);
    EXPECT_EQ(view->describe(nested)->data, &payload[1]);

    // Removing the parent deletes its nested node as well, so no node titled "Bypass" is left
    // anywhere in the tree.
    EXPECT_TRUE(view->remove(drive)); // takes the nested node with it
    EXPECT_TRUE(tree.findItems("Bypass", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
}

TEST_F(CategoryTreeAdd, CategoryAndDescriptionOfEachKindOfNode) {
    Build();
    QTreeWidgetItem* item = Add(1, "Item", 0);
    QTreeWidgetItem* nested = view->addChild(item, Item(1, "Nested", &payload[1]));
    QTreeWidget other;
    auto* foreign = new QTreeWidgetItem(&other, QStringList{"foreign"});
    struct Case {
        const char* name;
        const QTreeWidgetItem* node;
        std::optional<int> category;
        bool isItem;
        bool described;
    };
    // The root is described with no category, read back as -1; a category node reports its own
    // number; a nested node is described but has no category and is not an item; nodes outside the
    // tree and null are not described at all.
    const Case cases[] = {
        {"root", tree.topLevelItem(0), std::nullopt, false, true},
        {"category", Category(3), 3, false, true},
        {"item", item, 1, true, true},
        {"nested node", nested, std::nullopt, false, true},
        {"node of another tree", foreign, std::nullopt, false, false},
        {"no node", nullptr, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view->categoryOf(c.node), c.category);
        EXPECT_EQ(view->isItem(c.node), c.isItem);
        const std::optional<CategoryTreeNode> described = view->describe(c.node);
        ASSERT_EQ(described.has_value(), c.described);
        if (described) {
            EXPECT_EQ(described->category, c.category.value_or(-1));
            EXPECT_EQ(described->title, c.node->text(0));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Enumeration, search and the selection

using CategoryTreeEnumeration = CategoryTreeFixture;

// Items are added out of category order (2, 2, 4, 0) yet come back in tree order, categories first
// to last and items within each in turn.
TEST_F(CategoryTreeEnumeration, ItemsInTreeOrderSkipEmptyCategoriesAndNestedNodes) {
    Build();
    EXPECT_TRUE(view->items().empty());
    QTreeWidgetItem* b1 = Add(2, "B1", 0);
    // The nested node must not appear in the enumeration, only B1 and the other direct children of
    // categories.
    ASSERT_NE(view->addChild(b1, Item(2, "B1 nested", &payload[9])), nullptr);
    Add(2, "B2", 1);
    Add(4, "D1", 2);
    Add(0, "A1", 3);

    EXPECT_EQ(Enumerate(), QStringList({"0:A1", "2:B1", "2:B2", "4:D1"}));
}

// Two items share &payload[1]; find returns the one met first in tree order, here the one in
// category 3 rather than category 4.
TEST_F(CategoryTreeEnumeration, FindGivesTheFirstItemWithThePointer) {
    Build();
    Add(0, "A", 0);
    QTreeWidgetItem* wanted = Add(3, "C", 1);
    Add(4, "C again", 1);
    EXPECT_EQ(view->find(&payload[1]), wanted);
    EXPECT_EQ(view->find(&payload[5]), nullptr);
    // The root and categories carry a null data pointer, yet find(nullptr) still finds nothing
    // because it searches only items.
    EXPECT_EQ(view->find(nullptr), nullptr); // the root and categories carry no pointer, but are no items
}

TEST_F(CategoryTreeEnumeration, SelectedReportsTheSelectedNodeWithItsCategory) {
    Build();
    QTreeWidgetItem* item = Add(1, "Item", 0);
    struct Case {
        const char* name;
        QTreeWidgetItem* node;
        int category;
        const void* data;
    };
    // The root reports category -1 and a category its own number, both with no data; only the item
    // carries a pointer.
    const Case cases[] = {
        {"root", tree.topLevelItem(0), -1, nullptr},
        {"category", Category(2), 2, nullptr},
        {"item", item, 1, &payload[0]},
    };
    for (const Case& c : cases) {
        // In single selection mode, making a node current also selects it, which is what
        // selected() reports.
        tree.setCurrentItem(c.node);
        const std::optional<CategoryTreeNode> selected = view->selected();
        ASSERT_TRUE(selected) << c.name;
        EXPECT_EQ(selected->category, c.category) << c.name;
        EXPECT_EQ(selected->data, c.data) << c.name;
        EXPECT_EQ(selected->title, c.node->text(0)) << c.name;
        EXPECT_TRUE(selected->selected) << c.name;
    }
    tree.clearSelection();
    // With nothing selected, selected() gives no value rather than describing the current item.
    EXPECT_EQ(view->selected(), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// Changing nodes

using CategoryTreeChange = CategoryTreeFixture;

TEST_F(CategoryTreeChange, UpdateInTheSameCategoryRewritesOnlyWhatChanged) {
    Build();
    Add(1, "A", 0);
    QTreeWidgetItem* b = Add(1, "B", 1);
    Add(1, "C", 2);
    // The record is read back through describe, so the first update writes exactly what the node
    // already holds.
    CategoryTreeNode record = *view->describe(b);

    QSignalSpy changes(tree.model(), &QAbstractItemModel::dataChanged);
    EXPECT_EQ(view->update(b, record), b);
    // No dataChanged signal means no role was rewritten, not even with the same value.
    EXPECT_EQ(changes.count(), 0) << "an unchanged description writes nothing";

    record.title = "B renamed";
    record.image = 5;
    EXPECT_EQ(view->update(b, record), b);
    QList<int> written;
    for (const QList<QVariant>& change : changes)
        written += change.at(2).value<QList<int>>();
    EXPECT_TRUE(written.contains(CategoryTree::ImageIndexRole));
    EXPECT_TRUE(written.contains(Qt::DisplayRole));
    EXPECT_FALSE(written.contains(CategoryTree::DataRole));
    EXPECT_FALSE(written.contains(CategoryTree::SelectedIndexRole));

    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"A", "B renamed", "C"}));
    // Only the normal image changed to 5, so the selected icon still shows image 7.
    EXPECT_EQ(IconColor(b, QIcon::Normal), ImageColors[5]);
    EXPECT_EQ(IconColor(b, QIcon::Selected), ImageColors[7]);
}

TEST_F(CategoryTreeChange, UpdateToAnotherCategoryMovesTheItemToItsEnd) {
    struct Case {
        const char* name;
        int category;
        QStringList inFour; // the titles in category 4 afterwards
        bool moved;         // else the item is gone
    };
    // An unknown category removes the item instead of moving it: category 1 loses B and category 4
    // keeps only X.
    const Case cases[] = {
        {"a known category", 4, {"X", "B"}, true},
        {"an unknown category", 7, {"X"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case calls Build again, which recreates the wrapper on the same tree and clears the
        // previous case's nodes.
        Build();
        Add(1, "A", 0);
        QTreeWidgetItem* b = Add(1, "B", 1);
        Add(1, "C", 2);
        Add(4, "X", 3);
        CategoryTreeNode record = *view->describe(b);
        record.category = c.category;
        QTreeWidgetItem* moved = view->update(b, record);
        EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"A", "C"}));
        EXPECT_EQ(TitlesUnder(Category(4)), c.inFour);
        // find for B's pointer matches what update returned: the moved node, or null once the item
        // is gone.
        EXPECT_EQ(view->find(&payload[1]), moved);
        if (c.moved) {
            ASSERT_NE(moved, nullptr);
            // Moving appends after X, the item already in category 4.
            EXPECT_EQ(moved->parent(), Category(4));
            EXPECT_EQ(view->categoryOf(moved), 4);
        } else {
            EXPECT_EQ(moved, nullptr);
        }
    }
}

TEST_F(CategoryTreeChange, RemoveDeletesAnItem) {
    Build();
    Add(0, "A", 0);
    QTreeWidgetItem* b = Add(0, "B", 1);
    EXPECT_TRUE(view->remove(b));
    EXPECT_EQ(TitlesUnder(Category(0)), QStringList({"A"}));
    EXPECT_EQ(view->find(&payload[1]), nullptr);
}

TEST_F(CategoryTreeChange, RefusesNodesThatAreNotItsItems) {
    Build();
    Add(0, "A", 0);
    QTreeWidgetItem* b = Add(1, "B", 1);
    QTreeWidgetItem* nested = view->addChild(b, Item(1, "Nested", &payload[2]));
    QTreeWidget other;
    auto* foreign = new QTreeWidgetItem(&other, QStringList{"foreign"});
    struct Case {
        const char* name;
        QTreeWidgetItem* node;
        // select accepts any node of this tree, including the root, categories and nested nodes,
        // while update and remove accept only items.
        bool ofThisTree; // may still be selected
    };
    const Case cases[] = {
        {"no node", nullptr, false},
        {"a node of another tree", foreign, false},
        {"the root", tree.topLevelItem(0), true},
        {"a category", Category(1), true},
        {"a nested node", nested, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view->update(c.node, Item(1, "Renamed", &payload[5])), nullptr);
        EXPECT_FALSE(view->remove(c.node));
        EXPECT_EQ(view->select(c.node), c.ofThisTree);
    }
    // None of the refused updates or removes changed an item, the nested node or the foreign node.
    EXPECT_EQ(Enumerate(), QStringList({"0:A", "1:B"}));
    EXPECT_EQ(TitlesUnder(b), QStringList({"Nested"}));
    EXPECT_EQ(foreign->text(0), "foreign");
    EXPECT_FALSE(foreign->isSelected());
}

TEST_F(CategoryTreeChange, SelectMakesTheOnlySelectedNodeAndRevealsIt) {
    Build();
    QTreeWidgetItem* a = Add(1, "A", 0);
    QTreeWidgetItem* nested = view->addChild(a, Item(1, "Nested", &payload[1]));
    // With everything folded, select must expand both the item and its category so the nested node
    // can be seen.
    tree.collapseAll();
    EXPECT_TRUE(view->select(nested));
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>({nested}));
    EXPECT_EQ(tree.currentItem(), nested);
    EXPECT_TRUE(a->isExpanded());
    EXPECT_TRUE(Category(1)->isExpanded());
}

TEST_F(CategoryTreeChange, CategoriesDeletedBehindTheWrappersBackAreForgotten) {
    Build();
    Add(0, "A", 0);
    Add(1, "B", 1);
    // Deleting the category node directly also deletes its item A; the wrapper must notice both
    // without being told.
    delete Category(0); // with its item
    EXPECT_EQ(view->categoryNode(0), nullptr);
    EXPECT_EQ(view->addItem(Item(0, "C", &payload[2])), nullptr);
    EXPECT_EQ(view->find(&payload[0]), nullptr);
    // Category 1 keeps number 1 although its node now sits at row 0.
    EXPECT_EQ(view->categoryNode(1), Category(0)) << "the others keep their numbers";
    EXPECT_EQ(Enumerate(), QStringList({"1:B"}));
}

TEST_F(CategoryTreeChange, UpdateRootRewritesTitleAndImagesAndNeedsANode) {
    Build();
    // The second and third label fields become the root's normal and selected image, here 3 and 4.
    EXPECT_TRUE(view->updateRoot({"Project: Harbour Pumps II", 3, 4}));
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "Project: Harbour Pumps II");
    EXPECT_EQ(IconColor(root, QIcon::Normal), ImageColors[3]);
    EXPECT_EQ(IconColor(root, QIcon::Selected), ImageColors[4]);
    EXPECT_EQ(root->childCount(), 5);

    // After clear() there is no root left to rewrite, so updateRoot reports failure.
    tree.clear();
    EXPECT_FALSE(view->updateRoot(Root));
}

TEST_F(CategoryTreeChange, NewImagesRedrawEveryNode) {
    Build(1);
    QTreeWidgetItem* node = Add(0, "A", 0);
    QList<QIcon> images = SolidImages();
    // Reversed, index 7 now holds red and index 0 black, so the item's image 7 draws red and the
    // root's image 0 draws black.
    std::reverse(images.begin(), images.end());
    view->setImages(images);
    EXPECT_EQ(view->images().size(), images.size());
    EXPECT_EQ(IconColor(node, QIcon::Normal), ImageColors[0]);
    EXPECT_EQ(IconColor(tree.topLevelItem(0), QIcon::Normal), ImageColors[7]);
}

// ---------------------------------------------------------------------------------------------
// Collapsing

using CategoryTreeCollapse = CategoryTreeFixture;

TEST_F(CategoryTreeCollapse, TheRootStaysOpenAndOtherNodesFold) {
    Build();
    QTreeWidgetItem* item = Add(0, "A", 0);
    view->addChild(item, Item(0, "Nested", &payload[1]));
    struct Case {
        const char* name;
        QTreeWidgetItem* node;
        bool staysOpen;
    };
    // Collapsing the root is undone, while categories and items fold as usual; expandAll before
    // each case starts every node open.
    const Case cases[] = {
        {"root", tree.topLevelItem(0), true}, {"category", Category(0), false}, {"item", item, false}};
    for (const Case& c : cases) {
        tree.expandAll();
        tree.collapseItem(c.node);
        EXPECT_EQ(c.node->isExpanded(), c.staysOpen) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Dragging inside a category

class CategoryTreeDrag : public CategoryTreeFixture {
protected:
    // After SetUp, category 1 holds A, B, C and D with payload entries 0 to 3, and category 2
    // holds Other with entry 4.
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
        // The tree is expanded, sized and shown so that every row has a real rectangle; the point
        // (10, 390) then lies below the last row.
        tree.expandAll();
        tree.resize(320, 400);
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    // Drag tests look nodes up by title after a move instead of reusing pointers taken before it.
    QTreeWidgetItem* Find(const QString& title) const {
        const QList<QTreeWidgetItem*> found = tree.findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    QPoint CenterOf(const QTreeWidgetItem* node) const { return tree.visualItemRect(node).center(); }
};

TEST_F(CategoryTreeDrag, DropsAfterTheTargetGoingDownAndBeforeItGoingUp) {
    struct Case {
        const char* dragged;
        const char* target;
        QStringList order;
    };
    // A node dropped on a node below it goes after the target, and on a node above it before the
    // target: A onto B gives B, A, C, D, while D onto B gives A, D, B, C.
    const Case cases[] = {
        {"C", "A", {"C", "A", "B", "D"}}, // third onto first: first
        {"A", "D", {"B", "C", "D", "A"}}, // first onto last: last
        {"A", "B", {"B", "A", "C", "D"}}, {"D", "B", {"A", "D", "B", "C"}}, {"B", "C", {"A", "C", "B", "D"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.dragged) + " onto " + k.target);
        // SetUp runs again for each case so every drag starts from the order A, B, C, D.
        SetUp();
        QSignalSpy dropped(view.get(), &CategoryTree::itemDropped);
        EXPECT_TRUE(view->drop(Find(k.dragged), Find(k.target)));
        EXPECT_EQ(TitlesUnder(Category(1)), k.order);
        QTreeWidgetItem* moved = Find(k.dragged);
        ASSERT_EQ(dropped.count(), 1);
        // The signal carries the node found under the dragged title after the move, and that node
        // becomes the only selected one.
        EXPECT_EQ(dropped.at(0).at(0).value<QTreeWidgetItem*>(), moved);
        EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>({moved}));
        const CategoryTreeNode record = *view->describe(moved);
        // The position of the dragged letter in "ABCD" is the payload entry SetUp gave it, so the
        // data pointer must survive the move.
        EXPECT_EQ(record.data, &payload[QString("ABCD").indexOf(k.dragged)]);
        EXPECT_EQ(record.image, 7);
        EXPECT_EQ(record.selectedImage, 7);
        EXPECT_EQ(IconColor(moved, QIcon::Normal), ImageColors[7]);
        EXPECT_EQ(TitlesUnder(Category(2)), QStringList({"Other"}));
    }
}

// Only a drop onto another item of the same category is performed; categories, the root, other
// categories' items, the node itself and null are refused.
TEST_F(CategoryTreeDrag, RefusesEverythingButSiblingsOfAnItem) {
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
    for (const Case& k : cases)
        EXPECT_FALSE(view->drop(k.dragged(), k.target())) << k.name;
    // Hovering over the dragged node itself passes canDrop, although dropping there is refused.
    EXPECT_TRUE(view->canDrop(a, a)); // hovering over the dragged node itself is allowed
    EXPECT_EQ(dropped.count(), 0);
    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(TitlesUnder(Category(2)), QStringList({"Other"}));
}

TEST_F(CategoryTreeDrag, APressArmsOnlyALeftPressOnAnItem) {
    struct Case {
        const char* name;
        std::function<QTreeWidgetItem*()> node; // null: below every node
        Qt::MouseButton button;
        bool armed;
    };
    const Case cases[] = {
        {"left on an item", [&] { return c; }, Qt::LeftButton, true},
        {"right on an item", [&] { return c; }, Qt::RightButton, false},
        {"left on a category", [&] { return Category(1); }, Qt::LeftButton, false},
        {"left on the root", [&] { return tree.topLevelItem(0); }, Qt::LeftButton, false},
        {"left below every node", [] { return nullptr; }, Qt::LeftButton, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Pressing B first arms it, so each case also shows that a press which arms nothing clears
        // what was armed before.
        ASSERT_EQ(view->press(Qt::LeftButton, CenterOf(b)), b); // every press starts afresh
        const QTreeWidgetItem* node = k.node();
        const QTreeWidgetItem* armed = view->press(k.button, node ? CenterOf(node) : QPoint(10, 390));
        EXPECT_EQ(armed, k.armed ? c : nullptr);
        // armedItem always equals what the last press returned.
        EXPECT_EQ(view->armedItem(), armed);
    }
}

// A drag is accepted only while an item is armed, when the source is this tree and when the point
// lies over that item or one of its siblings.
TEST_F(CategoryTreeDrag, AcceptsDragsOverSiblingsFromTheTreeOnly) {
    view->press(Qt::LeftButton, CenterOf(c));
    struct Case {
        const char* name;
        QObject* source;
        QPoint at;
        bool accept;
    };
    QTreeWidget stranger;
    const Case cases[] = {
        {"a sibling", &tree, CenterOf(a), true},
        {"itself", &tree, CenterOf(c), true},
        {"another category's item", &tree, CenterOf(other), false},
        {"its category", &tree, CenterOf(Category(1)), false},
        {"the root", &tree, CenterOf(tree.topLevelItem(0)), false},
        {"below every node", &tree, QPoint(10, 390), false},
        {"a drag from elsewhere", &stranger, CenterOf(a), false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(view->acceptsDrag(k.source, k.at), k.accept) << k.name;
    // A right press disarms, so even a sibling is refused afterwards.
    view->press(Qt::RightButton, CenterOf(c));
    EXPECT_FALSE(view->acceptsDrag(&tree, CenterOf(a))) << "nothing armed";
}

TEST_F(CategoryTreeDrag, DropArmedMovesTheArmedNodeAndDisarms) {
    const QPoint onto = CenterOf(a);
    // With nothing armed, dropArmed does nothing.
    EXPECT_FALSE(view->dropArmed(onto)) << "nothing armed";

    view->press(Qt::LeftButton, CenterOf(c));
    // C is dropped on A, which lies above it, so C goes first; the drop also disarms.
    EXPECT_TRUE(view->dropArmed(onto));
    EXPECT_EQ(view->armedItem(), nullptr);
    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"C", "A", "B", "D"}));
    // The enumeration shows category 2's item still follows the reordered category 1.
    EXPECT_EQ(Enumerate(), QStringList({"1:C", "1:A", "1:B", "1:D", "2:Other"}));

    EXPECT_FALSE(view->dropArmed(onto)) << "disarmed by the drop";
}

// Drives the widget as a drag would: a press on the viewport, then drag events sent to it.
class CategoryTreeDragEvents : public CategoryTreeDrag {
protected:
    std::unique_ptr<QMimeData> ItemData(QTreeWidgetItem* node) {
        // The model builds the same item data the widget would offer for a drag of this node; the
        // caller owns it, hence the unique_ptr.
        return std::unique_ptr<QMimeData>(tree.model()->mimeData({tree.indexFromItem(node)}));
    }
    void Press(QTreeWidgetItem* node) {
        // The press goes through the viewport's mouse handling, which is what arms the item in the
        // wrapper.
        QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, CenterOf(node));
    }
    void Release(QTreeWidgetItem* node) {
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, CenterOf(node));
    }
    // A drop answers whether the widget accepted it; entering and moving build a QDragMoveEvent of
    // the given type.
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

TEST_F(CategoryTreeDragEvents, TheWidgetAcceptsAndPerformsOnlyDropsOnSiblings) {
    QSignalSpy dropped(view.get(), &CategoryTree::itemDropped);

    Press(c);
    EXPECT_EQ(view->armedItem(), c);
    const auto data = ItemData(c);
    // The first round hovers over refused targets and drops on another category's item; nothing
    // moves and no signal is sent.
    EXPECT_TRUE(Send(QEvent::DragEnter, data.get(), c));
    EXPECT_TRUE(Send(QEvent::DragMove, data.get(), b));
    EXPECT_FALSE(Send(QEvent::DragMove, data.get(), other));
    EXPECT_FALSE(Send(QEvent::DragMove, data.get(), Category(1)));
    EXPECT_FALSE(Send(QEvent::Drop, data.get(), other));
    EXPECT_EQ(dropped.count(), 0);
    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(TitlesUnder(Category(2)), QStringList({"Other"}));
    // Releasing ends the first press before the second round presses C again.
    Release(c);

    Press(c);
    EXPECT_TRUE(Send(QEvent::DragEnter, data.get(), c));
    EXPECT_TRUE(Send(QEvent::DragMove, data.get(), a));
    // The real drop moves C above A, emits the signal once with the moved node, makes it current
    // and selected and disarms.
    EXPECT_TRUE(Send(QEvent::Drop, data.get(), a));
    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"C", "A", "B", "D"}));
    ASSERT_EQ(dropped.count(), 1);
    QTreeWidgetItem* moved = Find("C");
    EXPECT_EQ(dropped.at(0).at(0).value<QTreeWidgetItem*>(), moved);
    EXPECT_EQ(tree.currentItem(), moved);
    EXPECT_TRUE(moved->isSelected());
    EXPECT_EQ(view->armedItem(), nullptr);
}

TEST_F(CategoryTreeDragEvents, ForeignDataAndUnarmedDragsAreRefused) {
    QMimeData text;
    text.setText("A");
    Press(c);
    // Even with C armed, data that is not the tree's own item data is refused on entry.
    EXPECT_FALSE(Send(QEvent::DragEnter, &text, c)) << "not the tree's item data";

    // A press on a category disarms, so the next drag has nothing to move.
    Press(Category(1)); // a press off the items disarms
    EXPECT_EQ(view->armedItem(), nullptr);
    const auto data = ItemData(c);
    // The tree's own data may enter, but with nothing armed every move and drop is refused and the
    // order stays.
    EXPECT_TRUE(Send(QEvent::DragEnter, data.get(), Category(1))) << "the tree's own data comes in";
    EXPECT_FALSE(Send(QEvent::DragMove, data.get(), a));
    EXPECT_FALSE(Send(QEvent::Drop, data.get(), a));
    EXPECT_EQ(TitlesUnder(Category(1)), QStringList({"A", "B", "C", "D"}));
}

// ---------------------------------------------------------------------------------------------
// Lifetime

TEST(CategoryTreeLifetime, TheWrapperLeavesTheNodesAndTheTreeMayGoFirst) {
    // Destroying the wrapper leaves the root, categories and items in the tree.
    QTreeWidget tree;
    int data = 0;
    {
        const std::unique_ptr<CategoryTree> view = CategoryTree::create(&tree, Root, Categories(2));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->addItem(Item(1, "Kept", &data)), nullptr);
    }
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(TitlesUnder(tree.topLevelItem(0)->child(1)), QStringList({"Kept"}));
    // While a wrapper lived, collapsing the root was undone; now it stays folded.
    tree.collapseItem(tree.topLevelItem(0)); // nobody keeps the root open any more
    EXPECT_FALSE(tree.topLevelItem(0)->isExpanded());

    auto doomed = std::make_unique<QTreeWidget>();
    const std::unique_ptr<CategoryTree> orphan = CategoryTree::create(doomed.get(), Root, Categories(2));
    ASSERT_NE(orphan, nullptr);
    // Deleting the tree while the wrapper still exists must be noticed: tree() turns null and
    // every later call finds nothing or refuses.
    doomed.reset();
    EXPECT_EQ(orphan->tree(), nullptr);
    EXPECT_EQ(orphan->categoryNode(0), nullptr);
    EXPECT_EQ(orphan->addItem(Item(0, "Nowhere", &data)), nullptr);
    EXPECT_TRUE(orphan->items().empty());
    EXPECT_EQ(orphan->selected(), std::nullopt);
    EXPECT_FALSE(orphan->updateRoot(Root));
}

} // namespace
