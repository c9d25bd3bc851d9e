/*
 * Drives the wizard window through its named child controls and checks what the user would see.
 * Tests cover step navigation and button bars, field key filters, pasting, range correction with
 * beeps, the transformer mode and PCC1 switches, restore and clear, sizing messages with the
 * overload blink, the supply lock with undo, loading customer data, report options, stored
 * preferences, the introduction panel, locale separators and the window size. Most tests use the
 * Wizard fixture, which skips the introduction, enables PCC1 and resumes the project. Results are
 * read back from widget texts, the project, the in-memory settings store, the recorded host calls,
 * the help topics and the beep count.
 */
#include "persistence/ProjectFile.h"
#include "tests/wizard/WizardFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>

#include <memory>
#include <string>

using namespace quellix;
using namespace quellix::testing;

namespace {

// The options and project flags are set before show, so the first showing already skips the
// introduction and lays out the PCC1 group as entered.
struct Wizard : WizardFixture, ::testing::Test {
    Wizard() {
        state.options.showIntroScreen = false; // straight to the steps
        state.options.specifyPcc1 = true;      // the utility transformer is entered
        state.project.ResumeProject = true;
        wizard->show();
    }
    QTabWidget* pages() { return find<QTabWidget>("PageControl1"); }
};

// Continue and GoBack move one step at a time, the last step swaps Continue for Close, and GoBack
// on the first step closes the window as rejected.
TEST_F(Wizard, StepNavigationAndButtonBars) {
    auto* continueButton = find<QPushButton>("Continue");
    auto* closeButton = find<QPushButton>("CloseButton");
    EXPECT_EQ(pages()->currentIndex(), SheetStep1);
    EXPECT_FALSE(pages()->isTabVisible(SheetUnused));

    // Continue from step 3 lands on the tab titled "Step 4. Harmonics Estimation".
    pages()->setCurrentIndex(SheetStep3);
    continueButton->click();
    EXPECT_EQ(pages()->tabText(pages()->currentIndex()), "Step 4. Harmonics Estimation");
    find<QPushButton>("GoBack")->click();
    EXPECT_EQ(pages()->currentIndex(), SheetStep3);

    // isVisibleTo is used because it checks the button against the window rather than against the
    // screen.
    pages()->setCurrentIndex(SheetStep5);
    EXPECT_FALSE(continueButton->isVisibleTo(wizard.get()));
    EXPECT_TRUE(closeButton->isVisibleTo(wizard.get()));
    // Changing the tab directly, as a tab click does, also switches the button bar back.
    pages()->setCurrentIndex(SheetStep2); // a tab click
    EXPECT_TRUE(continueButton->isVisibleTo(wizard.get()));
    EXPECT_FALSE(closeButton->isVisibleTo(wizard.get()));

    pages()->setCurrentIndex(SheetStep1);
    find<QPushButton>("GoBack")->click();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
}

// Return and Escape pressed inside a field must not close the window as a dialog's default and
// cancel keys would, and must not send any command to the host.
TEST_F(Wizard, EnterAndEscapeInAFieldStayInTheField) {
    wizard->show();
    wizard->goToStep(SheetStep1);
    // A105 lives on step 2, so the loop switches steps before reaching it.
    for (const char* field : {"ProjectName", "ContactFor", "A105"}) {
        if (std::string(field) == "A105")
            wizard->goToStep(SheetStep2);
        QWidget* edit = find(field);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(wizard->isVisible()) << field;
    }
    // The streamed message is only evaluated when the check fails, so front() is only called on a
    // non-empty list.
    EXPECT_TRUE(host.calls.empty()) << host.calls.front(); // Program Setup never opened
}

// Every PCC figure label gets a very long number; after layout, each label must be wide enough for
// all of its text, and the window must not be narrower than 1010.
TEST_F(Wizard, AVeryLargeFigureIsShownWhole) {
    wizard->goToStep(SheetStep4);
    std::vector<QLabel*> figures;
    for (const char* row : {"AmpsFundamental", "AmpsHarmonics", "IscLoad", "VThd", "ITdd"})
        for (int pcc : {1, 2}) {
            figures.push_back(find<QLabel>(QString("lblStep5%1Pcc%2Value").arg(row).arg(pcc).toUtf8()));
            figures.back()->setText("145,704,255,488,000,000.0");
        }
    // Activating the layout and processing events applies the new sizes before the widths are
    // read.
    wizard->layout()->activate();
    QApplication::processEvents();
    for (QLabel* figure : figures)
        EXPECT_GE(figure->width(), figure->fontMetrics().horizontalAdvance(figure->text()))
            << figure->objectName().toStdString();
    EXPECT_GE(wizard->width(), 1010);
}

// Turning PCC1 off hides its figures and verdict but keeps the PCC2 column at the same position.
TEST_F(Wizard, WithoutPcc1ItsColumnIsBlankAndNothingMoves) {
    wizard->goToStep(SheetStep4);
    auto* pcc1 = find<QLabel>("lblStep5AmpsFundamentalPcc1Value");
    auto* pcc2 = find<QLabel>("lblStep5AmpsFundamentalPcc2Value");
    auto* verdict = find<QLabel>("lblStep5SpecialPcc1Value");
    QApplication::processEvents();
    ASSERT_TRUE(pcc1->isVisible());
    // The PCC2 label's position is taken in window coordinates so it can be compared after the
    // refresh.
    const QPoint placed = pcc2->mapTo(wizard.get(), QPoint());

    state.options.specifyPcc1 = false;
    wizard->refreshProject();
    QApplication::processEvents();
    EXPECT_FALSE(pcc1->isVisible());
    EXPECT_FALSE(verdict->isVisible());
    EXPECT_TRUE(pcc2->isVisible());
    EXPECT_EQ(pcc2->mapTo(wizard.get(), QPoint()), placed);
    // Nothing is painted over the blocks: their titles stay readable.
    for (QWidget* child : find("pnlStep5Contribution")->findChildren<QWidget*>())
        EXPECT_FALSE(child->isVisible() && child->autoFillBackground()) << child->objectName().toStdString();
}

// The Help button opens the topic for the current step, from Step_1 through Step_5; the calculator
// button is passed on to the host.
TEST_F(Wizard, HelpTopicFollowsTheStep) {
    const std::pair<int, const char*> cases[] = {{SheetStep1, "Step_1"},
                                                 {SheetStep2, "Step_2"},
                                                 {SheetStep3, "Step_3"},
                                                 {SheetStep4, "Step_4"},
                                                 {SheetStep5, "Step_5"}};
    for (auto [sheet, topic] : cases) {
        pages()->setCurrentIndex(sheet);
        find<QPushButton>("HelpButton")->click();
        EXPECT_EQ(helpTopics.back(), topic);
    }
    find<QPushButton>("btnCalculator")->click();
    EXPECT_EQ(host.calls.back(), "calculator");
}

// Leaving a field clamps or rounds what was typed; the beeps column records which corrections also
// beep. For example, "45" in A107 becomes "30.00" with a beep, while "6" becomes "6.00" silently.
TEST_F(Wizard, RangeCorrectionOnLeavingAField) {
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
        bool beeps;
    };
    const Case cases[] = {
        {"A103", "0", "0.01", false},  {"A101", "99999", "50,000", false}, {"A102", "50", "100", false},
        {"A107", "45", "30.00", true}, {"A107", "6", "6.00", false},       {"A106", "700", "690", false},
        {"A111D", "70", "65", false},  {"A116", "20000", "10,000", true},  {"A115", "12.34", "12.3", false},
    };
    // The beep count is taken before each case so that only the beeps from that field are counted.
    for (const Case& c : cases) {
        const int beepsBefore = beeps;
        typeAndLeave(c.field, c.typed);
        EXPECT_EQ(text(c.field), c.shown) << c.field << " " << c.typed;
        EXPECT_EQ(beeps - beepsBefore, c.beeps ? 1 : 0) << c.field << " " << c.typed;
    }
}

