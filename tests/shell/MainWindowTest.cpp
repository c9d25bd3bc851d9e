#include "shell/MainWindow.h"
#include "app/AppState.h"
#include "core/NumberFormat.h"
#include "persistence/ProjectFile.h"
#include "persistence/RecentProjects.h"
#include "persistence/SettingsStore.h"
#include "shell/Application.h"
#include "shell/HelpSystem.h"
#include "shell/InstanceChannel.h"
#include "shell/ProductInfo.h"
#include "shell/ProgramSetupDialog.h"
#include "shell/ShellImages.h"
#include "shell/SplashWindow.h"
#include "tests/shell/HandOverWhileServing.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestServices.h"
#include "tests/support/WidgetFinder.h"
#include "ui/AppServices.h"
#include "ui/QtText.h"
#include "wizard/WizardWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>

#include <sys/stat.h>

#include <functional>

using namespace quellix;
using namespace quellix::testing;

namespace {

const QString kFixtures = QStringLiteral(QUELLIX_FIXTURES_DIR);

// A main window over an in-memory settings store; modal windows are shown, handed to a script and
// closed instead of blocking.
struct MainWindowFixture : TestServices, ::testing::Test {
    MainWindowFixture() {
        settings.WriteBoolean("PROGRAM", "QHX_32", false); // not the first run
        services.runModal = [this](QDialog& dialog) {
            modal.push_back(dialog.objectName());
            dialog.show();
            int result = QDialog::Rejected;
            if (modalScript)
                result = modalScript(dialog);
            if (dialog.isVisible())
                dialog.done(result);
            return result;
        };
        state.programFolder = dir.path().toStdString();
        window = std::make_unique<MainWindow>(state, services, help);
        QObject::connect(&window->document(), &ProjectDocument::recentProjectsChanged, window.get(),
                         [this] { opened.push_back(QFileInfo(toQ(state.recentProjects[0])).fileName()); });
        window->show();
    }

    QString copyFixture(const QString& name, const QString& as) {
        const QString target = dir.filePath(as);
        QFile::copy(kFixtures + "/cli/" + name, target);
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    QString status(int i) { return Find<QLabel>(window.get(), QString("StatusPanel%1").arg(i))->text(); }
    QAction* action(const char* name) { return Find<QAction>(window.get(), name); }

    QTemporaryDir dir;
    MemorySettingsStore store;
    Settings settings{store};
    AppState state{settings};
    HelpSystem help{shell, QDir::tempPath() + "/no-help-here"};
    std::vector<QString> modal;
    std::function<int(QDialog&)> modalScript;
    std::unique_ptr<MainWindow> window;
    // The names of the files opened, in order, as the recent list took them.
    QStringList opened;
};

// Program Setup shown as exec() shows it, application modal, while `during` runs.
int WhileProgramSetupIsModal(QDialog& dialog, const std::function<void()>& during) {
    dialog.hide();
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    during();
    return QDialog::Rejected;
}

TEST_F(MainWindowFixture, ProjectLifeCycleWithTheSaveQuestion) {
    EXPECT_EQ(status(3), "Not Active");
    EXPECT_EQ(status(2), "Project Type: <Not Defined>");

    action("NewProject")->trigger();
    EXPECT_TRUE(messages.shown.empty()); // nothing to save yet
    EXPECT_EQ(modal, std::vector<QString>{"TFANFORM"});
    EXPECT_EQ(status(3), "Active");
    EXPECT_EQ(status(2), "Project Type: Multi System Project");
    EXPECT_EQ(status(1), "Project Name: <No Name>");

    // an edit in the wizard makes the project modified
    QLineEdit* name = Find<QLineEdit>(&window->wizard(), "ProjectName");
    QTest::keyClicks(name, "Pump Station");
    EXPECT_TRUE(state.project.ProjectModified);
    EXPECT_EQ(status(1), "Project Name: Pump Station");

    messages.answers = {ButtonCancel};
    action("NewProject")->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Save active project?");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(messages.shown[0].buttons, ButtonYes | ButtonNo | ButtonCancel);
    EXPECT_EQ(modal.size(), 1u); // cancelled: no new project
    EXPECT_EQ(name->text(), "Pump Station");

    // Yes on a project without systems: Save refuses, and the command still goes on
    messages.answers = {ButtonYes};
    action("closeproject")->trigger();
    EXPECT_EQ(messages.shown.back().text, "This project does not contain any systems!");
    EXPECT_EQ(status(3), "Not Active");
    EXPECT_EQ(status(1), "Project Name: <No Name>");
}

// The Edit menu of the main window takes back what was done in the wizard, and the window shows it.
TEST_F(MainWindowFixture, EditMenuUndoesAndRedoesTheProjectsSteps) {
    auto* undo = action("EditUndo");
    auto* redo = action("EditRedo");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    window->document().openFile(copyFixture("six-pulse-example.QLXProj", "plant.QLXProj"), false);
    ASSERT_TRUE(state.project.ProjectActive);
    const std::string name = state.project.customer.projectName;
    state.project.customer.projectName = "Harbour";
    state.history.record("Edit Project Name", "ProjectName");
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "&Undo Edit Project Name");
    EXPECT_TRUE(state.project.ProjectModified);

