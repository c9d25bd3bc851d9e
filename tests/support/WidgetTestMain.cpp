// GoogleTest main for widget tests: a QApplication on the offscreen platform, and a settings folder
// of its own so that no test reads or writes the user's settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QThreadPool>

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform says it cannot raise windows or pass size hints; that is expected here.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith("This plugin does not support"))
        return;
    if (defaultHandler)
        defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    defaultHandler = qInstallMessageHandler(quietOffscreenNotes);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settingsDir;
    qputenv("XDG_CONFIG_HOME", settingsDir.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Qt's pooled worker threads (smooth image scaling uses them) end before the program does, so that
    // the leak check at exit meets no thread on its way out.
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
