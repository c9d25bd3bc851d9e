// Adding, editing, removing and reordering systems through the wizard, and what steps 3 and 4 show.
#include "tests/wizard/WizardFixture.h"

#include "core/ProjectEstimate.h"
#include "persistence/OpenProject.h"
#include "persistence/ProjectFile.h"
#include "report/ReportDocument.h"
#include "tests/support/ResultLabelNames.h"
#include "wizard/OverviewTabs.h"
#include "wizard/SystemEditorPage.h"
#include "wizard/SystemsStepPage.h"
#include "wizard/tree/CategoryTree.h"
#include "wizard/tree/SystemsTree.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <map>

using namespace quellix;
using namespace quellix::testing;

namespace {

struct SystemsFlow : WizardFixture, ::testing::Test {
    // Each test starts with the wizard already shown on the systems step (sheet 3), with the intro
    // screen turned off and ResumeProject set before the window is shown.
    SystemsFlow() {
        state.options.showIntroScreen = false;
        state.project.ResumeProject = true;
        wizard->show();
        wizard->goToStep(SheetStep3);
    }

    // Selects the series entry whose item data equals code, then emits activated by hand. In Qt,
    // setCurrentIndex alone emits currentIndexChanged but not activated, so the handlers tied to a
    // user's choice would not run. If code is not in the list, findData gives -1 and the combo is
    // cleared.
    void chooseSeries(int code) {
        auto* series = find<QComboBox>("DriveSeries");
        const int index = series->findData(code);
        series->setCurrentIndex(index);
        emit series->activated(index);
    }
    // Adds a system through the editor: series, motor power and the configuration button.
    void addThroughEditor(const QString& name, int series, const QString& power, const char* configuration) {
        // The steps follow the editor's use: open it, name the system, pick the series, type the
        // power into A109, and commit with bibAddSystem. A null configuration skips the radio
        // button, as the linear-load calls do, so the editor's own choice stays.
        find<QPushButton>("btnAddSystem")->click();
        find<QLineEdit>("SystemIndentification")->setText(name);
        chooseSeries(series);
        typeAndLeave("A109", power);
        if (configuration)
            find<QRadioButton>(configuration)->click();
        find<QPushButton>("bibAddSystem")->click();
    }
    // Category constants are used as child positions under the single top-level project node. For
    // an empty project that node has one child, "No Systems Defined", at position 0.
    QTreeWidgetItem* categoryItem(int category) {
        return find<QTreeWidget>("tvwSystems")->topLevelItem(0)->child(category);
    }
    QString label(const char* name) { return find<QLabel>(name)->text(); }
    SystemsStepPage* step3() { return wizard->systemsPage(); }
};

TEST_F(SystemsFlow, AddingSystemsBuildsTheTreeByCategory) {
    // The tree starts with only the project root and its placeholder child, before any system
    // exists.
    auto* tree = find<QTreeWidget>("tvwSystems");
    ASSERT_EQ(tree->topLevelItem(0)->text(0), "Project: <No Name>");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(categoryItem(0)->text(0), "No Systems Defined");

    addThroughEditor("Raw water", SeriesBirch, "150", "rbSystem18P");
    ASSERT_EQ(state.project.NumSystems, 1);
    // Systems is indexed from 1: after the first add, NumSystems is 1 and the entry sits at
    // Systems[1].
    const DriveSystem& first = state.project.Systems[1];
    EXPECT_EQ(first.configurationCode, AppEighteenPulse);
    EXPECT_EQ(first.seriesCode, SeriesBirch);
    EXPECT_EQ(first.catalogNumber, "BR4-01500");
    EXPECT_TRUE(first.dcLinkReactorBuiltIn);
    // Once a system exists, the placeholder is replaced by five category nodes, and the new node
    // is filed under the 18-pulse one and selected.
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 5);
    ASSERT_EQ(categoryItem(CategoryEighteenPulse)->childCount(), 1);
    EXPECT_EQ(categoryItem(CategoryEighteenPulse)->child(0)->text(0), "Raw water");
    EXPECT_TRUE(categoryItem(CategoryEighteenPulse)->child(0)->isSelected());
    EXPECT_EQ(label("lblStep3NumberOfSystemsValue"), "1");
    // Selecting a system node shows the main-data tab, shows the harmonic tab, and hides the
    // navigation tab.
    auto* tabs = find<QTabWidget>("tpcSystems");
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "Main System Data: ");
    EXPECT_TRUE(tabs->isTabVisible(OverviewTabs::HarmonicData));
    EXPECT_FALSE(tabs->isTabVisible(OverviewTabs::Navigation));
    EXPECT_TRUE(find("StandardButtonBar")->isVisibleTo(wizard.get()));

    // With an empty name, the description defaults to "Load System: " plus the slot number padded
    // to three digits, so the second slot gives "Load System: 002".
    addThroughEditor("", SeriesLinearLoad, "20", nullptr);
    EXPECT_EQ(state.project.Systems[2].description, "Load System: 002");
    EXPECT_EQ(categoryItem(CategoryLinearLoad)->child(0)->text(0), "Load System: 002");
    // the secondary voltage and frequency lock within a second
    EXPECT_TRUE(QTest::qWaitFor([&] { return !find("A106")->isEnabled(); }, 1500));
}

