#pragma once

#include "core/ProjectModel.h"

namespace quellix {

// The window that edits the open project (the wizard in the program), as the project document
// drives it through the project's life cycle.
class ProjectEditor {
public:
    virtual ~ProjectEditor() = default;
    // Shows the editor modally and returns when the user has closed it.
    virtual void edit() = 0;
    // Closes the editor if it is showing.
    virtual void close() = 0;
    // The inputs show the project's content again (after it was replaced: a closed project, Undo).
    virtual void showProject() = 0;
    // A new project: the inputs show it, the system editor starts from a fresh system.
    virtual void showNewProject() = 0;
    // A project just opened: the inputs show it, the system editor holds its first system.
    virtual void showOpenedProject() = 0;
    // Makes the editor open on the system page, ready to add a system, when it is shown next.
    virtual void prepareToAddSystem() = 0;
};

} // namespace quellix
