#pragma once

#include "core/Messages.h"
#include "core/ProjectModel.h"

#include <string>

namespace quellix {

// Which reading passes an open runs. Open Project and a hand-off check the whole file before loading
// it; reopening an entry of the recent list loads it at once. Either way the reader's notices (what
// it read around, the systems it skipped) are shown once: only the loading pass shows them.
enum class ReadingPasses { CheckThenLoad, LoadOnly };

// Opens the project file at `path` into `project`, the one way the program and the command line open
// a project. The file is read into a copy of `project` (so a file without a utility name keeps the
// one read before); only when every pass succeeds does `project` take the result, with its customer
// data as the live record (supply values as the inputs show them), its notes, power units and
// systems, and become the open project: active,
// named `path`, to be resumed, of project type 1 and unmodified. When a pass fails, `project` stays
// exactly as it was and false is returned; the reader has shown why through `messages`.
// Nothing is written to the settings: the file's power units are in project.PowerUnitsKW, and
// whether they become the program's setting is the caller's choice.
bool OpenProject(const std::string& path, Project& project, Messages& messages,
                 ReadingPasses passes = ReadingPasses::CheckThenLoad);

} // namespace quellix