    undo->trigger();
    EXPECT_EQ(state.project.customer.projectName, name);
    EXPECT_FALSE(state.project.ProjectModified);
    EXPECT_EQ(status(1).toStdString(), "Project Name: " + name);
    EXPECT_EQ(redo->text(), "&Redo Edit Project Name");
    redo->trigger();
    EXPECT_EQ(state.project.customer.projectName, "Harbour");
    EXPECT_EQ(status(1), "Project Name: Harbour");
}

TEST_F(MainWindowFixture, SaveAndSaveAsNeedAnActiveProjectWithSystems) {
    const std::string noProject = "There is currently no active project. Start a new project by clicking on "
                                  "the \"New Project\" button.";
    action("btnSave")->trigger();
    action("SaveAs")->trigger();
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{noProject, noProject}));

    action("NewProject")->trigger();
    messages.answers = {ButtonNo};
    action("SaveAs")->trigger();
    EXPECT_EQ(
        messages.shown.back().text,
        "This project does not contain any systems, would you like to add a system to the active project?");
    EXPECT_EQ(messages.shown.back().buttons, ButtonYes | ButtonNo);
    EXPECT_TRUE(fileDialogs.asked.empty());
}

TEST_F(MainWindowFixture, OpenThenSaveAsWithTheExtensionFixedAndTheOverwriteQuestion) {
    const QString file = copyFixture("isc-mode-kw-preexisting.QLXProj", "plant.QLXProj");
    fileDialogs.answers = {file};
    action("Openfilebutton")->trigger();
    EXPECT_EQ(fileDialogs.asked[0].title, "Open Tarnwell Quellix File");
    EXPECT_EQ(window->windowTitle(), "Quellix: plant.QLXProj");
    EXPECT_EQ(status(3), "Active");
    EXPECT_EQ(state.project.NumSystems, 2);
    EXPECT_TRUE(state.project.PowerUnitsKW); // the file's units become the program's
    EXPECT_EQ(Find<QLineEdit>(&window->wizard(), "ProjectName")->text(), "Pre-existing load");
    EXPECT_EQ(ReadRecentProjects(settings)[0], QFileInfo(file).absoluteFilePath().toStdString());
    EXPECT_FALSE(state.project.ProjectModified);

    fileDialogs.answers = {dir.filePath("report.txt")};
    action("SaveAs")->trigger();
    EXPECT_EQ(fileDialogs.asked[1].title, "Save Tarnwell Quellix File");
    EXPECT_EQ(fileDialogs.asked[1].directoryOrProposed, dir.filePath("plant"));
    const QString saved = dir.filePath("report.QLXProj");
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(state.project.ProjectFileName, saved.toStdString());
    EXPECT_EQ(ReadRecentProjects(settings)[0], saved.toStdString());
    EXPECT_EQ(window->windowTitle(), "Quellix: plant.QLXProj"); // Save As keeps the caption

    // an existing name asks first; No writes nothing
    QFile(saved).resize(0);
    fileDialogs.answers = {saved};
    messages.answers = {ButtonNo};
    action("SaveAs")->trigger();
    EXPECT_EQ(messages.shown.back().text, (saved + " already exists!\rOverwrite file?").toStdString());
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::Warning);
    EXPECT_EQ(QFileInfo(saved).size(), 0);
}

