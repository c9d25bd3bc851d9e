#include "cli/LoadedProject.h"

#include "persistence/OpenProject.h"

namespace quellix {

bool LoadProject(const std::string& path, LoadedProject& loaded, Messages& messages, Settings& settings,
                 const NumberFormat& format) {
    loaded.options = LoadProgramOptions(settings);
    Project& project = loaded.project;
    ResetProject(project);
    project.PowerUnitsKW = loaded.options.powerUnitsKw;
    if (!OpenProject(path, project, messages))
        return false;
    project.CurrentSystem = 0;
    // The live record takes the texts the inputs now show.
    project.customer = project.loadedCustomer;
    project.customer.projectType = 1;
    loaded.options.powerUnitsKw = project.PowerUnitsKW;
    loaded.fields = SupplyFieldTextsFromCustomerInfo(project.loadedCustomer, DefineFieldParameters(), format);
    return true;
}

bool LoadProject(const std::string& path, LoadedProject& loaded, Messages& messages,
                 const SettingsStore& userStore, const NumberFormat& format) {
    ReadThroughSettingsStore store(userStore);
    Settings settings(store);
    return LoadProject(path, loaded, messages, settings, format);
}

} // namespace quellix