// Each field drops the keys it cannot take: the zip field keeps only digits, the name drops "=",
// "[" and "]", the count drops the decimal point, and the kVA field keeps the point but drops
// letters.
TEST_F(Wizard, KeyFiltersOfTheFields) {
    auto* zip = find<QLineEdit>("ZipFor");
    QTest::keyClicks(zip, "4a5b0");
    EXPECT_EQ(zip->text(), "450");
    auto* name = find<QLineEdit>("ProjectName");
    QTest::keyClicks(name, "Plant=[2]");
    EXPECT_EQ(name->text(), "Plant2");
    EXPECT_TRUE(state.project.ProjectModified);
    auto* count = find<QLineEdit>("A110");
    count->clear();
    QTest::keyClicks(count, "1.5");
    EXPECT_EQ(count->text(), "15");
    auto* kva = find<QLineEdit>("A101");
    kva->clear();
    QTest::keyClicks(kva, "1.5x");
    EXPECT_EQ(kva->text(), "1.5");
}

// Pasting into the fields of the first two steps takes out what typing could not enter, and what is
// left goes into the project.
TEST_F(Wizard, PastedTextFollowsTheTypingRulesInTheCustomerFields) {
    // member points to the CustomerInfo string the field writes, so each case can check the
    // project as well as the widget.
    struct Case {
        const char* field;
        const char* pasted;
        const char* kept;
        std::string CustomerInfo::*member;
    };
    const Case cases[] = {
        {"ProjectName", "[NOTES]", "NOTES", &CustomerInfo::projectName},
        {"ContactFor", "APP=J. [M\u00FCller]", "APPJ. M\u00FCller", &CustomerInfo::contact},
        {"Titlefor", "[SYSTEM ITEM END]", "SYSTEM ITEM END", &CustomerInfo::title},
        {"Companyfor", "Lakeside\r\n[XK1]", "Lakeside XK1", &CustomerInfo::company},
        {"AddressFor", "key=value", "keyvalue", &CustomerInfo::address},
        {"CityFor", "[CITY]", "CITY", &CustomerInfo::city},
        {"StateFor", "[MN]", "M", &CustomerInfo::state},    // two characters fit: "[M"
        {"ZipFor", "55-40[1]", "5540", &CustomerInfo::zip}, // five fit: "55-40", digits only
        {"CountryFor", "=[USA]=", "USA", &CustomerInfo::country},
        {"AreaCodeFor", "[61]", "61", &CustomerInfo::phoneArea},
        {"TelFor", "555 [0142]", "555 0142", &CustomerInfo::phoneNumber},
        {"FaxFor", "[FAXNUM]", "FAXNUM", &CustomerInfo::faxNumber},
        {"EmailFor", "a=b@[x].example", "ab@x.example", &CustomerInfo::email},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto* edit = find<QLineEdit>(c.field);
        edit->clear();
        // Marking the history saved first means the modified flag checked below can only have been
        // set by the paste.
        state.history.markSaved();
        // The paste goes through the real clipboard, so the same filtering applies as with a
        // user's paste.
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        edit->paste();
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.kept));
        EXPECT_TRUE(state.project.ProjectModified);
        EXPECT_EQ(state.project.customer.*c.member, c.kept);
    }
    // Line breaks in pasted text become spaces and bracket and equals characters are removed, in
    // the widget and in the project alike.
    auto* utility = find<QLineEdit>("UtilityName");
    utility->clear();
    QGuiApplication::clipboard()->setText("[UTL]\nNorthern=Grid");
    utility->paste();
    EXPECT_EQ(utility->text(), "UTL NorthernGrid");
    EXPECT_EQ(state.project.customer.utilityName, "UTL NorthernGrid");
}

