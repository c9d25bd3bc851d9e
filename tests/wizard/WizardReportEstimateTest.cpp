// The window's report commands build each report from one estimate of the project.
#include "tests/wizard/WizardFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace quellix;
using namespace quellix::testing;

namespace {

struct WizardReportEstimate : WizardFixture, ::testing::Test {
    WizardReportEstimate() {
        state.options.showIntroScreen = false;
        state.project.ResumeProject = true;
        addSystem(50);
        addSystem(100, 2);
        addSystem(25, 1, 0);
        wizard->show();
        wizard->goToStep(SheetStep5);
        wizard->context().estimator = [this](const Project& project, const VoltageLimits& limits,
                                             Messages& shown) {
            ++estimates;
            return EstimateProject(project, limits, shown);
        };
    }
    int estimates = 0;
    QTemporaryDir dir;
};

TEST_F(WizardReportEstimate, EachReportCommandEstimatesOnce) {
    const QString pdf = dir.filePath("plant.pdf");
    fileDialogs.answers = {pdf};
    find<QPushButton>("Link2")->click(); // Export, in the format chosen (PDF)
    ASSERT_TRUE(QFile::exists(pdf)) << ::testing::PrintToString(messages.texts());
    EXPECT_EQ(estimates, 1);

    find<QPushButton>("Link1")->click(); // Print: a report of its own
    EXPECT_EQ(estimates, 2);

    // a report built with progress, as the preview builds it, estimates once too
    int progressCalls = 0;
    const ReportDocument document = wizard->buildReport([&](int, int) { return ++progressCalls > 0; });
    EXPECT_EQ(estimates, 3);
    EXPECT_GT(progressCalls, 0);
    EXPECT_FALSE(document.pages.empty());
}

} // namespace
