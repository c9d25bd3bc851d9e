#include "shell/HandedOverProjects.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProgressDialog>

#include <memory>

using namespace quellix;

namespace {

// The queue with an opening that records each file, and the wizard it may open files behind.
struct HandedOverProjectsFixture : ::testing::Test {
    HandedOverProjectsFixture() {
        wizard.setWindowModality(Qt::WindowModal);
        wizard.setParent(&mainWindow, Qt::Dialog);
    }

    // The program has started and its event loop runs.
    void started() {
        files.start();
        QCoreApplication::processEvents();
    }

    // A dialog shown as exec() shows it: application modal.
    static std::unique_ptr<QDialog> modalDialog() {
        auto dialog = std::make_unique<QDialog>();
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        return dialog;
    }

    QWidget mainWindow;
    QDialog wizard;
    QStringList opened;
    std::function<void(const QString&)> whileOpening;
    int opening = 0;
    HandedOverProjects files{[this](const QString& file) {
                                 EXPECT_EQ(opening, 0) << "one file at a time";
                                 ++opening;
                                 opened.append(file);
                                 if (whileOpening)
                                     whileOpening(file);
                                 --opening;
                             },
                             wizard};
};

TEST_F(HandedOverProjectsFixture, FilesWaitForTheStartThenOpenInTheOrderTheyCame) {
    files.add({"a", "b"});
    files.add({"c"});
    EXPECT_TRUE(opened.isEmpty());
    files.start();
    EXPECT_TRUE(opened.isEmpty()); // from the event loop, not from inside the caller
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(files.isEmpty());

    files.add({"d", "e"});
    EXPECT_EQ(opened, (QStringList{"a", "b", "c", "d", "e"})); // started: at once
}

TEST_F(HandedOverProjectsFixture, TheWizardDoesNotHoldThemUpButAModalWindowDoesUntilItHasFinished) {
    started();
    mainWindow.show();
    wizard.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &wizard);
    files.add({"behind the wizard"});
    EXPECT_EQ(opened, QStringList{"behind the wizard"});
    opened.clear();

    // Program Setup, and a message on top of it
    const auto setup = modalDialog();
    files.add({"a"});
    const auto message = modalDialog();
    files.add({"b"});
    EXPECT_TRUE(opened.isEmpty());
    message->accept();
    EXPECT_TRUE(opened.isEmpty()); // not from inside the message's end
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty()); // Program Setup is still open
    files.add({"c"});
    setup->reject();
    EXPECT_TRUE(opened.isEmpty()); // not from inside Program Setup's end
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, (QStringList{"a", "b", "c"}));

    // a window shown modally again after it has finished holds them up again
    setup->show();
    files.add({"d"});
    setup->accept();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, (QStringList{"a", "b", "c", "d"}));
}

// A progress dialog is hidden when its work is done, without finishing: the files wait until it is
// gone, or go with the next file that comes once it is hidden.
TEST_F(HandedOverProjectsFixture, AWindowThatEndsWithoutFinishingLetsThemGo) {
    started();
    auto progress = std::make_unique<QProgressDialog>();
    progress->setWindowModality(Qt::ApplicationModal);
    progress->show();
    ASSERT_EQ(QApplication::activeModalWidget(), progress.get());
    files.add({"a"});
    EXPECT_TRUE(opened.isEmpty());
    progress->reset();
    progress->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());
    progress.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, QStringList{"a"});

    progress = std::make_unique<QProgressDialog>();
    progress->setWindowModality(Qt::ApplicationModal);
    progress->show();
    files.add({"b"});
    progress->hide();
    files.add({"c"});
    EXPECT_EQ(opened, (QStringList{"a", "b", "c"}));
}

// Opening a file may show a message, whose event loop takes further hand-offs: they are opened after
// it, one at a time, in order.
TEST_F(HandedOverProjectsFixture, FilesThatComeWhileOneIsOpenedAreOpenedAfterIt) {
    started();
    whileOpening = [&](const QString& file) {
        if (file == "a")
            files.add({"late 1", "late 2"});
        if (file == "b")
            files.add({"later"});
    };
    files.add({"a", "b"});
    EXPECT_EQ(opened, (QStringList{"a", "b", "late 1", "late 2", "later"}));
    EXPECT_TRUE(files.isEmpty());
}

} // namespace
