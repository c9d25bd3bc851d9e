/*
 * Drives the program setup dialog through its widgets, which it finds by object name, and checks
 * what the dialog shows, what it writes to an in-memory settings store and which signals it emits.
 * The fixture owns that store, a Settings view over it, a temporary folder for picture files and
 * the help topics requested. makeDialog builds each dialog over the same store, so a second dialog
 * made later in a test reads what the first one saved, just as a restart would. Helpers type,
 * click and read back values the way a user does. A logo fixture opens the dialog on its report
 * page and walks the company logo window using scripted file-dialog answers.
 */
#include "shell/ProgramSetupDialog.h"
#include "persistence/Settings.h"
#include "persistence/SettingsStore.h"
#include "shell/CompanyLogoDialog.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestServices.h"
#include "tests/support/WidgetFinder.h"
#include "ui/AppServices.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <map>
#include <string>
#include <vector>

// Readable failure output for texts.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

using namespace quellix;
using namespace quellix::testing;

namespace {

// The first argument is the decimal separator and the second the group separator, as the limit
// cases show: "1,2" typed in the dot format becomes 12.0, and "1.0" typed in the comma format
// becomes 10,0.
const NumberFormat kDotFormat = NumberFormat::fromSeparators(".", ",");
const NumberFormat kCommaFormat = NumberFormat::fromSeparators(",", ".");

using StoredValues = std::map<std::string, std::string>; // "SECTION/Name" -> text

// Test fixture that adds a shared store, settings, picture folder and help log to TestServices,
// whose services, messages and fileDialogs members the tests drive; gtest builds a new fixture for
// each test, so nothing carries over between tests.
class ProgramSetupDialogTest : public TestServices, public ::testing::Test {
protected:
    ProgramSetupDialogTest() : TestServices(kDotFormat) {
        // Help requests are only recorded, so the help test can compare the topics asked for, in
        // order.
        services.help = [this](const std::string& topic) { helpTopics.push_back(topic); };
    }
    std::unique_ptr<ProgramSetupDialog> makeDialog(const NumberFormat& format = kDotFormat) {
        // The format is set on the shared services before construction because the values shown
        // right after loading already use it: the comma test reads "10,0" straight after
        // makeDialog. Each call without an argument resets the format to dots, which is why the
        // restarts in the advisor test show "1.95".
        services.format = format;
        return std::make_unique<ProgramSetupDialog>(services, settings);
    }

    void put(const std::string& section, const std::string& name, const std::string& text) {
        // Writes straight into the store, past the dialog, the way another part of the program
        // would; the key path for the section comes from Settings.
        store.writeString(settings.KeyPath(section), name, text);
    }
    void putAll(const StoredValues& values) {
        for (const auto& [key, text] : values) {
            // Splits at the first slash: "PROGRAM/L51" becomes section "PROGRAM" and name "L51".
            const auto slash = key.find('/');
            put(key.substr(0, slash), key.substr(slash + 1), text);
        }
    }
    std::string stored(const std::string& section, const std::string& name) const {
        // An absent key reads as "<missing>", so it fails comparisons differently from a value
        // stored as empty, such as LOGOFN "".
        return store.readString(settings.KeyPath(section), name).value_or("<missing>");
    }

