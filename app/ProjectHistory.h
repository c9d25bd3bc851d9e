#pragma once

#include "core/ProjectModel.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <memory>

class QAction;

namespace quellix {

// The edits of the open project as undoable steps. Whoever changes the project's content records the
// change with a name ("Remove System ..."); the history keeps the content before and after, so Undo
// and Redo give back the project exactly. Typing in one field records one step per visit of the
// field. The project is modified exactly when its content differs from the content it had when it
// was new, opened or saved: undoing back to it, or typing a text and erasing it again, is no change.
class ProjectHistory : public QObject {
    Q_OBJECT
public:
    explicit ProjectHistory(Project& project, QObject* parent = nullptr);
    ~ProjectHistory() override;

    QUndoStack& stack() { return m_stack; }

    // Records what the project's content has become since the last record as one step named `text`;
    // nothing when the content is unchanged. A record with the same non-empty `field` as the step
    // before, in the same visit of that field, joins that step.
    void record(const QString& text, const QString& field = {});
    // The field whose typing was joining one step has been left: the next typing is a new step.
    void endFieldVisit();
    // The project as it stands starts afresh (new, opened or closed): no steps, not modified.
    void reset();
    // The project as it stands has been saved: not modified, and Undo leads away from the saved state.
    void markSaved();

    // Whether undo and redo are offered (not while an edit is half-way, such as an open system editor).
    void setEnabled(bool enabled);
    // Edit menu commands "Undo <step>" (Ctrl+Z) and "Redo <step>" (Ctrl+Shift+Z, Ctrl+Y) that follow
    // the history.
    QAction* createUndoAction(QObject* parent);
    QAction* createRedoAction(QObject* parent);

signals:
    // Whether undo and redo are offered may have changed.
    void availabilityChanged();
    // Undo or Redo put another content into the project: whatever shows it must show it again.
    void contentRestored();

private:
    class Step;
    using Snapshot = std::shared_ptr<const Project>;
    enum class StepDirection { Undo, Redo };
    QAction* createStepAction(QObject* parent, StepDirection direction);
    void restore(const Snapshot& content);
    void updateModified();

    Project& m_project;
    QUndoStack m_stack;
    // The content as of the last record, undo or redo: what the next step starts from.
    Snapshot m_recorded;
    // The content when the project was new, opened or saved.
    Snapshot m_saved;
    int m_fieldVisit = 0;
    bool m_enabled = true;
    bool m_restoring = false;
};

} // namespace quellix
