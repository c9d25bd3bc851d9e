// Project totals of a 250-system project: the work behind every input change in the wizard.
#include "core/FieldParameters.h"
#include "core/ProjectEstimate.h"
#include "core/SupplyFields.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace quellix;

// 250 systems over every configuration the editor offers, with varied motors and counts.
void fillMixedProject(Project& project) {
    static constexpr int codes[] = {0, 1, 2, 3, 4, 5, 6, 10, 12, 13};
    static constexpr double horsepower[] = {1, 5, 10, 25, 50, 75, 100, 150, 250, 500};
    for (int i = 1; i <= kMaxSystems; ++i) {
        DriveSystem& s = project.Systems[static_cast<size_t>(i)];
        s.configurationCode = codes[i % 10];
        s.seriesCode = s.configurationCode == 0 ? 0 : 1 + i % 3;
        s.motorHp = horsepower[(i * 7) % 10];
        s.motorKw = HPtoKW(s.motorHp);
        s.motorEfficiency = 0.88 + 0.01 * (i % 8);
        s.unitCount = static_cast<std::uint16_t>(1 + i % 4);
    }
    project.NumSystems = kMaxSystems;
}

void BM_ProjectTotals250Systems(benchmark::State& state) {
    auto project = std::make_unique<Project>();
    fillMixedProject(*project);
    SetDefaultSupply(project->customer, false);
    project->customer.KVA2 = 50000; // a transformer large enough for the whole plant
    project->customer.existingRmsAmps = 200;
    project->customer.existingCurrentThd = 15.0;
    VoltageLimits limits;
    SilentMessages messages;
    // What the wizard's recalculation runs with no system selected: the supply, then the totals.
    EstimateSession session(*project, limits, messages);
    for (auto _ : state) {
        const EstimateSession::Recalculation recalculation = session.recalculate(0);
        benchmark::DoNotOptimize(recalculation.project.totals[PCC2].currentThd);
    }
    if (session.recalculate(0).project.outcome != TotalsOutcome::Completed)
        state.SkipWithError("the totals did not complete");
    state.counters["systems"] = project->NumSystems;
    state.counters["target_median_us"] = 100;
    state.SetLabel("target: median <= 100 us");
}
BENCHMARK(BM_ProjectTotals250Systems)->Unit(benchmark::kMicrosecond);

} // namespace
