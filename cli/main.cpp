#include "cli/Commands.h"
#include "cli/ReportCommand.h"
#include "persistence/QSettingsStore.h"

#include <QApplication>
#include <QDate>
#include <QLocale>

#include <iostream>

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const QLocale locale = QLocale::system();
    const quellix::NumberFormat format = quellix::NumberFormat::fromSeparators(
        locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString());
    const std::string today = locale.toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    const std::unique_ptr<quellix::SettingsStore> settings = quellix::MakeUserSettingsStore();
    if (!args.empty() && args[0] == "report") {
        // The report's pages are drawn with Qt; without a display they are drawn offscreen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        return quellix::RunReportCommand(args, std::cout, std::cerr, *settings, format, today);
    }
    return quellix::RunCli(args, std::cout, std::cerr, *settings, format, today);
}