    // Shows the dialog as the active window, so that focus moves and shortcuts work.
    static void showActive(ProgramSetupDialog& dialog) {
        dialog.open();
        dialog.activateWindow();
        // An ASSERT inside a helper ends only the helper; the calling test carries on after a
        // failure reported here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Types into an edit as a user does, replacing its text, and leaves it with Tab.
    static void typeAndLeave(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        // Selecting all and pressing Backspace clears the edit even when the new text is empty,
        // which is what the "emptied" case relies on.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        // Tab moves the focus to the next control, which is what makes the dialog check the edit
        // as left; the limit test confirms that the focus has gone.
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // Clicks near the left edge: a check box only reacts on its box and caption, not on the free
    // space to their right.
    static void click(QWidget* dialog, const char* name) {
        // Looking the control up as QAbstractButton covers check boxes, radio buttons and push
        // buttons alike.
        auto* button = Find<QAbstractButton>(dialog, name);
        // x is 4 pixels from the left and y is half the height, which lands on the box or caption.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }

    // What the controls show, one "name=value" entry each.
    static std::vector<std::string> shownValues(const ProgramSetupDialog& dialog) {
        // The order is fixed as check boxes, radio buttons, line edits, combo boxes, memos and
        // then the preview; the expected lists follow that order because vector comparison is
        // order-sensitive.
        std::vector<std::string> out;
        for (const char* name : {"L1", "L2", "L3", "L4", "L5", "L6", "L7"})
            out.push_back(std::string(name) + "=" +
                          (Find<QCheckBox>(&dialog, name)->isChecked() ? "1" : "0"));
        for (const char* name : {"HP", "KW"})
            out.push_back(std::string(name) + "=" +
                          (Find<QRadioButton>(&dialog, name)->isChecked() ? "1" : "0"));
        for (const char* name : {"SPECIAL1", "GENERAL1", "DEDICATED1", "LOGOFILEN"})
            out.push_back(std::string(name) + "=" + Find<QLineEdit>(&dialog, name)->text().toStdString());
        for (const char* name : {"PCC1RESOLUTION", "PCC2RESOLUTION"})
            out.push_back(std::string(name) + "=" +
                          Find<QComboBox>(&dialog, name)->currentText().toStdString());
        for (const char* name : {"PRBY", "CompanyInfo"})
            out.push_back(std::string(name) + "=" +
                          Find<QPlainTextEdit>(&dialog, name)->toPlainText().toStdString());
        // isHidden is read rather than isVisible because this list is also compared before the
        // dialog is opened, when every child is invisible but only an explicitly hidden one counts
        // as hidden.
        out.push_back(std::string("preview=") +
                      (Find<QLabel>(&dialog, "LogoPreview")->isHidden() ? "hidden" : "shown"));
        return out;
    }

    // A real picture and a file that only pretends to be one.
    QString writeLogo() {
        // A 100 by 40 solid picture; QImage::save picks PNG from the ".png" suffix.
        QImage image(100, 40, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 30));
        const QString name = files.filePath("logo.png");
        // EXPECT rather than ASSERT because gtest's ASSERT only compiles in functions that return
        // void.
        EXPECT_TRUE(image.save(name));
        return name;
    }
    QString writeBrokenLogo() {
        const QString name = files.filePath("logo.jpg");
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file exists and carries a picture suffix, but its bytes do not decode as a picture;
        // QFile closes and flushes when it goes out of scope at return.
        file.write("not a jpeg");
        return name;
    }

    QTemporaryDir files;
    MemorySettingsStore store;
    // Members are built in declaration order, so store exists before settings is constructed over
    // it.
    Settings settings{store};
    // Filled by the help callback set in the constructor.
    std::vector<std::string> helpTopics;
};

TEST_F(ProgramSetupDialogTest, PagesControlsAndCaptions) {
    auto dialog = makeDialog();
    // The window, page and control object names checked here are the ones every other test looks
    // controls up by.
    EXPECT_EQ(dialog->objectName(), "TMULTIP");
    EXPECT_EQ(dialog->windowTitle(), "Program Setup");

    auto* pages = Find<QTabWidget>(dialog.get(), "PageControl1");
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), "Preferences");
    EXPECT_EQ(pages->tabText(1), "Calculation - Display");
    EXPECT_EQ(pages->tabText(2), "Report Layout");

    // Captions must match exactly: the "&" marks a mnemonic, and the L4 caption ends in a space.
    const std::pair<const char*, const char*> captions[] = {
        {"L1", "Welcome message"},
        {"L2", "Project introduction screen"},
        {"L3", "Display harmonic charts using real values (A/V)"},
        {"L4", "Include fundamental in automatic graph scaling "},
        {"L5", "Specify utility transformer"},
        {"L6", "Show summary report only"},
        {"L7", "Show estimated transformer load in final report"},
        {"HP", "HP"},
        {"KW", "kW"},
        {"Restore_Button", "Restore"},
        {"VIEWLOGO", "&View/Select Company Logo"},
        {"ClearButton", "&Clear"},
        {"GoBackButton", "&Go Back"},
        {"NextPageButton", "&Next Page"},
        {"HelpButton", "&Help"},
        {"OkButton", "&Ok"},
        {"CancelButton", "&Cancel"},
    };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(Find<QAbstractButton>(dialog.get(), name)->text(), caption) << name;
    EXPECT_EQ(Find<QCheckBox>(dialog.get(), "L1")->toolTip(), "Show welcome message during startup");
    EXPECT_EQ(Find<QLabel>(dialog.get(), "NOTE")->text(),
              "NOTE: Power units can only be changed when no project is active. To close the active project "
              "click on \"Close Project\" located under the file menu.");

    // Both resolution lists hold four entries, and an entry's index is the number stored under
    // GRAPHS: stored "3" shows "0.001" and "1" shows "0.1".
    for (const char* name : {"PCC1RESOLUTION", "PCC2RESOLUTION"}) {
        auto* list = Find<QComboBox>(dialog.get(), name);
        ASSERT_EQ(list->count(), 4) << name;
        EXPECT_EQ(list->itemText(0), "None");
        EXPECT_EQ(list->itemText(1), "0.1");
        EXPECT_EQ(list->itemText(2), "0.01");
        EXPECT_EQ(list->itemText(3), "0.001");
    }

