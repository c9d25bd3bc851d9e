// The project document driving the real wizard: which edits make the project modified, what a
// no-op edit leaves in the file, a reorder kept across closing the wizard, and a new project's
// clean system editor.
#include "tests/wizard/WizardFixture.h"

#include "app/ProjectDocument.h"
#include "core/MitigationAdvisor.h"
#include "core/ProjectEstimate.h"
#include "core/SupplyFields.h"
#include "persistence/OpenProject.h"
#include "persistence/ProjectFile.h"
#include "ui/QtText.h"
#include "wizard/SystemEditorPage.h"
#include "wizard/SystemsStepPage.h"
#include "wizard/WizardProjectEditor.h"
#include "wizard/tree/CategoryTree.h"
#include "wizard/tree/SystemsTree.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace quellix;
using namespace quellix::testing;

namespace {

const QString kWaterPlant = QStringLiteral(QUELLIX_FIXTURES_DIR "/../../examples/water-plant.QLXProj");

// Returns an empty array when the file cannot be opened, so a comparison against a file that was
// never written fails instead of reading stale data.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The block of the system named `name`, from its start line to its end line.
QByteArray systemBlock(const QByteArray& file, const QByteArray& name) {
    // The name line is looked up with its line ending, CRLF first and then LF, so a name that is
    // only the start of a longer system name does not match.
    const qsizetype named = file.indexOf("APP=" + name + "\r\n") >= 0 ? file.indexOf("APP=" + name + "\r\n")
                                                                      : file.indexOf("APP=" + name + "\n");
    // An absent name gives an empty block.
    if (named < 0)
        return {};
    // The block starts at the nearest start marker before the name line and ends just before the
    // next end marker, so the result holds the start marker but not the end marker.
    const qsizetype start = file.lastIndexOf("[SYSTEM ITEM START]", named);
    const qsizetype end = file.indexOf("[SYSTEM ITEM END]", named);
    return file.mid(start, end - start);
}

// Each test works on its own copy of the water plant inside a temporary folder, so saving never
// touches the example itself.
struct ProjectChanges : WizardFixture, ::testing::Test {
    ProjectChanges() {
        state.options.showIntroScreen = false;
        state.options.specifyPcc1 = true; // the utility transformer's inputs open
        // No project is active at first; each test makes one through openFile or newProject.
        state.project.ProjectActive = false;
        // The save-file dialog always answers with no path, so a save that would ask for a file
        // name gets none.
        document.setSaveFileDialog(
            [](const QString&, const QString&, const QString&) { return std::nullopt; });
        plant = dir.filePath("water-plant.QLXProj");
        copyPlant();
    }

