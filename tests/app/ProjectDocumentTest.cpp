// The project's life cycle without a window: open, the save question, a failed open, Save As, the
// recent list and a hand-off from a second start of the program.

#include "app/ProjectDocument.h"
#include "persistence/RecentProjects.h"
#include "persistence/SettingsStore.h"
#include "tests/support/RecordingMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <deque>
#include <string>
#include <vector>

using namespace quellix;
using namespace quellix::testing;

namespace {

// The fixture folder comes from the QUELLIX_FIXTURES_DIR macro; copyFixture reads from its "cli"
// subfolder.
const QString kFixtures = QStringLiteral(QUELLIX_FIXTURES_DIR);

// Records what the document asks of the editor.
class RecordingEditor : public ProjectEditor {
public:
    explicit RecordingEditor(Project& project) : m_project(project) {}

    void edit() override { calls.push_back("edit"); }
    void close() override { calls.push_back("close"); }
    void showProject() override { calls.push_back("showProject"); }
    void showNewProject() override { calls.push_back("showNewProject"); }
    // Records the project name as the model holds it at the moment of the call, so a test can
    // check that the file was read before the editor was told.
    void showOpenedProject() override {
        calls.push_back("showOpenedProject " + m_project.customer.projectName);
    }
    void prepareToAddSystem() override { calls.push_back("prepareToAddSystem"); }

    std::vector<std::string> calls;

private:
    Project& m_project;
};

struct ProjectDocumentTest : ::testing::Test {
    ProjectDocumentTest() {
        // The program folder is the temporary folder, so the first open dialog's start folder, the
        // Documents folder, can be told apart from it.
        state.programFolder = dir.path().toStdString();
        document.setOpenFileDialog([this](const QString& title, const QString& folder,
                                          const QString& filter) { return answer(title, folder, filter); });
        document.setSaveFileDialog([this](const QString& title, const QString& proposed,
                                          const QString& filter) { return answer(title, proposed, filter); });
        // A fixed date keeps anything the document stamps with today independent of the clock.
        document.setToday([] { return std::string("12/12/2026"); });
        QObject::connect(&document, &ProjectDocument::statusChanged, [this] { ++statusChanges; });
    }

