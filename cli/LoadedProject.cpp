#include "cli/LoadedProject.h"

#include "persistence/ProjectFile.h"

namespace quellix {

bool OpenProjectFile(const std::string& path, LoadedProject& loaded, Messages& messages, Settings& reg,
                     const NumberFormat& format) {
    loaded.options = Load_OPT(reg);
    Project& project = loaded.project;
    ResetProject(project);
    project.PowerUnitsKW = loaded.options.PowerUnitsKW;
    if (!ReadProjectFile(path, kCheckPass, project, messages, reg))
        return false;
    if (!ReadProjectFile(path, kLoadPass, project, messages, reg))
        return false;
    project.ProjectType = 1;
    project.ProjectActive = true;
    project.ResumeProject = true;
    project.ProjectFileName = path;
    project.ProjectModified = false;
    project.CurrentSystem = 0;
    // The live record takes the texts the inputs now show.
    project.customer = project.loadedCustomer;
    project.customer.projectType = 1;
    loaded.options.PowerUnitsKW = project.PowerUnitsKW;
    loaded.fields = SupplyFieldTextsFromCustomerInfo(project.loadedCustomer, DefineFieldParameters(), format);
    return true;
}

} // namespace quellix