    // The old copy is removed first because QFile::copy does not overwrite an existing file; owner
    // read and write are then set so a later save can write the copy even if the source file was
    // read-only.
    void copyPlant() {
        QFile::remove(plant);
        QFile::copy(kWaterPlant, plant);
        QFile(plant).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    // Opens the water plant afresh, the wizard showing it; a save question is answered No.
    void openPlant() {
        // The editor is closed before opening, so the document opens the file into a closed wizard
        // and then shows it.
        editor.close();
        // One No is queued for a save question the previous project may raise; the queue is
        // cleared afterwards so a later prompt cannot take the same answer.
        messages.answers = {ButtonNo};
        document.openFile(plant, true);
        messages.answers.clear();
        ASSERT_TRUE(wizard->isVisible());
        ASSERT_FALSE(state.project.ProjectModified);
    }
    // Systems are held at indexes 1 to NumSystems; 0 stands for no system of that name. The tests
    // also compare these indexes to check the order of systems.
    int systemNamed(const std::string& name) const {
        for (int i = 1; i <= state.project.NumSystems; ++i)
            if (state.project.Systems[static_cast<size_t>(i)].description == name)
                return i;
        return 0;
    }
    // Opens the system named `name` in the editor.
    void editSystem(const std::string& name) {
        // The systems tree and its Edit button belong to step 3, so the wizard goes there before
        // selecting.
        wizard->goToStep(SheetStep3);
        const int index = systemNamed(name);
        ASSERT_GT(index, 0) << name;
        wizard->systemsPage()->selectSystemNode(index);
        find<QPushButton>("btnEditSystem")->click();
        ASSERT_TRUE(wizard->systemsPage()->editorOpen());
    }
    // The system names of the first category that holds two or more, in tree order.
    QTreeWidgetItem* categoryWithTwoSystems() {
        // The tree has one top-level item; its children are categories and their children are
        // systems. The first category with at least two systems is returned, or nullptr if there
        // is none.
        QTreeWidgetItem* root = find<QTreeWidget>("tvwSystems")->topLevelItem(0);
        for (int c = 0; c < root->childCount(); ++c)
            if (root->child(c)->childCount() >= 2)
                return root->child(c);
        return nullptr;
    }
    // Drags the second system of `category` onto the first.
    void dragSecondOntoFirst(QTreeWidgetItem* category) {
        QTreeWidget* tree = find<QTreeWidget>("tvwSystems");
        // A press on the second system starts the drag, and dropArmed at the centre of the first
        // system drops it there, so the second system moves ahead of the first.
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(category->child(1)).center());
        wizard->systemsPage()->tree().wrapper()->dropArmed(tree->visualItemRect(category->child(0)).center());
    }
    // The figures as the window shows them: the PCC2 fundamental of the total and of each system by
    // name (the file may list the systems in another order).
    std::vector<std::string> shownFundamentals(const QString& path) {
        // The estimate is made from the file on disk, not from the wizard's state, so it shows
        // what a fresh open of that file would display.
        const ProjectEstimate estimate = estimateFile(path);
        std::vector<std::string> shown = {
            "total " + FormatNumber(estimate.totals[1].fundamentalAmps, 1, services.format)};
        for (const SystemEstimate& system : estimate.systems)
            shown.push_back(system.description + " " +
                            FormatNumber(system.pcc[1].fundamentalAmps, 1, services.format));
        // Sorting makes the list independent of the order in which the file lists its systems; the
        // "total" entry sorts in with the system entries.
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    ProjectEstimate estimateFile(const QString& path) {
        Project project;
        // A separate recorder keeps messages from reading the file out of the fixture's messages,
        // which several tests expect to stay empty.
        RecordingMessages quiet;
        EXPECT_TRUE(ReadProjectFile(path.toStdString(), ReadingPass::Load, project, quiet));
        // the supply as the inputs show it after opening the file
        project.customer = project.loadedCustomer;
        // The default field parameters are applied to the supply, as the inputs do after opening a
        // file.
        TakeSupplyAsShown(project.customer, DefineFieldParameters());
        return EstimateProject(project, state.limits, quiet);
    }

    QTemporaryDir dir;
    QString plant;
    // Members are built in declaration order: the editor reopens the wizard through its callback,
    // and the document needs the editor, so the editor must be declared before the document.
    WizardProjectEditor editor{*wizard, [this] { wizard->show(); }};
    ProjectDocument document{state, messages, editor, services.format};
};

TEST_F(ProjectChanges, UpdatingASystemWithoutAChangeLeavesItsFileBlockAndFiguresAlone) {
    // The bytes and figures are taken before opening, from the copy just made, and serve as the
    // reference.
    const QByteArray before = fileBytes(plant);
    const std::vector<std::string> figures = shownFundamentals(plant);
    ASSERT_TRUE(systemBlock(before, "Sludge pumps").contains("MEF=0.945"));

    openPlant();
    editSystem("Sludge pumps");
    EXPECT_EQ(text("A112"), "0.94"); // the editor shows two decimals of the stored 0.945
    find<QPushButton>("btnUpdate")->click();
    // The editor shows 0.94, yet updating without typing must not store that rounded value or mark
    // the project modified.
    EXPECT_FALSE(state.project.ProjectModified);
    editor.close();
    // Saving an unmodified project still writes the file, so the block compared below is freshly
    // written.
    document.save();

    const QByteArray after = fileBytes(plant);
    EXPECT_EQ(systemBlock(after, "Sludge pumps"), systemBlock(before, "Sludge pumps"));
    EXPECT_EQ(shownFundamentals(plant), figures);
}

TEST_F(ProjectChanges, AnEfficiencyTheUserTypesIsStoredAsTyped) {
    // Each case gives what is typed, what the field then shows at two decimals, what the model
    // holds and the line the file gets at three decimals.
    const struct {
        const char* typed;
        const char* shown;
        double stored;
        const char* written;
    } cases[] = {
        {"0.9", "0.90", 0.9, "MEF=0.900"},
        {"0.947", "0.95", 0.947, "MEF=0.947"},
        {"0.9474", "0.95", 0.947, "MEF=0.947"}, // to the precision of the file
        {"0.2", "0.50", 0.5, "MEF=0.500"},      // out of range: corrected
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case saves the plant, so a fresh copy is made first and every case starts from the
        // unedited file.
        copyPlant();
        openPlant();
        editSystem("Sludge pumps");
        // For example, "0.9474" shows as "0.95", is held as 0.947 and is written as MEF=0.947.
        typeAndLeave("A112", c.typed);
        EXPECT_EQ(text("A112"), c.shown);
        find<QPushButton>("btnUpdate")->click();
        EXPECT_EQ(state.project.Systems[static_cast<size_t>(systemNamed("Sludge pumps"))].motorEfficiency,
                  c.stored);
        EXPECT_TRUE(state.project.ProjectModified);
        editor.close();
        document.save();
        EXPECT_TRUE(systemBlock(fileBytes(plant), "Sludge pumps").contains(c.written));
    }
}

// Walking a project through every step and updating each system without a change changes nothing:
// the saved file is what the writer makes of the project as opened.
TEST_F(ProjectChanges, WalkingEveryStepAndUpdatingEverySystemSavesTheSameFile) {
    // A fixed date is used so the saved file can be compared byte for byte with the text the
    // writer makes for the same date.
    document.setToday([] { return std::string("13.12.2026"); });
    QStringList files;
    for (const char* folder : {"/../../examples", "/cli", "/project-file"})
        for (const QFileInfo& file :
             QDir(QStringLiteral(QUELLIX_FIXTURES_DIR) + folder).entryInfoList({"*.QLXProj"}, QDir::Files))
            files << file.absoluteFilePath();
    // At least eight project files are needed across the example, CLI and project-file fixtures.
    ASSERT_GE(files.size(), 8);
    int walked = 0;
    for (const QString& original : files) {
        SCOPED_TRACE(original.toStdString());
        const QString copy = dir.filePath("walked.QLXProj");
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(original, copy));
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        editor.close();
        messages.answers = {ButtonNo};
        document.openFile(copy, true);
        messages.answers.clear();
        // A file the reader refuses leaves no active project, and one without systems has nothing
        // to walk; neither counts toward the walked total.
        if (!state.project.ProjectActive || state.project.NumSystems == 0)
            continue; // a file the reader refuses, or one there is nothing to walk in
        // Messages from opening are dropped, so the check after saving sees only what the walk and
        // the save showed.
        messages.shown.clear();
        // The expected text is made right after opening, before any step is visited.
        const std::string expected = ProjectFileText(state.project, "13.12.2026");
        // Only visiting the steps, before any editor opens, must not change the project either.
        for (const int sheet : {SheetStep1, SheetStep2, SheetStep3, SheetStep4, SheetStep5})
            wizard->goToStep(sheet);
        for (int index = 1; index <= state.project.NumSystems; ++index) {
            wizard->goToStep(SheetStep3);
            wizard->systemsPage()->selectSystemNode(index);
            find<QPushButton>("btnEditSystem")->click();
            ASSERT_TRUE(wizard->systemsPage()->editorOpen()) << index;
            find<QPushButton>("btnUpdate")->click();
        }
        EXPECT_FALSE(state.project.ProjectModified);
        // No undo step may be recorded by walking or by updating unchanged systems.
        EXPECT_FALSE(state.history.stack().canUndo());
        editor.close();
        document.save();
        EXPECT_TRUE(messages.shown.empty());
        const QByteArray saved = fileBytes(copy);
        EXPECT_EQ(saved.toStdString(), expected);
        ++walked;
    }
    // This guards against every file being skipped, which would pass the loop above without
    // checking anything.
    EXPECT_GE(walked, 8);
}

// Each kind of edit marks the project modified, is one step that Undo takes back whole (the file
// the project would write is then byte-identical to the opened one) and Redo applies again.
TEST_F(ProjectChanges, EveryKindOfEditMarksTheProjectModifiedAndIsOneUndoableStep) {
    struct Case {
        std::string name;
        std::function<void()> edit;
    };
    std::vector<Case> cases;
    // The edit types "7", or "8" if the field already shows "7", so the value always changes: a
    // field showing "7" gets "8", any other gets "7".
    auto typeInto = [this](const char* field, int sheet) {
        return [this, field, sheet] {
            wizard->goToStep(sheet);
            ASSERT_TRUE(find(field)->isEnabled()) << field;
            const QString typed = text(field) == "7" ? "8" : "7";
            typeAndLeave(field, typed);
        };
    };
    // The customer fields of step 1 do not depend on the opened file, so they are collected before
    // it is opened.
    for (const char* field :
         {"ProjectName", "ContactFor", "Titlefor", "Companyfor", "AddressFor", "CityFor", "StateFor",
          "ZipFor", "CountryFor", "AreaCodeFor", "TelFor", "FaxFor", "EmailFor"})
        cases.push_back({field, typeInto(field, SheetStep1)});
    // The supply inputs the water plant leaves open: the secondary voltage and the frequency are
    // locked while the project has systems, and the entry mode closes one input of each transformer.
    openPlant();
    int supplyInputs = 0;
    for (const char* field : {"UtilityName", "A101", "A102", "A103", "A104", "A105", "A107", "A108"})
        if (find(field)->isEnabled()) {
            cases.push_back({field, typeInto(field, SheetStep2)});
            ++supplyInputs;
        }
    // At least seven of these eight inputs must be open for the water plant.
    EXPECT_GE(supplyInputs, 7);
    // The pre-existing load inputs sit on step 4.
    for (const char* field : {"A114", "A115", "A116"})
        cases.push_back({std::string("pre-existing load ") + field, typeInto(field, SheetStep4)});
    // The edit opens the Sludge pumps system, types one value and updates, so the whole edit is
    // one update.
    auto editorChange = [this](const char* field, const QString& typed) {
        return [this, field, typed] {
            editSystem("Sludge pumps");
            typeAndLeave(field, typed);
            find<QPushButton>("btnUpdate")->click();
        };
    };
    // A110 holds the unit count shown as Number of Systems.
    cases.push_back({"Number of Systems", editorChange("A110", "3")});
    cases.push_back({"motor efficiency", editorChange("A112", "0.97")});
    cases.push_back({"system name", [this] {
                         editSystem("Sludge pumps");
                         typeAndLeave("SystemIndentification", "Sludge transfer pumps");
                         find<QPushButton>("btnUpdate")->click();
                     }});
    cases.push_back({"reorder", [this] {
                         wizard->goToStep(SheetStep3);
                         QTreeWidgetItem* category = categoryWithTwoSystems();
                         ASSERT_NE(category, nullptr);
                         dragSecondOntoFirst(category);
                     }});
    // The queued Yes answers the confirmation that removal asks for.
    cases.push_back({"removal", [this] {
                         wizard->goToStep(SheetStep3);
                         wizard->systemsPage()->selectSystemNode(1);
                         messages.answers = {ButtonYes};
                         find<QPushButton>("btnRemoveSystem")->click();
                     }});
    // Turning PCC1 off and on again is also expected to change the written text and to leave
    // exactly one undo step.
    cases.push_back({"Specify PCC1 off and on", [this] {
                         wizard->goToStep(SheetStep2);
                         auto* pcc1 = find<QCheckBox>("PCC1_ENABLE");
                         pcc1->click();
                         pcc1->click();
                     }});
    cases.push_back({"Clear", [this] {
                         wizard->goToStep(SheetStep1);
                         find<QPushButton>("ClearInfo")->click();
                     }});

    // Each case reopens the plant, so every edit starts from the file as opened with an empty
    // history.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openPlant();
        // Any date string works here as long as every text being compared uses the same one; "d"
        // is used throughout.
        const std::string opened = ProjectFileText(state.project, "d");
        ASSERT_FALSE(state.history.stack().canUndo());
        c.edit();
        EXPECT_TRUE(state.project.ProjectModified);
        const std::string edited = ProjectFileText(state.project, "d");
        EXPECT_NE(edited, opened);
        // The whole edit, even a drag or a Clear, must be recorded as a single step.
        ASSERT_EQ(state.history.stack().count(), 1) << "one step";
        EXPECT_FALSE(state.history.stack().undoText().isEmpty());

        // Undo must give back text byte-identical to the opened project and clear the modified
        // flag; Redo must give back the edited text and set it again.
        state.history.stack().undo();
        EXPECT_EQ(ProjectFileText(state.project, "d"), opened);
        EXPECT_FALSE(state.project.ProjectModified);
        state.history.stack().redo();
        EXPECT_EQ(ProjectFileText(state.project, "d"), edited);
        EXPECT_TRUE(state.project.ProjectModified);
        // and New asks whether to save it
        editor.close();
        messages.shown.clear();
        // Cancel keeps the edited project; only the question text is checked.
        messages.answers = {ButtonCancel};
        document.newProject();
        ASSERT_EQ(messages.texts(), std::vector<std::string>{"Save active project?"});
    }
}

