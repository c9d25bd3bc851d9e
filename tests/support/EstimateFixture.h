#pragma once

#include "core/FieldParameters.h"
#include "core/NumberFormat.h"
#include "core/ProjectEstimate.h"
#include "core/ProjectModel.h"
#include "core/SupplyFields.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/WorkedExamples.h"

#include <cmath>
#include <memory>

namespace quellix::testing {

// A project on the supply most examples use (kDefaultSupply of WorkedExamples.h): 13 800 V, 50 000 kVA,
// 8 %Z utility transformer and a 480 V, 1 500 kVA, 5.75 %Z customer transformer at 60 Hz, entered in
// kVA mode; estimated through the core's entries, as the windows and the command line estimate.
struct EstimateFixture {
    EstimateFixture() { SetDefaultSupply(project.customer, false); }

    // Appends a system and returns its index.
    int addSystem(int applicationType, double motorKw, double efficiency, int count = 1, int series = 1) {
        const int index = ++project.NumSystems;
        DriveSystem& system = project.Systems[static_cast<size_t>(index)];
        system.configurationCode = applicationType;
        // as a project file stores it: HP with two decimals, kW derived again
        system.motorHp = std::round(KWtoHP(motorKw) * 100.0) / 100.0;
        system.motorKw = HPtoKW(system.motorHp);
        system.motorEfficiency = efficiency;
        system.unitCount = static_cast<std::uint16_t>(count);
        system.seriesCode = applicationType == 0 ? 0 : series;
        return index;
    }

    // Appends the worked examples' drive (a 100 HP motor at 95 % efficiency), by default with the
    // six-pulse example's front end.
    int addExampleSystem(int count = 1, int applicationType = kSixPulse.applicationType) {
        return addSystem(applicationType, kSixPulse.motorKw, kSixPulse.efficiency, count);
    }

    // The project's estimate, as the command line and the report make it.
    ProjectEstimate estimateProject() { return EstimateProject(project, limits, messages); }

    // The estimates of the project as the wizard keeps them, made on first use.
    EstimateSession& session() {
        if (!m_session)
            m_session = std::make_unique<EstimateSession>(project, limits, messages);
        return *m_session;
    }
    SystemEstimate estimateSystem(int index) { return session().estimateSystem(index); }

    NumberFormat format;
    FieldParameterTable fields = DefineFieldParameters();
    Project project;
    VoltageLimits limits;
    RecordingMessages messages;

private:
    std::unique_ptr<EstimateSession> m_session;
};

} // namespace quellix::testing