TEST_F(MainWindowFixture, CancelledOpenKeepsTheActiveProject) {
    action("NewProject")->trigger();
    fileDialogs.answers = {QString()};
    action("Openfilebutton")->trigger();
    EXPECT_TRUE(state.project.ProjectActive);
    EXPECT_EQ(status(3), "Active");

    action("closeproject")->trigger();
    messages.answers = {ButtonYes};
    action("ActiveProject")->trigger();
    EXPECT_EQ(messages.shown.back().text,
              "There is currently no active project. Would you like to start a new project?");
    EXPECT_EQ(messages.shown.back().buttons, ButtonYes | ButtonCancel);
    EXPECT_TRUE(state.project.ProjectActive); // Yes started a new one
}

TEST_F(MainWindowFixture, NewProjectAfterAnotherShowsOnlyItsOwnFigures) {
    const QString file = copyFixture("six-pulse-example.QLXProj", "plant.QLXProj");
    fileDialogs.answers = {file};
    action("Openfilebutton")->trigger();
    ASSERT_GT(state.project.NumSystems, 0);
    WizardWindow& wizard = window->wizard();
    auto label = [&](const char* name) { return Find<QLabel>(&wizard, name)->text(); };
    ASSERT_NE(label("lblStep5LoadValue"), "0 HP");

    action("closeproject")->trigger();
    action("NewProject")->trigger();
    EXPECT_EQ(label("lblStep5LoadValue"), "0 HP");
    EXPECT_EQ(label("lblStep5KvaPcc1Value").toStdString(),
              FormatNumber(state.project.customer.KVA1, 0, NumberFormat{}));
    EXPECT_EQ(label("lblStep5AmpsFundamentalPcc2Value"), "0.0");
    for (const char* verdict :
         {"lblStep5SpecialPcc2Value", "lblStep5GeneralPcc2Value", "lblStep5IecPcc2Value"})
        EXPECT_EQ(label(verdict), "N/A") << verdict;
    EXPECT_EQ(label("PCC2LOAD"), "0.0 %");
    EXPECT_EQ(Find<QLabel>(&wizard, "ErrorMessage")->text(), "");
}

TEST_F(MainWindowFixture, AFreshProgramAddsItsFirstSystemFromTheDefaults) {
    QString efficiency;
    modalScript = [&](QDialog&) {
        WizardWindow& wizard = window->wizard();
        wizard.goToStep(SheetStep3);
        Find<QPushButton>(&wizard, "btnAddSystem")->click();
        efficiency = Find<QLineEdit>(&wizard, "A112")->text();
        Find<QPushButton>(&wizard, "bibAddSystem")->click();
        return QDialog::Accepted;
    };
    action("NewProject")->trigger();
    EXPECT_EQ(efficiency, "0.92");
    ASSERT_EQ(state.project.NumSystems, 1);
    EXPECT_DOUBLE_EQ(state.project.Systems[1].motorEfficiency, 0.92);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(MainWindowFixture, ProgramSetupShowsAndKeepsWhatStepTwoChose) {
    bool shownChecked = false;
    modalScript = [&](QDialog& dialog) {
        if (dialog.objectName() == "TFANFORM") {
            auto& wizard = static_cast<WizardWindow&>(dialog);
            wizard.goToStep(SheetStep2);
            auto* pcc1 = Find<QCheckBox>(&wizard, "PCC1_ENABLE");
            if (!pcc1->isChecked())
                pcc1->click();
            return QDialog::Accepted;
        }
        shownChecked = Find<QCheckBox>(&dialog, "L5")->isChecked();
        Find<QPushButton>(&dialog, "OkButton")->click();
        return QDialog::Accepted;
    };
    action("NewProject")->trigger();
    ASSERT_TRUE(state.options.specifyPcc1);
    action("dxBarButton1")->trigger(); // Program Setup
    EXPECT_TRUE(shownChecked);
    EXPECT_TRUE(state.options.specifyPcc1);
    EXPECT_TRUE(settings.ReadBoolean("PROGRAM", "L51", false));
}

TEST_F(MainWindowFixture, ClosingTheMainWindowClosesEveryOtherWindow) {
    action("Calculator")->trigger();
    QWidget* calculator = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window.get() && w->isVisible() && w->objectName() != "TFANFORM")
            calculator = w;
    ASSERT_NE(calculator, nullptr);
    window->close();
    EXPECT_FALSE(calculator->isVisible());
}