TEST_F(ProjectChanges, AnEditTakenBackOrCancelledLeavesANewProjectUnchanged) {
    // Each case edits a new project and then brings it back to where it started, or leaves the
    // editor without adding anything.
    const struct {
        const char* name;
        std::function<void(ProjectChanges&)> edit;
    } cases[] = {
        {"name typed and erased",
         [](ProjectChanges& t) {
             t.typeAndLeave("ProjectName", "Harbour");
             t.typeAndLeave("ProjectName", "");
         }},
        {"supply typed and restored",
         [](ProjectChanges& t) {
             t.wizard->goToStep(SheetStep2);
             const QString kva = t.text("A105");
             t.typeAndLeave("A105", "2000");
             t.typeAndLeave("A105", kva);
         }},
        {"system editor cancelled",
         [](ProjectChanges& t) {
             t.wizard->goToStep(SheetStep3);
             t.find<QPushButton>("btnAddSystem")->click();
             auto* series = t.find<QComboBox>("DriveSeries");
             series->setCurrentIndex(series->findData(SeriesAlder));
             emit series->activated(series->currentIndex());
             t.typeAndLeave("A110", "3");
             t.find<QPushButton>("AddSystemGoBack")->click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor.close();
        // The queued No answers the save question the previous case's project may raise.
        messages.answers = {ButtonNo};
        document.newProject();
        ASSERT_TRUE(wizard->isVisible());
        c.edit(*this);
        // An edit that ends where it started must not leave the project marked modified.
        EXPECT_FALSE(state.project.ProjectModified);
        editor.close();
        messages.shown.clear();
        // No answer is queued, so any save question would be recorded, and the check below expects
        // none.
        messages.answers.clear();
        document.newProject();
        EXPECT_TRUE(messages.texts().empty()) << "no save question for an unchanged project";
    }
}

// The Edit menu names the step it undoes; Undo of a removal gives the system back where it was, in
// the tree, the figures and the file, and the inputs show what the project holds again.
TEST_F(ProjectChanges, UndoAndRedoFromTheMenuNameTheStepAndRestoreWhatTheWindowShows) {
    openPlant();
    const std::string opened = ProjectFileText(state.project, "d");
    // The total's label text on step 4 is kept to compare after the removal and its undo.
    const std::string total = fromQ(find<QLabel>("lblStep5AmpsFundamentalPcc2Value")->text());
    auto* undo = wizard->findChild<QAction*>("EditUndo");
    auto* redo = wizard->findChild<QAction*>("EditRedo");
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    // A freshly opened project has nothing to undo.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(undo->shortcuts().contains(QKeySequence("Ctrl+Z")));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence("Ctrl+Shift+Z")));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence("Ctrl+Y")));

    wizard->goToStep(SheetStep3);
    // The first system is removed, so Undo must put it back at index 1.
    const std::string removed = state.project.Systems[1].description;
    wizard->systemsPage()->selectSystemNode(1);
    messages.answers = {ButtonYes};
    find<QPushButton>("btnRemoveSystem")->click();
    // The action text carries the "&" mnemonic and the removed system's name in quotes.
    ASSERT_EQ(undo->text().toStdString(), "&Undo Remove System \"" + removed + "\"");
    EXPECT_NE(fromQ(find<QLabel>("lblStep5AmpsFundamentalPcc2Value")->text()), total);

    typeAndLeave("A107", "6.5"); // (the step-2 input, typed while step 3 shows)
    ASSERT_EQ(undo->text(), "&Undo Edit Customer Transformer Impedance");
    undo->trigger();
    // The first Undo takes back only the impedance edit, showing the value held before the typing.
    EXPECT_EQ(text("A107"), "5.75");
    // The second Undo takes back the removal: the text, the modified flag, the total and the
    // system's index all return to their state after opening.
    undo->trigger();
    EXPECT_EQ(ProjectFileText(state.project, "d"), opened);
    EXPECT_FALSE(state.project.ProjectModified);
    EXPECT_EQ(fromQ(find<QLabel>("lblStep5AmpsFundamentalPcc2Value")->text()), total);
    EXPECT_EQ(systemNamed(removed), 1);
    EXPECT_EQ(redo->text().toStdString(), "&Redo Remove System \"" + removed + "\"");
    // Redo applies the removal again, so the system is gone and the project is modified once more.
    redo->trigger();
    EXPECT_EQ(systemNamed(removed), 0);
    EXPECT_TRUE(state.project.ProjectModified);
}

TEST_F(ProjectChanges, AReorderIsTheProjectsOrderAcrossClosingTheWizard) {
    openPlant();
    wizard->goToStep(SheetStep3);
    QTreeWidgetItem* category = categoryWithTwoSystems();
    ASSERT_NE(category, nullptr);
    const std::string first = category->child(0)->text(0).toStdString();
    const std::string second = category->child(1)->text(0).toStdString();
    dragSecondOntoFirst(category);
    ASSERT_EQ(category->child(0)->text(0).toStdString(), second);
    // The project's own order changes as soon as the drop ends, not only when the wizard closes.
    EXPECT_LT(systemNamed(second), systemNamed(first)) << "the model holds the order at once";

    editor.close();
    // The tree is rebuilt from the project when the wizard opens again, so the kept order must
    // come from the project.
    document.showActiveProject(); // the wizard opened again
    wizard->goToStep(SheetStep3);
    category = categoryWithTwoSystems();
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->child(0)->text(0).toStdString(), second);
    EXPECT_EQ(category->child(1)->text(0).toStdString(), first);
    EXPECT_LT(systemNamed(second), systemNamed(first));

    editor.close();
    document.save();
    const QByteArray saved = fileBytes(plant);
    // The system written first in the file is the one ahead in the project's order.
    const qsizetype secondAt = saved.indexOf(QByteArray::fromStdString("APP=" + second));
    const qsizetype firstAt = saved.indexOf(QByteArray::fromStdString("APP=" + first));
    ASSERT_GE(secondAt, 0);
    EXPECT_LT(secondAt, firstAt);
}

TEST_F(ProjectChanges, ANewProjectsEditorStartsFromTheDefaults) {
    openPlant();
    editSystem("Sludge pumps"); // a Birch drive with its DC-link reactor built in
    EXPECT_EQ(find<QComboBox>("cbDCR")->currentText().toStdString(), kReactorBuiltInItemText);
    // The unit count and efficiency of the plant's system are changed, so a carry-over into the
    // new project would show.
    typeAndLeave("A110", "4");
    typeAndLeave("A112", "0.95");
    find<QPushButton>("btnUpdate")->click();
    editor.close();

    messages.answers = {ButtonNo};
    // No answers the question whether to save the modified plant.
    document.newProject();
    ASSERT_TRUE(wizard->isVisible());
    wizard->goToStep(SheetStep3);
    find<QPushButton>("btnAddSystem")->click();
    // A new system starts with one unit, not the four typed for the plant's system.
    EXPECT_EQ(text("A110"), "1");
    // as a fresh program starts it
    const FieldParameterTable defaults = DefineFieldParameters();
    EXPECT_EQ(text("A112").toStdString(),
              FormatNumber(defaults[FieldMotorEfficiency].value, 2, services.format));
    EXPECT_EQ(find<QComboBox>("DriveSeries")->currentData().toInt(), SeriesLinearLoad);
    EXPECT_NE(find<QComboBox>("cbDCR")->currentText().toStdString(), kReactorBuiltInItemText);

    // The added system must hold the same defaults the editor showed.
    find<QPushButton>("bibAddSystem")->click();
    ASSERT_EQ(state.project.NumSystems, 1);
    const DriveSystem& added = state.project.Systems[1];
    EXPECT_EQ(added.unitCount, 1);
    EXPECT_EQ(added.motorEfficiency, defaults[FieldMotorEfficiency].value);
    EXPECT_EQ(added.configurationCode, AppLinearLoad);
    EXPECT_FALSE(added.dcLinkReactorBuiltIn);
}

} // namespace

