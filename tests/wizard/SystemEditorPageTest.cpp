/*
 * Tests of the system editor page, driven through its widgets: captions, key filters, how the
 * series, the two reactor lists and the topology radio buttons combine into a configuration code,
 * range correction with beeps, snapping the motor power to catalog models, loading and storing
 * systems, and when the preview is recomputed. Many tests loop over case tables in one fixture, so
 * a case's state carries into the next unless the loop resets it. The page edits a scratch record
 * while adding and the stored project system once one is current; storeSystem with -1 or a project
 * index picks which one is written. A second fixture repeats checks with a decimal comma.
 */
#include "tests/wizard/SystemEditorFixture.h"

#include "charts/HarmonicChart.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>

using namespace quellix;
using namespace quellix::testing;

namespace {

struct SystemEditor : SystemEditorFixture, ::testing::Test {
    QComboBox* dcLink() { return find<QComboBox>("cbDCR"); }
    QComboBox* acReactor() { return find<QComboBox>("cbACR"); }
    QRadioButton* radio(const char* name) { return find<QRadioButton>(name); }
    QLabel* orderCode() { return find<QLabel>("lblOrderCode"); }
    // The record the page edits while CurrentSystem is -1.
    const DriveSystem& scratch() { return page->scratchSystem(); }
    // The project flag and the page's unit label are set together, since the label only changes
    // through showPowerUnits.
    void useKw(bool kw) {
        state.project.PowerUnitsKW = kw;
        page->showPowerUnits(kw);
    }
    // A drive of the series at a motor power, chosen as the user would.
    void pickDrive(int series, const char* power) {
        chooseSeries(series);
        // The power is typed after the series is chosen so that the lookup on leaving the field
        // runs against that series' models.
        typeAndLeave("A109", power);
    }
};

// Typical stored systems; powers are catalog ratings so that the lookup keeps them.
DriveSystem StoredSystem(const char* name, int series, int code, double hp, double efficiency, int count) {
    DriveSystem s;
    s.description = name;
    s.seriesCode = series;
    s.configurationCode = code;
    s.motorHp = hp;
    // kW is derived from the HP value so that the stored record's two powers agree, as the load
    // test checks.
    s.motorKw = HPtoKW(hp);
    s.motorEfficiency = efficiency;
    s.unitCount = static_cast<std::uint16_t>(count);
    return s;
}

TEST_F(SystemEditor, ControlsCaptionsAndTitle) {
    EXPECT_EQ(page->objectName(), "SystemAddPage");
    EXPECT_EQ(find<QLabel>("lblStep3e")->text(), "Add System");
    page->setEditMode(true);
    EXPECT_EQ(find<QLabel>("lblStep3e")->text(), "Edit System");

    auto* series = find<QComboBox>("DriveSeries");
    // Four series, whose code equals their row.
    ASSERT_EQ(series->count(), 4);
    const char* names[] = {"Linear Load", "Alder", "Birch", "Cedar"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(series->itemText(i), names[i]);
        EXPECT_EQ(ItemCode(series, i, -1), i);
    }
    EXPECT_EQ(dcLink()->itemText(0), "No");
    EXPECT_EQ(dcLink()->itemText(1), "3%");
    EXPECT_EQ(acReactor()->count(), 3);
    EXPECT_EQ(acReactor()->itemText(2), "5%");

    // The hidden configuration list carries the fourteen codes in the list's order.
    auto* configurations = find<QComboBox>("cboApplicationType");
    EXPECT_TRUE(configurations->isHidden());
    ASSERT_EQ(configurations->count(), kApplicationTypeCount);
    for (int i = 0; i < kApplicationTypeCount; ++i)
        EXPECT_EQ(ItemCode(configurations, i, -1), ConfigurationList()[static_cast<size_t>(i)].code);
    EXPECT_TRUE(find<QLineEdit>("CatNumber")->isHidden());

    EXPECT_EQ(find<QLabel>("POWER_LABEL_01")->text(), "HP");
    page->showPowerUnits(true);
    EXPECT_EQ(find<QLabel>("POWER_LABEL_01")->text(), "kW");
    EXPECT_EQ(find<QLineEdit>("SystemIndentification")->maxLength(), 45);
    EXPECT_EQ(find<HarmonicChart>("VTHD_CHART_MINI")->title(), "Harmonic Voltage Graph at PCC2 (Vrms)");
    EXPECT_EQ(find<HarmonicChart>("ITHD_CHART_MINI")->title(), "Harmonic Current Graph at PCC2 (Irms)");
    EXPECT_EQ(find<QCheckBox>("Voltage")->toolTip(), "Check for voltage graph, uncheck for current graph");
}

TEST_F(SystemEditor, KeyFiltersOfTheInputs) {
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"SystemIndentification", "Fan=[1]", "Fan1"}, // the project file's separators are refused
        {"A110", "1.5a", "15"},                       // digits only
        {"A109", "12.5x", "12.5"},                    // digits and the separators
    };
    // Each case clears the edit and types through key events, so only the field's filter decides
    // what stays: "Fan=[1]" loses '=', '[' and ']'.
    for (const Case& c : cases) {
        auto* edit = find<QLineEdit>(c.field);
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.shown) << c.field;
    }
}

