// The report of the 250-system stress project to PDF (every page and chart), and its summary page,
// offscreen. The stress project's transformers are overloaded, which the report commands refuse; the
// benchmark builds and writes the report directly, as those commands do once their checks pass.
#include "cli/ConsoleMessages.h"
#include "cli/LoadedProject.h"
#include "core/SupplyFields.h"
#include "persistence/SettingsStore.h"
#include "report/ProjectReport.h"
#include "report/ReportExport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <iostream>
#include <sstream>

namespace {

using namespace quellix;

struct StressProject {
    StressProject() {
        MemorySettingsStore store;
        Settings settings(store);
        std::ostringstream ignored;
        ConsoleMessages messages(ignored);
        if (!LoadProject(QUELLIX_EXAMPLES_DIR "/stress-250-systems.QLXProj", loaded, messages, settings))
            std::cerr << "cannot read the stress project\n";
    }
    NumberFormat format;
    LoadedProject loaded;
};

void writeReport(benchmark::State& state, bool summary) {
    static StressProject stress;
    QTemporaryDir dir;
    ReportOptions options;
    options.summaryOnly = summary;
    int pages = 0;
    int charts = 0;
    for (auto _ : state) {
        ProjectReportRequest request;
        request.project = &stress.loaded.project;
        request.options = stress.loaded.options;
        request.reportOptions = options;
        request.format = stress.format;
        request.date = "12/12/2026";
        SilentMessages silent;
        const VoltageLimits limits{request.options.voltageLimitSpecial, request.options.voltageLimitGeneral,
                                   request.options.voltageLimitDedicated};
        const ProjectEstimate estimate = EstimateProject(stress.loaded.project, limits, silent);
        const ReportDocument document = MakeProjectReport(request, estimate);
        const ExportOutcome outcome = ExportReport(document, ReportFormat::Pdf, dir.filePath("stress.pdf"));
        if (!outcome.ok)
            state.SkipWithError("the PDF could not be written");
        pages = static_cast<int>(document.pages.size());
        charts = 0;
        for (const ReportPage& page : document.pages)
            charts += static_cast<int>(page.charts.size());
    }
    state.counters["pages"] = pages;
    state.counters["charts"] = charts;
}

void BM_FullReportPdf250Systems(benchmark::State& state) {
    writeReport(state, false);
}
BENCHMARK(BM_FullReportPdf250Systems)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_SummaryReportPdf250Systems(benchmark::State& state) {
    writeReport(state, true);
}
BENCHMARK(BM_SummaryReportPdf250Systems)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
