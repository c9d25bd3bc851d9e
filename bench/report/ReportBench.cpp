// The report of the 250-system stress project to PDF, HTML and RTF (every page and chart), and its
// summary page as PDF, offscreen; each writes its file and counts its size. The benchmark builds and writes
// the report directly, as the report commands do once their checks pass.
#include "cli/ConsoleMessages.h"
#include "cli/LoadedProject.h"
#include "core/SupplyFields.h"
#include "persistence/SettingsStore.h"
#include "report/ProjectReport.h"
#include "report/ReportExport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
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

// Each iteration builds the request, recomputes the estimate, makes the report document and
// exports it to one file in a temporary folder. The counters report only the last iteration's page
// count, chart count and file size.
void writeReport(benchmark::State& state, ReportFormat format, bool summary) {
    // The function-local static loads the stress project once, on the first call, and all four
    // benchmarks share it. Loading is therefore never part of a timed iteration.
    static StressProject stress;
    // QTemporaryDir removes its folder when the call ends; every iteration overwrites the same
    // file in it.
    QTemporaryDir dir;
    ReportOptions options;
    options.summaryOnly = summary;
    int pages = 0;
    int charts = 0;
    double bytes = 0;
    for (auto _ : state) {
        ProjectReportRequest request;
        request.project = &stress.loaded.project;
        request.options = stress.loaded.options;
        request.reportOptions = options;
        request.format = stress.format;
        // A fixed date keeps the report text the same on every run.
        request.date = "12/12/2026";
        SilentMessages silent;
        // The brace order must follow VoltageLimits' members: special, general, dedicated.
        const VoltageLimits limits{request.options.voltageLimitSpecial, request.options.voltageLimitGeneral,
                                   request.options.voltageLimitDedicated};
        // The estimate is made inside the loop, so the timing covers estimating as well as laying
        // out and writing.
        const ProjectEstimate estimate = EstimateProject(stress.loaded.project, limits, silent);
        const ReportDocument document = MakeProjectReport(request, estimate);
        const QString file = dir.filePath("stress." + ReportFormatExtension(format));
        const ExportOutcome outcome = ExportReport(document, format, file);
        // The failure marks the benchmark as errored; the file size is still read below.
        if (!outcome.ok)
            state.SkipWithError("the report could not be written");
        // QFileInfo reports 0 for a file that was never written.
        bytes = static_cast<double>(QFileInfo(file).size());
        pages = static_cast<int>(document.pages.size());
        // Reset each iteration so the total counts one document, not all of them.
        charts = 0;
        for (const ReportPage& page : document.pages)
            charts += static_cast<int>(page.charts.size());
    }
    state.counters["pages"] = pages;
    state.counters["charts"] = charts;
    // Reported in millions of bytes, e.g. 3,500,000 bytes gives 3.5.
    state.counters["file_MB"] = bytes / 1e6;
}

void BM_FullReportPdf250Systems(benchmark::State& state) {
    writeReport(state, ReportFormat::Pdf, false);
}
// One iteration per run, repeated three times, so each full report is timed three separate times.
BENCHMARK(BM_FullReportPdf250Systems)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_FullReportHtml250Systems(benchmark::State& state) {
    writeReport(state, ReportFormat::Html, false);
}
BENCHMARK(BM_FullReportHtml250Systems)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_FullReportRtf250Systems(benchmark::State& state) {
    writeReport(state, ReportFormat::Rtf, false);
}
BENCHMARK(BM_FullReportRtf250Systems)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_SummaryReportPdf250Systems(benchmark::State& state) {
    writeReport(state, ReportFormat::Pdf, true);
}
// The summary report leaves the iteration count to the library.
BENCHMARK(BM_SummaryReportPdf250Systems)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The platform must be set before QApplication exists, so charts render without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Chart and document rendering needs the application object to exist for the whole run.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