// The system's name holds to the same rule when text is pasted into it.
TEST_F(SystemEditor, PastedNameFollowsTheTypingRules) {
    auto* name = find<QLineEdit>("SystemIndentification");
    name->clear();
    // The brackets and '=' are dropped and the line break becomes a space, giving "SYSTEM ITEM END
    // APPFan 1".
    QGuiApplication::clipboard()->setText("[SYSTEM ITEM END]\nAPP=Fan 1");
    name->paste();
    EXPECT_EQ(name->text(), "SYSTEM ITEM END APPFan 1");
}

TEST_F(SystemEditor, EmptyNameBecomesTheSystemNumberOnlyForProjectSystems) {
    struct Case {
        int index; // -1: the scratch record of an unfinished add
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {3, "", "Load System: 003"},
        {3, "Cooling tower fan", "Cooling tower fan"},
        {-1, "", ""},
        {-1, "Supply fan", "Supply fan"},
    };
    for (const Case& c : cases) {
        // Reset in every pass; for index 3 an empty name becomes the system number padded to three
        // digits.
        state.project.NumSystems = 3; // the third system, as "Add System" appends it
        page->setIdentification(c.typed);
        page->storeSystem(c.index);
        // A positive index writes the project record, -1 writes the scratch record, where an empty
        // name stays empty.
        const DriveSystem& stored = c.index > 0 ? state.project.Systems[3] : scratch();
        EXPECT_EQ(stored.description, c.stored) << c.index << " '" << c.typed << "'";
        // The name field is rewritten with what was stored, so it shows the default name too.
        EXPECT_EQ(page->identification(), c.stored);
    }
}

