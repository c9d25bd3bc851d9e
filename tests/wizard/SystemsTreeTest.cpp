// The project's systems in the tree: one node per system under its category, kept in step with the
// project by the functions the systems step calls.
#include "wizard/tree/SystemsTree.h"

#include "core/ProjectModel.h"
#include "wizard/tree/CategoryTree.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

using namespace quellix;

namespace {

// Collects the column-0 texts of a node's direct children in order; a null node gives an empty
// list, because the loop condition checks the pointer before each childCount call.
QStringList TitlesUnder(const QTreeWidgetItem* node) {
    QStringList titles;
    for (int i = 0; node && i < node->childCount(); ++i)
        titles << node->child(i)->text(0);
    return titles;
}

// Each test gets a fresh widget, project and tree. The members are built in declaration order, so
// the widget and project already exist when systems is constructed over them, and systems is
// destroyed before them.
class SystemsTreeTest : public ::testing::Test {
protected:
    QTreeWidget widget;
    Project project;
    SystemsTree systems{&widget, project};

    // Appends a system to the project (not to the tree).
    int Define(const std::string& name, int configuration) {
        // Systems are numbered from 1, with entry 0 unused, so the index is pre-incremented: the
        // first Define returns 1 and leaves NumSystems at 1. Only the project changes; the tree
        // learns of the system only through Rebuild or AddSystemNode.
        const int index = ++project.NumSystems;
        project.Systems[static_cast<size_t>(index)].description = name;
        project.Systems[static_cast<size_t>(index)].configurationCode = configuration;
        return index;
    }
    // The project node is the only top-level item, and its children are the categories in the
    // fixed order of the Category constants, so Category(CategorySixPulse) is the six-pulse node;
    // both assume a tree has been built.
    QTreeWidgetItem* Root() const { return widget.topLevelItem(0); }
    QTreeWidgetItem* Category(int category) const { return Root()->child(category); }
    QList<QTreeWidgetItem*> Selected() const { return widget.selectedItems(); }
};

// With no systems, the empty name becomes the "Project: <No Name>" title and the single child is a
// placeholder drawn with the linear-load image; SystemsInTreeOrder returns nothing, because the
// placeholder is not a system.
TEST_F(SystemsTreeTest, AnEmptyProjectShowsOneCategorySayingSo) {
    systems.CreateSystemsTree("");
    ASSERT_EQ(widget.topLevelItemCount(), 1);
    EXPECT_EQ(Root()->text(0), "Project: <No Name>");
    EXPECT_EQ(TitlesUnder(Root()), QStringList({"No Systems Defined"}));
    EXPECT_EQ(Root()->data(0, CategoryTree::ImageIndexRole).toInt(), SystemsTree::ImageRoot);
    EXPECT_EQ(Category(0)->data(0, CategoryTree::ImageIndexRole).toInt(), SystemsTree::ImageLinear);
    EXPECT_EQ(systems.SystemsInTreeOrder(), std::vector<int>());
}

// Four systems across three categories, one of them unnamed, check the category titles and images,
// the node titles, the selection and the tree order together.
TEST_F(SystemsTreeTest, RebuildPutsEverySystemUnderItsCategoryAndSelectsTheLast) {
    Define("Chiller", AppSixPulse);
    Define("Pump", AppActiveFilter);
    Define("", AppLinearLoad);
    Define("Fan", AppSixPulseDcLink3);
    // The spy is attached before the rebuild so that any selection signal raised while building
    // would be counted.
    QSignalSpy selectionChanges(&widget, &QTreeWidget::itemSelectionChanged);
    systems.RebuildSystemsTree("Harbour");

    EXPECT_EQ(selectionChanges.count(), 0) << "the caller syncs the selection itself";
    EXPECT_EQ(Root()->text(0), "Harbour");
    EXPECT_EQ(TitlesUnder(Root()), QStringList({"Linear Load Systems", "6 Pulse Systems", "18 Pulse Systems",
                                                "PFE Systems", "AFE Systems"}));
    const int images[] = {SystemsTree::ImageLinear, SystemsTree::ImageSixPulse,
                          SystemsTree::ImageEighteenPulse, SystemsTree::ImagePfe, SystemsTree::ImageAfe};
    for (int category = 0; category < kCategoryCount; ++category)
        EXPECT_EQ(Category(category)->data(0, CategoryTree::ImageIndexRole).toInt(), images[category]);
    EXPECT_EQ(TitlesUnder(Category(CategorySixPulse)), QStringList({"Chiller", "Fan"}));
    EXPECT_EQ(TitlesUnder(Category(CategoryActiveFilter)), QStringList({"Pump"}));
    // Once the tree is built, an empty description gets a title made from the system index, padded
    // to three digits: system 3 shows as "Load System: 003".
    EXPECT_EQ(TitlesUnder(Category(CategoryLinearLoad)), QStringList({"Load System: 003"}));
    // Chiller and Fan both land under six pulse in index order, so Fan, system 4, is the second
    // child.
    QTreeWidgetItem* fan = Category(CategorySixPulse)->child(1);
    EXPECT_EQ(fan->data(0, CategoryTree::ImageIndexRole).toInt(), SystemsTree::ImageSystem);
    // The rebuild makes the last system current (4 of 4) and selects its node without emitting
    // itemSelectionChanged.
    EXPECT_EQ(project.CurrentSystem, 4);
    EXPECT_EQ(Selected(), QList<QTreeWidgetItem*>({fan}));
    EXPECT_EQ(widget.currentItem(), fan);
    for (int category = 0; category < kCategoryCount; ++category)
        EXPECT_TRUE(Category(category)->isExpanded());
    // The order walks the categories top-down, then each category's children: linear load gives 3,
    // six pulse gives 1 and 4, eighteen pulse and PFE are empty, and AFE gives 2, hence {3, 1, 4,
    // 2}.
    EXPECT_EQ(systems.SystemsInTreeOrder(), std::vector<int>({3, 1, 4, 2}));
}

// AddSystemNode refuses, adding nothing, when no tree exists, when the index is 0 or above
// NumSystems, or when the system's configuration maps to no category.
TEST_F(SystemsTreeTest, AddingNeedsATreeAValidIndexAndACategory) {
    Define("Chiller", AppSixPulse);
    // AddSystemNode is called before CreateSystemsTree, so the first refusal comes from the
    // missing tree rather than from the index.
    EXPECT_FALSE(systems.AddSystemNode(1)) << "no tree yet";
    systems.CreateSystemsTree("Harbour");
    Define("Twelve", AppTwelvePulseIsolation); // a configuration without a category
    // With two systems defined, index 3 is past the end and index 2 is the twelve-pulse system,
    // which has no category.
    const struct {
        const char* name;
        int index;
    } refused[] = {{"index 0", 0}, {"past the last system", 3}, {"no category", 2}};
    for (const auto& c : refused)
        EXPECT_FALSE(systems.AddSystemNode(c.index)) << c.name;
    for (int category = 0; category < kCategoryCount; ++category)
        EXPECT_EQ(Category(category)->childCount(), 0);

    project.CurrentSystem = 0; // none: the last system becomes the current one
    EXPECT_TRUE(systems.AddSystemNode(1));
    // Adding a node while CurrentSystem is 0 makes the last defined system, 2, current, even
    // though the node added is for system 1.
    EXPECT_EQ(project.CurrentSystem, 2);
    ASSERT_EQ(TitlesUnder(Category(CategorySixPulse)), QStringList({"Chiller"}));
    // The new node stays unselected because the current system is now 2, not the system added.
    EXPECT_FALSE(Category(CategorySixPulse)->child(0)->isSelected());
}

// A node is selected on insertion only when it belongs to the current system, and this selection
// emits no itemSelectionChanged either.
TEST_F(SystemsTreeTest, AddingTheCurrentSystemSelectsItsNode) {
    Define("Chiller", AppSixPulse);
    Define("Pump", AppPassiveFilter);
    systems.CreateSystemsTree("Harbour");
    project.CurrentSystem = 2;
    QSignalSpy selectionChanges(&widget, &QTreeWidget::itemSelectionChanged);
    EXPECT_TRUE(systems.AddSystemNode(1));
    EXPECT_TRUE(systems.AddSystemNode(2));
    EXPECT_EQ(selectionChanges.count(), 0);
    QTreeWidgetItem* pump = Category(CategoryPassiveFilter)->child(0);
    EXPECT_EQ(Selected(), QList<QTreeWidgetItem*>({pump}));
    EXPECT_EQ(widget.currentItem(), pump);
}

// Select, delete and retarget each look up the node by the system index it carries, not by its
// position, and each refuses an index with no node.
TEST_F(SystemsTreeTest, SelectingDeletingAndRetargetingFindTheNodeByItsSystem) {
    Define("A", AppSixPulse);
    Define("B", AppSixPulse);
    Define("C", AppActiveFilter);
    systems.RebuildSystemsTree("Harbour");
    QSignalSpy selectionChanges(&widget, &QTreeWidget::itemSelectionChanged);

    EXPECT_TRUE(systems.SelectSystemNode(1));
    QTreeWidgetItem* a = Category(CategorySixPulse)->child(0);
    EXPECT_EQ(Selected(), QList<QTreeWidgetItem*>({a}));
    EXPECT_EQ(widget.currentItem(), a);
    EXPECT_EQ(selectionChanges.count(), 0);

    // The step removes system 2 and moves system 3 down into its entry.
    EXPECT_TRUE(systems.DeleteSystemNode(2));
    EXPECT_EQ(TitlesUnder(Category(CategorySixPulse)), QStringList({"A"}));
    // After deleting node 2, the test repeats the step's renumbering: entry 3 moves into entry 2,
    // its node is retargeted from 3 to 2, entry 3 is cleared and the count drops to 2.
    project.Systems[2] = project.Systems[3];
    EXPECT_TRUE(systems.RetargetSystemNode(3, 2));
    project.Systems[3] = DriveSystem{};
    project.NumSystems = 2;
    // Tree order is now A (system 1) under six pulse, then C, renumbered to 2, under AFE.
    EXPECT_EQ(systems.SystemsInTreeOrder(), std::vector<int>({1, 2}));
    EXPECT_TRUE(systems.SelectSystemNode(2));
    EXPECT_EQ(Selected(), QList<QTreeWidgetItem*>({Category(CategoryActiveFilter)->child(0)}));
    EXPECT_EQ(selectionChanges.count(), 0);

    // Every call below names an index that has no node: 0 is never a system, 3 is past NumSystems,
    // and system 3's node was retargeted to 2.
    const struct {
        const char* name;
        std::function<bool()> call;
    } refused[] = {
        {"select index 0", [&] { return systems.SelectSystemNode(0); }},
        {"select past the last", [&] { return systems.SelectSystemNode(3); }},
        {"delete past the last", [&] { return systems.DeleteSystemNode(3); }},
        {"update past the last", [&] { return systems.UpdateSystemNode(3); }},
        {"retarget a system without node", [&] { return systems.RetargetSystemNode(3, 2); }},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(c.call()) << c.name;
    // The refused calls changed nothing: the order is still {1, 2}.
    EXPECT_EQ(systems.SystemsInTreeOrder(), std::vector<int>({1, 2}));
}

TEST_F(SystemsTreeTest, UpdatingRenamesInPlaceOrMovesToTheNewCategoryKeepingTheSelection) {
    Define("A", AppSixPulse);
    Define("B", AppSixPulse);
    Define("C", AppSixPulse);
    systems.RebuildSystemsTree("Harbour");
    systems.SelectSystemNode(2);

    project.Systems[2].description = "B renamed";
    EXPECT_TRUE(systems.UpdateSystemNode(2));
    // A renamed system keeps its place among its siblings; only the title changes.
    EXPECT_EQ(TitlesUnder(Category(CategorySixPulse)), QStringList({"A", "B renamed", "C"}));

    project.Systems[2].configurationCode = AppEighteenPulse;
    // A changed configuration moves the node to the end of its new category, and because it was
    // selected, the moved node becomes selected and current again.
    EXPECT_TRUE(systems.UpdateSystemNode(2));
    EXPECT_EQ(TitlesUnder(Category(CategorySixPulse)), QStringList({"A", "C"}));
    ASSERT_EQ(TitlesUnder(Category(CategoryEighteenPulse)), QStringList({"B renamed"}));
    QTreeWidgetItem* moved = Category(CategoryEighteenPulse)->child(0);
    EXPECT_EQ(Selected(), QList<QTreeWidgetItem*>({moved}));
    EXPECT_EQ(widget.currentItem(), moved);
    // Order is now six pulse (1, 3) then eighteen pulse (2), so {1, 3, 2}.
    EXPECT_EQ(systems.SystemsInTreeOrder(), std::vector<int>({1, 3, 2}));

    project.Systems[1].configurationCode = AppActiveFilter; // an unselected node moves unselected
    EXPECT_TRUE(systems.UpdateSystemNode(1));
    EXPECT_FALSE(Category(CategoryActiveFilter)->child(0)->isSelected());
    EXPECT_EQ(Selected(), QList<QTreeWidgetItem*>({moved}));

    project.Systems[3].configurationCode = AppTwentyFourPulse; // no category: refused, node kept
    EXPECT_FALSE(systems.UpdateSystemNode(3));
    // The refused update leaves C under six pulse; A moved to AFE in the previous step.
    EXPECT_EQ(TitlesUnder(Category(CategorySixPulse)), QStringList({"C"}));
}

// selection() reports the current node as a category index and a system index: -1 and 0 for the
// root, the category index and 0 for a category node, and both numbers for a system node.
TEST_F(SystemsTreeTest, SelectionNamesTheCategoryAndTheSystem) {
    Define("A", AppSixPulse);
    Define("B", AppPassiveFilter);
    systems.RebuildSystemsTree("Harbour");
    const struct {
        const char* name;
        QTreeWidgetItem* node;
        int category;
        int system;
    } cases[] = {
        {"root", Root(), -1, 0},
        {"category", Category(CategoryEighteenPulse), CategoryEighteenPulse, 0},
        {"system", Category(CategoryPassiveFilter)->child(0), CategoryPassiveFilter, 2},
    };
    for (const auto& c : cases) {
        widget.setCurrentItem(c.node);
        const SystemsTree::Selection s = systems.selection();
        EXPECT_TRUE(s.any) << c.name;
        EXPECT_EQ(s.category, c.category) << c.name;
        EXPECT_EQ(s.system, c.system) << c.name;
    }
    // With nothing selected, any is false; category and system are not checked in that case.
    widget.clearSelection();
    EXPECT_FALSE(systems.selection().any);
}

// A drag between siblings reorders the nodes, and BuildReportOrder copies the tree's order into
// ReportOrder, ending it with 0.
TEST_F(SystemsTreeTest, ReportOrderFollowsADragWithinACategory) {
    Define("First", AppSixPulse);
    Define("Second", AppSixPulse);
    Define("Third", AppSixPulse);
    Define("Load", AppLinearLoad);
    systems.RebuildSystemsTree("Harbour");
    int drops = 0;
    // The dropped callback is called once per accepted drop.
    systems.dropped = [&] { ++drops; };

    QTreeWidgetItem* sixPulse = Category(CategorySixPulse);
    // Dropping the third six-pulse node onto the first places it before the first, so Third,
    // First, Second.
    ASSERT_TRUE(systems.wrapper()->drop(sixPulse->child(2), sixPulse->child(0)));
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(TitlesUnder(sixPulse), QStringList({"Third", "First", "Second"}));

    systems.BuildReportOrder();
    // Linear load (system 4) comes first, then the six-pulse nodes as dragged (3, 1, 2), then the
    // terminating 0.
    EXPECT_EQ(std::vector<int>(project.ReportOrder.begin(), project.ReportOrder.begin() + 5),
              std::vector<int>({4, 3, 1, 2, 0}));
    // With no systems, the report order holds only the terminating 0.
    project.NumSystems = 0;
    systems.BuildReportOrder();
    EXPECT_EQ(project.ReportOrder[0], 0);
}

TEST_F(SystemsTreeTest, TheRootFollowsTheProjectName) {
    // Renaming the root before any tree exists has no effect, and the call must not fail.
    systems.UpdateProjectRoot("Before any tree"); // nothing to update yet
    Define("A", AppSixPulse);
    systems.RebuildSystemsTree("Harbour");
    systems.UpdateProjectRoot("Harbour II");
    EXPECT_EQ(Root()->text(0), "Harbour II");
    // An empty name falls back to the placeholder title, and renaming leaves the category children
    // in place.
    systems.UpdateProjectRoot("");
    EXPECT_EQ(Root()->text(0), "Project: <No Name>");
    EXPECT_EQ(Root()->childCount(), kCategoryCount);
}

// SystemIndexOf maps a pointer into Systems back to its index, but only for entries 1..NumSystems;
// entry 0, entries past the count and null give -1.
TEST_F(SystemsTreeTest, SystemIndexOfKnowsOnlyTheDefinedEntries) {
    Define("A", AppSixPulse);
    Define("B", AppSixPulse);
    EXPECT_EQ(systems.SystemIndexOf(&project.Systems[2]), 2);
    EXPECT_EQ(systems.SystemIndexOf(&project.Systems[0]), -1);
    EXPECT_EQ(systems.SystemIndexOf(&project.Systems[3]), -1);
    EXPECT_EQ(systems.SystemIndexOf(nullptr), -1);
}

// Each of the eight icons is a different solid colour, so the centre pixel of a node's icon shows
// which entry of the list it was drawn with.
TEST_F(SystemsTreeTest, ImagesGivenBeforehandDrawTheNodes) {
    QList<QIcon> images;
    for (Qt::GlobalColor color :
         {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::gray, Qt::black}) {
        QPixmap pixmap(16, 16);
        pixmap.fill(color);
        images.append(QIcon(pixmap));
    }
    systems.setImages(images);
    Define("A", AppSixPulse);
    systems.RebuildSystemsTree("Harbour");
    const auto colorOf = [](const QTreeWidgetItem* node) {
        return node->icon(0).pixmap(QSize(16, 16)).toImage().pixelColor(8, 8);
    };
    // The root uses the first icon, the six-pulse category the third and a system node the eighth.
    EXPECT_EQ(colorOf(Root()), QColor(Qt::red));
    EXPECT_EQ(colorOf(Category(CategorySixPulse)), QColor(Qt::blue));
    EXPECT_EQ(colorOf(Category(CategorySixPulse)->child(0)), QColor(Qt::black));
}

// Names from a project file are data: the tree shows a name that looks like markup as it is, every
// character taking its room, rather than as formatting.
TEST_F(SystemsTreeTest, NamesThatLookLikeMarkupAreShownAsTheyAre) {
    // The names are passed as plain text; if they were rendered as markup, the tags would be
    // hidden and the shown width would fall below the width of the raw text.
    const QString projectName = "<font size=7 color=red>PASSES 519</font>";
    const QString systemName = "<b>Pump</b> & <script>alert(1)</script>";
    Define(systemName.toStdString(), AppSixPulse);
    systems.RebuildSystemsTree(projectName);
    widget.resize(800, 400);
    for (const QString& name : {projectName, systemName}) {
        const QList<QTreeWidgetItem*> found = widget.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        widget.setCurrentItem(found[0]);
        // The size hint of the found item must be at least as wide as the raw string, which holds
        // only when every character, tags included, is laid out.
        const int shownWidth = widget.sizeHintForIndex(widget.currentIndex()).width();
        EXPECT_GE(shownWidth, widget.fontMetrics().horizontalAdvance(name)) << name.toStdString();
    }
}

} // namespace