    // Both file dialogs land here: each call is recorded, then the next queued answer is taken; an
    // empty queue or a null QString gives nullopt, which the document sees as Cancel.
    std::optional<QString> answer(const QString& title, const QString& folderOrProposed,
                                  const QString& filter) {
        asked.push_back({title, folderOrProposed, filter});
        if (dialogAnswers.empty())
            return std::nullopt;
        const QString chosen = dialogAnswers.front();
        dialogAnswers.pop_front();
        return chosen.isNull() ? std::nullopt : std::optional<QString>(chosen);
    }
    QString copyFixture(const QString& name, const QString& as) {
        const QString target = dir.filePath(as);
        QFile::copy(kFixtures + "/cli/" + name, target);
        // Owner read and write are set on the copy so later saves and the read-only step in one
        // test start from a writable file.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    QString writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Opens the two-system kW fixture as plant.QLXProj through the open dialog.
    QString openPlant() {
        const QString plant = copyFixture("isc-mode-kw-preexisting.QLXProj", "plant.QLXProj");
        dialogAnswers = {plant};
        document.openProject();
        return plant;
    }
    std::string storedUnits() const { return settings.ReadString("PROGRAM", "PS", "<none>"); }

    struct Asked {
        QString title, folderOrProposed, filter;
    };
    QTemporaryDir dir;
    MemorySettingsStore store;
    Settings settings{store};
    AppState state{settings};
    RecordingMessages messages;
    RecordingEditor editor{state.project};
    NumberFormat format;
    // Members are initialized in declaration order, so the state, messages, editor and format the
    // document takes by reference already exist here.
    ProjectDocument document{state, messages, editor, format};
    std::deque<QString> dialogAnswers; // a null QString cancels
    std::vector<Asked> asked;
    int statusChanges = 0;
};

TEST_F(ProjectDocumentTest, OpenMakesTheFileTheActiveProjectAndItsUnitsTheProgramsSetting) {
    const QString plant = openPlant();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Open Tarnwell Quellix File");
    // Nothing opened or saved yet: the user's documents folder, never the program's.
    EXPECT_EQ(asked[0].folderOrProposed, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(asked[0].filter, "Quellix File (*.QLXProj;*.QLXE)|*.QLXProj;*.QLXE|");
    EXPECT_TRUE(messages.shown.empty());

    const Project& project = state.project;
    EXPECT_TRUE(document.isActive());
    EXPECT_EQ(project.ProjectFileName, plant.toStdString());
    EXPECT_EQ(project.NumSystems, 2);
    EXPECT_EQ(project.ProjectType, 1); // not the type the inputs took from the file
    EXPECT_FALSE(project.ProjectModified);
    EXPECT_EQ(document.captionFileName(), "plant.QLXProj");
    // The editor is told about the opened project, with the file's name already loaded, before it
    // is asked to edit.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"showOpenedProject Pre-existing load", "edit"}));
    EXPECT_EQ(state.recentProjects[0], plant.toStdString());
    EXPECT_EQ(ReadRecentProjects(settings)[0], plant.toStdString());
    // the file's units are the program's now, and at the next start
    EXPECT_TRUE(project.PowerUnitsKW);
    EXPECT_TRUE(state.options.powerUnitsKw);
    EXPECT_EQ(storedUnits(), "1");
    EXPECT_GT(statusChanges, 0);
}

TEST_F(ProjectDocumentTest, FailedOpenKeepsTheOldProjectButNotActive) {
    const QString plant = openPlant();
    editor.calls.clear();
    // Storing kW again right before the failing open lets the later check show that the broken
    // file's HP line was never applied.
    settings.WriteBoolean("PROGRAM", "PS", true);
    const QString broken = writeFile("broken.QLXProj", "[POWER]\r\nHP\r\n[PROJECT-TYPE]\r\n7\r\n");
    dialogAnswers = {broken};
    document.openProject();

    EXPECT_EQ(messages.texts(), std::vector<std::string>{"PROJECT TYPE ERROR : LINE 4 !"});
    const Project& project = state.project;
    EXPECT_FALSE(document.isActive()); // Open drops the active project before reading
    // The model still holds the earlier project's data; only its active state was dropped.
    EXPECT_EQ(project.ProjectFileName, plant.toStdString());
    EXPECT_EQ(project.NumSystems, 2);
    EXPECT_EQ(project.loadedCustomer.projectName, "Pre-existing load");
    EXPECT_TRUE(project.PowerUnitsKW);
    EXPECT_EQ(storedUnits(), "1");
    EXPECT_EQ(document.captionFileName(), ""); // the caption names no project that is not active
    EXPECT_TRUE(editor.calls.empty());
    EXPECT_EQ(state.recentProjects[0], plant.toStdString());
}

TEST_F(ProjectDocumentTest, CancelledOpenKeepsTheActiveProjectAndDialogsStartInItsFolder) {
    const QString plant = openPlant();
    // A null QString makes answer return nullopt, as if the user cancelled the dialog.
    dialogAnswers = {QString()};
    document.openProject();
    // With a file open, the open dialog starts in that file's folder instead of the Documents
    // folder.
    EXPECT_EQ(asked.back().folderOrProposed, dir.path());
    EXPECT_TRUE(document.isActive());
    EXPECT_EQ(state.project.ProjectFileName, plant.toStdString());
    EXPECT_EQ(document.captionFileName(), "plant.QLXProj");
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(ProjectDocumentTest, TheSaveQuestionAndItsAnswers) {
    // Each case sets the project's active and modified flags, queues the answers to the message
    // box, and gives the expected return value and whether the file got written.
    struct Case {
        const char* name;
        bool active;
        bool modified;
        std::vector<MessageButton> answers;
        bool goOn;
        bool written;
    };
    const Case cases[] = {
        {"no project", false, true, {}, true, false},
        {"no changes", true, false, {}, true, false},
        {"Yes saves first", true, true, {ButtonYes}, true, true},
        {"No goes on without saving", true, true, {ButtonNo}, true, false},
        {"Cancel stops the command", true, true, {ButtonCancel}, false, false},
    };
    const QString plant = openPlant();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the file first lets the size check tell whether this pass wrote it.
        QFile(plant).resize(0);
        state.project.ProjectActive = c.active;
        state.project.ProjectModified = c.modified;
        messages.shown.clear();
        messages.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(document.askToSaveChanges(), c.goOn);
        // Cases with no answers queued are the ones where no question may be asked at all.
        if (c.answers.empty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, "Save active project?");
            EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
            EXPECT_EQ(messages.shown[0].buttons, ButtonYes | ButtonNo | ButtonCancel);
        }
        EXPECT_EQ(QFileInfo(plant).size() > 0, c.written);
        // Only a save clears the modified flag: for "Yes saves first" modified && !written is
        // false, while No and Cancel leave it true.
        EXPECT_EQ(state.project.ProjectModified, c.modified && !c.written);
    }

    // Cancel leaves a command before it changes anything
    state.project.ProjectActive = true;
    state.project.ProjectModified = true;
    messages.answers = {ButtonCancel};
    editor.calls.clear();
    // Close with a modified project asks the same question; Cancel must leave the project open and
    // the editor untouched.
    document.closeProject();
    EXPECT_TRUE(document.isActive());
    EXPECT_EQ(state.project.ProjectFileName, plant.toStdString());
    EXPECT_TRUE(editor.calls.empty());
}

TEST_F(ProjectDocumentTest, SaveAsWritesTheNewNameAndKeepsTheCaption) {
    openPlant();
    editor.calls.clear();
    // The chosen name ends in .txt; the file is written as report.QLXProj, so the extension is
    // replaced rather than kept.
    dialogAnswers = {dir.filePath("report.txt")};
    document.saveAs();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].title, "Save Tarnwell Quellix File");
    // The proposed name is the current file's path with its extension removed.
    EXPECT_EQ(asked[1].folderOrProposed, dir.filePath("plant"));
    EXPECT_EQ(asked[1].filter, "Tarnwell Quellix Files (*.QLXProj)|*.QLXProj|)");
    const QString saved = dir.filePath("report.QLXProj");
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_TRUE(editor.calls.empty()); // the project is saved as the model holds it
    EXPECT_EQ(state.project.ProjectFileName, saved.toStdString());
    EXPECT_EQ(state.recentProjects[0], saved.toStdString());
    // The caption still names the opened file, not the one just saved under the new name.
    EXPECT_EQ(document.captionFileName(), "plant.QLXProj");