TEST_F(SystemsFlow, EditingThenLeavingByAStepTabRestoresTheSystem) {
    addThroughEditor("Fans", SeriesAlder, "40", "rbSystem6P");
    // A copy of the stored system, so the test can check it is restored after the live edit below
    // is abandoned.
    const DriveSystem before = state.project.Systems[1];
    find<QPushButton>("btnEditSystem")->click();
    EXPECT_TRUE(find("UpdateSystemPanel")->isVisibleTo(wizard.get()));
    EXPECT_EQ(label("lblStep3e"), "Edit System");
    // The editor writes the radio choice straight into Systems[1] while it is open, not only on
    // update.
    find<QRadioButton>("rbSystemAFE")->click(); // live change of the stored system
    EXPECT_EQ(state.project.Systems[1].configurationCode, AppActiveFilter);
    // Leaving by switching the main tab widget directly, rather than through a cancel button, must
    // still undo the live change and close the editor.
    find<QTabWidget>("PageControl1")->setCurrentIndex(SheetStep1);
    EXPECT_EQ(state.project.Systems[1], before);
    EXPECT_FALSE(step3()->editorOpen());
}

TEST_F(SystemsFlow, UpdatingMovesTheNodeToItsNewCategory) {
    addThroughEditor("Fans", SeriesAlder, "40", "rbSystem6P");
    find<QPushButton>("btnEditSystem")->click();
    find<QRadioButton>("rbSystemAFE")->click();
    // Update commits the change: the node leaves the 6-pulse category for the active-filter one,
    // the editor closes, and the project is marked modified.
    find<QPushButton>("btnUpdate")->click();
    EXPECT_EQ(state.project.Systems[1].configurationCode, AppActiveFilter);
    EXPECT_EQ(categoryItem(CategorySixPulse)->childCount(), 0);
    ASSERT_EQ(categoryItem(CategoryActiveFilter)->childCount(), 1);
    EXPECT_FALSE(step3()->editorOpen());
    EXPECT_TRUE(state.project.ProjectModified);
}

TEST_F(SystemsFlow, CancelFromStepFourReturnsThere) {
    addThroughEditor("Fans", SeriesAlder, "40", "rbSystem6P");
    wizard->goToStep(SheetStep4);
    // Opening the editor from step 4 jumps to step 3. The test expects BitBtn11 to return to step
    // 4, where the edit began.
    find<QPushButton>("btnStep5EditSystem")->click();
    EXPECT_EQ(find<QTabWidget>("PageControl1")->currentIndex(), SheetStep3);
    find<QPushButton>("BitBtn11")->click();
    EXPECT_EQ(find<QTabWidget>("PageControl1")->currentIndex(), SheetStep4);
}