TEST_F(SystemEditor, SeriesSwitchKeepsReactorsAndLinearLoadDisablesEverything) {
    pickDrive(SeriesAlder, "10");
    choose("cbDCR", 1);
    choose("cbACR", 2);
    // Row 1 of the DC-link list ("3%") and row 2 of the AC list ("5%") with "6 Pulse" give this
    // code.
    EXPECT_EQ(scratch().configurationCode, AppSixPulseLineReactor5DcLink3);

    chooseSeries(SeriesLinearLoad);
    for (const char* name : {"rbSystem6P", "rbSystem18P", "rbSystemPFE", "rbSystemAFE"})
        EXPECT_FALSE(radio(name)->isEnabled()) << name;
    EXPECT_FALSE(dcLink()->isEnabled());
    EXPECT_FALSE(acReactor()->isEnabled());
    EXPECT_EQ(page->applicationType(), AppLinearLoad);
    EXPECT_EQ(scratch().configurationCode, AppLinearLoad);
    EXPECT_EQ(scratch().seriesCode, SeriesLinearLoad);
    EXPECT_TRUE(orderCode()->isHidden());
    EXPECT_EQ(scratch().catalogNumber, "");
    EXPECT_EQ(page->powerOnEntry(), -999);

    // Qt ignores clicks on a disabled button, so "6 Pulse" stays checked.
    click("rbSystemAFE"); // disabled: nothing happens
    EXPECT_TRUE(radio("rbSystem6P")->isChecked());

    // The reactor rows were kept while Linear Load disabled the lists, so going back restores the
    // same code.
    chooseSeries(SeriesAlder);
    EXPECT_TRUE(radio("rbSystem6P")->isChecked());
    for (const char* name : {"rbSystem6P", "rbSystemPFE", "rbSystemAFE"})
        EXPECT_TRUE(radio(name)->isEnabled()) << name;
    EXPECT_EQ(dcLink()->currentIndex(), 1);
    EXPECT_EQ(acReactor()->currentIndex(), 2);
    EXPECT_EQ(scratch().configurationCode, AppSixPulseLineReactor5DcLink3);

    // Another series from a filter front end comes back to "6 Pulse" with the same reactors.
    click("rbSystemAFE");
    EXPECT_EQ(scratch().configurationCode, AppActiveFilter);
    chooseSeries(SeriesCedar);
    EXPECT_TRUE(radio("rbSystem6P")->isChecked());
    EXPECT_EQ(scratch().configurationCode, AppSixPulseLineReactor5DcLink3);
    EXPECT_EQ(scratch().seriesCode, SeriesCedar);
}

TEST_F(SystemEditor, ConfigurationCodeFromTheControls) {
    struct Case {
        const char* button;
        int dc;
        int ac;
        int code;
    };
    // Each case is a topology button plus the DC-link and AC reactor rows, and the code they must
    // store.
    const Case cases[] = {
        {"rbSystem6P", 0, 0, AppSixPulse},
        {"rbSystem6P", 0, 1, AppSixPulseLineReactor3},
        {"rbSystem6P", 1, 0, AppSixPulseDcLink3},
        {"rbSystem6P", 0, 2, AppSixPulseLineReactor5},
        {"rbSystem6P", 1, 1, AppSixPulseLineReactor3DcLink3},
        {"rbSystem6P", 1, 2, AppSixPulseLineReactor5DcLink3},
        {"rbSystemPFE", 1, 2, AppPassiveFilter},
        {"rbSystemAFE", 0, 1, AppActiveFilter},
    };
    pickDrive(SeriesAlder, "10");
    for (const Case& c : cases) {
        choose("cbDCR", c.dc);
        choose("cbACR", c.ac);
        click(c.button);
        // Set in every pass so that storeSystem(1) writes the first record as an append would.
        state.project.NumSystems = 1; // appended as the first system
        page->storeSystem(1);
        EXPECT_EQ(state.project.Systems[1].configurationCode, c.code) << c.button << c.dc << c.ac;
        // The page's own reading of the controls agrees with what was stored.
        EXPECT_EQ(page->applicationType(), c.code);
    }

    pickDrive(SeriesBirch, "150"); // offered as 18-pulse from 125 HP
    click("rbSystem18P");
    EXPECT_EQ(scratch().configurationCode, AppEighteenPulse);
}

