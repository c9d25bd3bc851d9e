/*
 * Carries out the window's project commands on the single Project held in AppState. Each command
 * that would replace or close the project first calls askToSaveChanges and stops when that returns
 * false. Opening goes through OpenProject and then activateOpenedProject, which copies the file's
 * power units into the options and settings, resets the history and sets the caption. Saving goes
 * through writeProject, which marks the history saved only when WriteProjectFile succeeds. The
 * file dialogs and the date come from injected functions, so an unset dialog behaves like a
 * cancelled one, and the signals tell the window what to show again.
 */
#include "app/ProjectDocument.h"

#include "persistence/OpenProject.h"
#include "persistence/ProjectFile.h"
#include "persistence/RecentProjects.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <exception>

namespace quellix {

namespace {

constexpr const char* kNoActiveProject =
    "There is currently no active project. Start a new project by clicking on the \"New Project\" button.";

// The explicit size is passed, so the view need not be null-terminated and all of its bytes are
// converted.
QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ProjectDocument::ProjectDocument(AppState& state, Messages& messages, ProjectEditor& editor,
                                 const NumberFormat& format, QObject* parent)
    : QObject(parent), m_state(state), m_messages(messages), m_editor(editor), m_format(format), m_today([] {
          // The lambda runs at each call, so every save is stamped with the current date in the
          // system locale, not the date the document was built.
          return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
      }) {}

QString ProjectDocument::programFolder() const {
    // An empty programFolder in the state falls back to the folder of the running executable.
    return m_state.programFolder.empty() ? QCoreApplication::applicationDirPath()
                                         : toQString(m_state.programFolder);
}

void ProjectDocument::setCaptionFileName(const QString& fileName) {
    m_captionFileName = fileName;
    emit captionChanged();
}

bool ProjectDocument::askToSaveChanges() {
    const Project& project = m_state.project;
    // With no active project, or an unmodified one, nothing is asked and the command may go on;
    // any answer other than Yes or No, such as Cancel, returns false.
    if (!project.ProjectActive || !project.ProjectModified)
        return true;
    switch (
        m_messages.show(MessageIcon::Question, "Save active project?", ButtonYes | ButtonNo | ButtonCancel)) {
    case ButtonYes:
        // A save that failed or was cancelled keeps the project: the command does not go on. A
        // project without systems cannot be saved, and the save says so.
        save();
        // save() returns nothing, so success is read back from ProjectModified, which markSaved
        // clears; with zero systems the command goes on although nothing was written.
        return project.NumSystems == 0 || !project.ProjectModified;
    case ButtonNo:
        return true;
    default:
        return false;
    }
}

void ProjectDocument::newProject() {
    if (!askToSaveChanges())
        return;
    Project& project = m_state.project;
    project.ProjectFileName.clear();
    setCaptionFileName({});
    project.ProjectType = 1;
    project.ResumeProject = false;
    project.ProjectActive = true;
    project.NumSystems = 0;
    project.CurrentSystem = 0;
    project.customer = CustomerInfo{};
    // The supply is filled after the customer data is cleared, using the project's current power
    // units.
    SetDefaultSupply(project.customer, project.PowerUnitsKW);
    project.Notes.clear();
    project.ReportOrder.fill(0);
    // Reset only after every field is set, so the baseline snapshot and the saved state are the
    // new project itself; resetting earlier would make these assignments count as changes.
    m_state.history.reset();
    m_editor.showNewProject();
    // edit() is modal, so statusChanged is emitted only after the user has closed the editor.
    m_editor.edit();
    emit statusChanged();
}

QString ProjectDocument::dialogFolder() const {
    // The folder of the project at hand, else of the last project opened or saved, else Documents.
    if (!m_state.project.ProjectFileName.empty())
        return QFileInfo(toQString(m_state.project.ProjectFileName)).absolutePath();
    // Recent entries are tried in list order; an entry is used when its folder still exists, even
    // if the file itself is gone.
    for (const std::string& recent : m_state.recentProjects)
        if (!recent.empty() && QFileInfo(toQString(recent)).absoluteDir().exists())
            return QFileInfo(toQString(recent)).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty result for Documents falls back to the home folder.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void ProjectDocument::openProject() {
    if (!askToSaveChanges())
        return;
    // Cancelling the dialog leaves the active project as it was.
    const std::optional<QString> chosen =
        m_openFileDialog
            ? m_openFileDialog(toQString(kOpenDialogTitle), dialogFolder(), toQString(kOpenDialogFilter))
            : std::nullopt;
    if (chosen) {
        m_state.project.ProjectActive = false; // the question was asked above
        // openFile calls askToSaveChanges again, but with ProjectActive false that returns true
        // without asking.
        openFile(*chosen, true);
    }
    // Emitted also when the dialog was cancelled or no dialog is set.
    emit statusChanged();
}

void ProjectDocument::activateOpenedProject(const QString& path) {
    Project& project = m_state.project;
    // The file's power units become the program's, for this run and the next.
    ProgramOptions options = m_state.options;
    options.powerUnitsKw = project.PowerUnitsKW;
    // setOptions also rebuilds the voltage limits from the options and writes the units back into
    // the project.
    m_state.setOptions(options);
    m_state.settings.WriteBoolean(kSectionProgram, kValuePowerUnitsKW, project.PowerUnitsKW);
    emit optionsChanged(options);
    // Reset after the units are settled, so the opened content is the unmodified baseline.
    m_state.history.reset();
    m_editor.showOpenedProject();
    setCaptionFileName(QFileInfo(path).fileName());
}

void ProjectDocument::openFile(const QString& fileName, bool showEditor) {
    if (!askToSaveChanges())
        return;
    Project& project = m_state.project;
    // Cleared before reading, so a failed read leaves no project active; OpenProject reads into
    // this same Project.
    project.ProjectActive = false;
    // A relative name is resolved against the current working directory.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (OpenProject(path.toStdString(), project, m_messages)) {
        activateOpenedProject(path);
        if (showEditor)
            m_editor.edit();
        // The recent list takes ProjectFileName as OpenProject left it, rather than the local
        // path.
        AddRecentProject(m_state.recentProjects, project.ProjectFileName, m_state.settings);
        emit recentProjectsChanged();
    } else {
        setCaptionFileName({}); // no project is active any more
    }
    emit statusChanged();
}

void ProjectDocument::openRecentProject(int entry) {
    if (!askToSaveChanges())
        return;
    // Cleared before the file is checked, so a missing or unreadable recent file leaves no project
    // active; an entry outside 0..3 makes at() throw std::out_of_range.
    m_state.project.ProjectActive = false;
    openRecentFile(toQString(m_state.recentProjects.at(static_cast<size_t>(entry))));
}

void ProjectDocument::openRecentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        m_messages.error("File does not exist!");
        emit statusChanged();
        return;
    }
    // OpenProject reports its own errors; on failure only the status is refreshed, and the caption
    // keeps its previous name.
    if (!OpenProject(path.toStdString(), m_state.project, m_messages, ReadingPasses::LoadOnly)) {
        emit statusChanged();
        return;
    }
    activateOpenedProject(path);
    m_editor.edit();
    emit statusChanged();
}

