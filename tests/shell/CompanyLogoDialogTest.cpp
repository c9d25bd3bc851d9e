/*
 * Tests the company logo dialog against real files made for each test. LogoFiles writes a 500 x
 * 100 PNG, a .bmp holding plain text, a large JPEG scan and a named pipe, and also names a file
 * that does not exist. The fixture takes its services, recorded messages and scripted file dialogs
 * from TestServices and builds the dialog on them. openOn sets a file name and then opens the
 * dialog, which loads that file. The tests drive OK, Cancel, Esc, close and Select File, then
 * check the picture area, the warnings, the stored name and whether the logo was accepted.
 */
#include "shell/CompanyLogoDialog.h"
#include "tests/support/LargeScanJpeg.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestServices.h"
#include "tests/support/WidgetFinder.h"
#include "ui/AppServices.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Readable failure output for texts.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

using namespace quellix;
using namespace quellix::testing;

namespace {

// Compared word for word with the recorded message texts, so any change to the dialog's wording
// must be made here too.
constexpr const char* kInvalidFormat = "Invalid graphic format, company logo not loaded !";

// Builds the expected warning for a special file, with the full path in the text.
std::string notAFile(const QString& file) {
    return "The company logo " + file.toStdString() +
           " cannot be read. It is not a regular file (a device, a pipe or another special file).";
}

// Picture files written for one test: a real PNG, a file that only pretends to be a bitmap, and a
// name that does not exist.
class LogoFiles {
public:
    LogoFiles() {
        // The picture is twice as wide as the 250 x 100 area, so the dialog must scale it down.
        QImage image(500, 100, QImage::Format_RGB32);
        image.fill(QColor(0, 90, 160));
        EXPECT_TRUE(image.save(png()));
        QFile broken(notAPicture());
        EXPECT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("this is not a picture");
        QFile scan(largeScan());
        EXPECT_TRUE(scan.open(QIODevice::WriteOnly));
        scan.write(LargeScanJpeg());
        // Creates a named pipe that only the owner can read and write. Opening a pipe for reading
        // with no writer blocks, so this case shows the dialog warns instead of hanging.
        EXPECT_EQ(::mkfifo(QFile::encodeName(pipe()).constData(), 0600), 0);
    }
    QString png() const { return m_dir.filePath("logo.png"); }
    QString notAPicture() const { return m_dir.filePath("broken.bmp"); }
    QString missing() const { return m_dir.filePath("missing.jpg"); }
    QString largeScan() const { return m_dir.filePath("scan.jpg"); }
    QString pipe() const { return m_dir.filePath("pipe.png"); }
    QString path() const { return m_dir.path(); }

private:
    // The temporary directory and all files in it are removed when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// Base classes are built before members, so the services exist before the dialog receives them;
// files is declared before dialog, so the pictures exist before the dialog is built too.
class CompanyLogoDialogTest : public TestServices, public ::testing::Test {
protected:
    QPushButton* button(const char* name) { return Find<QPushButton>(&dialog, name); }
    QLabel* picture() { return Find<QLabel>(&dialog, "LogoPicture"); }
    // The name must be set before open(), because opening is what loads the file.
    void openOn(const QString& fileName) {
        dialog.setLogoFileName(fileName);
        dialog.open();
    }