namespace {

// "What it takes to pass..." on step 4: the water plant fails IEEE 519 General at PCC2. The cheapest
// proposal, applied, is one step of the project's history: the project then passes by its own estimate,
// and Undo gives back the project as it was opened.
TEST_F(ProjectChanges, AnAppliedMitigationProposalIsOneStepThatPassesAndUndoes) {
    openPlant();
    // The opened text is kept to check that Undo returns to it.
    const std::string opened = ProjectFileText(state.project, "d");
    AdviceRequest request;
    request.limits = state.limits;
    // The advice is worked out here on the opened project with the wizard's limits, to compare
    // with what the dialog applies.
    const MitigationAdvice expected = AdviseMitigation(state.project, request);
    ASSERT_FALSE(expected.passesNow);
    ASSERT_FALSE(expected.proposals.empty());

    QStringList columns;
    QString outcome;
    int changedRows = -1;
    // The modal run reads the proposals' column headers and the outcome label, then clicks Apply
    // with the first proposal selected; the dialog's result after that click is returned.
    services.runModal = [&](QDialog& dialog) {
        auto* table = Find<QTableWidget>(&dialog, "grdAdvisorProposals");
        for (int column = 0; column < table->columnCount(); ++column)
            columns << table->horizontalHeaderItem(column)->text();
        outcome = Find<QLabel>(&dialog, "lblAdvisorOutcome")->text();
        changedRows = Find<QTableWidget>(&dialog, "grdAdvisorChanges")->rowCount();
        Find<QPushButton>(&dialog, "btnAdvisorApply")->click(); // the first proposal is selected
        return dialog.result();
    };
    wizard->goToStep(SheetStep4);
    find<QPushButton>("btnStep5WhatItTakesToPass")->click();
    ASSERT_GE(columns.size(), 2);
    EXPECT_EQ(columns[0], "Current design");
    EXPECT_EQ(columns[1], "Proposal 1");
    EXPECT_TRUE(outcome.startsWith("The cheapest designs that pass IEEE 519 General at PCC2"))
        << fromQ(outcome);

    // A second copy of the project is read from the same file and given the first proposal's
    // changes directly; the wizard's project must write the same text.
    Project proposed;
    RecordingMessages quiet;
    ASSERT_TRUE(OpenProject(fromQ(plant), proposed, quiet, ReadingPasses::LoadOnly));
    ApplyConfigurationChanges(proposed, expected.proposals.front().changes);
    EXPECT_EQ(ProjectFileText(state.project, "d"), ProjectFileText(proposed, "d"));
    SilentMessages silent;
    // The applied design must pass IEEE 519 General at PCC2 by a fresh estimate of the project.
    EXPECT_TRUE(DesignPasses(EstimateProject(state.project, state.limits, silent),
                             AdviceCriterion::Ieee519General, PCC2));
    EXPECT_TRUE(state.project.ProjectModified);

    auto* undo = wizard->findChild<QAction*>("EditUndo");
    ASSERT_NE(undo, nullptr);
    // The Undo text counts the systems the first proposal changes.
    EXPECT_EQ(undo->text(), QString("&Undo Apply Mitigation Proposal (%1 systems changed)")
                                .arg(expected.proposals.front().changes.size()));
    // One Undo takes back the whole proposal, giving back the opened text and clearing the
    // modified flag.
    undo->trigger();
    EXPECT_EQ(ProjectFileText(state.project, "d"), opened);
    EXPECT_FALSE(state.project.ProjectModified);
}

} // namespace