TEST_F(SystemsFlow, RemovingClosesTheGapAndAsksFirst) {
    addThroughEditor("A", SeriesAlder, "10", "rbSystem6P");
    addThroughEditor("B", SeriesAlder, "20", "rbSystem6P");
    addThroughEditor("C", SeriesAlder, "30", "rbSystem6P");
    // Selects B, the middle of three systems, so removal has an entry after it to shift down.
    step3()->selectSystemNode(2);
    // The message fake answers from this queue. No must leave all three systems in place.
    messages.answers = {ButtonNo};
    find<QPushButton>("btnRemoveSystem")->click();
    EXPECT_EQ(messages.shown.back().text, "Remove System?");
    EXPECT_EQ(state.project.NumSystems, 3);

    messages.answers = {ButtonYes};
    find<QPushButton>("btnRemoveSystem")->click();
    // With Yes, B is removed and C moves down from slot 3 to slot 2, so NumSystems becomes 2 and
    // Systems[2] is C.
    ASSERT_EQ(state.project.NumSystems, 2);
    EXPECT_EQ(state.project.Systems[2].description, "C");
    QTreeWidgetItem* sixPulse = categoryItem(CategorySixPulse);
    ASSERT_EQ(sixPulse->childCount(), 2);
    EXPECT_EQ(sixPulse->child(1)->text(0), "C"); // it stays where it was and now refers to entry 2
    step3()->selectSystemNode(2);
    EXPECT_EQ(label("lblMainIdentificationValue"), "C");

    // The count is set straight to the limit. The add command then shows the maximum message and
    // stores nothing.
    state.project.NumSystems = kMaxSystems;
    find<QPushButton>("btnAddSystem")->click();
    find<QPushButton>("bibAddSystem")->click();
    EXPECT_EQ(messages.shown.back().text, "Maximum number of systems reached.");
    EXPECT_EQ(state.project.NumSystems, kMaxSystems);
    // Back on the overview, the highlighted system is the one the commands act on.
    ASSERT_TRUE(sixPulse->child(1)->isSelected());
    // The remove command still asks first, for the node highlighted after the refused add.
    messages.answers = {ButtonNo};
    find<QPushButton>("btnRemoveSystem")->click();
    EXPECT_EQ(messages.shown.back().text, "Remove System?");
}

TEST_F(SystemsFlow, ContextMenuActsOnTheNodeItWasOpenedOn) {
    addThroughEditor("A", SeriesAlder, "10", "rbSystem6P");
    addThroughEditor("B", SeriesAlder, "20", "rbSystem6P");
    addThroughEditor("C", SeriesAlder, "30", "rbSystem6P");
    step3()->selectSystemNode(1);
    ASSERT_EQ(label("lblMainIdentificationValue"), "A");

    auto* tree = find<QTreeWidget>("tvwSystems");
    // Node C is the third child of the 6-pulse category. A is selected first, so the menu must
    // move the selection to C.
    QTreeWidgetItem* nodeC = categoryItem(CategorySixPulse)->child(2);
    const QPoint at = tree->visualItemRect(nodeC).center();
    // QTest mouse events do not produce a context-menu event, so the signal is emitted directly
    // after the right-button press and release.
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, at);
    emit tree->customContextMenuRequested(at);
    EXPECT_TRUE(nodeC->isSelected());
    EXPECT_EQ(label("lblMainIdentificationValue"), "C");
    // The popup is closed and its actions are triggered directly instead of through the menu.
    find<QMenu>("pmnSystems")->hide();

    messages.answers = {ButtonYes};
    // The remove action acts on C, the right-clicked node, so A and B keep slots 1 and 2.
    find<QAction>("mnuRemoveSystem")->trigger();
    ASSERT_EQ(state.project.NumSystems, 2);
    EXPECT_EQ(state.project.Systems[1].description, "A");
    EXPECT_EQ(state.project.Systems[2].description, "B");

    // Edit from the menu opens the right-clicked system, not the one selected before.
    step3()->selectSystemNode(1);
    // Only the signal is emitted this time, with no mouse press. The edit action must still open
    // B, not A, which is selected.
    QTreeWidgetItem* nodeB = categoryItem(CategorySixPulse)->child(1);
    emit tree->customContextMenuRequested(tree->visualItemRect(nodeB).center());
    find<QMenu>("pmnSystems")->hide();
    find<QAction>("mnuEditSystem")->trigger();
    EXPECT_EQ(find<QLineEdit>("SystemIndentification")->text(), "B");
}