    LogoFiles files;
    CompanyLogoDialog dialog{services};
};

TEST_F(CompanyLogoDialogTest, ShowsItsCaptionsAndAFixedSizePictureArea) {
    openOn(files.png());
    EXPECT_EQ(dialog.objectName(), "TCLG");
    EXPECT_EQ(dialog.windowTitle(), "Company Logo");
    EXPECT_EQ(Find<QLabel>(&dialog, "SizeLabel")->text(), "Maximum size 250 x 100 pixels");
    EXPECT_EQ(button("SelectFileButton")->text(), "&Select File");
    EXPECT_EQ(button("OkButton")->text(), "&Ok");
    EXPECT_EQ(button("CancelButton")->text(), "&Cancel");
    // A 500 x 100 picture is reduced to 250 x 50 and centred in the 250 x 100 area.
    EXPECT_EQ(picture()->size(), QSize(250, 100));
    // The 500 x 100 picture is halved to fit the 250-pixel width, giving 250 x 50 with its aspect
    // ratio kept; the 100-pixel height limit is never reached.
    EXPECT_EQ(picture()->pixmap().size(), QSize(250, 50));
    EXPECT_EQ(picture()->alignment(), Qt::AlignCenter);
}

// What showing the dialog on a logo file name does, and what "&Ok" then reports.
TEST_F(CompanyLogoDialogTest, ShowLoadsTheCurrentFileAndOkAcceptsOnlyALoadedPicture) {
    struct Case {
        const char* name;
        QString fileName;
        bool loaded;
        // The picture area is 100 pixels high when a picture is loaded and collapses to 0
        // otherwise.
        int areaHeight;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"existing PNG", files.png(), true, 100, {}},
        {"missing file", files.missing(), false, 0, {}},
        {"no name", QString(), false, 0, {}},
        {"unreadable picture", files.notAPicture(), false, 0, {kInvalidFormat}},
        {"a 12,000 x 9,000 scan, read scaled down", files.largeScan(), true, 100, {}},
        {"a pipe, which is not waited for", files.pipe(), false, 0, {notAFile(files.pipe())}},
        {"a device", "/dev/zero", false, 0, {notAFile("/dev/zero")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages build up across cases, so they are cleared before each open to compare only
        // this case's warnings.
        messages.shown.clear();
        openOn(c.fileName);
        EXPECT_EQ(dialog.isPictureLoaded(), c.loaded);
        // Opening never counts as acceptance; only OK on a loaded picture sets it.
        EXPECT_FALSE(dialog.isLogoAccepted());
        EXPECT_EQ(picture()->height(), c.areaHeight);
        EXPECT_EQ(messages.texts(), c.warnings);
        for (const auto& shown : messages.shown) {
            EXPECT_EQ(shown.icon, MessageIcon::Warning);
            EXPECT_EQ(shown.buttons, unsigned{ButtonOk});
        }
        QTest::mouseClick(button("OkButton"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        // OK always closes the dialog as accepted, but the logo counts as accepted only when a
        // picture loaded, and the name is kept either way.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.isLogoAccepted(), c.loaded);
        EXPECT_EQ(dialog.logoFileName(), c.fileName);
    }
}

TEST_F(CompanyLogoDialogTest, SelectFileAsksWithThePictureFilterAndLoadsTheChoice) {
    openOn(files.missing());
    // The scripted answer stands in for the user's choice in the file dialog, and each request is
    // recorded in asked.
    fileDialogs.answers = {files.png()};
    QTest::mouseClick(button("SelectFileButton"), Qt::LeftButton);

    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    // What can be read is offered (PNG among it); metafiles, which cannot, are not.
    const QString filter = fileDialogs.asked[0].filter;
    // The filter is a list of entries separated by '|', each a description with its patterns in
    // brackets followed by the patterns themselves.
    EXPECT_TRUE(filter.startsWith("All pictures (*.png;*.jpg;*.jpeg;*.bmp;")) << filter.toStdString();
    EXPECT_TRUE(filter.contains("|PNG Image File (*.png)|*.png"));
    EXPECT_FALSE(filter.contains("emf"));
    EXPECT_FALSE(filter.contains("wmf"));
    EXPECT_EQ(dialog.logoFileName(), files.png());
    EXPECT_TRUE(dialog.isPictureLoaded());
    EXPECT_EQ(picture()->height(), 100);

    QTest::mouseClick(button("OkButton"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isLogoAccepted());
    EXPECT_EQ(dialog.logoFileName(), files.png());
}

TEST_F(CompanyLogoDialogTest, AnUnreadableChoiceWarnsAndIsNotAcceptedEvenAfterAGoodPicture) {
    openOn(files.png());
    fileDialogs.answers = {files.notAPicture()};
    QTest::mouseClick(button("SelectFileButton"), Qt::LeftButton);

    EXPECT_EQ(messages.texts(), std::vector<std::string>{kInvalidFormat});
    EXPECT_EQ(dialog.logoFileName(), files.notAPicture());
    EXPECT_FALSE(dialog.isPictureLoaded());
    // A failed choice clears the earlier picture rather than leaving it on screen.
    EXPECT_EQ(picture()->height(), 0); // the earlier picture is not left standing for the bad file

    QTest::mouseClick(button("OkButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isLogoAccepted());
}

TEST_F(CompanyLogoDialogTest, CancelledFileDialogChangesNothing) {
    openOn(files.png());
    QTest::mouseClick(button("SelectFileButton"), Qt::LeftButton); // no answer scripted: cancelled
    EXPECT_EQ(dialog.logoFileName(), files.png());
    EXPECT_TRUE(dialog.isPictureLoaded());
}

// "&Cancel", Esc and closing the window put the name back and accept nothing.
TEST_F(CompanyLogoDialogTest, LeavingWithoutOkRestoresThePreviousName) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Cancel", [&] { QTest::mouseClick(button("CancelButton"), Qt::LeftButton); }},
        {"Esc", [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"close", [&] { dialog.close(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        // Starting from the missing file makes the name to restore differ from the PNG chosen
        // next.
        openOn(files.missing());
        fileDialogs.answers = {files.png()};
        QTest::mouseClick(button("SelectFileButton"), Qt::LeftButton);
        ASSERT_EQ(dialog.logoFileName(), files.png());
        leave();
        EXPECT_FALSE(dialog.isVisible());
        // Each way of leaving puts back the name the dialog was opened with, dropping the file
        // chosen meanwhile.
        EXPECT_EQ(dialog.logoFileName(), files.missing());
        EXPECT_FALSE(dialog.isLogoAccepted());
    }
}

TEST_F(CompanyLogoDialogTest, ShowingAgainForgetsAnEarlierAcceptance) {
    openOn(files.png());
    QTest::mouseClick(button("OkButton"), Qt::LeftButton);
    ASSERT_TRUE(dialog.isLogoAccepted());
    // Reopening resets acceptance even for the same file, so Cancel afterwards leaves nothing
    // accepted.
    openOn(files.png());
    EXPECT_FALSE(dialog.isLogoAccepted());
    QTest::mouseClick(button("CancelButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isLogoAccepted());
}

} // namespace
