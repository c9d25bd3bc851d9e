#include "cli/LoadedProject.h"

#include "persistence/OpenProject.h"

namespace quellix {

bool LoadProject(const std::string& path, LoadedProject& loaded, Messages& messages, Settings& reg) {
    loaded.options = Load_OPT(reg);
    Project& project = loaded.project;
    ResetProject(project);
    project.PowerUnitsKW = loaded.options.powerUnitsKw;
    if (!OpenProject(path, project, messages))
        return false;
    project.CurrentSystem = 0;
    loaded.options.powerUnitsKw = project.PowerUnitsKW;
    return true;
}

bool LoadProject(const std::string& path, LoadedProject& loaded, Messages& messages,
                 const SettingsStore& settings) {
    ReadThroughSettingsStore store(settings);
    Settings reg(store);
    return LoadProject(path, loaded, messages, reg);
}

} // namespace quellix
