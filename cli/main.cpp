#include "cli/Commands.h"
#include "persistence/QSettingsStore.h"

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
    return quellix::RunCli(args, std::cout, std::cerr, *settings, format, today);
}