    // an existing name is overwritten only after Yes; a cancelled dialog writes nothing
    struct Case {
        const char* name;
        QString chosen;
        std::vector<MessageButton> answers;
        bool written;
    };
    const Case cases[] = {
        {"No to overwriting", saved, {ButtonNo}, false},
        {"Yes to overwriting", saved, {ButtonYes}, true},
        {"dialog cancelled", QString(), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the saved file before each case lets the size check tell whether that case
        // wrote it.
        QFile(saved).resize(0);
        dialogAnswers = {c.chosen};
        messages.shown.clear();
        messages.answers.assign(c.answers.begin(), c.answers.end());
        document.saveAs();
        if (!c.answers.empty()) {
            ASSERT_EQ(messages.shown.size(), 1u);
            // The overwrite question joins the path and the question with a carriage return.
            EXPECT_EQ(messages.shown[0].text, (saved + " already exists!\rOverwrite file?").toStdString());
            EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
        }
        EXPECT_EQ(QFileInfo(saved).size() > 0, c.written);
    }
}

TEST_F(ProjectDocumentTest, RecentEntryOpensWithoutMovingTheList) {
    const QString a = copyFixture("six-pulse-example.QLXProj", "a.QLXProj");
    const QString b = copyFixture("active-filter.QLXProj", "b.QLXProj");
    // Adding b and then a puts a first and b second, so index 1 opens b.
    for (const QString& path : {b, a})
        AddRecentProject(state.recentProjects, path.toStdString(), settings);

    document.openRecentProject(1);
    EXPECT_TRUE(document.isActive());
    EXPECT_EQ(state.project.ProjectFileName, b.toStdString());
    EXPECT_EQ(document.captionFileName(), "b.QLXProj");
    ASSERT_EQ(editor.calls.size(), 2u);
    EXPECT_EQ(editor.calls[0], "showOpenedProject " + state.project.customer.projectName);
    EXPECT_EQ(editor.calls[1], "edit");
    // Opening from the list did not move b to the front: a is still first.
    EXPECT_EQ(state.recentProjects[0], a.toStdString());

    QFile::remove(a);
    // The file behind entry 0 was just removed, so the open fails with an error and leaves no
    // project active.
    document.openRecentProject(0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"File does not exist!"});
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_FALSE(document.isActive());
}

