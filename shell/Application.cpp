#include "shell/Application.h"

#include "app/AppState.h"
#include "persistence/QSettingsStore.h"
#include "persistence/RecentProjects.h"
#include "shell/HelpSystem.h"
#include "shell/MainWindow.h"
#include "shell/ProductInfo.h"
#include "shell/SplashWindow.h"
#include "ui/AppServices.h"
#include "ui/QtMessages.h"
#include "ui/QtText.h"

#include <QDir>
#include <QLocale>
#include <QLockFile>
#include <QStandardPaths>

#include <cstdlib>
#include <exception>

namespace quellix {

QuellixApplication::QuellixApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(kProductName);
    setOrganizationName(kMakerName);
    setApplicationVersion(kProgramVersion);
}

void QuellixApplication::abortWithError(const QString& message) {
    QtMessages messages;
    messages.error(fromQ("EXCEPTION ERROR : " + message + " Program Aborted !"));
    std::_Exit(EXIT_FAILURE);
}

bool QuellixApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        abortWithError(QString::fromUtf8(e.what()));
    } catch (...) {
        abortWithError("unknown error");
    }
}

namespace {

// The lock that makes this process the running instance, named after the product.
QString instanceLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + "/" + kProductName + ".lock";
}

NumberFormat userNumberFormat() {
    const QLocale locale = QLocale::system();
    return NumberFormat::fromSeparators(fromQ(locale.decimalPoint()), fromQ(locale.groupSeparator()));
}

} // namespace

int RunQuellix(QuellixApplication& app) {
    QSettingsStore store;
    Settings reg(store);
    QStringList arguments = app.arguments();

    QLockFile instanceLock(instanceLockPath());
    if (!instanceLock.tryLock(0)) {
        // Another instance runs: hand it the command line and end without a window.
        std::vector<std::string> files;
        for (qsizetype i = 1; i < arguments.size(); ++i)
            files.push_back(fromQ(arguments[i]));
        WriteOpenFileRequest(reg, JoinCommandLine(files));
        return 0;
    }

    auto* splash = new SplashWindow(arguments);
    splash->showNow();
    // No application display name: the window system would append it to every window's title.

    AppState state(reg);
    state.programFolder = fromQ(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    QtMessages messages;
    messages.setCaption(kApplicationTitle);
    QtFileDialogs fileDialogs;
    QtPrinterDialogs printerDialogs;
    QtShellOpener shell(messages);
    AppServices services{messages, fileDialogs, printerDialogs, shell, userNumberFormat()};
    services.beep = [] { QApplication::beep(); };
    HelpSystem help(shell);

    try {
        MainWindow window(state, services, help);
        messages.setParent(&window);
        services.help = [&window](const std::string& topic) { window.showHelp(toQ(topic)); };
        window.setStartup(splash->startupFile(), splash);
        window.show();
        return app.exec();
    } catch (const std::exception& e) {
        QuellixApplication::abortWithError(QString::fromUtf8(e.what()));
    }
}

} // namespace quellix
