// The project-file reader on the 250-system example project (a full loading pass from disk).

#include "core/Messages.h"
#include "persistence/ProjectFile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Counts every message the reader shows and answers Ok, so the loop can treat any message as a
// failed load.
class CountingMessages : public quellix::Messages {
public:
    quellix::MessageButton show(quellix::MessageIcon, std::string_view, unsigned) override {
        ++shown;
        return quellix::ButtonOk;
    }
    int shown = 0;
};

void BM_ReadProjectFile250Systems(benchmark::State& state) {
    const std::string path = std::string(QUELLIX_EXAMPLES_DIR) + "/stress-250-systems.QLXProj";
    CountingMessages messages;
    auto project = std::make_unique<quellix::Project>();
    for (auto _ : state) {
        // The same Project object is reused by every iteration.
        const bool loaded = quellix::ReadProjectFile(path, quellix::ReadingPass::Load, *project, messages);
        // A load that failed, showed any message or gave a system count other than kMaxSystems
        // stops the run with an error instead of timing it.
        if (!loaded || messages.shown != 0 || project->NumSystems != quellix::kMaxSystems) {
            state.SkipWithError("the stress project did not load as 250 systems");
            break;
        }
        benchmark::DoNotOptimize(project->Systems.data());
        // ClobberMemory keeps the compiler from treating the loaded project as unused between
        // iterations.
        benchmark::ClobberMemory();
    }
    state.counters["systems"] = project->NumSystems;
    state.counters["target_median_us"] = 80;
    state.SetLabel("target: median <= 80 us");
}
BENCHMARK(BM_ReadProjectFile250Systems)->Unit(benchmark::kMicrosecond);

} // namespace
