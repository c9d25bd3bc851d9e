/*
 * Opens a project file into a fresh Project with the user's program options, then carries the
 * power unit the file sets back into those options.
 */
#include "cli/LoadedProject.h"

#include "persistence/OpenProject.h"

#include <filesystem>
#include <system_error>

namespace quellix {

bool LoadProject(const std::string& path, LoadedProject& loaded, Messages& messages, Settings& settings) {
    // As the program does, a name that leads nowhere is an error that names it.
    std::error_code error;
    // When exists() itself fails, e.g. for lack of permission, this check is passed over and
    // OpenProject reports the problem instead.
    if (!std::filesystem::exists(path, error) && !error) {
        messages.error("File does not exist!\n" + path);
        return false;
    }
    loaded.options = LoadProgramOptions(settings);
    Project& project = loaded.project;
    ResetProject(project);
    // Resetting first clears any earlier project; the unit from the options is then the default
    // the file may override.
    project.PowerUnitsKW = loaded.options.powerUnitsKw;
    if (!OpenProject(path, project, messages))
        return false;
    project.CurrentSystem = 0;
    loaded.options.powerUnitsKw = project.PowerUnitsKW;
    return true;
}

bool LoadProject(const std::string& path, LoadedProject& loaded, Messages& messages,
                 const SettingsStore& userStore) {
    ReadThroughSettingsStore store(userStore);
    Settings settings(store);
    return LoadProject(path, loaded, messages, settings);
}

} // namespace quellix