TEST_F(MainWindowFixture, RecentEntryShowsAnAmpersandAsItIs) {
    const QString file = copyFixture("six-pulse-example.QLXProj", "R&D plant.QLXProj");
    AddRecentProject(state.recentProjects, file.toStdString(), settings);
    window->rebuildRecentMenu();
    // "&&" is how a menu shows one "&" instead of underlining the next letter.
    EXPECT_EQ(action("HIS1")->text(), QString(file).replace("&", "&&"));
    action("HIS1")->trigger();
    EXPECT_EQ(state.project.ProjectFileName, file.toStdString());
}

TEST_F(MainWindowFixture, RecentMenuKeepsSlotsAndReportsVanishedFiles) {
    const QString a = copyFixture("six-pulse-example.QLXProj", "a.QLXProj");
    const QString b = copyFixture("active-filter.QLXProj", "b.QLXProj");
    for (const QString& path : {a, b, a})
        AddRecentProject(state.recentProjects, path.toStdString(), settings);
    window->rebuildRecentMenu();
    EXPECT_TRUE(action("HIS1")->isVisible());
    EXPECT_EQ(action("HIS1")->text(), a);
    EXPECT_EQ(action("HIS2")->text(), b);
    EXPECT_FALSE(action("HIS3")->isVisible()); // the copy of a leaves a gap
    EXPECT_FALSE(action("HIS4")->isVisible());

    action("HIS2")->trigger();
    EXPECT_EQ(window->windowTitle(), "Quellix: b.QLXProj");
    EXPECT_EQ(modal.back(), "TFANFORM");

    QFile::remove(a);
    action("HIS1")->trigger();
    EXPECT_EQ(messages.shown.back().text, "File does not exist!");
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::Error);
    EXPECT_FALSE(state.project.ProjectActive);
}

// A handed-over name that is a pipe or a device is refused at once, and the files after it still open.
TEST_F(MainWindowFixture, HandedOverPipesAndDevicesAreRefusedWithoutWaiting) {
    const QString pipe = dir.path() + "/pipe.QLXProj";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString file = copyFixture("six-pulse-example.QLXProj", "after.QLXProj");
    window->openHandedOverProjects({pipe, "/dev/zero", file});
    std::vector<std::string> errors;
    for (const auto& shown : messages.shown)
        if (shown.icon == MessageIcon::Error)
            errors.push_back(shown.text);
    EXPECT_EQ(errors, (std::vector<std::string>{std::string(kNotAFileMessage) + "\n" + pipe.toStdString(),
                                                std::string(kNotAFileMessage) + "\n/dev/zero"}));
    EXPECT_EQ(opened, QStringList{"after.QLXProj"});
    EXPECT_EQ(window->windowTitle(), "Quellix: after.QLXProj");
}