// Mode index 1 hides the kVA and impedance inputs, shows the short-circuit input and relabels the
// PCC rating units and captions.
TEST_F(Wizard, TransformerModeSwitch) {
    auto* mode = find<QComboBox>("KVA_ISC");
    mode->setCurrentIndex(1);
    // activated is emitted by hand because setCurrentIndex changes only the index and does not
    // emit activated, which is the signal the wizard reacts to.
    emit mode->activated(1);
    EXPECT_TRUE(find("A101")->isHidden());
    EXPECT_TRUE(find("A105")->isHidden());
    EXPECT_FALSE(find("A104")->isHidden());
    EXPECT_EQ(find<QLabel>("lblPcc1RatingUnits")->text(), "Isc");
    EXPECT_EQ(find<QLabel>("lblPcc2RatingCaption")->text(), "Short Circuit Rating:");
    // the calculation now derives the ratings from the short-circuit currents (10 000 A, 5.75 %, 480 V)
    EXPECT_NEAR(wizard->context().estimates().supply().KVA2, 478.04, 0.01);
    EXPECT_EQ(text("A105"), "1,500"); // the hidden field keeps its text

    mode->setCurrentIndex(0);
    emit mode->activated(0);
    EXPECT_FALSE(find("A101")->isHidden());
    EXPECT_EQ(find<QLabel>("lblPcc1RatingUnits")->text(), "kVA");
    EXPECT_EQ(wizard->context().estimates().supply().KVA2, 1500);
}

