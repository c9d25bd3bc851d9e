#pragma once

#include "core/ProjectModel.h"
#include "core/SupplyFields.h"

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
    // A new project: the customer inputs emptied, the supply inputs back to their defaults and the
    // system editor to a fresh system.
    virtual void resetInputs() = 0;
    // A project just read: the inputs show its customer and supply data (which also sets the
    // project type stored in the file) and the systems counter its systems.
    virtual void showLoadedProject(const CustomerInfo& loaded) = 0;
    // Puts the project's first system, if it has one, into the system editor.
    virtual void loadFirstSystem() = 0;
    // Makes the editor open on the system page, ready to add a system, when it is shown next.
    virtual void prepareToAddSystem() = 0;
    // Empties the project name input.
    virtual void clearProjectName() = 0;
    // Before the project is written: the project's customer record and report order are taken
    // from the inputs; returns the supply inputs as typed.
    virtual SupplyFieldTexts inputsForSaving() = 0;
};

} // namespace quellix
