// The window's report commands with a company logo that cannot be read: the report is made without
// it, at once, and the user is told once per command.
#include "tests/wizard/WizardFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>

using namespace quellix;
using namespace quellix::testing;

namespace {

struct ReportLogo : WizardFixture, ::testing::Test {
    ReportLogo() {
        state.options.showIntroScreen = false;
        state.project.ResumeProject = true;
        addSystem(50);
        addSystem(100);
        wizard->show();
        wizard->goToStep(SheetStep5);
    }
    long warningsNaming(const QString& file) const {
        return std::count_if(messages.shown.begin(), messages.shown.end(), [&](const auto& shown) {
            return shown.icon == MessageIcon::Warning &&
                   shown.text.find(file.toStdString()) != std::string::npos;
        });
    }
    QTemporaryDir dir;
};

TEST_F(ReportLogo, ALogoThatIsAPipeIsLeftOutAndToldOncePerCommand) {
    const QString pipe = dir.filePath("logo.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    state.options.logoFileName = pipe.toStdString();

    const QString pdf = dir.filePath("plant.pdf");
    fileDialogs.answers = {pdf};
    const auto started = std::chrono::steady_clock::now();
    find<QPushButton>("Link2")->click(); // Export, in the format chosen (PDF)
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(warningsNaming(pipe), 1) << ::testing::PrintToString(messages.texts());
    EXPECT_EQ(messages.shown.back().text, "The company logo " + pipe.toStdString() +
                                              " cannot be read. It is not a regular file (a device, a pipe "
                                              "or another special file). The report is made without it.");

    find<QPushButton>("Link1")->click(); // Print: a new report, told again, once
    EXPECT_EQ(warningsNaming(pipe), 2);
}

} // namespace
