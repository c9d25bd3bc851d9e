/*
 * Reads what a command-line run needs from the user's session: the system locale's decimal point
 * and group separator become the number format, and the settings store comes from
 * MakeUserSettingsStore.
 */
#include "cli/UserEnvironment.h"

#include "persistence/QSettingsStore.h"

#include <QDate>
#include <QLocale>

namespace quellix {

UserEnvironment LoadUserEnvironment() {
    const QLocale locale = QLocale::system();
    UserEnvironment environment;
    environment.format = NumberFormat::fromSeparators(locale.decimalPoint().toStdString(),
                                                      locale.groupSeparator().toStdString());
    environment.settings = MakeUserSettingsStore();
    return environment;
}

std::string TodayInUserFormat() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

} // namespace quellix