TEST_F(SystemEditor, BuiltInReactorFollowsTheMatchedDrive) {
    // Birch: every model has the DC-link reactor built in.
    pickDrive(SeriesBirch, "10");
    EXPECT_FALSE(dcLink()->isEnabled());
    // The caption becomes "Incl." while row 1 stays selected; storing counts it as a DC link and
    // sets dcLinkReactorBuiltIn.
    EXPECT_EQ(dcLink()->itemText(1), "Incl.");
    EXPECT_EQ(dcLink()->currentIndex(), 1);
    EXPECT_TRUE(acReactor()->isEnabled());
    state.project.NumSystems = 1;
    page->storeSystem(1);
    EXPECT_TRUE(state.project.Systems[1].dcLinkReactorBuiltIn);
    EXPECT_FALSE(state.project.Systems[1].acReactorBuiltIn);
    EXPECT_EQ(state.project.Systems[1].configurationCode, AppSixPulseDcLink3);
    EXPECT_EQ(state.project.Systems[1].catalogNumber, "BR4-00100");

    // Alder below 100 HP has none: "3%" again, enabled, the selection kept.
    pickDrive(SeriesAlder, "10");
    EXPECT_TRUE(dcLink()->isEnabled());
    EXPECT_EQ(dcLink()->itemText(1), "3%");
    EXPECT_EQ(dcLink()->currentIndex(), 1);
    // NumSystems is still 1, so the same record is overwritten.
    page->storeSystem(1);
    EXPECT_FALSE(state.project.Systems[1].dcLinkReactorBuiltIn);
    EXPECT_EQ(state.project.Systems[1].configurationCode, AppSixPulseDcLink3);

    // Alder from 100 HP has one; a smaller model again gives "3%" back and keeps the selection.
    choose("cbDCR", 0);
    typeAndLeave("A109", "100");
    EXPECT_EQ(dcLink()->itemText(1), "Incl.");
    EXPECT_EQ(dcLink()->currentIndex(), 1);
    typeAndLeave("A109", "10");
    EXPECT_TRUE(dcLink()->isEnabled());
    EXPECT_EQ(dcLink()->itemText(1), "3%");
    EXPECT_EQ(dcLink()->currentIndex(), 1);
}

TEST_F(SystemEditor, RangeCorrectionOfTheEditorFields) {
    struct Case {
        const char* field;
        bool kw;
        const char* typed;
        const char* shown;
        bool beeps;
    };
    // In kW, 8000 exceeds 7460 kW (10000 HP) and is clamped with one beep; 0.1 HP rises to 0.2; a
    // count of 0 becomes 1 and 150 becomes 100; efficiency 0.3 rises to 0.50, 1.2 falls to 1.00,
    // and 0.915 is only rounded to 0.92, without a beep.
    const Case cases[] = {
        {"A109", true, "8000", "7,460.0", true}, // 10000 HP in kW
        {"A109", true, "7460", "7,460.0", false},  {"A109", false, "12000", "10,000.0", true},
        {"A109", false, "9999", "9,999.0", false}, {"A109", false, "0.1", "0.2", true},
        {"A110", false, "0", "1", true},           {"A110", false, "150", "100", true},
        {"A110", false, "7", "7", false},          {"A112", false, "0.3", "0.50", true},
        {"A112", false, "1.2", "1.00", true},      {"A112", false, "0.915", "0.92", false},
    };
    for (const Case& c : cases) {
        useKw(c.kw); // with "Linear Load" no catalog model replaces the power
        // The counter runs across all cases, so each case checks only its own difference.
        const int beepsBefore = beeps;
        typeAndLeave(c.field, c.typed);
        EXPECT_EQ(text(c.field), c.shown) << c.field << " " << c.typed;
        EXPECT_EQ(beeps - beepsBefore, c.beeps ? 1 : 0) << c.field << " " << c.typed;
    }
}