// Toggling the PCC1 box stores the option at once under L51 and enables or disables the PCC1
// inputs; turning it off puts those inputs back to their defaults.
TEST_F(Wizard, Pcc1SwitchResetsAndStoresTheOption) {
    auto* enable = find<QCheckBox>("PCC1_ENABLE");
    state.options.specifyPcc1 = false;
    // applyOptions refreshes the window from options that were changed directly in the state.
    wizard->applyOptions(); // the group is greyed
    EXPECT_FALSE(find("A101")->isEnabled());
    enable->click(); // on
    EXPECT_TRUE(state.options.specifyPcc1);
    EXPECT_EQ(store.readString("\\" + std::string(kSettingsPath) + "\\PROGRAM", "L51"), "1");
    EXPECT_TRUE(find("A102")->isEnabled());
    typeAndLeave("A102", "4160");

    enable->click(); // off
    EXPECT_FALSE(state.options.specifyPcc1);
    EXPECT_EQ(store.readString("\\" + std::string(kSettingsPath) + "\\PROGRAM", "L51"), "0");
    EXPECT_FALSE(find("A102")->isEnabled());
    // The 4160 typed while enabled does not survive; every PCC1 input shows its default again, and
    // the calculation uses the default 13,800 V.
    EXPECT_EQ(text("A101"), "50,000");
    EXPECT_EQ(text("A102"), "13,800");
    EXPECT_EQ(text("A103"), "8.00");
    EXPECT_EQ(text("A104"), "10,000");
    EXPECT_EQ(wizard->context().estimates().supply().V1, 13800);
}

// Restore uses defaults that depend on the power units (400 V in kW mode, 480 V otherwise) and
// clears the utility name; Clear empties the customer fields and the notes.
TEST_F(Wizard, RestoreFollowsThePowerUnitsAndClearEmptiesTheCustomer) {
    typeAndLeave("A107", "7");
    find<QLineEdit>("UtilityName")->setText("Grid Co");
    state.project.PowerUnitsKW = true;
    find<QPushButton>("Restore_Button")->click();
    EXPECT_EQ(text("A106"), "400");
    EXPECT_EQ(text("A107"), "5.75");
    EXPECT_EQ(text("UtilityName"), "");
    state.project.PowerUnitsKW = false;
    find<QPushButton>("Restore_Button")->click();
    EXPECT_EQ(text("A106"), "480");

    find<QLineEdit>("ProjectName")->setText("Mill");
    find<QLineEdit>("CityFor")->setText("Lyon");
    state.project.Notes = {"keep dry"};
    find<QPushButton>("ClearInfo")->click();
    EXPECT_EQ(text("ProjectName"), "");
    EXPECT_EQ(text("CityFor"), "");
    EXPECT_TRUE(state.project.Notes.empty());
}