TEST_F(SystemsFlow, DraggedOrderIsTheSavedOrderAndSurvivesReloading) {
    addThroughEditor("First", SeriesAlder, "10", "rbSystem6P");
    addThroughEditor("Second", SeriesAlder, "20", "rbSystem6P");
    addThroughEditor("Third", SeriesAlder, "30", "rbSystem6P");
    QTreeWidgetItem* sixPulse = categoryItem(CategorySixPulse);
    CategoryTree* wrapper = step3()->tree().wrapper();
    // Drops are limited to the node's own category: a 6-pulse system cannot go onto the
    // active-filter category.
    EXPECT_FALSE(wrapper->canDrop(sixPulse->child(2), categoryItem(CategoryActiveFilter)));
    // Dropping Third onto the first child puts it first, giving the order Third, First, Second.
    ASSERT_TRUE(wrapper->drop(sixPulse->child(2), sixPulse->child(0)));
    EXPECT_EQ(sixPulse->child(0)->text(0), "Third");

    // The order the tree shows is the model's at once: the file is written in it.
    const std::string text = ProjectFileText(state.project, "today");
    // A missing key gives npos, the largest size_t, so the two less-than checks fail if any of the
    // three names is absent.
    const size_t third = text.find("APP=Third");
    EXPECT_LT(third, text.find("APP=First"));
    EXPECT_LT(text.find("APP=First"), text.find("APP=Second"));

    Project reloaded;
    RecordingMessages quiet;
    // A separate Project and message recorder keep the reload apart from the wizard's state and
    // the fixture's messages.
    ASSERT_TRUE(ReadProjectText(text, ReadingPass::Load, reloaded, quiet));
    EXPECT_EQ(reloaded.Systems[1].description, "Third");
    // Slots follow the dragged order: Third in 1, First in 2, Second in 3.
    EXPECT_EQ(reloaded.Systems[3].description, "Second");
}

TEST_F(SystemsFlow, CategoryTotalsAndStepFourFiguresMatchTheEngine) {
    // Two systems of 10 hp each, whose unit counts are then set to 2 and 3.
    for (double hp : {10.0, 10.0})
        addSystem(hp, 0);
    state.project.Systems[1].unitCount = 2;
    state.project.Systems[2].unitCount = 3;
    // The counts were changed in the state, not through the UI, so the tree is rebuilt before the
    // category figures are read.
    step3()->rebuildSystemsTree();
    // Making the category node current shows the category tab: 2 + 3 = 5 units and 2×10 + 3×10 =
    // 50.0 hp in total.
    find<QTreeWidget>("tvwSystems")->setCurrentItem(categoryItem(CategorySixPulse));
    auto* tabs = find<QTabWidget>("tpcSystems");
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "6 Pulse Systems:");
    EXPECT_EQ(label("lblAggrNumberOfSystemsValue"), "5");
    EXPECT_EQ(label("lblAggrTotalPowerValue"), "50.0");

    // After editing A116 and A115 and refreshing, each PCC2 figure on step 4 must equal the aside
    // estimate formatted to one decimal.
    typeAndLeave("A116", "100");
    typeAndLeave("A115", "20.0");
    wizard->refreshProject();
    const PccFigures t = estimateAside().totals[PCC2];
    EXPECT_EQ(label("lblStep5ITddPcc2Value").toStdString(), FormatNumber(t.currentThd, 1, services.format));
    EXPECT_EQ(label("lblStep5AmpsFundamentalPcc2Value").toStdString(),
              FormatNumber(t.fundamentalAmps, 1, services.format));
    EXPECT_EQ(label("lblStep5IscLoadPcc2Value").toStdString(), FormatNumber(t.iscToLoad, 1, services.format));
    EXPECT_FALSE(find("pnlStep5Note")->isHidden());
    EXPECT_EQ(label("lblStep5GeneralPcc2Value"), t.ieee519General ? QString("Yes") : QString("No"));
}

