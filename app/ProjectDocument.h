#pragma once

#include "app/AppState.h"
#include "app/ProjectEditor.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace quellix {

// A file dialog: its title, the folder it starts in (open) or the proposed file (save), and the
// filter in the "Description (*.a;*.b)|*.a;*.b|" form. Gives nothing when cancelled.
using ChooseFile = std::function<std::optional<QString>(const QString& title, const QString& folderOrProposed,
                                                        const QString& filter)>;

// The open project's life cycle: New, Open (from a dialog, the recent list or a second start of the
// program), Save, Save As, Close and Active Project, guarded by the one "Save active project?"
// question. It holds no widgets: it edits the project through a ProjectEditor, talks to the user
// through Messages and the file dialogs it is given, and says through its signals what the window
// should show again.
class ProjectDocument : public QObject {
    Q_OBJECT
public:
    ProjectDocument(AppState& state, Messages& messages, ProjectEditor& editor, const NumberFormat& format,
                    QObject* parent = nullptr);

    void setOpenFileDialog(ChooseFile dialog) { m_openFileDialog = std::move(dialog); }
    void setSaveFileDialog(ChooseFile dialog) { m_saveFileDialog = std::move(dialog); }
    // The date written into saved files; the system's short date unless a test sets another.
    void setToday(std::function<std::string()> today) { m_today = std::move(today); }

    bool isActive() const { return m_state.project.ProjectActive; }
    // The name of the file shown in the window caption: the file last opened, empty for a new or a
    // closed project. Save As leaves it as it is.
    const QString& captionFileName() const { return m_captionFileName; }
    // Where the file dialogs start: the program's folder.
    QString programFolder() const;
    // Where the open and save dialogs start.
    QString dialogFolder() const;

    // Asks "Save active project?" when the active project has unsaved changes; Yes saves it first.
    // Returns false when the user cancelled, and the command that asked must stop.
    bool askToSaveChanges();

    void newProject();
    // Asks for a file and opens it, showing the editor.
    void openProject();
    // Opens `fileName` (made absolute) with both reading passes, then shows the editor if asked to
    // and puts the file at the top of the recent list.
    void openFile(const QString& fileName, bool showEditor);
    // Reopens entry 0..3 of the recent list: one loading pass, the editor shown, the list unchanged.
    void openRecentProject(int entry);
    void save();
    void saveAs();
    void closeProject();
    // Shows the editor on the active project, or offers to start a new one.
    void showActiveProject();
    // Opens a file named on the command line or handed over by a second start of the program, and
    // closes the editor so that the user sees the new project. A file that is not there is reported;
    // a request the user cancels with the save question is dropped.
    void openHandedOverProject(const QString& fileName);

signals:
    // Whether a project is active, or its name, may have changed.
    void statusChanged();
    void captionChanged();
    void recentProjectsChanged();
    // Opening a project has made its power units the program's.
    void optionsChanged(const ProgramOptions& options);

private:
    void openRecentFile(const QString& path);
    // Makes the project just read the open one: units, inputs, caption.
    void activateOpenedProject(const QString& path);
    bool writeProject(const QString& path);
    void setCaptionFileName(const QString& fileName);

    AppState& m_state;
    Messages& m_messages;
    ProjectEditor& m_editor;
    const NumberFormat& m_format;
    ChooseFile m_openFileDialog;
    ChooseFile m_saveFileDialog;
    std::function<std::string()> m_today;
    QString m_captionFileName;
};

} // namespace quellix