// The message and the load label follow the user transformer's rating: a utility kVA smaller than
// it, or systems beyond it, each set a message.
TEST_F(Wizard, ConsistencyMessageAndTransformerLoad) {
    typeAndLeave("A101", "1000"); // smaller than the 1 500 kVA user transformer
    EXPECT_EQ(find<QLabel>("ErrorMessage")->text(), QString(kUserTransformerSizing));
    typeAndLeave("A101", "50000");
    EXPECT_EQ(find<QLabel>("ErrorMessage")->text(), "");
    EXPECT_EQ(find<QLabel>("PCC2_TR_LOAD")->text(), "Load: (0.0 %)");

    addSystem(100);
    wizard->refreshProject();
    // One 100 hp system loads the 1,500 kVA transformer to 11.2 %, which is below overload, so the
    // blink timer stays off.
    EXPECT_EQ(find<QLabel>("PCC2_TR_LOAD")->text(), "Load: (11.2 %)");
    EXPECT_FALSE(find<QTimer>("Timer2")->isActive());

    addSystem(500, 4); // far beyond the transformer
    wizard->refreshProject();
    EXPECT_EQ(find<QLabel>("ErrorMessage")->text(), QString(kUserOverloaded));
    auto* blinker = find<QTimer>("Timer2");
    EXPECT_TRUE(blinker->isActive());
    EXPECT_EQ(blinker->interval(), 500);
    // The interval is cut to 1 ms so the test does not wait half a second for the next blink, and
    // is set back to 500 ms afterwards.
    blinker->setInterval(1); // the next blink at once
    QSignalSpy blinked(blinker, &QTimer::timeout);
    ASSERT_TRUE(blinked.wait(1000));
    // On each timeout one of the load label and the overload label is hidden and the other shown.
    EXPECT_NE(find("PCC2_TR_LOAD")->isHidden(), find("PCC2LOAD_OL")->isHidden()); // they alternate
    blinker->setInterval(500);

    // With no systems, the timer stops and the normal load label is left showing at 0.0 %.
    state.project.NumSystems = 0; // everything removed: nothing blinks any more
    wizard->refreshProject();
    EXPECT_FALSE(find<QTimer>("Timer2")->isActive());
    EXPECT_FALSE(find("PCC2_TR_LOAD")->isHidden());
    EXPECT_TRUE(find("PCC2LOAD_OL")->isHidden());
    EXPECT_EQ(find<QLabel>("PCC2_TR_LOAD")->text(), "Load: (0.0 %)");
}

// The supply inputs and Restore are disabled while the project has systems; the lock is reapplied
// after every edit passed to projectEdited, including an undo.
TEST_F(Wizard, SupplyInputsLockWhileThereAreSystems) {
    addSystem(50);
    wizard->context().projectEdited("Add System");
    EXPECT_FALSE(find("A106")->isEnabled());
    EXPECT_FALSE(find("A111D")->isEnabled());
    EXPECT_FALSE(find("Restore_Button")->isEnabled());
    state.project.NumSystems = 0;
    wizard->context().projectEdited("Remove System");
    EXPECT_TRUE(find("A106")->isEnabled());
    EXPECT_TRUE(find("Restore_Button")->isEnabled());
    // Undo gives the system back, and the lock with it.
    state.history.stack().undo();
    EXPECT_FALSE(find("A106")->isEnabled());
}

// The step 5 note shows while A116 or A114 holds a non-zero value, after rounding.
TEST_F(Wizard, PreExistingNoteAndCustomerBlock) {
    auto* note = find("pnlStep5Note");
    EXPECT_TRUE(note->isHidden());
    typeAndLeave("A116", "100");
    EXPECT_FALSE(note->isHidden());
    typeAndLeave("A116", "0");
    typeAndLeave("A114", "0.5"); // rounds to 0 (halves to even)
    EXPECT_TRUE(note->isHidden());

    find<QLineEdit>("ContactFor")->setText("Ann Lee");
    find<QLineEdit>("CityFor")->setText("Dayton");
    find<QLineEdit>("StateFor")->setText("OH");
    find<QLineEdit>("ZipFor")->setText("45402");
    wizard->refreshProject();
    // The address lines put the contact first, then the city, the state and the zip joined as
    // "City, ST zip".
    EXPECT_EQ(wizard->context().customerAddressLines, QStringList({"Ann Lee", "Dayton, OH 45402"}));
    EXPECT_EQ(state.project.customer.contact, "Ann Lee");
}

// The customer record is copied into the project and then shown; each input should display its
// value formatted, and the mode box should show index 1 for this record.
TEST_F(Wizard, LoadCustomerInfoFillsTheInputs) {
    CustomerInfo info;
    info.projectName = "Harbour";
    info.utilityName = "Coastal Power";
    info.KVA1 = 20000;
    info.V1 = 4160;
    info.Z1 = 6.5;
    info.ISC1 = 12000;
    info.KVA2 = 2500;
    info.V2 = 400;
    info.Z2 = 6;
    info.ISC2 = 30000;
    info.LineFrequency = 50;
    info.transformerMode = 5;
    info.existingCurrentThd = 12.5;
    state.project.customer = info;
    TakeSupplyAsShown(state.project.customer, state.fields);
    wizard->showProject();
    EXPECT_EQ(text("ProjectName"), "Harbour");
    EXPECT_EQ(text("UtilityName"), "Coastal Power");
    EXPECT_EQ(text("A101"), "20,000");
    EXPECT_EQ(text("A103"), "6.50");
    EXPECT_EQ(text("A106"), "400");
    EXPECT_EQ(text("A111D"), "50");
    EXPECT_EQ(text("A115"), "12.5");
    EXPECT_EQ(find<QComboBox>("KVA_ISC")->currentIndex(), 1);
    wizard->refreshProject();
    EXPECT_EQ(wizard->context().estimates().supply().LineFrequency, 50);
}