    // Hidden controls only carry their value; the rest are there to be used.
    for (const char* name : {"L1", "L6", "LOGOFILEN"})
        EXPECT_TRUE(Find<QWidget>(dialog.get(), name)->isHidden()) << name;
    // These controls are shown while their page is current; hidden ones still take part in loading
    // and saving, as shownValues and the Ok test show.
    for (const char* name : {"L2", "L3", "L4", "L5", "L7", "SPECIAL1", "GENERAL1", "DEDICATED1", "PRBY",
                             "CompanyInfo", "VIEWLOGO", "ClearButton"})
        EXPECT_FALSE(Find<QWidget>(dialog.get(), name)->isHidden()) << name;
}

// What the window shows for what the store holds; the store is only read.
TEST_F(ProgramSetupDialogTest, ShowsTheStoredOptionsAndTheDefaultsOnFirstStart) {
    struct Case {
        const char* name;
        StoredValues stored;
        std::vector<std::string> shown;
    };
    // In the second case the L5 box comes from key "L51", PS "1" selects KW, stored CR LF line
    // breaks show as plain new lines, and a logo that does not exist leaves the preview hidden.
    const Case cases[] = {
        {"first start, empty store",
         {},
         {"L1=1", "L2=1", "L3=0", "L4=0", "L5=0", "L6=0", "L7=1", "HP=1", "KW=0", "SPECIAL1=3.0",
          "GENERAL1=5.0", "DEDICATED1=10.0", "LOGOFILEN=", "PCC1RESOLUTION=None", "PCC2RESOLUTION=None",
          "PRBY=", "CompanyInfo=", "preview=hidden"}},
        {"every value set, memos with CR LF",
         {{"PROGRAM/L1", "0"},
          {"PROGRAM/L2", "0"},
          {"PROGRAM/L3", "1"},
          {"PROGRAM/L4", "1"},
          {"PROGRAM/L51", "1"},
          {"PROGRAM/L6", "1"},
          {"PROGRAM/L7", "0"},
          {"PROGRAM/PS", "1"},
          {"LIMITS/VL_SPECIAL", "2.5"},
          {"LIMITS/VL_GENERAL", "4"},
          {"LIMITS/VL_DEDICATED", "1234.56"}, // beyond what the dialog allows: shown as 50
          {"GRAPHS/PCC1RES", "3"},
          {"GRAPHS/PCC2RES", "1"},
          {"USER/PREP", "J. Miller\r\nApplication Engineering"},
          {"USER/CPINFO", "Tarnwell Drives\r\n12 Mill Road\r\nSpringfield"},
          {"CUSTOMREP/LOGOFN", "/nowhere/logo.bmp"}},
         {"L1=0", "L2=0", "L3=1", "L4=1", "L5=1", "L6=1", "L7=0", "HP=0", "KW=1", "SPECIAL1=2.5",
          "GENERAL1=4.0", "DEDICATED1=50.0", "LOGOFILEN=/nowhere/logo.bmp", "PCC1RESOLUTION=0.001",
          "PCC2RESOLUTION=0.1", "PRBY=J. Miller\nApplication Engineering",
          "CompanyInfo=Tarnwell Drives\n12 Mill Road\nSpringfield", "preview=hidden"}},
        {"bad limit texts and resolutions give the defaults",
         {{"LIMITS/VL_SPECIAL", "abc"},
          {"LIMITS/VL_GENERAL", "4,5"},
          {"LIMITS/VL_DEDICATED", ""},
          {"GRAPHS/PCC1RES", "4"},
          {"GRAPHS/PCC2RES", "-1"}},
         {"L1=1", "L2=1", "L3=0", "L4=0", "L5=0", "L6=0", "L7=1", "HP=1", "KW=0", "SPECIAL1=3.0",
          "GENERAL1=5.0", "DEDICATED1=10.0", "LOGOFILEN=", "PCC1RESOLUTION=None", "PCC2RESOLUTION=None",
          "PRBY=", "CompanyInfo=", "preview=hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the keys keeps one case's values from leaking into the next.
        store.keys.clear();
        putAll(c.stored);
        const auto before = store.keys;
        auto dialog = makeDialog();
        // The values are compared once after construction and again after open, because open reads
        // some values a second time.
        EXPECT_EQ(shownValues(*dialog), c.shown) << "after loading";
        dialog->open();
        EXPECT_EQ(shownValues(*dialog), c.shown) << "when shown";
        dialog->reject();
        EXPECT_EQ(store.keys, before);
    }
}

// The logo's file name from the settings shows in the hints as it is, even when it looks like markup.
TEST_F(ProgramSetupDialogTest, TheLogoNameShowsInItsHintsAsItIs) {
    // Tags and an img element inside a file name; the tooltips must show these characters
    // literally.
    const QString name = "/nowhere/<b>logo</b> <img src=x>.png";
    put("CUSTOMREP", "LOGOFN", name.toStdString());
    auto dialog = makeDialog();
    for (const char* hinted : {"LOGOFILEN", "LogoPreview"}) {
        QTextDocument hint;
        const QString tip = Find<QWidget>(dialog.get(), hinted)->toolTip();
        // Qt renders a tooltip as rich text when this check says it might be, so converting it the
        // same way yields the text a user sees; that text must be the name itself, whichever way
        // the dialog escaped or flagged it.
        if (Qt::mightBeRichText(tip))
            hint.setHtml(tip);
        else
            hint.setPlainText(tip);
        EXPECT_EQ(hint.toPlainText(), name) << hinted;
    }
}

// A limit is checked when its edit is left: parsed with the user's separators, kept within 0..50 and
// shown again with one decimal.
TEST_F(ProgramSetupDialogTest, LimitEditsAreCorrectedWhenLeft) {
    struct Case {
        const char* name;
        // A reference is safe here because every case points at one of the namespace-scope
        // formats.
        const NumberFormat& format;
        const char* typed;
        const char* shown;
    };
    // Worked cases: 75 is clamped to 50.0; "4.25" rounds to 4.3; in "4a.b5" the letters are
    // dropped, leaving 4.5; "2.5.1" keeps 2.5, the part before the second separator; in the comma
    // format "1.0" loses its group dot and becomes 10,0.
    const Case cases[] = {
        {"above the range", kDotFormat, "75", "50.0"},
        {"at the top", kDotFormat, "50", "50.0"},
        {"zero", kDotFormat, "0", "0.0"},
        {"emptied", kDotFormat, "", "0.0"},
        {"two decimals round", kDotFormat, "4.25", "4.3"},
        {"letters are not taken", kDotFormat, "4a.b5", "4.5"},
        {"thousands separator dropped", kDotFormat, "1,2", "12.0"},
        {"decimal comma", kCommaFormat, "4,5", "4,5"},
        {"decimal comma, dot groups", kCommaFormat, "1.0", "10,0"},
        {"two decimal separators: the leading part counts", kDotFormat, "2.5.1", "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = makeDialog(c.format);
        // The page is chosen before showing, so the limit edit is on the visible page and can take
        // the focus.
        dialog->setCurrentPage(ProgramSetupDialog::CalculationDisplayPage);
        showActive(*dialog);
        auto* special = Find<QLineEdit>(dialog.get(), "SPECIAL1");
        typeAndLeave(special, c.typed);
        EXPECT_FALSE(special->hasFocus());
        EXPECT_EQ(special->text(), c.shown);
        // Each case builds its own dialog; the reject closes this one without storing anything.
        dialog->reject();
    }
}

TEST_F(ProgramSetupDialogTest, DecimalCommaLimitIsStoredWithAPointAndShownWithACommaAfterARestart) {
    {
        auto dialog = makeDialog(kCommaFormat);
        EXPECT_EQ(Find<QLineEdit>(dialog.get(), "DEDICATED1")->text(), "10,0");
        dialog->setCurrentPage(ProgramSetupDialog::CalculationDisplayPage);
        showActive(*dialog);
        typeAndLeave(Find<QLineEdit>(dialog.get(), "SPECIAL1"), "4,5");
        click(dialog.get(), "OkButton");
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FLOAT_EQ(dialog->options().voltageLimitSpecial, 4.5f);
    }
    // Stored text always uses a point and one decimal, including the limits that were never
    // touched.
    EXPECT_EQ(stored("LIMITS", "VL_SPECIAL"), "4.5");
    EXPECT_EQ(stored("LIMITS", "VL_GENERAL"), "5.0");
    EXPECT_EQ(stored("LIMITS", "VL_DEDICATED"), "10.0");

    auto restarted = makeDialog(kCommaFormat);
    EXPECT_FLOAT_EQ(restarted->options().voltageLimitSpecial, 4.5f);
    restarted->open();
    // The restart reads "4.5" back as the number 4.5 and writes it with the comma format's
    // separator once shown.
    EXPECT_EQ(Find<QLineEdit>(restarted.get(), "SPECIAL1")->text(), "4,5");
}

// Ok with the focus still in a limit edit: the value is checked as if the edit had been left.
TEST_F(ProgramSetupDialogTest, OkChecksALimitStillBeingTyped) {
    auto dialog = makeDialog();
    dialog->setCurrentPage(ProgramSetupDialog::CalculationDisplayPage);
    showActive(*dialog);
    auto* general = Find<QLineEdit>(dialog.get(), "GENERAL1");
    general->setFocus();
    general->selectAll();
    // The selection is replaced by "80", and no Tab follows, so the edit keeps the focus.
    QTest::keyClicks(general, "80");
    dialog->accept(); // as Enter or a shortcut would, without taking the focus away
    // 80 is clamped to the 50 top before it is stored and reported.
    EXPECT_EQ(stored("LIMITS", "VL_GENERAL"), "50.0");
    EXPECT_FLOAT_EQ(dialog->options().voltageLimitGeneral, 50.0f);
}

TEST_F(ProgramSetupDialogTest, OkStoresEveryOptionAndReportsTheResult) {
    // L1 is hidden and cannot be clicked, so the "0" that was loaded must come back out unchanged.
    put("PROGRAM", "L1", "0"); // hidden: carried through as loaded
    auto dialog = makeDialog();
    QSignalSpy saved(dialog.get(), &ProgramSetupDialog::optionsSaved);
    showActive(*dialog);

    // Clicks flip the defaults: L2 goes 1 to 0, L3 and L5 go 0 to 1, and L7 goes 1 to 0; L4, L6
    // and the HP choice stay as loaded.
    click(dialog.get(), "L2");
    dialog->setCurrentPage(ProgramSetupDialog::CalculationDisplayPage);
    click(dialog.get(), "L3");
    click(dialog.get(), "L5");
    typeAndLeave(Find<QLineEdit>(dialog.get(), "SPECIAL1"), "2.5");
    typeAndLeave(Find<QLineEdit>(dialog.get(), "GENERAL1"), "4");
    // Indexes 2 and 3 are stored as the numbers "2" and "3".
    Find<QComboBox>(dialog.get(), "PCC1RESOLUTION")->setCurrentIndex(2);
    Find<QComboBox>(dialog.get(), "PCC2RESOLUTION")->setCurrentIndex(3);
    dialog->setCurrentPage(ProgramSetupDialog::ReportLayoutPage);
    auto* preparedBy = Find<QPlainTextEdit>(dialog.get(), "PRBY");
    QTest::keyClicks(preparedBy, "J. Miller");
    // Return starts a new line, which is stored as CR LF; the two Returns below leave an empty
    // line, stored as "\r\n\r\n".
    QTest::keyClick(preparedBy, Qt::Key_Return);
    QTest::keyClicks(preparedBy, "Sales");
    auto* company = Find<QPlainTextEdit>(dialog.get(), "CompanyInfo");
    QTest::keyClicks(company, "Tarnwell");
    QTest::keyClick(company, Qt::Key_Return);
    QTest::keyClick(company, Qt::Key_Return);
    QTest::keyClicks(company, "Springfield");
    click(dialog.get(), "L7");
    click(dialog.get(), "OkButton");

    // Ok closes the dialog after storing.
    EXPECT_FALSE(dialog->isVisible());
    const StoredValues expected = {
        {"PROGRAM/L1", "0"},
        {"PROGRAM/L2", "0"},
        {"PROGRAM/L3", "1"},
        {"PROGRAM/L4", "0"},
        {"PROGRAM/L51", "1"},
        {"PROGRAM/L6", "0"},
        {"PROGRAM/L7", "0"},
        {"PROGRAM/PS", "0"},
        {"LIMITS/VL_SPECIAL", "2.5"},
        {"LIMITS/VL_GENERAL", "4.0"},
        {"LIMITS/VL_DEDICATED", "10.0"},
        {"GRAPHS/PCC1RES", "2"},
        {"GRAPHS/PCC2RES", "3"},
        {"USER/PREP", "J. Miller\r\nSales"},
        {"USER/CPINFO", "Tarnwell\r\n\r\nSpringfield"},
        {"CUSTOMREP/LOGOFN", ""},
    };
    for (const auto& [key, text] : expected) {
        const auto slash = key.find('/');
        EXPECT_EQ(stored(key.substr(0, slash), key.substr(slash + 1)), text) << key;
    }
    // The L5 box is saved only under L51; no L5 key is written.
    EXPECT_FALSE(store.readString(settings.KeyPath("PROGRAM"), "L5")) << "L5 lives under L51";

    // optionsSaved fires once, carrying a ProgramOptions equal to what options() returns
    // afterwards.
    ASSERT_EQ(saved.count(), 1);
    const auto reported = saved.at(0).at(0).value<ProgramOptions>();
    EXPECT_EQ(reported, dialog->options());
    EXPECT_FALSE(reported.showCustomerBlock);
    // specifyPcc1 follows the L5 box, the one stored under L51.
    EXPECT_TRUE(reported.specifyPcc1);
    EXPECT_FLOAT_EQ(reported.voltageLimitGeneral, 4.0f);
    EXPECT_EQ(reported.charts.pcc2Resolution, 3);
    EXPECT_EQ(reported.preparedBy, "J. Miller\r\nSales");

    // The memos come back line by line.
    auto restarted = makeDialog();
    restarted->open();
    // CR LF in the store comes back as separate lines, the empty middle line included.
    EXPECT_EQ(Find<QPlainTextEdit>(restarted.get(), "CompanyInfo")->toPlainText(), "Tarnwell\n\nSpringfield");
}

// "&Cancel", Esc and closing the window store nothing, and the next show forgets what was changed.
TEST_F(ProgramSetupDialogTest, RestoreThenLeavingWithoutOkChangesNothing) {
    const std::pair<const char*, std::function<void(ProgramSetupDialog&)>> ways[] = {
        {"Cancel", [](ProgramSetupDialog& d) { click(&d, "CancelButton"); }},
        {"Esc", [](ProgramSetupDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close", [](ProgramSetupDialog& d) { d.close(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        store.keys.clear();
        // Limits that differ from the defaults, so Restore has something visible to change.
        putAll({{"LIMITS/VL_SPECIAL", "2.5"}, {"LIMITS/VL_GENERAL", "4.0"}, {"LIMITS/VL_DEDICATED", "8.0"}});
        const auto before = store.keys;
        auto dialog = makeDialog();
        // A copy of the options before any edit, to compare against after leaving.
        const ProgramOptions options = dialog->options();
        QSignalSpy saved(dialog.get(), &ProgramSetupDialog::optionsSaved);
        dialog->setCurrentPage(ProgramSetupDialog::CalculationDisplayPage);
        showActive(*dialog);

        // Restore puts 3.0, 5.0 and 10.0 into the edits only; nothing reaches the store or options
        // until Ok.
        click(dialog.get(), "Restore_Button");
        EXPECT_EQ(Find<QLineEdit>(dialog.get(), "SPECIAL1")->text(), "3.0");
        EXPECT_EQ(Find<QLineEdit>(dialog.get(), "GENERAL1")->text(), "5.0");
        EXPECT_EQ(Find<QLineEdit>(dialog.get(), "DEDICATED1")->text(), "10.0");
        click(dialog.get(), "L4");
        click(dialog.get(), "KW");
        Find<QComboBox>(dialog.get(), "PCC1RESOLUTION")->setCurrentIndex(1);
        leave(*dialog);

        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        // Nothing was written, the options are unchanged and no save was signalled, whichever way
        // the dialog was left.
        EXPECT_EQ(store.keys, before);
        EXPECT_EQ(dialog->options(), options);
        EXPECT_EQ(saved.count(), 0);

        // Showing again reloads the stored 2.5 and 8.0 and discards Restore and the other edits.
        dialog->open();
        EXPECT_EQ(Find<QLineEdit>(dialog.get(), "SPECIAL1")->text(), "2.5");
        EXPECT_EQ(Find<QLineEdit>(dialog.get(), "DEDICATED1")->text(), "8.0");
        EXPECT_FALSE(Find<QCheckBox>(dialog.get(), "L4")->isChecked());
        EXPECT_TRUE(Find<QRadioButton>(dialog.get(), "HP")->isChecked());
        EXPECT_EQ(Find<QComboBox>(dialog.get(), "PCC1RESOLUTION")->currentIndex(), 0);
        dialog->reject();
    }
}

TEST_F(ProgramSetupDialogTest, PowerUnitsAreLockedWhileAProjectIsActive) {
    bool projectActive = true;
    auto dialog = makeDialog();
    // The query captures the local flag by reference and is asked again on every show, so flipping
    // the flag later takes effect at the next showActive.
    dialog->setProjectActiveQuery([&] { return projectActive; });
    QSignalSpy unitsChanged(dialog.get(), &ProgramSetupDialog::powerUnitsChanged);
    dialog->setCurrentPage(ProgramSetupDialog::CalculationDisplayPage);
    showActive(*dialog);
    auto* hp = Find<QRadioButton>(dialog.get(), "HP");
    auto* kw = Find<QRadioButton>(dialog.get(), "KW");
    EXPECT_FALSE(hp->isEnabled());
    EXPECT_FALSE(kw->isEnabled());
    // A click on a disabled radio button does nothing, so Ok keeps PS at "0" and signals no change
    // of units.
    click(dialog.get(), "KW");
    click(dialog.get(), "OkButton");
    EXPECT_EQ(stored("PROGRAM", "PS"), "0");
    EXPECT_EQ(unitsChanged.count(), 0);

    projectActive = false; // the project was closed
    showActive(*dialog);
    EXPECT_TRUE(hp->isEnabled());
    EXPECT_TRUE(kw->isEnabled());
    click(dialog.get(), "KW");
    click(dialog.get(), "OkButton");
    EXPECT_EQ(stored("PROGRAM", "PS"), "1");
    EXPECT_TRUE(dialog->options().powerUnitsKw);
    ASSERT_EQ(unitsChanged.count(), 1);
    // The signal's argument is true when the units change to kW.
    EXPECT_EQ(unitsChanged.at(0).at(0).toBool(), true);

    // A project loaded in HP changes the program-wide units; the next show follows them.
    ProgramOptions options = dialog->options();
    options.powerUnitsKw = false;
    // setOptions replaces the options the dialog shows; the next open checks HP to match.
    dialog->setOptions(options);
    dialog->open();
    EXPECT_TRUE(hp->isChecked());
    dialog->reject();
}

TEST_F(ProgramSetupDialogTest, ShowReReadsTheReportTextsFromTheStore) {
    auto dialog = makeDialog();
    // The texts are written after construction, and open picks them up while CR LF becomes a line
    // break.
    put("USER", "PREP", "Written\r\nelsewhere");
    put("USER", "CPINFO", "New address");
    dialog->open();
    EXPECT_EQ(Find<QPlainTextEdit>(dialog.get(), "PRBY")->toPlainText(), "Written\nelsewhere");
    EXPECT_EQ(Find<QPlainTextEdit>(dialog.get(), "CompanyInfo")->toPlainText(), "New address");
}

// The wizard stores "Specify utility transformer" itself; loading again brings it into the window.
TEST_F(ProgramSetupDialogTest, LoadingAgainTakesValuesStoredElsewhere) {
    auto dialog = makeDialog();
    // Written after construction, so the L51 value reaches options and the check box only through
    // loadOptions.
    put("PROGRAM", "L51", "1");
    EXPECT_FALSE(dialog->options().specifyPcc1);
    dialog->loadOptions();
    EXPECT_TRUE(dialog->options().specifyPcc1);
    EXPECT_TRUE(Find<QCheckBox>(dialog.get(), "L5")->isChecked());
}

// The memos take at most 240 characters as stored, a line break counting as CR LF.
TEST_F(ProgramSetupDialogTest, MemosAreLimitedTo240StoredCharacters) {
    auto dialog = makeDialog();
    dialog->setCurrentPage(ProgramSetupDialog::ReportLayoutPage);
    showActive(*dialog);
    auto* memo = Find<QPlainTextEdit>(dialog.get(), "PRBY");
    memo->setFocus();
    QTest::keyClicks(memo, QString(239, 'a'));
    // 239 characters plus a CR LF would be 241 as stored, so the Return is refused; afterwards "b"
    // reaches 240 exactly and "c" is refused.
    QTest::keyClick(memo, Qt::Key_Return); // would make 241
    QTest::keyClicks(memo, "bc");
    EXPECT_EQ(memo->toPlainText(), QString(239, 'a') + "b");

    // Typing in the middle takes back what was typed, not the end.
    memo->setPlainText(QString(120, 'x') + QString(120, 'y'));
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(120);
    memo->setTextCursor(cursor);
    QTest::keyClicks(memo, "z");
    EXPECT_EQ(memo->toPlainText(), QString(120, 'x') + QString(120, 'y'));

    click(dialog.get(), "OkButton");
    // Ok stores the full 240 characters.
    EXPECT_EQ(stored("USER", "PREP").size(), 240u);
}

TEST_F(ProgramSetupDialogTest, GoBackAndNextPageStopAtTheFirstAndLastPage) {
    struct Case {
        int start;
        const char* button;
        int expected;
    };
    // Each button moves one page but stops at page 0 and page 2.
    const Case cases[] = {
        {0, "GoBackButton", 0},   {1, "GoBackButton", 0},   {2, "GoBackButton", 1},
        {0, "NextPageButton", 1}, {1, "NextPageButton", 2}, {2, "NextPageButton", 2},
    };
    auto dialog = makeDialog();
    dialog->open();
    for (const Case& c : cases) {
        dialog->setCurrentPage(c.start);
        click(dialog.get(), c.button);
        EXPECT_EQ(dialog->currentPage(), c.expected) << c.button << " from page " << c.start;
        // The tab widget's index agrees with currentPage after every click.
        EXPECT_EQ(Find<QTabWidget>(dialog.get(), "PageControl1")->currentIndex(), c.expected);
    }
}

TEST_F(ProgramSetupDialogTest, ExecOnPageOpensModallyOnThatPage) {
    auto dialog = makeDialog();
    int pageWhenShown = -1;
    bool wasModal = false;
    // A zero-delay timer runs once execOnPage has entered its event loop, so the lambda sees the
    // dialog shown and modal and then ends it with Cancel; the captured locals outlive the call.
    QTimer::singleShot(0, dialog.get(), [&] {
        pageWhenShown = dialog->currentPage();
        wasModal = dialog->isModal() && dialog->isVisible();
        click(dialog.get(), "CancelButton");
    });
    EXPECT_EQ(dialog->execOnPage(ProgramSetupDialog::ReportLayoutPage), QDialog::Rejected);
    EXPECT_EQ(pageWhenShown, ProgramSetupDialog::ReportLayoutPage);
    EXPECT_TRUE(wasModal);
}

TEST_F(ProgramSetupDialogTest, HelpButtonAndF1OpenTheProgramSetupTopic) {
    auto dialog = makeDialog();
    showActive(*dialog);
    click(dialog.get(), "HelpButton");
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    // The button and F1 each ask for the same topic, and neither one closes the dialog.
    EXPECT_EQ(helpTopics, (std::vector<std::string>{"PROGRAM_SETUP", "PROGRAM_SETUP"}));
    EXPECT_TRUE(dialog->isVisible());

    dialog->reject();
    // Once the dialog is hidden, F1 sent to it requests no help.
    QTest::keyClick(dialog.get(), Qt::Key_F1); // only while the window is shown
    EXPECT_EQ(helpTopics.size(), 2u);
}

class ProgramSetupLogoTest : public ProgramSetupDialogTest {
protected:
    // Each logo test starts with a fresh dialog opened on its report page, where the logo controls
    // sit.
    void SetUp() override {
        dialog = makeDialog();
        dialog->setCurrentPage(ProgramSetupDialog::ReportLayoutPage);
        dialog->open();
    }
    // "&View/Select Company Logo", a file chosen in the logo window (or none), then its button.
    void chooseLogo(std::optional<QString> chosen, const char* closingButton) {
        click(dialog.get(), "VIEWLOGO");
        // The logo window is reached through the dialog's accessor and has to be visible after the
        // VIEWLOGO click.
        CompanyLogoDialog* logo = dialog->logoDialog();
        ASSERT_EQ(logo->objectName(), "TCLG");
        ASSERT_TRUE(logo->isVisible());
        // The answer is set before SelectFileButton is clicked, so the scripted file dialog
        // returns it; the empty text is what the "file dialog cancelled" case uses.
        fileDialogs.answers = {chosen.value_or(QString())};
        click(logo, "SelectFileButton");
        // The ASSERTs here end only this helper, as in showActive.
        click(logo, closingButton);
        ASSERT_FALSE(logo->isVisible());
    }
    QLineEdit* fileName() { return Find<QLineEdit>(dialog.get(), "LOGOFILEN"); }
    QLabel* preview() { return Find<QLabel>(dialog.get(), "LogoPreview"); }

    std::unique_ptr<ProgramSetupDialog> dialog;
};

TEST_F(ProgramSetupLogoTest, AnAcceptedPictureBecomesTheLogoAndClearRemovesIt) {
    const QString logo = writeLogo();
    chooseLogo(logo, "OkButton");
    EXPECT_EQ(fileName()->text(), logo);
    // The file name shows in both the edit and its tooltip.
    EXPECT_EQ(fileName()->toolTip(), logo);
    EXPECT_FALSE(preview()->isHidden());
    EXPECT_FALSE(preview()->pixmap().isNull());

    // Clear empties the name and its tooltip and hides the preview; Ok then stores an empty name.
    click(dialog.get(), "ClearButton");
    EXPECT_EQ(fileName()->text(), "");
    EXPECT_EQ(fileName()->toolTip(), "");
    EXPECT_TRUE(preview()->isHidden());

    click(dialog.get(), "OkButton");
    EXPECT_EQ(stored("CUSTOMREP", "LOGOFN"), "");
    EXPECT_EQ(dialog->options().logoFileName, "");
}

TEST_F(ProgramSetupLogoTest, OkStoresTheChosenLogo) {
    const QString logo = writeLogo();
    chooseLogo(logo, "OkButton");
    click(dialog.get(), "OkButton");
    EXPECT_EQ(stored("CUSTOMREP", "LOGOFN"), logo.toStdString());
    EXPECT_EQ(dialog->options().logoFileName, logo.toStdString());
}

// Choices the logo window does not confirm leave the name and the preview as they were.
TEST_F(ProgramSetupLogoTest, UnconfirmedChoicesChangeNothing) {
    const QString logo = writeLogo();
    const QString broken = writeBrokenLogo();
    // A good logo is accepted first, so that there is a name and a preview for the unconfirmed
    // choices to leave alone.
    chooseLogo(logo, "OkButton");
    ASSERT_EQ(fileName()->text(), logo);

    struct Case {
        const char* name;
        std::optional<QString> chosen;
        const char* closingButton;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"good picture, then Cancel", logo, "CancelButton", {}},
        {"unreadable picture, then Ok",
         broken,
         "OkButton",
         {"Invalid graphic format, company logo not loaded !"}},
        {"file dialog cancelled, then Cancel", std::nullopt, "CancelButton", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared for each case, so only the warning from this case is compared.
        messages.shown.clear();
        chooseLogo(c.chosen, c.closingButton);
        EXPECT_EQ(messages.texts(), c.warnings);
        EXPECT_EQ(fileName()->text(), logo);
        EXPECT_FALSE(preview()->isHidden());
    }
}

// The preview on show: only a file that exists and loads is shown, without a message.
TEST_F(ProgramSetupLogoTest, ShowDisplaysTheStoredLogoOnlyWhenItLoads) {
    const QString logo = writeLogo();
    const QString broken = writeBrokenLogo();
    // Only the real picture is shown; a missing file, an unreadable one and an empty name all hide
    // the preview.
    const std::pair<QString, bool> cases[] = {
        {logo, true},
        {files.filePath("gone.png"), false},
        {broken, false},
        {QString(), false},
    };
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored.toStdString());
        // setOptions followed by reject and open makes the show read the new name, which appears
        // even when the preview stays hidden.
        ProgramOptions options = dialog->options();
        options.logoFileName = stored.toStdString();
        dialog->setOptions(options);
        dialog->reject();
        dialog->open();
        EXPECT_EQ(fileName()->text(), stored);
        EXPECT_EQ(fileName()->toolTip(), stored);
        EXPECT_EQ(!preview()->isHidden(), shown);
    }
    // None of these shows produced a message.
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace

namespace {

// The advisor's cost table: what is typed in the user's format is stored with "." decimals, a value that
// is no cost is refused where it is typed, Restore puts back the defaults; and OK keeps what the dialog
// has no control for, such as the edition of the by-order check chosen on its sheet.
TEST_F(ProgramSetupDialogTest, AdvisorCostsAreEditedAndOkKeepsTheChosenEdition) {
    // The comma format appears in the costs shown; the defaults have two decimals, as in "2,60".
    auto dialog = makeDialog(kCommaFormat);
    showActive(*dialog);
    // Written while the dialog is open; Ok must not overwrite it, because the dialog has no
    // control for this key.
    put("PROGRAM", "IEEE519EDITION", "2022"); // chosen on a by-order sheet while the dialog is open
    dialog->setCurrentPage(ProgramSetupDialog::CalculationDisplayPage);
    auto* table = Find<QTableWidget>(dialog.get(), "grdAdvisorCosts");
    ASSERT_EQ(table->rowCount(), kApplicationTypeCount);
    EXPECT_EQ(table->item(AppActiveFilter, 1)->text(), "2,60");
    // The linear load row's cost cell cannot be edited.
    EXPECT_FALSE(table->item(AppLinearLoad, 1)->flags() & Qt::ItemIsEditable);

    table->item(AppActiveFilter, 1)->setText("1,95");
    EXPECT_EQ(table->item(AppActiveFilter, 1)->text(), "1,95");
    // Each refused text leaves the cell at its previous "1,75".
    for (const char* refused : {"abc", "-1", "1001"}) {
        table->item(AppEighteenPulse, 1)->setText(refused);
        EXPECT_EQ(table->item(AppEighteenPulse, 1)->text(), "1,75") << refused;
    }
    click(dialog.get(), "OkButton");

    // Costs are stored with a point and three decimals, whatever format was used to type them.
    EXPECT_EQ(stored("ADVISOR", "COST" + std::to_string(AppActiveFilter)), "1.950");
    EXPECT_EQ(stored("ADVISOR", "COST" + std::to_string(AppEighteenPulse)), "1.750");
    EXPECT_EQ(stored("PROGRAM", "IEEE519EDITION"), "2022");
    EXPECT_EQ(dialog->options().ieee519Edition, Ieee519Edition::Y2022);
    EXPECT_DOUBLE_EQ(dialog->options().advisorCosts.of(AppActiveFilter), 1.95);

    auto restarted = makeDialog();
    restarted->open();
    auto* again = Find<QTableWidget>(restarted.get(), "grdAdvisorCosts");
    // The restart uses the dot format and shows the stored cost with two decimals; the restore
    // button then puts back the default.
    EXPECT_EQ(again->item(AppActiveFilter, 1)->text(), "1.95");
    click(restarted.get(), "btnRestoreAdvisorCosts");
    EXPECT_EQ(again->item(AppActiveFilter, 1)->text(), "2.60");
}

} // namespace
