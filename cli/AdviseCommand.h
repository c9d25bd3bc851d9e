#pragma once

#include "core/NumberFormat.h"
#include "persistence/SettingsStore.h"

#include <ostream>
#include <string>
#include <vector>

namespace quellix {

// `quellix-cli advise FILE [--criterion NAME] [--pcc 1|2] [--json]`: the cheapest designs that pass,
// with the cost table and voltage limits of the settings. `args` are the command's arguments after
// the word "advise". Exit codes: 0 advice given (also when the design passes already or nothing can
// pass), 1 the project could not be read, 2 bad usage.
int RunAdvise(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const SettingsStore& settings, const NumberFormat& format);

} // namespace quellix
