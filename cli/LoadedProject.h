#pragma once

#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/ProjectModel.h"
#include "persistence/ProgramOptions.h"
#include "persistence/Settings.h"

#include <string>

namespace quellix {

// A project opened the way the program opens one (OpenProject: a checking pass over the file, then
// the loading pass).
struct LoadedProject {
    Project project;
    ProgramOptions options;
};

// Opens `path` into `loaded` with the options of `settings`; false (after the reader's messages, or
// the error that names a file that does not exist) when either pass fails. Nothing is written to
// `settings`.
bool LoadProject(const std::string& path, LoadedProject& loaded, Messages& messages, Settings& settings);
// The same over the user's settings store, read through so that nothing is ever written to it.
bool LoadProject(const std::string& path, LoadedProject& loaded, Messages& messages,
                 const SettingsStore& userStore);

} // namespace quellix
