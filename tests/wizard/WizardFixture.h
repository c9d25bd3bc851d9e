/*
 * A shared harness that builds a wizard window over a fresh program state, with settings in memory
 * and scripted dialogs supplied by the TestServices base. RecordingHost stands in for the host
 * window: it records each command as a string in calls and counts status-panel refreshes, so tests
 * can check which commands the wizard sent. The fixture installs recording help and beep
 * callbacks, loads options from the in-memory settings and marks the project active before
 * constructing the window last. Tests then reach controls by object name through find, type into
 * fields with typeAndLeave, read them back with text, and append systems directly to the project
 * with addSystem.
 */
#pragma once

#include "app/AppState.h"
#include "persistence/Settings.h"
#include "persistence/SettingsStore.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestServices.h"
#include "tests/support/WidgetFinder.h"
#include "ui/AppServices.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace quellix::testing {

// Commands are stored as text, a page number appended to "setup", so tests can compare the whole
// call sequence or just the last call.
class RecordingHost : public WizardHost {
public:
    void saveProject() override { calls.push_back("save"); }
    void saveProjectAs() override { calls.push_back("saveAs"); }
    void updateStatusPanels() override { ++statusUpdates; }
    void showProgramSetup(int page) override { calls.push_back("setup " + std::to_string(page)); }
    void showCalculator() override { calls.push_back("calculator"); }
    void showLimits() override { calls.push_back("limits"); }
    std::vector<std::string> calls;
    int statusUpdates = 0;
};

// A wizard over a fresh program state with an in-memory settings store and scripted dialogs.
struct WizardFixture : TestServices {
    // The help and beep callbacks, the options and the project flags are all set before the window
    // is constructed, so the window is created over state that is already complete.
    explicit WizardFixture(NumberFormat format = NumberFormat{}) : TestServices(std::move(format)) {
        services.help = [this](const std::string& topic) { helpTopics.push_back(topic); };
        services.beep = [this] { ++beeps; };
        state.setOptions(LoadProgramOptions(settings));
        state.project.ProjectType = 1;
        state.project.ProjectActive = true;
        wizard = std::make_unique<WizardWindow>(state, services, host);
    }

    template <typename T = QWidget> T* find(const char* name) { return Find<T>(wizard.get(), name); }

    // Types into a field and leaves it with Enter.
    void typeAndLeave(const char* name, const QString& text) {
        // The name may refer to a plain line edit or to an editable combo box; for a combo, the
        // typing goes to its inner line edit.
        QWidget* control = find(name);
        QLineEdit* edit = qobject_cast<QLineEdit*>(control);
        if (!edit)
            edit = qobject_cast<QComboBox*>(control)->lineEdit();
        // Selecting all and pressing Backspace clears the old text through key events, so the
        // field's key filters see every change; Enter then leaves the field, which runs its range
        // correction.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Enter);
    }

    // For a combo box, the shown text is its current text rather than its line edit.
    QString text(const char* name) {
        QWidget* control = find(name);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return edit->text();
        return qobject_cast<QComboBox*>(control)->currentText();
    }

    // The project estimated from the wizard's inputs as the command line estimates it: every system
    // on its own, and the totals.
    ProjectEstimate estimateAside() { return wizard->context().estimateProjectAside(); }

    // Appends a 6-pulse drive system to the project.
    void addSystem(double hp, int count = 1, int code = 1) {
        // Pre-incrementing NumSystems keeps the 1-based numbering: the first call fills entry 1.
        // seriesCode is 0 for configuration 0 and 1 for any other code, and kW is derived from hp
        // so the two stay consistent.
        DriveSystem& s = state.project.Systems[static_cast<size_t>(++state.project.NumSystems)];
        s.configurationCode = code;
        s.seriesCode = code == 0 ? 0 : 1;
        s.motorHp = hp;
        s.motorKw = HPtoKW(hp);
        s.motorEfficiency = 0.95;
        s.unitCount = static_cast<std::uint16_t>(count);
    }

    // Members are built in this order: store, then the settings that read it, then the state over
    // the settings. The window is made last in the constructor body, and since it is declared
    // last, it is destroyed before the state it uses.
    MemorySettingsStore store;
    Settings settings{store};
    AppState state{settings};
    RecordingHost host;
    std::vector<std::string> helpTopics;
    int beeps = 0;
    std::unique_ptr<WizardWindow> wizard;
};

} // namespace quellix::testing