bool ProjectDocument::writeProject(const QString& path) {
    // Only a successful write marks the history saved, so a failed write leaves the project
    // modified.
    if (!WriteProjectFile(path.toStdString(), m_state.project, m_today(), m_messages))
        return false;
    m_state.history.markSaved();
    return true;
}

void ProjectDocument::save() {
    const Project& project = m_state.project;
    if (!project.ProjectActive) {
        m_messages.information(kNoActiveProject);
        return;
    }
    if (project.NumSystems == 0) {
        m_messages.show(MessageIcon::Question, "This project does not contain any systems!", ButtonOk);
        return;
    }
    // A project that was never saved has no file name, so it goes to Save As to get one.
    if (!project.ProjectFileName.empty())
        writeProject(toQString(project.ProjectFileName));
    else
        saveAs();
    emit statusChanged();
}

void ProjectDocument::saveAs() {
    Project& project = m_state.project;
    if (!project.ProjectActive) {
        m_messages.information(kNoActiveProject);
        return;
    }
    if (project.NumSystems == 0) {
        if (m_messages.show(
                MessageIcon::Question,
                "This project does not contain any systems, would you like to add a system to the "
                "active project?",
                ButtonYes | ButtonNo) == ButtonYes) {
            project.ResumeProject = true;
            m_editor.prepareToAddSystem();
            m_editor.edit();
        }
        return;
    }
    const QString current = toQString(project.ProjectFileName);
    // The proposal drops the folder and the last suffix, e.g. a current file /p/Plant.A.QLXProj
    // proposes Plant.A; an unsaved project proposes the default name.
    const QString proposed =
        current.isEmpty() ? toQString(kDefaultProjectName) : QFileInfo(current).completeBaseName();
    const QString folder = dialogFolder();
    const std::optional<QString> chosen =
        m_saveFileDialog ? m_saveFileDialog(toQString(kSaveDialogTitle), QDir(folder).filePath(proposed),
                                            toQString(kSaveDialogFilter))
                         : std::nullopt;
    if (!chosen) {
        emit statusChanged();
        return;
    }
    // Both the overwrite check and the write use the name ProjectFileNameForSave returns, not the
    // dialog's raw choice.
    const QString path = toQString(ProjectFileNameForSave(chosen->toStdString()));
    // Answering No to the overwrite question returns without writing and without statusChanged.
    if (QFileInfo::exists(path) &&
        m_messages.show(MessageIcon::Warning, (path + " already exists!\rOverwrite file?").toStdString(),
                        ButtonYes | ButtonNo) != ButtonYes)
        return;
    if (writeProject(path)) {
        AddRecentProject(m_state.recentProjects, path.toStdString(), m_state.settings);
        emit recentProjectsChanged();
        // ProjectFileName changes only after a successful write; captionFileName is left as it
        // was.
        project.ProjectFileName = path.toStdString();
    }
    emit statusChanged();
}