TEST_F(SystemEditor, NoModelForTheSupplyVoltageBlocksAddingUntilTheSeriesChanges) {
    // A106 is bound to FieldUserVolts; its 575 is the voltage the series' models are looked up
    // for.
    setText("A106", "575");
    chooseSeries(SeriesAlder);
    EXPECT_EQ(orderCode()->text(), "No models found for specified input voltage.");
    EXPECT_FALSE(orderCode()->isHidden());
    EXPECT_TRUE(page->orderCodeIsRed());
    EXPECT_EQ(orderCode()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_FALSE(page->systemButtonsEnabled());
    // One entry: the signal was recorded once, when the buttons went off.
    EXPECT_EQ(buttonStates, std::vector<bool>{false});
    for (const char* name : {"rbSystem6P", "rbSystem18P", "rbSystemPFE", "rbSystemAFE"})
        EXPECT_FALSE(radio(name)->isEnabled()) << name;
    EXPECT_FALSE(dcLink()->isEnabled());
    EXPECT_EQ(dcLink()->currentIndex(), 0);
    EXPECT_EQ(acReactor()->currentIndex(), 0);

    chooseSeries(SeriesBirch); // Birch has 575 V models
    EXPECT_TRUE(page->systemButtonsEnabled());
    EXPECT_EQ(buttonStates, (std::vector<bool>{false, true}));
    EXPECT_FALSE(page->orderCodeIsRed());
    EXPECT_EQ(orderCode()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_TRUE(orderCode()->text().startsWith("BR")) << orderCode()->text().toStdString();

    chooseSeries(SeriesAlder);
    EXPECT_FALSE(page->systemButtonsEnabled());
    // Linear Load needs no model, so the buttons come back and the order code is blanked and
    // hidden.
    chooseSeries(SeriesLinearLoad);
    EXPECT_TRUE(page->systemButtonsEnabled());
    EXPECT_TRUE(orderCode()->isHidden());
    EXPECT_EQ(orderCode()->text(), "");
    EXPECT_FALSE(page->orderCodeIsRed());
}

TEST_F(SystemEditor, MotorPowerSnapsToTheMatchedModel) {
    struct Case {
        int series;
        const char* volts;
        const char* typed;
        const char* shown;
        const char* catalog;
    };
    // Alder at 480 V: 0.8 HP rises to the smallest model, 1.0, and 12 to the next model above,
    // 15.0; Birch at 460 V: 5000 falls to the largest, 1,000.0.
    const Case cases[] = {
        {SeriesAlder, "480", "0.8", "1.0", "AL4-00010"},      // below the smallest model
        {SeriesAlder, "480", "12", "15.0", "AL4-00150"},      // the smallest model above
        {SeriesBirch, "460", "5000", "1,000.0", "BR4-10000"}, // above the largest model
    };
    for (const Case& c : cases) {
        // The voltage is set before the pick so that the lookup uses it.
        setText("A106", c.volts);
        pickDrive(c.series, c.typed);
        EXPECT_EQ(text("A109"), c.shown) << c.typed;
        EXPECT_EQ(orderCode()->text(), c.catalog);
        // The hidden CatNumber edit carries the same catalog number as the label.
        EXPECT_EQ(text("CatNumber"), c.catalog);
    }
}

TEST_F(SystemEditor, ModelWithoutEighteenPulseMovesTheChoiceToSixPulse) {
    pickDrive(SeriesBirch, "150");
    ASSERT_TRUE(radio("rbSystem18P")->isEnabled());
    click("rbSystem18P");
    ASSERT_EQ(scratch().configurationCode, AppEighteenPulse);

    // The 10 HP Birch model has no 18-pulse form, so the choice falls back to "6 Pulse".
    typeAndLeave("A109", "10");
    EXPECT_FALSE(radio("rbSystem18P")->isEnabled());
    EXPECT_TRUE(radio("rbSystem6P")->isChecked());
    // The built-in DC-link reactor of the Birch model makes it code 3.
    EXPECT_EQ(page->applicationType(), AppSixPulseDcLink3);
    EXPECT_EQ(scratch().configurationCode, AppSixPulseDcLink3);
}

TEST_F(SystemEditor, EfficiencyAndFullLoadCurrentFollowAChangedMotorPower) {
    struct Case {
        bool kw;
        const char* typed;
        const char* efficiency; // "0.97" when it is left alone
        const char* fullLoadCurrent;
    };
    const Case cases[] = {
        {false, "10", "0.92", "13.4"},   // 0.915; 14.0 A x 0.96 at 480 V
        {false, "100", "0.97", ""},      // the power on entry: nothing refilled
        {false, "3", "0.88", "4.6"},     // 0.879
        {false, "250", "0.96", "289.9"}, // 0.958
        {true, "7.5", "0.92", "14.5"},   // 10.05 HP, on the line from 15 HP down
        {false, "600", "0.96", ""},      // above the motor table: no current
    };
    for (const Case& c : cases) {
        useKw(c.kw);
        // Each pass resets the fields by program writes to 100.0 HP, 0.97 and an empty current, so
        // only the typed power differs; typing "100" again changes nothing.
        leaveFields();
        setText("A109", "100.0");
        setText("A112", "0.97");
        setText("MotorFLA", "");
        typeAndLeave("A109", c.typed);
        EXPECT_EQ(text("A112"), c.efficiency) << c.typed;
        EXPECT_EQ(text("MotorFLA"), c.fullLoadCurrent) << c.typed;
    }

    // With a drive series the efficiency is that of the model's rating.
    useKw(false);
    // With a series, 0.8 snaps to the 1.0 HP model and the efficiency is that model rating's 0.88.
    pickDrive(SeriesAlder, "0.8");
    EXPECT_EQ(text("A109"), "1.0");
    EXPECT_EQ(text("A112"), "0.88");
}

TEST_F(SystemEditor, OnlyWhatTheUserChangesIsStoredAndMarksTheProjectModified) {
    struct Case {
        const char* change;
        std::function<void(SystemEditor&)> apply;
        bool modified;
    };
    const std::vector<Case> cases = {
        {"nothing", [](SystemEditor&) {}, false},
        {"name", [](SystemEditor& t) { t.typeAndLeave("SystemIndentification", "Return fan"); }, true},
        {"series", [](SystemEditor& t) { t.chooseSeries(SeriesCedar); }, true},
        {"configuration", [](SystemEditor& t) { t.choose("cbDCR", 0); }, true},
        {"power", [](SystemEditor& t) { t.typeAndLeave("A109", "15.0"); }, true},
        {"efficiency", [](SystemEditor& t) { t.typeAndLeave("A112", "0.90"); }, true},
        {"count", [](SystemEditor& t) { t.typeAndLeave("A110", "5"); }, true},
        // what the program puts into a field is no change of the stored system
        {"count set by the program", [](SystemEditor& t) { t.setText("A110", "5"); }, false},
    };
    addSystem(StoredSystem("Supply fan", SeriesAlder, AppSixPulseLineReactor5DcLink3, 10, 0.93, 2));
    for (const Case& c : cases) {
        // Each pass loads, fills, stores once and resets the history, so ProjectModified reflects
        // only what apply changes afterwards.
        page->loadSystem(1);
        context.binding().loadFieldsFromParameters();
        page->storeSystem(1);
        state.history.reset();
        c.apply(*this);
        page->storeSystem(1);
        context.projectEdited("Update System");
        EXPECT_EQ(state.project.ProjectModified, c.modified) << c.change;
        // The record is put back so the next case starts from the same stored system.
        state.project.Systems[1] =
            StoredSystem("Supply fan", SeriesAlder, AppSixPulseLineReactor5DcLink3, 10, 0.93, 2);
    }
    // After the loop a typed count still reaches the stored record.
    typeAndLeave("A110", "5");
    page->storeSystem(1);
    EXPECT_EQ(state.project.Systems[1].unitCount, 5);
}

TEST_F(SystemEditor, ZeroSystemsAreStoredAsOne) {
    // A count of 0 set by the program is stored as 1, and the field and the field value are
    // rewritten to match.
    setText("A110", "0");
    page->storeSystem(-1);
    EXPECT_EQ(scratch().unitCount, 1);
    EXPECT_EQ(state.fields[FieldSystemCount].value, 1);
    EXPECT_EQ(text("A110"), "1");
}

TEST_F(SystemEditor, StoredSystemIsLoadedIntoTheControlsWithoutRecomputing) {
    struct Case {
        DriveSystem system;
        bool kw;
        const char* checked;
        int dc;
        int ac;
        const char* power;
    };
    const Case cases[] = {
        {StoredSystem("Chiller", SeriesCedar, AppSixPulseLineReactor3DcLink3, 20, 0.93, 4), false,
         "rbSystem6P", 1, 1, "20.0"},
        {StoredSystem("Pump", SeriesAlder, AppActiveFilter, 50, 0.94, 1), false, "rbSystemAFE", -1, -1,
         "50.0"},
        {StoredSystem("Mixer", SeriesBirch, AppEighteenPulse, 200, 0.95, 3), true, "rbSystem18P", -1, -1,
         "149.2"},
        {StoredSystem("", SeriesLinearLoad, AppLinearLoad, 5, 0.88, 1), false, "rbSystem6P", -1, -1, "5.0"},
    };
    for (const Case& c : cases) {
        useKw(c.kw);
        // Reset so that each case's system lands in Systems[1].
        state.project.NumSystems = 0;
        addSystem(c.system);
        previews.clear();
        page->loadSystem(1);
        context.binding().loadFieldsFromParameters();
        // Loading a stored system must emit no preview, and leaves both page flags cleared
        // afterwards.
        EXPECT_TRUE(previews.empty()) << c.system.description;
        EXPECT_FALSE(page->suppressEditorEvents);
        EXPECT_FALSE(page->loadingSystem);

        EXPECT_EQ(page->identification().toStdString(), c.system.description);
        EXPECT_EQ(page->seriesCode(), c.system.seriesCode);
        EXPECT_EQ(page->applicationType(), c.system.configurationCode);
        EXPECT_TRUE(radio(c.checked)->isChecked()) << c.system.description;
        // A dc of -1 marks cases whose reactor rows are not checked.
        if (c.dc >= 0) {
            EXPECT_EQ(dcLink()->currentIndex(), c.dc);
            EXPECT_EQ(acReactor()->currentIndex(), c.ac);
        }
        // Only the picture of the loaded series is visible.
        for (int code = 0; code < kSeriesCount; ++code)
            EXPECT_EQ(page->seriesPicture(code)->isHidden(), code != c.system.seriesCode);
        EXPECT_EQ(text("A109"), c.power);
        EXPECT_EQ(text("A110"), QString::number(c.system.unitCount));
        EXPECT_EQ(text("A112"), toQ(FormatNumber(c.system.motorEfficiency, 2, services.format)));
        // The motor power in the other units is rewritten from the one shown.
        const DriveSystem& stored = state.project.Systems[1];
        if (c.kw)
            EXPECT_DOUBLE_EQ(stored.motorHp, KWtoHP(stored.motorKw));
        else
            EXPECT_DOUBLE_EQ(stored.motorKw, HPtoKW(stored.motorHp));
    }
}

TEST_F(SystemEditor, OpeningAndUpdatingAStoredSystemKeepsItsData) {
    const DriveSystem original =
        StoredSystem("Chiller", SeriesCedar, AppSixPulseLineReactor3DcLink3, 20, 0.93, 4);
    // A power of 300.0 left from an earlier system is in the field, and must not reach the loaded
    // 20 HP record.
    setText("A109", "300.0"); // the previous system shown in the editor
    addSystem(original);
    // The owner's edit sequence: load, fill the fields, one configuration-change handling.
    page->loadSystem(1);
    context.binding().loadFieldsFromParameters();
    page->updatePreview();
    // The owner's single preview call recomputes once, for system 1.
    EXPECT_EQ(previews, std::vector<int>{1});
    page->storeSystem(1);

    const DriveSystem& stored = state.project.Systems[1];
    EXPECT_EQ(stored.description, original.description);
    EXPECT_EQ(stored.seriesCode, original.seriesCode);
    EXPECT_EQ(stored.configurationCode, original.configurationCode);
    EXPECT_DOUBLE_EQ(stored.motorHp, original.motorHp);
    EXPECT_DOUBLE_EQ(stored.motorEfficiency, original.motorEfficiency);
    EXPECT_EQ(stored.unitCount, original.unitCount);
    // The editor shows the catalog's drive for it; the stored record keeps its own (none).
    EXPECT_EQ(orderCode()->text().toStdString(), "CD4-00200");
    EXPECT_EQ(stored.catalogNumber, original.catalogNumber);
}

TEST_F(SystemEditor, PreviewEstimatesTheEditedRecord) {
    // Adding: the scratch record, never a project system.
    pickDrive(SeriesAlder, "10");
    previews.clear();
    setText("A110", "1");
    click("rbSystemPFE");
    // Adding previews the scratch record, index -1, and appends nothing to the project.
    ASSERT_EQ(previews, std::vector<int>{-1});
    EXPECT_EQ(state.project.NumSystems, 0);
    EXPECT_EQ(&page->previewSystem(), &scratch());
    const float one = lastPreview.pcc[PCC2].fundamentalAmps;
    EXPECT_GT(one, 0.0f);
    setText("A110", "2");
    click("rbSystemPFE");
    // With two units the fundamental current at PCC2 doubles, so the ratio of the two previews is
    // 2.
    EXPECT_NEAR(lastPreview.pcc[PCC2].fundamentalAmps / one, 2.0f, 1e-4f);

    // Editing: the stored system changes live.
    addSystem(StoredSystem("Pump", SeriesAlder, AppSixPulse, 10, 0.93, 1));
    previews.clear();
    click("rbSystemPFE");
    EXPECT_EQ(previews, std::vector<int>{1});
    EXPECT_EQ(state.project.Systems[1].configurationCode, AppPassiveFilter);
    EXPECT_EQ(&page->previewSystem(), &state.project.Systems[1]);

    // Before the wizard is ready only the catalog lookup runs.
    context.ready = false;
    previews.clear();
    click("rbSystemAFE");
    EXPECT_TRUE(previews.empty());
    // The click was not stored while the wizard was not ready, yet the order code lookup still
    // ran.
    EXPECT_EQ(state.project.Systems[1].configurationCode, AppPassiveFilter);
    EXPECT_EQ(orderCode()->text(), "AL4-00100");

    // Program code changing the controls does not recompute.
    context.ready = true;
    // With suppressEditorEvents set, neither applying the controls nor updatePreview emits a
    // preview.
    page->suppressEditorEvents = true;
    page->applyConfigurationControls();
    page->updatePreview();
    EXPECT_TRUE(previews.empty());
}

TEST_F(SystemEditor, VoltageBoxSwitchesTheMiniGraphs) {
    auto* voltageChart = find<HarmonicChart>("VTHD_CHART_MINI");
    auto* currentChart = find<HarmonicChart>("ITHD_CHART_MINI");
    // The current graph is the one shown at the start.
    EXPECT_FALSE(voltageChart->isVisible());
    EXPECT_TRUE(currentChart->isVisible());
    click("Voltage");
    EXPECT_TRUE(page->voltageGraphSelected());
    EXPECT_TRUE(voltageChart->isVisible());
    EXPECT_FALSE(currentChart->isVisible());
    click("Voltage");
    EXPECT_FALSE(voltageChart->isVisible());
    EXPECT_TRUE(currentChart->isVisible());
}

// Numbers typed and shown with a decimal comma and a dot for thousands.
struct SystemEditorCommaDecimal : SystemEditorFixture, ::testing::Test {
    SystemEditorCommaDecimal() : SystemEditorFixture(NumberFormat{",", "."}) {}
};

TEST_F(SystemEditorCommaDecimal, FieldsReadAndShowTheUsersSeparators) {
    // Only the flag is set here; the clamp to 7460 kW follows it without showPowerUnits.
    state.project.PowerUnitsKW = true;
    typeAndLeave("A109", "8000");
    // The same clamp as with a dot, written with a dot for thousands and a comma for decimals.
    EXPECT_EQ(text("A109"), "7.460,0");
    EXPECT_EQ(beeps, 1);
    typeAndLeave("A112", "0,915");
    EXPECT_EQ(text("A112"), "0,92");

    state.project.PowerUnitsKW = false;
    chooseSeries(SeriesAlder);
    // Alder's smallest model again lifts 0.8 to 1.0, read and shown with a comma, and fills that
    // rating's efficiency.
    typeAndLeave("A109", "0,8");
    EXPECT_EQ(text("A109"), "1,0");
    EXPECT_EQ(text("A112"), "0,88");
}

} // namespace