// A project whose totals fault tells it once per recalculation, whether or not its system is the
// current one, and the step-4 figures keep what they showed.
TEST_F(SystemsFlow, ACalculationErrorIsToldOncePerRecalculation) {
    // A working system first, so the fundamental label holds a real figure before the fault.
    addSystem(100);
    wizard->refreshProject();
    // The fundamental figure from the last good calculation, which each faulting refresh must
    // leave in place.
    const QString fundamental = label("lblStep5AmpsFundamentalPcc2Value");
    state.project.Systems[1].configurationCode = 14; // a configuration without a spectrum
    // The loop runs once with no current system (-1) and once with system 1 current. Both must
    // report the fault.
    for (const int current : {-1, 1}) {
        SCOPED_TRACE(current);
        state.project.CurrentSystem = current;
        messages.shown.clear();
        wizard->refreshProject();
        // Each refresh adds one error message: one after the first refresh and two after the
        // second, with none dropped as repeats.
        EXPECT_EQ(messages.texts(), std::vector<std::string>{kCalculationError0001});
        wizard->refreshProject();
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{kCalculationError0001, kCalculationError0001}));
        EXPECT_EQ(label("lblStep5AmpsFundamentalPcc2Value"), fundamental);
    }
}

TEST_F(SystemsFlow, TotalLoadInKilowatts) {
    state.project.PowerUnitsKW = true;
    // Powers are passed in hp through KWtoHP. With kW units the step-4 load label shows the total
    // as "30 kW", with no decimals.
    addSystem(KWtoHP(7.5), 2, 1);
    addSystem(KWtoHP(15), 1, 1);
    wizard->refreshProject();
    EXPECT_EQ(label("lblStep5LoadValue"), "30 kW");
}

TEST_F(SystemsFlow, TotalGraphsAndPrintProject) {
    wizard->goToStep(SheetStep4);
    // With no systems, the total-graphs button asks whether to add one. Answering No leaves the
    // graph panel hidden.
    messages.answers = {ButtonNo};
    find<QPushButton>("btnStep5HarmonicGraphsTotalSystem")->click();
    EXPECT_EQ(
        messages.shown.back().text,
        "This project does not contain any systems, would you like to add a system to the active project?");
    EXPECT_TRUE(find("GraphPanel2")->isHidden());

    addSystem(100);
    wizard->refreshProject();
    find<QPushButton>("btnStep5HarmonicGraphsTotalSystem")->click();
    // With a system, the graph panel replaces the step pages and the button panel, and BitBtn1
    // brings the pages back.
    EXPECT_FALSE(find("GraphPanel2")->isHidden());
    EXPECT_TRUE(find("PageControl1")->isHidden());
    EXPECT_TRUE(find("ButtonPanel")->isHidden());
    find<QPushButton>("BitBtn1")->click();
    EXPECT_TRUE(find("GraphPanel2")->isHidden());
    EXPECT_FALSE(find("PageControl1")->isHidden());

    wizard->goToStep(SheetStep3);
    // With ProjectActive set, printing moves to sheet 5, opens the print dialog once, and shows no
    // new message.
    state.project.ProjectActive = true;
    const size_t shownBefore = messages.shown.size();
    find<QPushButton>("btnPrintProject")->click();
    EXPECT_EQ(find<QTabWidget>("PageControl1")->currentIndex(), SheetStep5);
    EXPECT_EQ(printerDialogs.shown, 1); // the report was built and the print dialog asked
    EXPECT_EQ(messages.shown.size(), shownBefore);
}

