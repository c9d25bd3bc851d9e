#pragma once

#include "core/Compliance.h"
#include "core/FieldParameters.h"
#include "core/ProjectModel.h"
#include "core/Results.h"
#include "core/SupplyInputs.h"
#include "persistence/ProgramOptions.h"
#include "persistence/Settings.h"

#include <array>
#include <memory>
#include <string>

namespace quellix {

// Everything the program holds while it runs: the one project, the numeric inputs' parameters,
// the options, the calculation's inputs and results, the recent list and the settings component.
// Owned once by the application and passed by reference to every window.
struct AppState {
    explicit AppState(Settings& settings) : reg(settings) {}

    Settings& reg;
    Project project;
    FieldParameterTable fields = DefineFieldParameters();
    ProgramOptions options;
    VoltageLimits limits;
    SupplyInputs supply;
    std::unique_ptr<Results> results = std::make_unique<Results>();
    std::array<std::string, 4> recentProjects;
    std::string programFolder;

    // The voltage limits follow the options.
    void setOptions(const ProgramOptions& newOptions) {
        options = newOptions;
        limits = {options.voltageLimitSpecial, options.voltageLimitGeneral, options.voltageLimitDedicated};
        project.PowerUnitsKW = options.powerUnitsKw;
    }
};

} // namespace quellix
