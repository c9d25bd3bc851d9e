// The IEEE 519 by-order sheets of step 4 and of the project overview, their edition, and "Export CSV…".
#include "tests/wizard/WizardFixture.h"

#include "charts/OrderLimitChart.h"
#include "core/Messages.h"
#include "persistence/ProgramOptions.h"
#include "report/ReportDocument.h"
#include "tests/support/WorkedExamples.h"
#include "wizard/OverviewTabs.h"
#include "wizard/SystemsStepPage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cerrno>
#include <tuple>

using namespace quellix;
using namespace quellix::testing;

namespace {

constexpr int kFifthRow = 5 - kFirstCheckedOrder;

struct ByOrder : WizardFixture, ::testing::Test {
    ByOrder() {
        state.options.showIntroScreen = false;
        state.options.specifyPcc1 = true;
        state.project.ResumeProject = true;
        wizard->show();
    }
    QString label(const char* name) { return find<QLabel>(name)->text(); }
    // Adds an Alder drive through the system editor.
    void addThroughEditor(const QString& name, const QString& power, const char* configuration) {
        find<QPushButton>("btnAddSystem")->click();
        find<QLineEdit>("SystemIndentification")->setText(name);
        auto* series = find<QComboBox>("DriveSeries");
        const int index = series->findData(SeriesAlder);
        series->setCurrentIndex(index);
        emit series->activated(index);
        typeAndLeave("A109", power);
        find<QRadioButton>(configuration)->click();
        find<QPushButton>("bibAddSystem")->click();
    }
    // Answers the CSV convention dialog: the locale convention or RFC 4180; false cancels it.
    void answerConvention(bool locale, bool accept = true) {
        services.runModal = [this, locale, accept](QDialog& dialog) {
            conventionOffered =
                Find<QRadioButton>(&dialog, "rbCsvLocale")->isChecked() ? "locale" : "rfc4180";
            Find<QRadioButton>(&dialog, locale ? "rbCsvLocale" : "rbCsvRfc4180")->setChecked(true);
            return accept ? QDialog::Accepted : QDialog::Rejected;
        };
    }
    QStringList csvLines(const QString& file) {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString text = QString::fromUtf8(in.readAll());
        EXPECT_TRUE(text.endsWith("\r\n"));
        return text.split("\r\n", Qt::SkipEmptyParts);
    }
    QString conventionOffered;
    QTemporaryDir dir;
};

// The six-pulse example alone: at PCC2 its 5th harmonic (70.73 %) is far above the 12 % of class 5.
TEST_F(ByOrder, StepFourShowsTheTotalSystemByOrder) {
    auto* sheets = find<QTabWidget>("pgcStep5Results");
    ASSERT_EQ(sheets->count(), 2);
    EXPECT_EQ(sheets->tabText(1), "IEEE 519 by order");
    EXPECT_EQ(label("lblStep5Ieee2014Pcc2Value").toStdString(), "IEEE 519-2014: N/A");

    // Out of sight the sheet waits; it is filled when it comes on screen.
    addSystem(100);
    wizard->refreshProject();
    EXPECT_EQ(label("lblStep5Ieee2014Pcc2Value").toStdString(), "IEEE 519-2014: N/A");
    wizard->goToStep(SheetStep4);
    sheets->setCurrentIndex(1);
    EXPECT_EQ(label("lblStep5Ieee2014Pcc2Value").toStdString(), "IEEE 519-2014: No");
    EXPECT_TRUE(label("lblStep5Ieee2014WorstPcc2Value")
                    .startsWith("Worst order: 5th harmonic current, 70.73 % against 12.00 % (margin -58.7"))
        << label("lblStep5Ieee2014WorstPcc2Value").toStdString();
    EXPECT_EQ(
        label("lblStep5Ieee2014VThdPcc2Value").toStdString(),
        "V (THD): 2.14 % against 8.00 % (of which these systems: 2.14 %), each order 5.00 % (bus 480 V)");
    EXPECT_TRUE(label("lblStep5Ieee2014LoadPcc2Value").startsWith("IL at this point: 101.4 A, the estimated"))
        << label("lblStep5Ieee2014LoadPcc2Value").toStdString();
    // PCC1 is judged on the 13.8 kV bus
    EXPECT_TRUE(label("lblStep5Ieee2014VThdPcc1Value").endsWith("each order 3.00 % (bus 13,800 V)"));

    auto* table = find<QTableWidget>("grdStep5Ieee2014Pcc2");
    ASSERT_EQ(table->rowCount(), kCheckedOrders);
    EXPECT_EQ(table->item(kFifthRow, 0)->text(), "5");
    EXPECT_EQ(table->item(kFifthRow, 1)->text(), "70.73");
    EXPECT_EQ(table->item(kFifthRow, 2)->text(), "12.00");
    const QColor normal = table->item(kFifthRow, 4)->background().color();
    EXPECT_NE(table->item(kFifthRow, 1)->background().color(), normal); // marked: above its limit
    EXPECT_EQ(table->item(kFifthRow, 5)->text(), "5.00");               // the voltage limit of a 480 V bus

    auto* chart = find<OrderLimitChart>("PCC2_IEEE2014_CHART_M1");
    EXPECT_NEAR(chart->series().values[kFifthRow], kSixPulse.fifthHarmonicPercent.value, 0.01);
    EXPECT_FLOAT_EQ(chart->series().limits[kFifthRow], 12.0f);
    EXPECT_TRUE(chart->series().over[kFifthRow]);
    find<QComboBox>("cboStep5Ieee2014SpectrumPcc2")->setCurrentIndex(1);
    EXPECT_TRUE(chart->series().title.startsWith("Voltage by order at PCC2"));
    EXPECT_FLOAT_EQ(chart->series().limits[kFifthRow], 5.0f);

    // Without PCC1 its column goes; without systems nothing is judged.
    state.options.specifyPcc1 = false;
    wizard->refreshProject();
    EXPECT_TRUE(find("pnlStep5Ieee2014Pcc1")->isHidden());
    state.project.NumSystems = 0;
    wizard->refreshProject();
    EXPECT_EQ(label("lblStep5Ieee2014Pcc2Value").toStdString(), "IEEE 519-2014: N/A");
}

// The edition chosen on step 4 (here 2022, whose even orders 2, 4 and 6 have half and those above the
// 6th the whole odd limit of their range) is what every by-order sheet and the report option follow, and
// the program keeps it in its settings.
TEST_F(ByOrder, TheChosenEditionHoldsForEverySheetAndTheReport) {
    wizard->goToStep(SheetStep3);
    addThroughEditor("Pump", "40", "rbSystem6P");
    addThroughEditor("Main", "700", "rbSystemAFE");
    wizard->systemsPage()->selectSystemNode(1);
    wizard->goToStep(SheetStep4);
    find<QTabWidget>("pgcStep5Results")->setCurrentIndex(1);
    auto* edition = find<QComboBox>("cboStep5Ieee519Edition");
    ASSERT_EQ(edition->count(), 2);
    EXPECT_EQ(edition->currentText(), "IEEE 519-2014");
    auto* table = find<QTableWidget>("grdStep5Ieee2014Pcc2");
    const int twelfth = 12 - kFirstCheckedOrder;
    const int fourth = 4 - kFirstCheckedOrder;
    EXPECT_EQ(table->item(twelfth, 2)->text(), "0.875"); // class 20 to 50: a quarter of 3.5 %
    EXPECT_EQ(table->item(fourth, 2)->text(), "1.75");
    EXPECT_TRUE(label("lblStep5Ieee2014Pcc2Value").startsWith("IEEE 519-2014: "));

    edition->setCurrentIndex(1);
    emit edition->activated(1);
    EXPECT_TRUE(label("lblStep5Ieee2014Pcc2Value").startsWith("IEEE 519-2022: "));
    EXPECT_EQ(table->item(twelfth, 2)->text(), "3.50");
    EXPECT_EQ(table->item(fourth, 2)->text(), "3.50");
    EXPECT_TRUE(find<OrderLimitChart>("PCC2_IEEE2014_CHART_M1")->series().title.endsWith("(IEEE 519-2022)"));
    EXPECT_EQ(state.options.ieee519Edition, Ieee519Edition::Y2022);
    EXPECT_EQ(LoadProgramOptions(settings).ieee519Edition, Ieee519Edition::Y2022);

    // The overview's sheet and the report's option follow.
    EXPECT_EQ(find<QComboBox>("cboIeee519Edition")->currentText(), "IEEE 519-2022");
    wizard->goToStep(SheetStep3);
    find<QTabWidget>("tpcSystems")->setCurrentIndex(OverviewTabs::Ieee519ByOrder);
    EXPECT_EQ(find<QTableWidget>("grdIeee2014Pcc2")->item(twelfth, 2)->text(), "3.50");
    EXPECT_EQ(find<QCheckBox>("PAGE_R3")->text(), "IEEE 519-2022 by Order (Total System)");
    find<QCheckBox>("PAGE_R3")->setChecked(true);
    const ReportDocument report = wizard->buildReport();
    bool found = false;
    for (const ReportPage& page : report.pages)
        if (const ReportText* title = page.text("Ieee2014Title"))
            found = title->text == "IEEE 519-2022 by Order (Total System)";
    EXPECT_TRUE(found);

    // Chosen back on the overview, step 4 follows.
    auto* overviewEdition = find<QComboBox>("cboIeee519Edition");
    overviewEdition->setCurrentIndex(0);
    emit overviewEdition->activated(0);
    EXPECT_EQ(edition->currentText(), "IEEE 519-2014");
    EXPECT_EQ(find<QCheckBox>("PAGE_R3")->text(), "IEEE 519-2014 by Order (Total System)");
}

// A pre-existing voltage distortion of 8.0 % at PCC2 under the six-pulse example's 2.14 %: the sheet
// judges the √(8.0² + 2.14²) = 8.28 % the results sheet shows, with the drives' part beside it.
TEST_F(ByOrder, StepFourJudgesTheVoltageWithTheBackground) {
    addSystem(100);
    wizard->refreshProject();
    wizard->goToStep(SheetStep4);
    find<QTabWidget>("pgcStep5Results")->setCurrentIndex(1);
    typeAndLeave("A114", "8.0");
    EXPECT_EQ(label("lblStep5VThdPcc2Value"), "8.3"); // the results sheet, one decimal
    EXPECT_EQ(
        label("lblStep5Ieee2014VThdPcc2Value").toStdString(),
        "V (THD): 8.28 % against 8.00 % (of which these systems: 2.14 %), each order 5.00 % (bus 480 V)");
    typeAndLeave("A114", "7.0"); // √(7.0² + 2.14²) = 7.32 %
    EXPECT_TRUE(
        label("lblStep5Ieee2014VThdPcc2Value").startsWith("V (THD): 7.32 % against 8.00 % (of which"));
}

// A 40 HP pump (own Isc/IL about 765, the 100 to 1000 class) on a plant whose 700 HP drive brings PCC2
// into the 20 to 50 class: its sheet shows the pump's figures against the point's limits, with no
// verdict of its own.
TEST_F(ByOrder, OverviewHoldsASystemToThePointsLimits) {
    wizard->goToStep(SheetStep3);
    addThroughEditor("Pump", "40", "rbSystem6P");
    addThroughEditor("Main", "700", "rbSystemAFE");
    wizard->systemsPage()->selectSystemNode(1);
    auto* tabs = find<QTabWidget>("tpcSystems");
    tabs->setCurrentIndex(OverviewTabs::Ieee519ByOrder);
    const ProjectEstimate estimate = estimateAside();
    ASSERT_EQ(Ieee519IscToLoadClass(estimate.system(1)->pcc[PCC2].iscToLoad), 5);
    ASSERT_EQ(Ieee519IscToLoadClass(estimate.totals[PCC2].iscToLoad), 3);
    EXPECT_EQ(label("lblIeee2014Pcc2Value").toStdString(),
              "Contribution of this system (no verdict of its own)");
    EXPECT_TRUE(label("lblIeee2014TddPcc2Value").startsWith("I (THD) of this system: "));
    EXPECT_TRUE(label("lblIeee2014TddPcc2Value")
                    .endsWith("against the point's TDD limit 8.00 % (Isc/IL of the "
                              "point " +
                              QString::fromStdString(FormatNumber(estimate.totals[PCC2].iscToLoad, 1, {})) +
                              ", class 20 to 50)"))
        << label("lblIeee2014TddPcc2Value").toStdString();
    auto* table = find<QTableWidget>("grdIeee2014Pcc2");
    EXPECT_EQ(table->item(kFifthRow, 2)->text(), "7.00");
    EXPECT_EQ(table->item(12 - kFirstCheckedOrder, 2)->text(), "0.875");
    EXPECT_TRUE(
        find<OrderLimitChart>("PCC2_IEEE2014_CHART")->series().title.startsWith("Current of this system"));
}

TEST_F(ByOrder, OverviewShowsTheSelectedSystem) {
    wizard->goToStep(SheetStep3);
    addThroughEditor("Pump", "100", "rbSystem6P");
    addThroughEditor("Fan", "100", "rbSystemAFE"); // the same motor behind an active filter
    wizard->systemsPage()->selectSystemNode(1);
    auto* tabs = find<QTabWidget>("tpcSystems");
    EXPECT_TRUE(tabs->isTabVisible(OverviewTabs::Ieee519ByOrder));
    tabs->setCurrentIndex(OverviewTabs::Ieee519ByOrder);
    EXPECT_EQ(tabs->tabText(OverviewTabs::Ieee519ByOrder).toStdString(), "IEEE 519 by order");
    EXPECT_EQ(label("lblIeee2014Pcc2Value").toStdString(),
              "Contribution of this system (no verdict of its own)");
    const ProjectEstimate estimate = estimateAside();
    const float fifth = estimate.system(1)->pcc[PCC2].harmonicPercent[4];
    EXPECT_GT(fifth, 12.0f);
    EXPECT_EQ(find<QTableWidget>("grdIeee2014Pcc2")->item(kFifthRow, 1)->text(),
              QString::fromStdString(FormatNumber(fifth, 2, NumberFormat{})));

    wizard->systemsPage()->selectSystemNode(2);
    tabs->setCurrentIndex(OverviewTabs::Ieee519ByOrder);
    EXPECT_EQ(find<OrderLimitChart>("PCC2_IEEE2014_CHART")->series().values[kFifthRow],
              estimate.system(2)->pcc[PCC2].harmonicPercent[4]);
    EXPECT_LT(find<OrderLimitChart>("PCC2_IEEE2014_CHART")->series().values[kFifthRow], fifth);
}

TEST_F(ByOrder, GraphPanelExportsTheSpectraWithTheLocaleConvention) {
    addSystem(100);
    wizard->refreshProject();
    const QString file = dir.filePath("spectra.csv");
    fileDialogs.answers = {file};
    answerConvention(true);
    find<QPushButton>("btnGraphsExportCsv")->click();
    EXPECT_EQ(conventionOffered, "rfc4180"); // the user's format has "." decimals
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_EQ(fileDialogs.asked[0].filter, "CSV Files (*.csv)|*.csv|");
    const QStringList lines = csvLines(file);
    ASSERT_EQ(lines.size(), 51);
    const QStringList header = lines[0].split(';');
    ASSERT_EQ(header.size(), 1 + 8 * 2);
    const int fifthColumn =
        static_cast<int>(header.indexOf("System 1 Load System: 001 PCC2 current (% of fundamental)"));
    ASSERT_GT(fifthColumn, 0) << lines[0].toStdString();
    const QStringList fifth = lines[5].split(';');
    EXPECT_EQ(fifth[0], "5");
    EXPECT_TRUE(fifth[fifthColumn].startsWith("70,73")) << fifth[fifthColumn].toStdString();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ByOrder, HarmonicDataExportsRfc4180AndCancelsCleanly) {
    addSystem(100);
    wizard->refreshProject();
    answerConvention(false, false);
    find<QPushButton>("btnHarmonicDataExportCsv")->click();
    EXPECT_TRUE(fileDialogs.asked.empty()); // cancelled before the file was asked for

    const QString file = dir.filePath("rfc");
    fileDialogs.answers = {file};
    answerConvention(false);
    find<QPushButton>("btnHarmonicDataExportCsv")->click();
    const QStringList lines = csvLines(file + ".csv");
    ASSERT_EQ(lines.size(), 51);
    EXPECT_TRUE(lines[0].startsWith("Order,Total PCC1 current (A),"));
    EXPECT_TRUE(lines[1].startsWith("1,3.528")) << lines[1].toStdString(); // PCC1 fundamental, A

    fileDialogs.answers = {dir.filePath("missing-folder/x.csv")};
    find<QPushButton>("btnHarmonicDataExportCsv")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].text, "The spectra were not written to " +
                                          dir.filePath("missing-folder/x.csv").toStdString() + ":\n" +
                                          SystemErrorText(ENOENT));

    state.project.NumSystems = 0;
    find<QPushButton>("btnHarmonicDataExportCsv")->click();
    EXPECT_EQ(messages.shown.back().text,
              "This project does not contain any systems: there are no spectra to export.");
}

} // namespace

namespace {

// The report's by-order page and its mitigation proposal page are off at first, kept with the other
// report options, and in the report when chosen.
TEST_F(ByOrder, ReportPageOptionIsOffAtFirstAndKept) {
    addSystem(100);
    wizard->refreshProject();
    for (const auto& [name, key, layout] :
         {std::tuple{"PAGE_R3", "PR3", 6}, std::tuple{"PAGE_R4", "PR4", 7}}) {
        SCOPED_TRACE(name);
        auto* option = find<QCheckBox>(name);
        EXPECT_FALSE(option->isChecked());
        auto hasPage = [this, layout] {
            for (const ReportPage& page : wizard->buildReport().pages)
                if (page.layout == layout)
                    return true;
            return false;
        };
        EXPECT_FALSE(hasPage());
        option->click();
        EXPECT_TRUE(hasPage());

        wizard->reject();
        EXPECT_EQ(store.readString("\\" + std::string(kSettingsPath) + "\\PRG", key), "1");
        option->setChecked(false);
        wizard->show(); // the next opening reads it back
        EXPECT_TRUE(find<QCheckBox>(name)->isChecked());
    }
}

} // namespace