TEST_F(SystemsFlow, TheReportShowsWhatStepFourShowsInTheChosenLayout) {
    addThroughEditor("Raw water", SeriesBirch, "150", "rbSystem18P");
    addThroughEditor("Filters", SeriesAlder, "40", "rbSystem6P");
    wizard->goToStep(SheetStep4);
    ReportDocument report = wizard->buildReport();
    // Eight pages: one summary, one of total graphs, then three for each of the two systems (2 +
    // 3×2).
    ASSERT_EQ(report.pages.size(), 8u); // summary, total graphs, three pages per system
    const ReportTable* summary = report.pages[0].table("HARMONIC_SUMMARY_M1");
    ASSERT_NE(summary, nullptr);
    // The summary table's last row must carry the same current THD (column 1) and Isc-to-load
    // (column 3) strings that step 4 shows.
    EXPECT_EQ(summary->rows.back()[1], label("lblStep5ITddPcc2Value").toStdString());
    EXPECT_EQ(summary->rows.back()[3], label("lblStep5IscLoadPcc2Value").toStdString());
    // Pages in the tree's order: the 6-pulse category comes before the 18-pulse one.
    EXPECT_EQ(report.pages[2].systemIndex, 2);
    EXPECT_EQ(report.pages[5].systemIndex, 1);

    wizard->goToStep(SheetStep5);
    // The PAGE_R1 layout gives a one-page report.
    find<QRadioButton>("PAGE_R1")->click();
    EXPECT_EQ(wizard->buildReport().pages.size(), 1u);
}

} // namespace

namespace {

// What the wizard shows for a project file equals what the command line computes from it.
TEST_F(SystemsFlow, FiguresOnScreenMatchTheHeadlessEstimate) {
    // The example project is opened twice: once into the wizard's state and once into a separate
    // Project estimated without the UI.
    const std::string file = std::string(QUELLIX_FIXTURES_DIR) + "/../../examples/hvac-retrofit.QLXProj";
    ASSERT_TRUE(OpenProject(file, state.project, messages, ReadingPasses::LoadOnly));
    wizard->showProject();
    step3()->rebuildSystemsTree();
    wizard->refreshProject();

    Project headless;
    RecordingMessages quiet;
    // The quiet recorder keeps the headless load's messages out of the fixture's list.
    ASSERT_TRUE(OpenProject(file, headless, quiet, ReadingPasses::LoadOnly));
    const ProjectEstimate estimate = EstimateProject(headless, state.limits, quiet);

    auto shown = [&](const QString& name) { return label(name.toUtf8().constData()).toStdString(); };
    for (int pcc : {1, 2}) {
        // PCC numbers 1 and 2 map to totals indexes 0 and 1. Label names are built as, for
        // example, "lblStep5ITddPcc" + "2" + "Value".
        const PccFigures& f = estimate.totals[static_cast<size_t>(pcc - 1)];
        const QString p = QString::number(pcc);
        EXPECT_EQ(shown("lblStep5AmpsFundamentalPcc" + p + "Value"),
                  FormatNumber(f.fundamentalAmps, 1, services.format));
        EXPECT_EQ(shown("lblStep5AmpsHarmonicsPcc" + p + "Value"),
                  FormatNumber(f.harmonicAmps, 1, services.format));
        EXPECT_EQ(shown("lblStep5IscLoadPcc" + p + "Value"), FormatNumber(f.iscToLoad, 1, services.format));
        // Step 4 is compared with voltageThdShown, while the per-system check below uses
        // voltageThd.
        EXPECT_EQ(shown("lblStep5VThdPcc" + p + "Value"),
                  FormatNumber(f.voltageThdShown, 1, services.format));
        EXPECT_EQ(shown("lblStep5ITddPcc" + p + "Value"), FormatNumber(f.currentThd, 1, services.format));
        EXPECT_EQ(shown("lblStep5GeneralPcc" + p + "Value"), f.ieee519General ? "Yes" : "No");
        EXPECT_EQ(shown("lblStep5IecPcc" + p + "Value"), f.iec ? "Yes" : "No");
        EXPECT_EQ(shown("PCC" + p + "LOAD"),
                  FormatNumber(f.transformerLoadPercent, 1, services.format) + " %");
    }
    EXPECT_EQ(label("ErrorMessage").toStdString(), estimate.message);

    // each system's own figures on the overview
    for (const SystemEstimate& system : estimate.systems) {
        // Selecting each system's node fills the overview with that system's figures: pcc[1] is
        // PCC2 and pcc[0] is PCC1.
        step3()->selectSystemNode(system.index);
        EXPECT_EQ(shown("lblITddPcc2Value"), FormatNumber(system.pcc[1].currentThd, 1, services.format));
        EXPECT_EQ(shown("lblAmpsFundamentalPcc2Value"),
                  FormatNumber(system.pcc[1].fundamentalAmps, 1, services.format));
        EXPECT_EQ(shown("lblVThdPcc1Value"), FormatNumber(system.pcc[0].voltageThd, 1, services.format));
    }
}

} // namespace