void ProjectDocument::closeProject() {
    if (!askToSaveChanges())
        return;
    Project& project = m_state.project;
    project.ProjectFileName.clear();
    setCaptionFileName({});
    project.ProjectActive = false;
    // Only the project name is cleared from the customer data; the rest of the content stays in
    // the Project while it is inactive.
    project.customer.projectName.clear();
    // The reset makes the closed project read as unmodified and leaves no steps to undo.
    m_state.history.reset();
    m_editor.showProject();
    emit statusChanged();
}

void ProjectDocument::showActiveProject() {
    if (m_state.project.ProjectActive) {
        m_state.project.ResumeProject = true;
        m_editor.edit();
    } else if (m_messages.show(MessageIcon::Question,
                               "There is currently no active project. Would you like to start a new project?",
                               ButtonYes | ButtonCancel) == ButtonYes) {
        // newProject asks its own save question, which with no active project returns true at
        // once.
        newProject();
    }
    emit statusChanged();
}

void ProjectDocument::openHandedOverProject(const QString& fileName) {
    try {
        // Checked before the question to save: a name that cannot be opened leaves the project open.
        if (const QFileInfo file(fileName); !file.exists()) {
            m_messages.error("File does not exist!\n" + fileName.toStdString());
            return;
        } else if (!file.isFile()) {
            m_messages.error(std::string(kNotAFileMessage) + "\n" + fileName.toStdString());
            return;
        }
        if (!askToSaveChanges())
            return;
        // Cleared after the question so that openFile's own askToSaveChanges does not ask a second
        // time.
        m_state.project.ProjectActive = false;
        // With showEditor false the editor is not opened modally here; close() then shuts one that
        // is already showing.
        openFile(fileName, false);
        m_editor.close();
    } catch (const std::exception&) {
        // A failed hand-off is dropped; the next request is taken as usual.
    }
}

} // namespace quellix
