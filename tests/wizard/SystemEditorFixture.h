/*
 * Builds a test window holding the system editor page next to line edits and combo boxes bound to
 * supply, frequency and pre-existing-load fields, over a fresh AppState read from in-memory
 * settings. The constructor sets the project state first, then builds the widgets, then attaches
 * the context, checks the bindings and loads the fields from parameters, so every control exists
 * before any of these run. Signal connections record each preview's index and estimate and each
 * change of the system buttons' enabled state, and the beep hook only counts. The helpers drive
 * the controls as a user would: picking list entries with an activated signal, typing into edits
 * and leaving them with Enter, and appending systems to the project.
 */
#pragma once

#include "tests/wizard/WizardFixture.h"
#include "ui/QtText.h"
#include "ui/WidgetHelpers.h"
#include "wizard/SystemEditorPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <ostream>
#include <vector>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace quellix::testing {

// The system editor on its own: a window with the editor page and stand-ins for the other bound
// inputs (supply, frequency, pre-existing load), over a fresh program state. The preview works on
// the scratch record (CurrentSystem -1) until a test selects a system.
struct SystemEditorFixture : TestServices {
    explicit SystemEditorFixture(NumberFormat format = NumberFormat{}) : TestServices(std::move(format)) {
        // Counting instead of sounding lets a test check how many warnings a range correction
        // gave.
        services.beep = [this] { ++beeps; };
        state.setOptions(LoadProgramOptions(settings));
        state.project.ProjectType = 1;
        state.project.ProjectActive = true;
        // While this is -1 the preview works on the scratch record; addSystem moves it to a
        // project index.
        state.project.CurrentSystem = -1;
        SetDefaultSupply(state.project.customer, state.project.PowerUnitsKW);

        root = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(root.get());
        // Each name is the object name the page and tests look widgets up by; the entry with field
        // 0 is only tagged, because FieldFrequency is bound to the editable "A111D" combo box
        // created after the loop.
        const std::pair<const char*, int> standIns[] = {{"A101", FieldUtilityKva},
                                                        {"A102", FieldUtilityVolts},
                                                        {"A103", FieldUtilityImpedance},
                                                        {"A104", FieldUtilityIsc},
                                                        {"A105", FieldUserKva},
                                                        {"A106", FieldUserVolts},
                                                        {"A107", FieldUserImpedance},
                                                        {"A108", FieldUserIsc},
                                                        {"A111", 0},
                                                        {"A114", FieldExistingVoltageThd},
                                                        {"A115", FieldExistingCurrentThd},
                                                        {"A116", FieldExistingRmsAmps}};
        for (const auto& [name, field] : standIns) {
            auto* edit = new QLineEdit(root.get());
            edit->setObjectName(name);
            layout->addWidget(edit);
            if (field) {
                context.binding().bind(field, edit);
                context.linkSupplyField(field, edit, name);
            } else
                FieldBinding::tag(FieldFrequency, edit); // the hidden frequency edit
        }
        auto* frequency = new QComboBox(root.get());
        frequency->setObjectName("A111D");
        frequency->setEditable(true);
        layout->addWidget(frequency);
        context.binding().bind(FieldFrequency, frequency);
        context.linkSupplyField(FieldFrequency, frequency, "A111D");
        auto* mode = new QComboBox(root.get());
        mode->setObjectName("KVA_ISC");
        mode->addItems({"kVA, Vsec and Impedance (%Z)", "Vsec, Impedance (%Z) and Isc"});
        mode->setCurrentIndex(0);
        layout->addWidget(mode);
        page = new SystemEditorPage(context, root.get());
        layout->addWidget(page);

        // These three steps come only after every widget exists, so the binding check and the load
        // cover all the bound controls.
        context.attach();
        context.binding().requireEveryFieldBound();
        context.binding().loadFieldsFromParameters();
        for (const int field : kSupplyFields)
            context.showSupplyField(field);

        // Both lambdas capture this; the connections end with page, which root owns and destroys
        // with the fixture.
        QObject::connect(page, &SystemEditorPage::previewCalculated,
                         [this](int index, const SystemEstimate& estimate) {
                             previews.push_back(index);
                             lastPreview = estimate;
                         });
        QObject::connect(page, &SystemEditorPage::systemButtonsEnabledChanged,
                         [this](bool enabled) { buttonStates.push_back(enabled); });

        root->show();
        root->activateWindow();
        (void)QTest::qWaitForWindowActive(root.get());
    }

    template <typename T = QWidget> T* find(const char* name) { return Find<T>(root.get(), name); }
    QString text(const char* name) { return FieldBinding::text(find(name)); }
    void setText(const char* name, const QString& value) { FieldBinding::setText(find(name), value); }

    // The user picks an entry of a list.
    void choose(const char* list, int index) {
        auto* combo = find<QComboBox>(list);
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices;
        // emitting it makes the page react as it would to a pick by hand.
        emit combo->activated(index);
    }
    void chooseSeries(int code) {
        choose("DriveSeries", FindItemByCode(find<QComboBox>("DriveSeries"), code));
    }
    void click(const char* button) { find<QAbstractButton>(button)->click(); }

    // Moves the focus to the name field, leaving whichever field had it.
    void leaveFields() { find("SystemIndentification")->setFocus(); }

    // Enters a field, types and leaves it with Enter.
    void typeAndLeave(const char* name, const QString& typed) {
        auto* edit = find<QLineEdit>(name);
        // Calling setFocus on an edit that already has focus gives no new focus-in, so the focus
        // is moved away first to make the entry a real one.
        if (edit->hasFocus())
            leaveFields();
        edit->setFocus();
        edit->selectAll();
        // Clearing through a key event rather than setText lets the edit's key filter see the
        // typing, as in the key filter test.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Enter);
    }

    // Appends a system to the project and makes it the current one.
    DriveSystem& addSystem(const DriveSystem& system) {
        Project& project = state.project;
        // Systems is indexed from 1: with NumSystems 0 the first call fills Systems[1] and makes
        // it the current system.
        DriveSystem& entry = project.Systems[static_cast<size_t>(++project.NumSystems)];
        entry = system;
        project.CurrentSystem = project.NumSystems;
        return entry;
    }

    // Members are built in declaration order: settings reads store, state reads settings, and
    // context takes state, so this order must be kept.
    MemorySettingsStore store;
    Settings settings{store};
    AppState state{settings};
    RecordingHost host;
    WizardContext context{state, services, host};
    int beeps = 0;
    std::vector<int> previews;
    SystemEstimate lastPreview; // what the last preview estimated
    std::vector<bool> buttonStates;
    // root owns every widget, the page included, through Qt parenting; page is a plain pointer
    // into that tree.
    std::unique_ptr<QWidget> root;
    SystemEditorPage* page = nullptr;
};

} // namespace quellix::testing