namespace {

// What the refresh shows in each named label, built from the named texts in the order the labels
// are filled: the pages fill typed labels, and each must be the one its object name says. The
// figures are those of the project estimated aside, as the command line estimates it.
std::map<std::string, std::string> ExpectedLabelTexts(WizardFixture& f, TotalsOutcome outcome) {
    // The aside estimate must have the expected outcome. A mismatch is recorded without stopping,
    // so the map is still built.
    const ProjectEstimate estimate = f.estimateAside();
    EXPECT_EQ(estimate.outcome, outcome);
    const Project& project = f.state.project;
    const NumberFormat& format = f.services.format;
    std::map<std::string, std::string> expected;
    // A later group overwrites an earlier entry of the same name, so the call order below must
    // match the order in which the refresh fills the labels.
    auto apply = [&](const LabelTexts& labels) {
        for (const LabelText& label : labels)
            expected[label.name] = label.text;
    };
    apply({{"lblContributionLoadUnits", project.PowerUnitsKW ? "kW" : "HP"}});
    apply(TotalsLabels(estimate, format));
    apply(ProjectSummaryLabels(estimate, project.PowerUnitsKW, format));
    // Single-system and contribution labels are added only when the current system has an
    // estimate, so with no current system they are left out.
    if (const SystemEstimate* system = estimate.system(project.CurrentSystem)) {
        apply(SingleSystemLabels(*system, format));
        apply(ContributionLabels(project, project.CurrentSystem, f.wizard->context().estimates().supply(),
                                 system->network, format));
    }
    // An empty project uses the empty transformer-load texts instead of ones computed from totals.
    apply(outcome == TotalsOutcome::NoSystems ? EmptyTransformerLoadLabels(format)
                                              : TransformerLoadLabels(estimate, format));
    return expected;
}

TEST_F(SystemsFlow, EveryResultLabelShowsTheTextOfItsName) {
    const std::string file = std::string(QUELLIX_FIXTURES_DIR) + "/../../examples/hvac-retrofit.QLXProj";
    ASSERT_TRUE(OpenProject(file, state.project, messages, ReadingPasses::LoadOnly));
    wizard->showProject();
    step3()->rebuildSystemsTree();
    // Selecting node 2 before refreshing makes system 2 current, so its single-system labels are
    // among those expected.
    step3()->selectSystemNode(2);
    wizard->refreshProject();
    ASSERT_EQ(state.project.CurrentSystem, 2);
    const auto expected = ExpectedLabelTexts(*this, TotalsOutcome::Completed);
    // Eighty distinct label names in all. A change in how many labels the refresh fills shows up
    // here.
    EXPECT_EQ(expected.size(), 80u);
    for (const auto& [name, text] : expected)
        EXPECT_EQ(label(name.c_str()).toStdString(), text) << name;
}

TEST_F(SystemsFlow, EveryResultLabelOfAnEmptyProjectShowsTheTextOfItsName) {
    state.project.PowerUnitsKW = true;
    wizard->refreshProject();
    const auto expected = ExpectedLabelTexts(*this, TotalsOutcome::NoSystems);
    for (const auto& [name, text] : expected)
        EXPECT_EQ(label(name.c_str()).toStdString(), text) << name;
    // Besides the mapped names, the empty project shows a contribution load of "0" in kW.
    EXPECT_EQ(label("lblContributionLoadValue"), "0");
    EXPECT_EQ(label("lblContributionLoadUnits"), "kW");
}

} // namespace

