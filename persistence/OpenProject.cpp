/*
 * Opens a project file through the reader's passes on a copy, then adopts the copy and marks the
 * project open. Failure leaves the caller's project unchanged.
 */
#include "persistence/OpenProject.h"

#include "core/SupplyFields.h"
#include "persistence/ProjectFile.h"

#include <memory>
#include <utility>

namespace quellix {

bool OpenProject(const std::string& path, Project& project, Messages& messages, ReadingPasses passes) {
    // The copy keeps fields the file does not set and shields the caller's project from a failing
    // pass.
    auto read = std::make_unique<Project>(project);
    if (passes == ReadingPasses::CheckThenLoad && !ReadProjectFile(path, kCheckPass, *read, messages))
        return false;
    if (!ReadProjectFile(path, kLoadPass, *read, messages))
        return false;
    project = std::move(*read);
    // The live record holds what the inputs show of the file.
    project.customer = project.loadedCustomer;
    TakeSupplyAsShown(project.customer, DefineFieldParameters());
    project.customer.projectType = 1;
    project.ProjectActive = true;
    project.ProjectFileName = path;
    project.ResumeProject = true;
    project.ProjectType = 1;
    project.ProjectModified = false;
    return true;
}

} // namespace quellix
