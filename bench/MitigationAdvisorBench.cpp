// The mitigation advisor on the 250-system stress project: the cheapest designs that pass IEEE 519
// General at PCC2, which the project as it stands fails.
#include "core/MitigationAdvisor.h"
#include "persistence/OpenProject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace quellix;

void BM_MitigationAdvisor250Systems(benchmark::State& state) {
    auto project = std::make_unique<Project>();
    ResetProject(*project);
    SilentMessages messages;
    const std::string path = std::string(QUELLIX_EXAMPLES_DIR) + "/stress-250-systems.QLXProj";
    if (!OpenProject(path, *project, messages)) {
        state.SkipWithError("the stress project cannot be read");
        return;
    }
    AdviceRequest request; // IEEE 519 General at PCC2, the default cost table
    MitigationAdvice advice;
    for (auto _ : state) {
        advice = AdviseMitigation(*project, request);
        benchmark::DoNotOptimize(advice.proposals.data());
    }
    if (advice.passesNow || advice.proposals.empty() || !advice.proposals.front().passes)
        state.SkipWithError("no passing proposal for the failing stress project");
    state.counters["systems"] = project->NumSystems;
    state.counters["proposals"] = static_cast<double>(advice.proposals.size());
    state.counters["cost_now"] = advice.currentCost;
    state.counters["cost_proposed"] = advice.proposals.empty() ? 0 : advice.proposals.front().cost;
    state.counters["greedy_baseline_cost"] = advice.baselineCost;
    state.SetLabel("target: <= 1 s");
}
BENCHMARK(BM_MitigationAdvisor250Systems)->Unit(benchmark::kMillisecond);

} // namespace
