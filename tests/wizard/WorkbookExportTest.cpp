// "Export Excel…" beside each "Export CSV…": the workbook through the save dialog, and its failures.
#include "tests/wizard/WizardFixture.h"

#include "core/Messages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cerrno>

using namespace quellix;
using namespace quellix::testing;

namespace {

// Each test starts from a shown wizard with the intro screen option off and ResumeProject set. The
// temporary directory holds every file the tests write and is removed with the fixture.
struct WorkbookExport : WizardFixture, ::testing::Test {
    WorkbookExport() {
        state.options.showIntroScreen = false;
        state.project.ResumeProject = true;
        wizard->show();
    }
    // When the file cannot be opened, the test fails with the file's name and an empty array comes
    // back, so the zip check below fails too.
    QByteArray read(const QString& file) {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        return in.readAll();
    }
    QTemporaryDir dir;
};

TEST_F(WorkbookExport, BothButtonsWriteTheWorkbookTheUserNames) {
    addSystem(100);
    addSystem(50, 2, 5);
    wizard->refreshProject();
    // Both export buttons go through the same steps. Each click must ask exactly one save question
    // with the workbook filter, then write to the answered path with ".xlsx" added.
    for (const char* button : {"btnGraphsExportExcel", "btnHarmonicDataExportExcel"}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(find<QPushButton>(button)->text(), "Export Excel…");
        const QString file = dir.filePath(QString(button) + ".xlsx");
        // Clearing the recorded questions makes the size check count only this button's dialog.
        fileDialogs.asked.clear();
        fileDialogs.answers = {dir.filePath(button)}; // the extension is added
        find<QPushButton>(button)->click();
        ASSERT_EQ(fileDialogs.asked.size(), 1u);
        EXPECT_EQ(fileDialogs.asked[0].filter, "Excel Workbooks (*.xlsx)|*.xlsx|");
        const QByteArray workbook = read(file);
        EXPECT_TRUE(workbook.startsWith("PK")) << "a zip file";
        // Summary, the total system and the two systems, each spectrum sheet with its chart.
        EXPECT_TRUE(workbook.contains("xl/worksheets/sheet4.xml"));
        EXPECT_TRUE(workbook.contains("xl/charts/chart3.xml"));
        // A successful export shows no message.
        EXPECT_TRUE(messages.shown.empty());
    }
}

// Three exports run in order against the same records: a write that fails, a cancelled dialog, and
// a project with no systems.
TEST_F(WorkbookExport, SaysWhyAWorkbookWasNotWritten) {
    addSystem(100);
    wizard->refreshProject();
    // The folder does not exist, so the write fails with ENOENT, and that error's system text ends
    // the message.
    const QString file = dir.filePath("missing-folder/estimate.xlsx");
    fileDialogs.answers = {file};
    find<QPushButton>("btnHarmonicDataExportExcel")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].text,
              "The workbook was not written to " + file.toStdString() + ":\n" + SystemErrorText(ENOENT));

    fileDialogs.answers = {};
    find<QPushButton>("btnGraphsExportExcel")->click(); // the dialog cancelled: nothing written, nothing said
    // The count stays at one because the cancel added no message.
    EXPECT_EQ(messages.shown.size(), 1u);

    state.project.NumSystems = 0;
    find<QPushButton>("btnGraphsExportExcel")->click();
    EXPECT_EQ(messages.shown.back().text,
              "This project does not contain any systems: there is no estimate to export.");
    // Asked stays at two, from the failing export and the cancelled one, because with zero systems
    // the export stops before the dialog.
    EXPECT_EQ(fileDialogs.asked.size(), 2u);
}

} // namespace