// The reader shortens a text longer than its input and tells so; the input must then show the text
// whole, or it would cut it once more without a word (and a save would write the cut text).
TEST_F(Wizard, TextsTheReaderKeepsAreShownWhole) {
    // For every customer text tag, the file below gives an 80-character value, longer than any of
    // the inputs.
    struct Input {
        const char* objectName;
        const char* tag;
        std::string CustomerInfo::*field;
    };
    const Input inputs[] = {
        {"ProjectName", "[PROJECT]", &CustomerInfo::projectName},
        {"ContactFor", "[CONTACT]", &CustomerInfo::contact},
        {"Titlefor", "[TITLE]", &CustomerInfo::title},
        {"Companyfor", "[COMPANY]", &CustomerInfo::company},
        {"AddressFor", "[ADDRESS]", &CustomerInfo::address},
        {"CityFor", "[CITY]", &CustomerInfo::city},
        {"StateFor", "[STATE]", &CustomerInfo::state},
        {"ZipFor", "[ZIP]", &CustomerInfo::zip},
        {"CountryFor", "[COUNTRY]", &CustomerInfo::country},
        {"AreaCodeFor", "[TEL-AREA]", &CustomerInfo::phoneArea},
        {"TelFor", "[TELNUM]", &CustomerInfo::phoneNumber},
        {"FaxFor", "[FAXNUM]", &CustomerInfo::faxNumber},
        {"EmailFor", "[EMAIL]", &CustomerInfo::email},
        {"UtilityName", "[UTL]", &CustomerInfo::utilityName},
    };
    std::string file;
    for (const Input& input : inputs)
        file += std::string(input.tag) + "\r\n" + std::string(80, '9') + "\r\n";
    RecordingMessages told;
    auto read = std::make_unique<Project>();
    ASSERT_TRUE(ReadProjectText(file + "[NOTES]\r\n", ReadingPass::Load, *read, told));
    // All the shortened texts are reported together in a single message.
    ASSERT_EQ(told.shown.size(), 1u);
    state.project.customer = read->loadedCustomer;
    wizard->showProject();
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.objectName);
        const std::string kept = read->loadedCustomer.*input.field;
        // Each value must have been shortened, and its input must show exactly the shortened text,
        // neither shortened again nor padded.
        EXPECT_LT(kept.size(), 80u);
        EXPECT_EQ(text(input.objectName).toStdString(), kept);
    }
}

// Rejecting the window writes the report checkboxes under PRG and the preferences under PROGRAM,
// and the next showing reads them back.
TEST_F(Wizard, ClosingStoresTheReportOptionsAndPreferences) {
    find<QCheckBox>("G2")->click();
    find<QCheckBox>("IntroScreen")->setChecked(false);
    wizard->reject();
    const std::string prg = "\\" + std::string(kSettingsPath) + "\\PRG";
    EXPECT_EQ(store.readString(prg, "G2"), "0");
    EXPECT_EQ(store.readString(prg, "G1"), "1");
    EXPECT_EQ(store.readString(prg, "PR1"), "0");
    EXPECT_EQ(store.readString("\\" + std::string(kSettingsPath) + "\\PROGRAM", "L2"), "0");
    EXPECT_EQ(store.readString("\\" + std::string(kSettingsPath) + "\\PROGRAM", "T2"), "0");

    // Showing the same window again reads the stored values back into the checkboxes.
    wizard->show(); // the next opening reads them back
    EXPECT_FALSE(find<QCheckBox>("G2")->isChecked());
    EXPECT_TRUE(find<QCheckBox>("G3")->isChecked());
}

