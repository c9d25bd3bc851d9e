/*
 * Keeps the project's edits as undoable steps on a QUndoStack, each step holding a pair of shared,
 * immutable snapshots. record compares the live project with m_recorded, the snapshot the last
 * step ended on, and pushes a Step only when they differ. Steps with the same field and visit
 * number merge, so typing in one field stays one step until endFieldVisit, markSaved or a restore
 * increments the visit. Undo and Redo copy a snapshot back through restore, which sets m_restoring
 * while contentRestored is emitted so that records made by refreshing windows are ignored.
 * ProjectModified is recomputed against m_saved, the snapshot taken at reset or markSaved.
 */
#include "app/ProjectHistory.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoCommand>

namespace quellix {

// One edit: the project's content before and after it. The snapshots are shared with the steps
// beside it and with the history, so a step costs one copy of the project.
class ProjectHistory::Step : public QUndoCommand {
public:
    Step(ProjectHistory& history, const QString& text, const QString& field, int visit, Snapshot before,
         Snapshot after)
        : QUndoCommand(text), m_history(history), m_field(field), m_visit(visit), m_before(std::move(before)),
          m_after(std::move(after)) {}

    // The project already holds the content when the step is pushed.
    void redo() override {
        // QUndoStack::push calls redo at once; that first call only sets m_done, and later calls,
        // from Redo, copy m_after back into the project.
        if (m_done)
            m_history.restore(m_after);
        m_done = true;
    }
    void undo() override { m_history.restore(m_before); }

    // Steps without a field return -1, which QUndoStack never merges; all field steps share id 1,
    // and mergeWith tells them apart by field and visit.
    int id() const override { return m_field.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override {
        // The static_cast relies on every command with id 1 on the stack being a Step.
        const auto* next = static_cast<const Step*>(other);
        if (next->m_field != m_field || next->m_visit != m_visit)
            return false;
        // The merged step keeps its own before snapshot and takes the newer after, e.g. typing "a"
        // then "ab" in one visit gives one step from "" to "ab".
        m_after = next->m_after;
        // Typing that ends where it began is no edit.
        setObsolete(SameProjectContent(*m_before, *m_after));
        return true;
    }

private:
    ProjectHistory& m_history;
    QString m_field;
    int m_visit;
    Snapshot m_before;
    Snapshot m_after;
    bool m_done = false;
};

ProjectHistory::ProjectHistory(Project& project, QObject* parent)
    : QObject(parent), m_project(project), m_recorded(std::make_shared<const Project>(project)),
      m_saved(m_recorded) {}

ProjectHistory::~ProjectHistory() = default;

void ProjectHistory::record(const QString& text, const QString& field) {
    // Showing the content Undo or Redo put back is no edit of its own.
    if (m_restoring || SameProjectContent(*m_recorded, m_project))
        return;
    // The last snapshot becomes the step's before; a fresh copy of the live project is both the
    // step's after and the new m_recorded, shared by pointer.
    Snapshot before = std::move(m_recorded);
    m_recorded = std::make_shared<const Project>(m_project);
    // The stack owns the Step, and pushing may merge it into the top step instead of adding a new
    // one.
    m_stack.push(new Step(*this, text, field, m_fieldVisit, std::move(before), m_recorded));
    updateModified();
}

void ProjectHistory::updateModified() {
    // Compares with the saved snapshot, so undoing back to it clears the flag.
    m_project.ProjectModified = !SameProjectContent(m_project, *m_saved);
}

void ProjectHistory::endFieldVisit() {
    ++m_fieldVisit;
}

void ProjectHistory::reset() {
    m_stack.clear();
    markSaved();
}

void ProjectHistory::markSaved() {
    m_stack.setClean();
    m_recorded = std::make_shared<const Project>(m_project);
    m_saved = m_recorded;
    // Incrementing the visit keeps the next typing from merging into a step made before the save,
    // so Undo can return to the saved state.
    ++m_fieldVisit;
    m_project.ProjectModified = false;
}

void ProjectHistory::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit availabilityChanged();
}

QAction* ProjectHistory::createStepAction(QObject* parent, StepDirection direction) {
    const bool undo = direction == StepDirection::Undo;
    const QString verb = undo ? "&Undo" : "&Redo";
    auto* action = new QAction(verb, parent);
    action->setObjectName(undo ? "EditUndo" : "EditRedo");
    QList<QKeySequence> keys = QKeySequence::keyBindings(undo ? QKeySequence::Undo : QKeySequence::Redo);
    // Redo gets Ctrl+Shift+Z and Ctrl+Y on top of the platform's bindings, each added only if it
    // is missing.
    if (!undo)
        for (const QKeySequence& key : {QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")})
            if (!keys.contains(key))
                keys << key;
    action->setShortcuts(keys);
    auto update = [this, action, undo, verb] {
        const bool possible = undo ? m_stack.canUndo() : m_stack.canRedo();
        action->setEnabled(m_enabled && possible);
        // The text names the step, e.g. "&Undo Remove System 3", and shows the bare verb when
        // there is no step in that direction.
        action->setText(possible ? verb + " " + (undo ? m_stack.undoText() : m_stack.redoText()) : verb);
    };
    connect(&m_stack, &QUndoStack::indexChanged, action, update);
    connect(&m_stack, &QUndoStack::cleanChanged, action, update);
    connect(this, &ProjectHistory::availabilityChanged, action, update);
    connect(action, &QAction::triggered, this, [this, undo] {
        if (!m_enabled)
            return;
        if (undo)
            m_stack.undo();
        else
            m_stack.redo();
    });
    // Run once so that the new action starts in step with the stack.
    update();
    return action;
}

QAction* ProjectHistory::createUndoAction(QObject* parent) {
    return createStepAction(parent, StepDirection::Undo);
}

QAction* ProjectHistory::createRedoAction(QObject* parent) {
    return createStepAction(parent, StepDirection::Redo);
}

void ProjectHistory::restore(const Snapshot& content) {
    CopyProjectContent(*content, m_project);
    // m_recorded now points at the restored snapshot, so the next record compares against it.
    m_recorded = content;
    // Incrementing the visit keeps typing after an Undo from merging into the step before it.
    ++m_fieldVisit;
    updateModified();
    // Set only around the signal, so record calls made by the windows while redrawing return
    // early.
    m_restoring = true;
    emit contentRestored();
    m_restoring = false;
    // What the windows corrected while showing it (a value beyond its input's range) is the content.
    if (!SameProjectContent(*m_recorded, m_project)) {
        // The corrected content becomes the starting point for the next record without a step of
        // its own.
        m_recorded = std::make_shared<const Project>(m_project);
        updateModified();
    }
}

} // namespace quellix