TEST_F(ProjectDocumentTest, AFailedSaveOnTheQuestionKeepsTheProject) {
    const QString plant = openPlant();
    const QString handed = copyFixture("six-pulse-example.QLXProj", "handed.QLXProj");
    state.project.ProjectModified = true;
    // Taking away write permission makes the save that Yes asks for fail.
    QFile(plant).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    messages.answers = {ButtonYes};
    document.openHandedOverProject(handed);
    QFile(plant).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The first message is the save question, the second the report that the save failed.
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[1],
              "The project was not saved to " + plant.toStdString() + ".\nThe file is read-only.");
    EXPECT_EQ(state.project.ProjectFileName, plant.toStdString()) << "the unsaved project stays open";
    EXPECT_TRUE(state.project.ProjectModified);
}

TEST_F(ProjectDocumentTest, HandedOverFileReplacesTheProjectAndClosesTheEditor) {
    const QString handed = copyFixture("six-pulse-example.QLXProj", "handed.QLXProj");
    document.newProject();
    // A new project marked modified makes the hand-off ask the save question before replacing it.
    state.project.ProjectModified = true;

    // Cancel on the save question drops the request
    messages.answers = {ButtonCancel};
    editor.calls.clear();
    document.openHandedOverProject(handed);
    // After Cancel the new project, which has no file name, is still the one held.
    EXPECT_EQ(state.project.ProjectFileName, "");
    EXPECT_TRUE(editor.calls.empty());

    messages.answers = {ButtonNo};
    document.openHandedOverProject(handed);
    EXPECT_EQ(state.project.ProjectFileName, handed.toStdString());
    EXPECT_TRUE(document.isActive());
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"showOpenedProject Example",
                                                      "close"})); // opened without showing the editor
    EXPECT_EQ(state.recentProjects[0], handed.toStdString());
}

TEST_F(ProjectDocumentTest, NewProjectStartsEmptyAndShowsTheEditor) {
    openPlant();
    editor.calls.clear();
    document.newProject();
    const Project& project = state.project;
    EXPECT_TRUE(document.isActive());
    EXPECT_EQ(project.ProjectFileName, "");
    EXPECT_EQ(document.captionFileName(), "");
    EXPECT_EQ(project.NumSystems, 0);
    EXPECT_FALSE(project.ResumeProject);
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"showNewProject", "edit"}));

    // Save and Save As need systems; Save As offers to add one
    messages.answers = {ButtonOk, ButtonYes};
    document.save();
    document.saveAs();
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"This project does not contain any systems!",
                                        "This project does not contain any systems, would you like to add a "
                                        "system to the active project?"}));
    EXPECT_EQ(editor.calls,
              (std::vector<std::string>{"showNewProject", "edit", "prepareToAddSystem", "edit"}));
    // Neither Save nor Save As reached a file dialog, since the project has no systems.
    EXPECT_EQ(asked.size(), 1u); // only the open dialog of openPlant
}

} // namespace
