/*
 * Tests the limits information dialog against a bundle of recording and scripted services. Each
 * test builds the dialog with a callable that supplies the voltage limits, shows it, and reads
 * labels, the table and buttons by object name. The tests expect the voltage labels to reflect
 * what the callable returns at each show. Printing goes through the printer dialog held in
 * AppServices; one test swaps in a dialog that writes a PDF to a temporary folder and then
 * inspects that file.
 */
#include "shell/LimitsInfoDialog.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WidgetFinder.h"
#include "ui/AppServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace quellix;
using namespace quellix::testing;

namespace {

// A print dialog whose user picks "print to PDF file".
class PdfPrinterDialogs : public PrinterDialogs {
public:
    // Stands in for a user who accepts the print dialog with PDF output, so the print path writes
    // a real file and needs no printer.
    explicit PdfPrinterDialogs(QString file) : m_file(std::move(file)) {}
    bool choosePrinter(QWidget*, QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_file);
        return true;
    }

private:
    QString m_file;
};

// Members are built in declaration order, so the four fakes exist before app binds to them; app
// must stay the last member.
struct Services {
    RecordingMessages messages;
    ScriptedFileDialogs files;
    ScriptedPrinterDialogs printers;
    RecordingShell shell;
    AppServices app{messages, files, printers, shell, NumberFormat{}};
};

QString Text(const QWidget& window, const char* name) {
    return Find<QLabel>(&window, name)->text();
}

TEST(LimitsInfoDialog, IsAFixedWindowWithTheIeee519CurrentLimits) {
    Services s;
    LimitsInfoDialog window(s.app, [] { return VoltageLimits{}; });
    window.show();
    EXPECT_EQ(window.windowTitle(), "IEEE 519 Information");
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(window.size(), QSize(605, 465));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());

    const auto* table = Find<QTableWidget>(&window, "tblCurrentLimits");
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Isc/IL");
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "TDD");
    // Expected texts are matched exactly, including the space before "%" that only the first two
    // rows have.
    const char* rows[][2] = {{"<20", "5.0 %"},
                             {"20 - 50", "8.0 %"},
                             {"50 - 100", "12.0%"},
                             {"100 - 1000", "15.0%"},
                             {"> 1000", "20.0%"}};
    ASSERT_EQ(table->rowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(table->item(r, 0)->text(), rows[r][0]);
        EXPECT_EQ(table->item(r, 1)->text(), rows[r][1]);
    }
    // The whole table is visible without scrolling.
    int rowsHeight = 0;
    for (int r = 0; r < 5; ++r)
        rowsHeight += table->rowHeight(r);
    // A viewport at least as tall as the sum of the five row heights needs no vertical scrolling.
    EXPECT_GE(table->viewport()->height(), rowsHeight);

    EXPECT_EQ(Find<QPushButton>(&window, "btnPrint")->toolTip(), "Print Information");
    EXPECT_EQ(Find<QPushButton>(&window, "btnClose")->toolTip(), "Close window");
    EXPECT_EQ(Text(window, "lblFootnote"),
              "* Voltage Distortion Limits can be modified in the program setup.");
}

TEST(LimitsInfoDialog, ShowsTheVoltageLimitsInUseEachTimeItOpens) {
    struct Case {
        const char* name;
        NumberFormat format;
        VoltageLimits first;
        VoltageLimits second;
        // Indexed by opening, then by label in the order special, general, dedicated.
        const char* shown[2][3];
    };
    // Each value shows one decimal digit, the case's decimal separator and " %"; for example, 4.5f
    // under the comma format becomes "4,5 %".
    const Case cases[] = {
        {"decimal point",
         NumberFormat::fromSeparators(".", ","),
         VoltageLimits{},
         VoltageLimits{2.5f, 4.0f, 8.0f},
         {{"3.0 %", "5.0 %", "10.0 %"}, {"2.5 %", "4.0 %", "8.0 %"}}},
        {"decimal comma",
         NumberFormat::fromSeparators(",", "."),
         VoltageLimits{4.5f, 5.0f, 12.5f},
         VoltageLimits{0.0f, 50.0f, 10.0f},
         {{"4,5 %", "5,0 %", "12,5 %"}, {"0,0 %", "50,0 %", "10,0 %"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Services s;
        s.app.format = c.format;
        VoltageLimits current = c.first;
        // The callable captures current by reference, so the assignment at the end of each opening
        // changes what the next show reads.
        LimitsInfoDialog window(s.app, [&current] { return current; });
        for (int opening = 0; opening < 2; ++opening) {
            window.show();
            EXPECT_EQ(Text(window, "lblSpecialValue").toStdString(), c.shown[opening][0]);
            EXPECT_EQ(Text(window, "lblGeneralValue").toStdString(), c.shown[opening][1]);
            EXPECT_EQ(Text(window, "lblDedicatedValue").toStdString(), c.shown[opening][2]);
            // Closing hides the window without destroying it, so the next loop pass reopens the
            // same object.
            QTest::mouseClick(Find<QPushButton>(&window, "btnClose"), Qt::LeftButton);
            EXPECT_FALSE(window.isVisible());
            current = c.second; // changed in Program Setup while the window was closed
        }
    }
}

TEST(LimitsInfoDialog, PrintCancelledPrintsNothing) {
    Services s;
    LimitsInfoDialog window(s.app, [] { return VoltageLimits{}; });
    window.show();
    // With accept false, the scripted printer dialog reports a cancel; the window must stay open.
    s.printers.accept = false;
    QTest::mouseClick(Find<QPushButton>(&window, "btnPrint"), Qt::LeftButton);
    EXPECT_EQ(s.printers.shown, 1);
    EXPECT_TRUE(window.isVisible());
}

TEST(LimitsInfoDialog, PrintPutsTheWindowOnThePage) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("limits.pdf");
    Services s;
    PdfPrinterDialogs printers(pdf);
    // s.app is bound to s.printers, so a second AppServices is needed to route printing through
    // the PDF dialog.
    AppServices app{s.messages, s.files, printers, s.shell, NumberFormat{}};
    LimitsInfoDialog window(app, [] { return VoltageLimits{}; });
    window.show();
    QTest::mouseClick(Find<QPushButton>(&window, "btnPrint"), Qt::LeftButton);

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // Exactly one page object means the window was printed on a single page.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 1);
    // An empty page is about 1 KB; the window's image with its text and fonts is far more.
    EXPECT_GT(bytes.size(), 10000);
}

} // namespace