// The single-page option disables G1 and the system-data option; when both report sections are
// turned off, a message appears and charts come back on with every graph.
TEST_F(Wizard, ReportOptionRules) {
    find<QRadioButton>("PAGE_R1")->click();
    EXPECT_FALSE(find("G1")->isEnabled());
    EXPECT_FALSE(find("PAGE_R2B")->isEnabled());
    find<QRadioButton>("PAGE_R2")->click();
    EXPECT_TRUE(find("G6")->isEnabled());

    find<QCheckBox>("PAGE_R2C")->click(); // charts off, system data still on
    EXPECT_TRUE(messages.shown.empty());
    find<QCheckBox>("PAGE_R2B")->click(); // both off: charts come back with every graph
    ASSERT_EQ(messages.texts(), std::vector<std::string>{"Atleast one report section has to be selected!"});
    EXPECT_TRUE(find<QCheckBox>("PAGE_R2C")->isChecked());
    // Turning off the four graphs one by one leaves no graph, so the charts section turns itself
    // off.
    for (const char* g : {"G3", "G4", "G5", "G6"})
        find<QCheckBox>(g)->click();
    EXPECT_FALSE(find<QCheckBox>("PAGE_R2C")->isChecked());
}

// No setup beyond the shared fixture, so each test chooses the introduction and resume flags
// itself before showing.
struct WizardIntroduction : WizardFixture, ::testing::Test {};

// A new project opens on the introduction panel until Start is clicked; a resumed project skips
// it.
TEST_F(WizardIntroduction, NewProjectShowsTheIntroductionUnlessResumed) {
    state.options.showIntroScreen = true;
    state.project.ResumeProject = false;
    wizard->show();
    EXPECT_TRUE(find("PROJECTPANEL")->isVisible());
    EXPECT_FALSE(find("MainPage")->isVisible());
    find<QPushButton>("btnStartProject")->click();
    EXPECT_TRUE(find("MainPage")->isVisible());
    wizard->reject();

    state.project.ResumeProject = true;
    wizard->show();
    EXPECT_FALSE(find("PROJECTPANEL")->isVisible());
    EXPECT_TRUE(find("MainPage")->isVisible());
}

// The format uses a decimal comma and a thousands point, so 50000 shows as "50.000" and 5.75 as
// "5,75".
struct WizardDecimalComma : WizardFixture, ::testing::Test {
    WizardDecimalComma() : WizardFixture(NumberFormat::fromSeparators(",", ".")) {
        state.options.showIntroScreen = false;
        state.options.specifyPcc1 = true;
        wizard->show();
    }
};

TEST_F(WizardDecimalComma, FieldsUseTheLocaleSeparators) {
    EXPECT_EQ(text("A101"), "50.000");
    EXPECT_EQ(text("A107"), "5,75");
    typeAndLeave("A107", "6,5");
    EXPECT_EQ(text("A107"), "6,50");
    // Clamping uses the same separators: an over-range value is shown as "50.000".
    typeAndLeave("A101", "99999");
    EXPECT_EQ(text("A101"), "50.000");
    // "1.200" is read as twelve hundred with a thousands point, which is below the 1,500 kVA user
    // transformer, so the sizing message appears.
    typeAndLeave("A101", "1.200");
    wizard->refreshProject();
    EXPECT_EQ(wizard->context().estimates().supply().KVA1, 1200);
    EXPECT_EQ(find<QLabel>("ErrorMessage")->text(), QString(kUserTransformerSizing));
}

} // namespace

// The window has the same size, 1010 by 710, on the introduction panel, after starting a new
// project and when reopened with a project that already has systems.
TEST_F(WizardIntroduction, OneWindowSizeWhicheverWayTheWizardStarts) {
    state.options.showIntroScreen = true;
    state.project.ResumeProject = false;
    wizard->show();
    const QSize introduction = wizard->size();
    find<QPushButton>("btnStartProject")->click();
    const QSize startedNew = wizard->size();
    wizard->reject();

    addSystem(100); // as a project opened from its file
    state.project.ResumeProject = true;
    wizard->show();
    EXPECT_EQ(wizard->size(), QSize(1010, 710));
    EXPECT_EQ(startedNew, QSize(1010, 710));
    EXPECT_EQ(introduction, QSize(1010, 710));
}