TEST_F(MainWindowFixture, HandOffRequestOpensTheFileAndClosesTheWizard) {
    const QString file = copyFixture("six-pulse-example.QLXProj", "handed.QLXProj");

    // the user has unsaved edits and cancels the question: the request is dropped
    action("NewProject")->trigger();
    state.project.ProjectModified = true;
    messages.answers = {ButtonCancel};
    window->openHandedOverProjects({file});
    EXPECT_EQ(messages.shown.back().text, "Save active project?");
    EXPECT_EQ(state.project.ProjectFileName, "");
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());

    // while the wizard is open, the handed file replaces the project and the wizard closes
    state.project.ProjectModified = false;
    window->wizard().show();
    ASSERT_EQ(QApplication::activeModalWidget(), &window->wizard());
    window->openHandedOverProjects({file});
    EXPECT_EQ(opened, QStringList{"handed.QLXProj"}); // once: the cancelled request stays dropped
    EXPECT_EQ(window->windowTitle(), "Quellix: handed.QLXProj");
    EXPECT_FALSE(window->wizard().isVisible());
    EXPECT_TRUE(state.project.ProjectActive);

    // while Program Setup is open the request waits, and is taken once it has finished and the
    // command that showed it is over
    const QString second = copyFixture("active-filter.QLXProj", "second.QLXProj");
    modalScript = [&](QDialog& dialog) {
        return WhileProgramSetupIsModal(dialog, [&] { window->openHandedOverProjects({second}); });
    };
    action("dxBarButton1")->trigger();
    modalScript = nullptr;
    EXPECT_EQ(window->windowTitle(), "Quellix: handed.QLXProj");
    QSignalSpy openedSignal(&window->document(), &ProjectDocument::recentProjectsChanged);
    ASSERT_TRUE(openedSignal.wait(5000));
    EXPECT_EQ(window->windowTitle(), "Quellix: second.QLXProj");

    // several files at once are opened in order; one that is gone is reported and the rest go on
    const QString third = copyFixture("six-pulse-example.QLXProj", "third.QLXProj");
    const QString gone = dir.path() + "/gone.QLXProj";
    opened.clear();
    messages.shown.clear();
    window->openHandedOverProjects({file, gone, third});
    EXPECT_EQ(opened, (QStringList{"handed.QLXProj", "third.QLXProj"}));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"File does not exist!\n" + gone.toStdString()});
    EXPECT_EQ(window->windowTitle(), "Quellix: third.QLXProj");
}

// Second starts in quick succession, some while Program Setup is open and one while the files before
// it are still waiting: every file is opened, in the order the starts handed them over, and every
// start is answered without waiting for the files to open.
TEST_F(MainWindowFixture, ABurstOfHandOffsOpensEveryFileInOrder) {
    const QString socketPath = dir.filePath("Quellix.socket");
    InstanceServer server(socketPath);
    ASSERT_EQ(server.listen(), "");
    window->takeHandOffsFrom(server);
    QStringList files;
    for (const char* name : {"a.QLXProj", "b b.QLXProj", "c.QLXProj", "d.QLXProj", "e.QLXProj", "f.QLXProj"})
        files.append(copyFixture("six-pulse-example.QLXProj", name));
    const QString gone = dir.path() + "/gone.QLXProj";

    modalScript = [&](QDialog& dialog) {
        return WhileProgramSetupIsModal(dialog, [&] {
            EXPECT_EQ(HandOverWhileServing(socketPath, {files[0]}), "");
            EXPECT_EQ(HandOverWhileServing(socketPath, {files[1], gone, files[2]}), "");
            EXPECT_EQ(HandOverWhileServing(socketPath, {}), ""); // a start without files
            EXPECT_EQ(HandOverWhileServing(socketPath, {files[3]}), "");
            EXPECT_TRUE(opened.isEmpty());
        });
    };
    action("dxBarButton1")->trigger();
    modalScript = nullptr;
    EXPECT_TRUE(opened.isEmpty());
    // This start is served by the event loop that also takes the waiting files: it comes after them.
    EXPECT_EQ(HandOverWhileServing(socketPath, {files[4], files[5]}), "");

    EXPECT_EQ(opened,
              (QStringList{"a.QLXProj", "b b.QLXProj", "c.QLXProj", "d.QLXProj", "e.QLXProj", "f.QLXProj"}));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"File does not exist!\n" + gone.toStdString()});
    EXPECT_EQ(window->windowTitle(), "Quellix: f.QLXProj");
}

TEST_F(MainWindowFixture, ProgramSetupChangesTheUnitDefaultsOnlyWithoutAProject) {
    modalScript = [](QDialog& dialog) {
        Find<QRadioButton>(&dialog, "KW")->click();
        dialog.accept();
        return int(QDialog::Accepted);
    };
    action("dxBarButton1")->trigger();
    EXPECT_TRUE(state.project.PowerUnitsKW);
    EXPECT_EQ(Find<QComboBox>(&window->wizard(), "A106")->currentText(), "400");
    EXPECT_EQ(Find<QLineEdit>(&window->wizard(), "A109")->text(), "75.0");
    EXPECT_EQ(settings.ReadString("PROGRAM", "PS", ""), "1");

    modalScript = nullptr;
    action("NewProject")->trigger();
    Find<QLineEdit>(&window->wizard(), "A109")->setText("12.0");
    action("dxBarButton1")->trigger();
    EXPECT_EQ(Find<QLineEdit>(&window->wizard(), "A109")->text(), "12.0");
}

