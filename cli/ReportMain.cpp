// quellix-cli-report: `quellix-cli report ...`, which quellix-cli hands over to this program.
#include "cli/ReportCommand.h"
#include "cli/RuntimeFolder.h"
#include "cli/UserEnvironment.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The report's pages are drawn with Qt; without a display they are drawn offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const quellix::RuntimeFolder runtimeFolder; // outlives the application
    // Qt sees the program's name only: a file name such as "-platform" is the command's, not Qt's.
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    const quellix::UserEnvironment user = quellix::LoadUserEnvironment();
    return quellix::RunReportCommand(args, std::cout, std::cerr, *user.settings, user.format,
                                     quellix::TodayInUserFormat());
}
