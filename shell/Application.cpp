#include "shell/Application.h"

#include "app/AppState.h"
#include "persistence/QSettingsStore.h"
#include "shell/CommandLineFiles.h"
#include "shell/DeliveredFiles.h"
#include "shell/HelpSystem.h"
#include "shell/InstanceChannel.h"
#include "shell/MainWindow.h"
#include "shell/ProductInfo.h"
#include "shell/ShellImages.h"
#include "shell/SplashWindow.h"
#include "ui/AppServices.h"
#include "ui/QtMessages.h"
#include "ui/QtText.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QScopeGuard>
#include <QStandardPaths>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace quellix {

QuellixApplication::QuellixApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(kProductName);
    setOrganizationName(kMakerName);
    setApplicationVersion(kProgramVersion);
    ApplyDesktopIdentity(*this);
}

void ApplyDesktopIdentity(QGuiApplication& app) {
    app.setWindowIcon(SvgIcon(images::kApplicationIcon));
    app.setDesktopFileName(kDesktopEntryName);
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
        if (m_beforeAbort)
            m_beforeAbort();
        abortWithError(QString::fromUtf8(e.what()));
    } catch (...) {
        if (m_beforeAbort)
            m_beforeAbort();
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

// A second start: gives its files to the running instance and ends without a window. When they
// cannot be handed over, the user is told which and why, and the process ends with a failure.
int handOverToRunningInstance(const QStringList& files) {
    using namespace std::chrono_literals;
    const QString reason = HandOverFiles(InstanceSocketPath(), files, 15s);
    if (reason.isEmpty())
        return EXIT_SUCCESS;
    const QString message =
        files.isEmpty()
            ? QString("%1 is already running, but it could not be reached.\n\n%2").arg(kProductName, reason)
            : QString("%1 is already running, but these files could not be handed to it:\n%2\n\n%3")
                  .arg(kProductName, files.join('\n'), reason);
    std::fprintf(stderr, "%s\n", qPrintable(message));
    QtMessages messages;
    messages.setCaption(kApplicationTitle);
    messages.error(fromQ(message));
    return EXIT_FAILURE;
}

} // namespace

int RunQuellix(QuellixApplication& app) {
    const QStringList files =
        FilesFromCommandLine(app.arguments(), [](const QString& path) { return QFileInfo(path).isFile(); });

    QLockFile instanceLock(instanceLockPath());
    if (!instanceLock.tryLock(0))
        return handOverToRunningInstance(files);

    QSettingsStore store;
    // The store saves its writes at its sync points and when it is destroyed on close; an error that
    // aborts the program saves them too.
    app.setBeforeAbort([&store] { store.sync(); });
    const auto forgetStore = qScopeGuard([&app] { app.setBeforeAbort({}); });
    Settings settings(store);
    AppState state(settings);

    auto* splash = new SplashWindow;
    splash->showNow();
    // No application display name: the window system would append it to every window's title.

    // The help and the brochures: beside the executable in a build tree, in share/quellix installed.
    const QString deliveredFiles = DeliveredFilesFolder(QCoreApplication::applicationDirPath());
    state.programFolder = fromQ(QDir::toNativeSeparators(deliveredFiles));
    QtMessages messages;
    messages.setCaption(kApplicationTitle);
    QtFileDialogs fileDialogs;
    QtPrinterDialogs printerDialogs;
    QtShellOpener shell(messages);
    AppServices services{messages, fileDialogs, printerDialogs, shell, userNumberFormat()};
    services.beep = [] { QApplication::beep(); };
    HelpSystem help(shell, deliveredFiles);

    try {
        MainWindow window(state, services, help);
        messages.setParent(&window);
        services.help = [&window](const std::string& topic) { window.showHelp(toQ(topic)); };
        window.setSplash(splash);
        // The files of this command line and of every later start are opened one after another, in
        // the order they came. Later starts find nobody listening until the window takes their files,
        // and try again.
        window.openHandedOverProjects(files);
        InstanceServer server(InstanceSocketPath());
        window.takeHandOffsFrom(server);
        if (const QString error = server.listen(); !error.isEmpty())
            std::fprintf(stderr, "%s: later starts cannot hand their files to this one: %s\n", kProductName,
                         qPrintable(error));
        window.show();
        return app.exec();
    } catch (const std::exception& e) {
        store.sync();
        QuellixApplication::abortWithError(QString::fromUtf8(e.what()));
    }
}

} // namespace quellix