TEST_F(MainWindowFixture, BrochuresOpenWhenTheyAreBesideTheProgram) {
    window->openBrochure("Alder Brochure.pdf");
    EXPECT_EQ(messages.shown.back().text, "Unable to locate document!");
    QFile pdf(dir.filePath("Birch Brochure.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    Find<QAction>(window.get(), "btnAffinity")->trigger();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], QUrl::fromLocalFile(dir.filePath("Birch Brochure.pdf")));
}

// A received project whose names look like markup: every label of the program that shows one shows
// it as plain text, whichever step or sheet it is on, and the file's name keeps its "[*]" in the title.
TEST_F(MainWindowFixture, NamesThatLookLikeMarkupAreShownAsTheyAre) {
    const QString file = dir.filePath("<b>Plant [*].QLXProj");
    ASSERT_TRUE(QFile::copy(kFixtures + "/project-file/markup-names.QLXProj", file));
    fileDialogs.answers = {file};
    action("Openfilebutton")->trigger();
    ASSERT_EQ(state.project.NumSystems, 2);
    const QString projectName = "<font size=7 color=red>PASSES 519</font>";
    const QString systemName = "<b>Raw</b> water & <u>pumps</u>";

    EXPECT_EQ(window->windowHandle()->title(), "Quellix: <b>Plant [*].QLXProj");
    WizardWindow& wizard = window->wizard();
    wizard.show();
    // Every step once, with the first system chosen in the tree for the overview and the editor.
    for (const int sheet : {SheetStep1, SheetStep2, SheetStep3, SheetStep4, SheetStep5})
        wizard.goToStep(sheet);
    wizard.goToStep(SheetStep3);
    auto* tree = Find<QTreeWidget>(&wizard, "tvwSystems");
    const QList<QTreeWidgetItem*> found = tree->findItems(systemName, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    tree->setCurrentItem(found[0]);

    auto shows = [&](const char* name) { return Find<QLabel>(window.get(), name); };
    EXPECT_EQ(shows("StatusPanel1")->text(), "Project Name: " + projectName);
    auto inWizard = [&](const char* name) { return Find<QLabel>(&wizard, name); };
    wizard.goToStep(SheetStep4);
    EXPECT_EQ(inWizard("lblStep5ProjectIdentificationValue")->text(), projectName);
    EXPECT_EQ(inWizard("lblMainIdentificationValue")->text(), systemName);

    // The sweep: any label holding text from the file, shown as it is.
    const QStringList fromTheFile = {"PASSES 519", "<i>Dana", "alert(1)", "<b>Raw", "<b>Plant"};
    int labels = 0;
    for (const QWidget* top : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&wizard)}) {
        for (const QLabel* label : top->findChildren<QLabel*>()) {
            if (std::none_of(fromTheFile.begin(), fromTheFile.end(),
                             [&](const QString& tag) { return label->text().contains(tag); }))
                continue;
            ++labels;
            EXPECT_EQ(label->textFormat(), Qt::PlainText)
                << label->objectName().toStdString() << ": " << label->text().toStdString();
        }
    }
    EXPECT_GE(labels, 3); // at least the three named above
    // And as shown: the label takes the room of every character, tags included.
    QLabel* identification = inWizard("lblStep5ProjectIdentificationValue");
    EXPECT_GE(identification->sizeHint().width(),
              identification->fontMetrics().horizontalAdvance(projectName));
}

// The window system takes a window's icon (_NET_WM_ICON on X11) from the window, which has it from
// the application; the desktop entry of the same name shows the same drawing in the menus.
TEST_F(MainWindowFixture, ShowsTheApplicationIconOfItsDesktopEntry) {
    ApplyDesktopIdentity(*qApp);
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage shown = icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage drawing = SvgIcon(images::kApplicationIcon)
                               .pixmap(QSize(48, 48))
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(drawing.isNull());
    EXPECT_EQ(shown, drawing);
    EXPECT_EQ(window->wizard().windowIcon().cacheKey(), icon.cacheKey()); // and so has every other window

    EXPECT_EQ(QGuiApplication::desktopFileName(), kDesktopEntryName);
    EXPECT_TRUE(QFile::exists(kFixtures + "/../../packaging/" + kDesktopEntryName + ".desktop"));
}

// The About box and the package carry the one release.
TEST(ProductInfo, TheProgramIsTheReleaseThePackageCarries) {
    EXPECT_STREQ(kProgramVersion, QUELLIX_PROJECT_VERSION);
}

// The window of a start as the program makes it: over a fresh settings store, with the files of its
// command line, and with its splash window.
struct StartingWindow : TestServices {
    explicit StartingWindow(bool firstRun) {
        if (!firstRun)
            settings.WriteBoolean("PROGRAM", "QHX_32", false);
        splash->show();
        window.setSplash(splash);
    }
    ~StartingWindow() { delete splash; }

    MemorySettingsStore store;
    Settings settings{store};
    AppState state{settings};
    HelpSystem help{shell, QDir::tempPath() + "/no-help-here"};
    MainWindow window{state, services, help};
    QPointer<SplashWindow> splash = new SplashWindow;
};

const QString kStartupFile = kFixtures + "/cli/six-pulse-example.QLXProj";

TEST(MainWindowFirstRun, TheStartupFileOpensOnceTheFirstRunIsOver) {
    StartingWindow start(true);
    start.window.openHandedOverProjects({kStartupFile});
    start.window.show();
    auto* firstRun = Find<QTimer>(&start.window, "Timer1");
    EXPECT_TRUE(firstRun->isActive());
    EXPECT_EQ(firstRun->interval(), 1000);
    EXPECT_EQ(start.settings.ReadString("PROGRAM", "PROGRAMVERSION", ""), "1.0.2.1");
    QCoreApplication::processEvents();
    EXPECT_FALSE(start.state.project.ProjectActive); // not during the first run
    EXPECT_TRUE(start.splash && start.splash->isVisible());

    // what the first-run timer does when its second is over
    QSignalSpy opened(&start.window.document(), &ProjectDocument::recentProjectsChanged);
    start.window.finishFirstRun();
    EXPECT_FALSE(firstRun->isActive());
    EXPECT_EQ(start.settings.ReadString("PROGRAM", "QHX_32", ""), "0");
    EXPECT_TRUE(!start.splash || !start.splash->isVisible());
    ASSERT_TRUE(opened.wait(5000));
    EXPECT_TRUE(start.state.project.ProjectActive);
    EXPECT_EQ(start.window.windowTitle(), "Quellix: six-pulse-example.QLXProj");
}

// A later start with files on its command line closes the splash as its window shows, and opens them
// once the window is up; without files, the splash stays for its second.
TEST(MainWindowLaterRun, TheStartupFilesOpenOnceTheWindowShowsAndTheSplashGivesWay) {
    StartingWindow withFiles(false);
    const QString second = QDir::tempPath() + "/no-such-folder/gone.QLXProj";
    withFiles.window.openHandedOverProjects({kStartupFile, second});
    EXPECT_FALSE(withFiles.state.project.ProjectActive); // not before the window shows
    QSignalSpy opened(&withFiles.window.document(), &ProjectDocument::recentProjectsChanged);
    withFiles.window.show();
    EXPECT_TRUE(!withFiles.splash || !withFiles.splash->isVisible());
    EXPECT_FALSE(withFiles.state.project.ProjectActive); // not from inside the window's first display
    ASSERT_TRUE(opened.wait(5000));
    EXPECT_EQ(withFiles.window.windowTitle(), "Quellix: six-pulse-example.QLXProj");
    EXPECT_EQ(withFiles.messages.texts(),
              std::vector<std::string>{"File does not exist!\n" + second.toStdString()});

    StartingWindow withoutFiles(false);
    withoutFiles.window.show();
    EXPECT_TRUE(withoutFiles.splash && withoutFiles.splash->isVisible());
    auto* splashTimer = Find<QTimer>(&withoutFiles.window, "SplashTimer1");
    EXPECT_TRUE(splashTimer->isActive());
    EXPECT_EQ(splashTimer->interval(), 1000);
}

} // namespace
