#pragma once

#include "app/ProjectHistory.h"
#include "core/Compliance.h"
#include "core/FieldParameters.h"
#include "core/ProjectModel.h"
#include "core/SupplyFields.h"
#include "persistence/ProgramOptions.h"
#include "persistence/Settings.h"

#include <array>
#include <string>

namespace quellix {

// Everything the program holds while it runs: the one project, the numeric inputs' parameters,
// the options, the voltage limits, the recent list and the settings component.
// Owned once by the application and passed by reference to every window.
struct AppState {
    // The program starts without a project, on the default supply a new project starts from.
    explicit AppState(Settings& settings) : settings(settings) {
        SetDefaultSupply(project.customer, project.PowerUnitsKW);
        history.reset();
    }

    Settings& settings;
    Project project;
    // The edits of the project, for Undo and Redo; whether it is modified.
    ProjectHistory history{project};
    FieldParameterTable fields = DefineFieldParameters();
    ProgramOptions options;
    VoltageLimits limits;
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
