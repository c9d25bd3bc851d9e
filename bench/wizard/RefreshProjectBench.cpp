// One refreshProject of the wizard with the 250-system stress project loaded, offscreen.
#include "app/AppState.h"
#include "core/Messages.h"
#include "persistence/OpenProject.h"
#include "persistence/SettingsStore.h"
#include "ui/AppServices.h"
#include "wizard/SystemsStepPage.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

using namespace quellix;

// Answers every file request as cancelled, so nothing waits for a user.
class NoDialogs : public FileDialogs {
public:
    std::optional<QString> openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

// Reports every printer choice as cancelled.
class NoPrinters : public PrinterDialogs {
public:
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
};

// Opens no URL and reports failure.
class NoShell : public ShellOpener {
public:
    bool open(const QUrl&) override { return false; }
};

// A wizard host whose callbacks all do nothing.
class NoHost : public WizardHost {
public:
    void saveProject() override {}
    void saveProjectAs() override {}
    void updateStatusPanels() override {}
    void showProgramSetup(int) override {}
    void showCalculator() override {}
    void showLimits() override {}
};

// Everything before the loop is setup; only refreshProject is timed.
void BM_WizardRefreshProject250Systems(benchmark::State& state) {
    MemorySettingsStore store;
    Settings reg(store);
    AppState app(reg);
    SilentMessages messages;
    NoDialogs dialogs;
    NoPrinters printers;
    NoShell shell;
    NoHost host;
    AppServices services{messages, dialogs, printers, shell, NumberFormat{}};
    app.setOptions(Load_OPT(reg));
    app.options.showIntroScreen = false;
    // If the project does not load, the benchmark is marked as errored and returns before the
    // timing loop.
    if (!OpenProject(QUELLIX_EXAMPLES_DIR "/stress-250-systems.QLXProj", app.project, messages,
                     ReadingPasses::LoadOnly)) {
        state.SkipWithError("the stress project did not load");
        return;
    }
    // The wizard is shown and moved to step 4 first, so each refresh works on the visible steps
    // page.
    WizardWindow wizard(app, services, host);
    wizard.showProject();
    wizard.show();
    wizard.goToStep(SheetStep4);
    for (auto _ : state)
        wizard.refreshProject();
    // The 0.5 ms target is only reported as a counter and a label; nothing compares it with the
    // timing.
    state.counters["systems"] = app.project.NumSystems;
    state.counters["target_median_ms"] = 0.5;
    state.SetLabel("target: median <= 0.5 ms");
}
BENCHMARK(BM_WizardRefreshProject250Systems)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