namespace {

TEST_F(SystemsFlow, EveryEditOfWhatTheFileStoresMarksTheProjectModified) {
    // The secondary voltage and the frequency take edits only while there are no systems.
    const struct {
        const char* field;
        int sheet;
    } inputs[] = {{"A105", SheetStep2},
                  {"A106", SheetStep2},
                  {"A111D", SheetStep2},
                  {"A114", SheetStep4},
                  {"A116", SheetStep4}};
    for (const auto& input : inputs) {
        wizard->goToStep(input.sheet);
        // Marking the history saved before each edit means the modified flag reflects that one
        // edit.
        state.history.markSaved();
        typeAndLeave(input.field, input.sheet == SheetStep2 ? "500" : "3");
        EXPECT_TRUE(state.project.ProjectModified) << input.field;
    }
    addThroughEditor("First", SeriesAlder, "10", "rbSystem6P");
    addThroughEditor("Second", SeriesAlder, "20", "rbSystem6P");
    wizard->goToStep(SheetStep3);
    state.history.markSaved();
    QTreeWidgetItem* sixPulse = categoryItem(CategorySixPulse);
    QTreeWidget* tree = find<QTreeWidget>("tvwSystems");
    // The press on Second's node arms the drag, and dropArmed completes it onto First's node, so
    // Second moves to the top of the category.
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(sixPulse->child(1)).center());
    step3()->tree().wrapper()->dropArmed(tree->visualItemRect(sixPulse->child(0)).center());
    EXPECT_EQ(sixPulse->child(0)->text(0), "Second");
    EXPECT_TRUE(state.project.ProjectModified);
}

TEST_F(SystemsFlow, ASystemWithoutACategoryIsListedAndCanBeRemoved) {
    addThroughEditor("Drive", SeriesAlder, "10", "rbSystem6P");
    // Slot 2 starts as a copy of slot 1 and is given a configuration with no category. NumSystems
    // is set by hand, so the tree must be rebuilt.
    state.project.Systems[2] = state.project.Systems[1];
    state.project.Systems[2].configurationCode = AppTwentyFourPulse; // read from a file: no category
    state.project.Systems[2].description = "Old 24 pulse";
    state.project.NumSystems = 2;
    step3()->rebuildSystemsTree();
    QTreeWidgetItem* root = find<QTreeWidget>("tvwSystems")->topLevelItem(0);
    // The uncategorised system gets a sixth category node, "Other Systems", yet SystemsInTreeOrder
    // still lists both slots.
    ASSERT_EQ(root->childCount(), 6);
    EXPECT_EQ(root->child(5)->text(0), "Other Systems");
    ASSERT_EQ(root->child(5)->childCount(), 1);
    EXPECT_EQ(root->child(5)->child(0)->text(0), "Old 24 pulse");
    EXPECT_EQ(step3()->tree().SystemsInTreeOrder(), (std::vector<int>{1, 2}));

    // The uncategorised node can be selected, shown on the overview, and removed like any other
    // system.
    step3()->selectSystemNode(2);
    EXPECT_EQ(label("lblMainIdentificationValue"), "Old 24 pulse");
    messages.answers = {ButtonYes};
    find<QPushButton>("btnRemoveSystem")->click();
    EXPECT_EQ(state.project.NumSystems, 1);
}

TEST_F(SystemsFlow, ALinearLoadAfterADriveStoresNoReactor) {
    // The 18-pulse drive stores a built-in DC-link reactor, so the next add shows whether that
    // flag carries over.
    addThroughEditor("Drive", SeriesBirch, "150", "rbSystem18P");
    ASSERT_TRUE(state.project.Systems[1].dcLinkReactorBuiltIn);
    addThroughEditor("Lights", SeriesLinearLoad, "30", nullptr);
    ASSERT_EQ(state.project.NumSystems, 2);
    // The linear load stores neither a DC-link nor an AC reactor, whatever the drive before it
    // had.
    EXPECT_EQ(state.project.Systems[2].configurationCode, AppLinearLoad);
    EXPECT_FALSE(state.project.Systems[2].dcLinkReactorBuiltIn);
    EXPECT_FALSE(state.project.Systems[2].acReactorBuiltIn);
}

} // namespace
